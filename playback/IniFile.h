#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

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
//   removed when read, so every one-line value reads back as written. A value with a line break
//   or a NUL cannot live on one line and is refused.
// - Integers are decimal; a value that is not a whole decimal number in the int range ("12abc",
//   "", "0x10") reads as the default. Booleans are written "1" and "0" and read as true when the
//   value reads as a non-zero integer.
// - Writing a key replaces its line (a line whose value does not change is left as it is) and
//   keeps every other line of the file in place. A missing key is added after the last key of its
//   section; a missing section is added at the end of the file.
// The file's bytes are taken as they are: texts are UTF-8 (invalid bytes read as U+FFFD), lines
// end with LF or CR LF (a file is written back with the ending of its first line), a UTF-8 byte
// order mark is kept. Any bytes can be parsed. Lookups take constant time, so files of hundreds
// of thousands of keys are fine.
// A plain value; not shared between threads while written.
class IniFile {
public:
    IniFile();

    // Reads the file at path. A missing file gives an empty IniFile and true. A file that exists
    // but cannot be read (no regular file, no permission, a read error) gives an empty IniFile
    // and false, with *error naming the file.
    bool load(const QString &path, QString *error = nullptr);
    // Replaces the contents with bytes.
    void parse(const QByteArray &bytes);
    // The whole file as it would be saved.
    QByteArray toBytes() const;
    // Writes the whole file to path atomically: into a temporary file in the same folder, which
    // then replaces the old file, so the old file stays whole when anything fails. Creates the
    // folder when missing. On failure returns false with *error naming the file.
    bool save(const QString &path, QString *error = nullptr) const;

    bool contains(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = QString()) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    // The keys of section as they are spelled in the file, each with its value, in file order;
    // of keys that differ only in case, the first. Empty when the section is missing.
    QList<std::pair<QString, QString>> readSection(const QString &section) const;

    // False, and nothing changes, when value cannot be stored (see canStore) or when section or
    // key cannot be written as a header or a key (empty, surrounding blanks, line breaks, "]" in a
    // section, "=" in a key, a key starting with "[", ";" or "#").
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);

    // Whether value fits on one line of the file: no CR, LF or NUL.
    static bool canStore(const QString &value);

private:
    struct Line {
        QByteArray text;  // without its line ending
        QString key;      // case-folded key of a Key=Value line, empty for other lines
    };
    struct Section {
        std::vector<Line> lines;  // the header first, except in the part before any header
        QHash<QString, int> keys; // case-folded key -> index in lines of its first occurrence
        int lastKeyLine = 0;      // where a new key goes after
    };

    const Line *findLine(const QString &section, const QString &key) const;
    Section &sectionForWriting(const QString &section);
    void clear();

    std::vector<Section> m_sections; // m_sections[0] holds the lines before the first header
    QHash<QString, int> m_sectionIndex; // case-folded name -> first section of that name
    QByteArray m_lineEnd;
    bool m_bom = false;
};
