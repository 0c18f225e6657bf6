// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileStamp.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

// A settings file in the INI format, read and written with the rules of the Windows profile
// functions:
// - a "[Section]" line starts a section; "Key=Value" lines belong to the section above them. The
//   key is the text before the first "=", so a value may hold "=". Sections and keys are found
//   without regard to case; the first of several equal sections or keys is the one used. Keys and
//   values lose their surrounding blanks when read. Lines before the first section, lines starting
//   with ";" or "#", and lines that are neither headers nor Key=Value are never looked up, but
//   they are kept.
// - Text is stored as written. A value with surrounding blanks, or one that begins and ends with
//   a double quote, is written between double quotes, and one pair of surrounding quotes is
//   removed when read, so every value written reads back exactly as written. A value that could
//   not (a line break or a NUL, which cannot live on one line; a lone surrogate that no bytes
//   stand for) is refused and the old value kept.
// - Integers are decimal; a value that is not a whole decimal number in the int range ("12abc",
//   "", "0x10") reads as the default. Booleans are written "1" and "0" and read as true when the
//   value reads as a non-zero integer.
// - Writing a key replaces its line (a line whose value does not change is left as it is) and
//   keeps every other line of the file in place. A missing key is added after the last key of its
//   section; a missing section is added at the end of the file.
// The file's bytes are taken as they are: texts are UTF-8, and bytes that are no UTF-8 (a file
// name from a CP949 archive) are kept as they are (see LosslessUtf8.h), so such a line is written
// back byte for byte; lines end with LF or CR LF (a file is written back with the ending of its
// first line), a UTF-8 byte order mark at the start of the file is kept (one at the start of a
// key or value is part of it). Any bytes can be parsed. Lookups take constant time, so files of
// hundreds of thousands of keys are fine.
// A plain value; not shared between threads (a section is read when first looked at).
class IniFile {
public:
    IniFile();

    // A play list of 1,000,000 entries with long paths takes about 80 MB; a larger file is not
    // read. A sparse 1 GB file cost seconds and its size in memory at every start. Reading and
    // writing cost time in proportion to the file's size.
    static constexpr qint64 kMaxFileBytes = qint64(256) << 20;

    // Reads the file at path. A missing file gives an empty IniFile and true. A file that exists
    // but cannot be read (no regular file, no permission, a read error, larger than
    // kMaxFileBytes) gives an empty IniFile and false, with *error naming the file and the
    // reason. It never blocks: a pipe is refused unopened (RegularFile.h).
    bool load(const QString &path, QString *error = nullptr);
    // The stamp of the file that the last load read, taken before it was read (of a missing
    // file when it was missing); one that does not exist after parse.
    const FileStamp &loadedStamp() const { return m_loadedStamp; }
    // Replaces the contents with bytes.
    void parse(const QByteArray &bytes);
    // The whole file as it would be saved.
    QByteArray toBytes() const;
    // Writes the whole file to path atomically (AtomicFile.h): into a new file in the same folder,
    // every write checked, which then replaces the old file, so the old file stays whole when
    // anything fails (a full disk). Creates the folder when missing, and removes new files an
    // earlier, killed save left behind. On failure returns false with *error naming the file and
    // the system's reason ("No space left on device").
    bool save(const QString &path, QString *error = nullptr) const;

    bool contains(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = QString()) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    // The keys of section as they are spelled in the file, each with its value, in file order;
    // of keys that differ only in case, the first. Empty when the section is missing.
    QList<std::pair<QString, QString>> readSection(const QString &section) const;
    // Calls take(key, value) for every Key=Value line of section in file order, with the key's
    // bytes as spelled and the value as readString gives it, also for a key that an earlier line
    // already has (lookups take the first). A section not looked at before is read straight from
    // the file's bytes and not kept: reading a long list costs its values alone.
    void forEachKey(const QString &section,
                    const std::function<void(QByteArrayView key, QString value)> &take) const;

    // False, and nothing changes, when value cannot be stored (see canStore) or when section or
    // key cannot be written as a header or a key (empty, surrounding blanks, line breaks, "]" in a
    // section, "=" in a key, a key starting with "[", ";" or "#").
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);

    // Whether value can be written so that it reads back exactly: no CR, LF or NUL, and no lone
    // surrogate that no bytes stand for (LosslessUtf8.h).
    static bool canStore(const QString &value);

private:
    struct Line {
        // Without its line ending; as parsed, a view into m_source. Lines that are no keys may
        // stand together as one, with the file's line ends between them.
        QByteArray text;
        bool isKey = false;         // a Key=Value line
        bool isFirstOfKey = false;  // the first line of its key: the one looked up
    };
    struct Section {
        std::vector<Line> lines;  // the header first, except in the part before any header
        QHash<QString, int> keys; // case-folded key -> index in lines of its first occurrence
        int lastKeyLine = 0;      // where a new key goes after
        int nextWrite = 0;        // the line after the one writeString wrote last
        QByteArrayView unread;    // the lines after the header not read yet, in m_source
    };

    // The section at index, its lines read first if they are not yet.
    void parseOwned(QByteArray bytes);
    const Section &sectionAt(int index) const;
    QByteArrayView nextLine(QByteArrayView *rest) const;
    const Line *findLine(const QString &section, const QString &key) const;
    Section &sectionForWriting(const QString &section);
    void clear();

    // m_sections[0] holds the lines before the first header. Reading a section the first time
    // fills in its lines: a const IniFile changes inside too.
    mutable std::vector<Section> m_sections;
    QHash<QString, int> m_sectionIndex; // case-folded name -> first section of that name
    QByteArray m_source;  // the bytes parsed, which the parsed lines point into
    QByteArray m_lineEnd;
    bool m_bom = false;
    FileStamp m_loadedStamp;
};
