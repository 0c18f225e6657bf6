// SPDX-License-Identifier: GPL-3.0-or-later
#include "AsxPlaylist.h"

#include "CaptionEncoding.h"
#include "FileNames.h"
#include "RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Turns the markup of an ASX playlist into a flat list of local media paths. The bytes are decoded
// to text, TagScanner yields the tags one by one, and PlaylistReader resolves each reference
// against the playlist's own folder. A reference to another playlist is read recursively, and its
// media land in the same list at that point. The references inside one entry are alternatives: the
// first that adds something ends the search. The nested reads share one reader's limits, folder
// listings and chain of open playlists, so each top-level call makes a new reader.
constexpr qint64 MaxPlaylistBytes = 1024 * 1024;
// The outermost playlist has depth 0 and only a depth above this is refused, so nine levels can be
// open at once.
constexpr int MaxNesting = 8;
constexpr qsizetype MaxMedia = 10000;
// One read, all nested playlists together, looks at no more references and reads no more
// playlist text than this: a playlist of 1,000 references to one of 1,000 references … would
// otherwise cost a millionfold its size.
constexpr int MaxReferences = 10000;
constexpr qint64 MaxTotalBytes = 16 * MaxPlaylistBytes;

// The order matters: byte order marks are tested first and cut off, so that they don't end up in
// the text. Unmarked bytes count as CP949 only when they are not valid UTF-8; plain ASCII passes
// as UTF-8.
QString decodePlaylistText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    if (bytes.startsWith("\xFF\xFE"))
        return QString::fromUtf8(utf16ToUtf8(QByteArrayView(bytes).sliced(2), false));
    if (bytes.startsWith("\xFE\xFF"))
        return QString::fromUtf8(utf16ToUtf8(QByteArrayView(bytes).sliced(2), true));
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return decodeCaptionText(bytes, CaptionEncoding::Cp949);
}

// The five XML entities and character references; an "&" that starts none of them stays as it is.
QString decodeEntities(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            const qsizetype semicolon = text.indexOf(QLatin1Char(';'), i + 1);
            // The name between "&" and ";" may have 1 to 9 characters, just enough for "#x10FFFF"
            // or "#1114111". A ";" farther off leaves the "&" as plain text.
            if (semicolon > i + 1 && semicolon - i <= 10) {
                const QString name = text.mid(i + 1, semicolon - i - 1);
                std::optional<char32_t> decoded;
                if (name == QLatin1String("amp"))
                    decoded = U'&';
                else if (name == QLatin1String("lt"))
                    decoded = U'<';
                else if (name == QLatin1String("gt"))
                    decoded = U'>';
                else if (name == QLatin1String("quot"))
                    decoded = U'"';
                else if (name == QLatin1String("apos"))
                    decoded = U'\'';
                else if (name.startsWith(QLatin1Char('#'))) {
                    bool ok = false;
                    const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
                                          ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
                    // Zero, the surrogates D800 to DFFF and anything above 10FFFF are no
                    // characters to insert, so such a reference stays in the text as written.
                    if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF))
                        decoded = char32_t(code);
                }
                if (decoded) {
                    out += QString::fromUcs4(&*decoded, 1);
                    // The loop's ++i then steps past the ";". Decoded text is not scanned again:
                    // "&amp;lt;" becomes "&lt;", not "<".
                    i = semicolon;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

struct Tag {
    QString name;   // lower case
    bool closing = false;
    std::vector<std::pair<QString, QString>> attributes;   // names lower case, values raw

    // When a tag repeats an attribute, the first one counts. A missing attribute gives an empty
    // string, which localPathOf() turns away.
    QString attribute(QLatin1String wanted) const
    {
        for (const auto &[name, value] : attributes)
            if (name == wanted)
                return value;
        return {};
    }
};

// Finds the tags of markup that need not be well-formed: no nesting rules, tolerant quoting,
// comments, processing instructions and declarations skipped.
class TagScanner {
public:
    explicit TagScanner(const QString &text) : s(text) {}

    // Fills tag afresh with the next start or end tag and leaves i behind it; false once no "<" is
    // left. A self-closing tag is reported as a plain start tag.
    bool next(Tag &tag)
    {
        while (true) {
            const qsizetype open = s.indexOf(QLatin1Char('<'), i);
            if (open < 0)
                return false;
            // Tested before the "<!" case below, which would end a comment at the first ">" inside
            // it and let the tags commented out through. A comment that is never closed takes the
            // rest of the text.
            if (QStringView(s).sliced(open).startsWith(QLatin1String("<!--"))) {
                const qsizetype end = s.indexOf(QLatin1String("-->"), open + 4);
                i = end < 0 ? s.size() : end + 3;
                continue;
            }
            if (open + 1 < s.size() && (s[open + 1] == QLatin1Char('?') || s[open + 1] == QLatin1Char('!'))) {
                const qsizetype end = s.indexOf(QLatin1Char('>'), open);
                i = end < 0 ? s.size() : end + 1;
                continue;
            }
            i = open + 1;
            tag = Tag();
            if (i < s.size() && s[i] == QLatin1Char('/')) {
                tag.closing = true;
                ++i;
            }
            tag.name = readName().toLower();
            if (tag.name.isEmpty())
                continue;   // a "<" that opens no tag
            readAttributes(tag);
            return true;
        }
    }

private:
    static bool isNameChar(QChar c)
    {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-')
            || c == QLatin1Char('.') || c == QLatin1Char(':');
    }

    QString readName()
    {
        const qsizetype start = i;
        while (i < s.size() && isNameChar(s[i]))
            ++i;
        return s.mid(start, i - start);
    }

    void skipSpace()
    {
        while (i < s.size() && s[i].isSpace())
            ++i;
    }

    void readAttributes(Tag &tag)
    {
        while (true) {
            skipSpace();
            if (i >= s.size())
                return;
            const QChar c = s[i];
            if (c == QLatin1Char('>')) {
                ++i;
                return;
            }
            if (c == QLatin1Char('<'))
                return;   // the ">" is missing: the next tag starts here
            const QString name = readName().toLower();
            // readName() consumed nothing here, so stepping over one character is what keeps this
            // loop from running forever.
            if (name.isEmpty()) {
                ++i;      // stray character ("/" of "/>", a lone quote …)
                continue;
            }
            skipSpace();
            QString value;
            if (i < s.size() && s[i] == QLatin1Char('=')) {
                ++i;
                skipSpace();
                value = readValue();
            }
            // An attribute without "=" is kept with an empty value.
            tag.attributes.emplace_back(name, value);
        }
    }

    QString readValue()
    {
        if (i >= s.size())
            return {};
        const QChar quote = s[i];
        if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
            const qsizetype start = i + 1;
            const qsizetype lineEnd = [&] {
                const qsizetype nl = s.indexOf(QLatin1Char('\n'), start);
                return nl < 0 ? s.size() : nl;
            }();
            // A closing quote counts only on the same line; otherwise one forgotten quote would
            // swallow the tags that follow. For href="a.avi> the value is a.avi, and i stays on
            // the ">" so that readAttributes() ends the tag there.
            qsizetype end = s.indexOf(quote, start);
            if (end < 0 || end > lineEnd) {
                // No closing quote on this line: the value ends where the tag does.
                end = s.indexOf(QLatin1Char('>'), start);
                if (end < 0 || end > lineEnd)
                    end = lineEnd;
                i = end;
            } else {
                i = end + 1;
            }
            return s.mid(start, end - start);
        }
        const qsizetype start = i;
        while (i < s.size() && !s[i].isSpace() && s[i] != QLatin1Char('>') && s[i] != QLatin1Char('<'))
            ++i;
        qsizetype end = i;
        // For href=a.avi/> the value is a.avi. A "/" not directly followed by ">" belongs to the
        // value, as in an unquoted folder path.
        if (end > start && s[end - 1] == QLatin1Char('/') && end < s.size() && s[end] == QLatin1Char('>'))
            --end;   // the "/" of "/>"
        return s.mid(start, end - start);
    }

    // Only a reference: the text must outlive the scanner.
    const QString &s;
    qsizetype i = 0;
};

// The local path a reference names, or nothing for a network reference or a Windows drive path.
std::optional<QString> localPathOf(const QString &href, const QString &folder)
{
    // Entities are decoded before any test below, so that the tests see the path as it will be
    // used. Backslashes become slashes: "clips\a.avi" names a.avi in the folder clips.
    QString ref = decodeEntities(href).trimmed();
    ref.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (ref.isEmpty() || ref.contains(QChar(0)))
        return std::nullopt;

    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    static const QRegularExpression drive(QStringLiteral("^/?[A-Za-z]:(/|$)"));
    if (ref.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        QString rest = ref.mid(5);
        if (rest.startsWith(QLatin1String("//"))) {
            rest = rest.mid(2);
            const qsizetype slash = rest.indexOf(QLatin1Char('/'));
            const QString host = slash < 0 ? rest : rest.left(slash);
            if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
                return std::nullopt;
            rest = slash < 0 ? QString() : rest.mid(slash);
        }
        // Only file: URLs are percent-decoded here. In other references a "%" may be part of the
        // name, so add() tries them as written first.
        ref = percentDecodedFileName(encodeFileName(rest));
        if (ref.isEmpty())
            return std::nullopt;
    } else if (scheme.match(ref).hasMatch() || ref.startsWith(QLatin1String("//"))) {
        return std::nullopt;
    }
    if (drive.match(ref).hasMatch())
        return std::nullopt;
    // An absolute reference ignores folder; a relative one is joined to it, and "." and ".." are
    // then resolved in the text of the path.
    return QDir::cleanPath(QDir(folder).absoluteFilePath(ref));
}

class PlaylistReader {
public:
    QStringList media;

    void read(const QString &path, int depth)
    {
        if (depth > MaxNesting || bytesLeft <= 0)
            return;
        const QString canonical = canonicalFileName(path);
        // Breaks cycles: a playlist that is still being read, under whatever link or spelling, is
        // not entered again. One already finished may be read again by a later reference.
        if (canonical.isEmpty() || chain.contains(canonical))
            return;
        // Near the end of the total the limit shrinks: with 300000 bytes left, that is the limit
        // instead of 1048576.
        const FileRead file =
            readRegularFile(path, std::min(MaxPlaylistBytes, bytesLeft), OverLimit::ReadStart);
        if (file.ok())
            readText(file.bytes, path, canonical, depth);
    }

    // The playlist text of the file at path (known by its canonical name, if any).
    void readText(const QByteArray &bytes, const QString &path, const QString &canonical, int depth)
    {
        bytesLeft -= bytes.size();
        const QString text = decodePlaylistText(bytes);
        // Nested playlists resolve their references from their own folder, not from that of the
        // outermost one.
        const QString folder = QFileInfo(path).absolutePath();

        // Paired with removeLast() at the end; a return added in between would leave this playlist
        // in the chain and block later references to it.
        chain.append(canonical);
        struct Reference {
            QString href;
            bool playlist;
        };
        std::vector<Reference> entry;   // the open entry's references
        bool inAsx = false;
        bool inEntry = false;
        // Tries the entry's references in order until one adds media. With no references collected
        // it adds nothing.
        auto closeEntry = [&] {
            for (const Reference &ref : entry)
                if (add(ref.href, ref.playlist, folder, depth))
                    break;
            entry.clear();
            inEntry = false;
        };

        TagScanner scanner(text);
        Tag tag;
        while (media.size() < MaxMedia && referencesLeft > 0 && scanner.next(tag)) {
            if (tag.name == QLatin1String("asx")) {
                // Whatever follows the first </asx> is not read.
                if (tag.closing && inAsx)
                    break;
                inAsx = true;
            } else if (!inAsx) {
                continue;
            } else if (tag.name == QLatin1String("entry")) {
                if (inEntry)
                    closeEntry();   // also when the end tag was left out
                inEntry = !tag.closing;
            } else if (!tag.closing && (tag.name == QLatin1String("ref") || tag.name == QLatin1String("entryref"))) {
                const Reference ref{tag.attribute(QLatin1String("href")), tag.name == QLatin1String("entryref")};
                if (inEntry)
                    entry.push_back(ref);
                else
                    add(ref.href, ref.playlist, folder, depth);
            }
        }
        // An entry still open at </asx>, at the end of the text or at a limit is completed here,
        // while this playlist is still in the chain, so that its references cannot lead back into
        // it.
        closeEntry();
        chain.removeLast();
    }

private:
    // Appends what a reference names; false when it names nothing playable here.
    bool add(const QString &href, bool playlist, const QString &folder, int depth)
    {
        if (referencesLeft <= 0)
            return false;
        // Counted before the reference is resolved, so those that name nothing use up the limit
        // too.
        --referencesLeft;
        const std::optional<QString> local = localPathOf(href, folder);
        if (!local)
            return false;
        QString path = existingFile(*local);
        if (path.isEmpty() && local->contains(QLatin1Char('%'))) {   // a relative URL, percent-encoded
            // "my%20film.avi" is looked for under that very name first, and only then as "my
            // film.avi".
            const QString decoded = percentDecodedFileName(encodeFileName(*local));
            if (!decoded.isEmpty())
                path = existingFile(decoded);
        }
        if (path.isEmpty())
            return false;
        if (playlist || isAsxPlaylistPath(path)) {
            const qsizetype before = media.size();
            read(path, depth + 1);
            // A nested playlist that added nothing counts as a failure, so closeEntry() goes on to
            // the entry's next reference.
            return media.size() > before;
        }
        media.append(path);
        return true;
    }

    // `path` when it is a regular file; else the regular file in its folder whose name differs
    // only in letter case (the first by name). Each folder is listed once per read.
    QString existingFile(const QString &path)
    {
        if (fileKind(path) == FileKind::Regular)
            return path;
        // Only the last part of the path is matched loosely; its folder must be spelled exactly.
        // The slash stays on folder so that a name can be appended directly.
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        const QString folder = path.left(slash + 1);
        auto listed = folders.constFind(folder);
        if (listed == folders.constEnd())
            listed = folders.insert(folder, namesByFolding(folder));
        for (const QString &name : listed->value(path.mid(slash + 1).toCaseFolded()))
            if (fileKind(folder + name) == FileKind::Regular)
                return folder + name;
        return {};
    }

    // The names in folder by their case-folded form, each list in name order.
    static QHash<QString, QStringList> namesByFolding(const QString &folder)
    {
        QStringList names = folderEntries(folder);
        // Sorted so that the choice between names differing only in case does not depend on the
        // order in which the folder lists them.
        names.sort();
        QHash<QString, QStringList> byFolding;
        for (const QString &name : names)
            byFolding[name.toCaseFolded()].append(name);
        return byFolding;
    }

    QStringList chain;   // canonical paths of the playlists being read, outermost first
    // Folder path with its trailing slash, then case-folded name, then the real names.
    QHash<QString, QHash<QString, QStringList>> folders;
    int referencesLeft = MaxReferences;
    qint64 bytesLeft = MaxTotalBytes;
};

} // namespace

// Gives an empty list when the file cannot be read. The extension of path is not checked here.
QStringList readAsxPlaylist(const QString &path)
{
    PlaylistReader reader;
    reader.read(path, 0);
    if (reader.media.size() > MaxMedia)
        reader.media.resize(MaxMedia);
    return reader.media;
}

// path need not name an existing file: it supplies the folder for relative references. If its
// canonical name is empty, the chain holds an empty string, which matches no nested playlist
// because read() refuses empty names first. Bytes beyond MaxPlaylistBytes are ignored.
QStringList parseAsxPlaylist(const QByteArray &bytes, const QString &path)
{
    PlaylistReader reader;
    reader.readText(bytes.first(std::min<qsizetype>(bytes.size(), MaxPlaylistBytes)), path,
                    canonicalFileName(path), 0);
    if (reader.media.size() > MaxMedia)
        reader.media.resize(MaxMedia);
    return reader.media;
}

// Judges by the last extension alone, in any letter case, without opening the file: "list.old.ASX"
// counts.
bool isAsxPlaylistPath(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QLatin1String("asx"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("wax"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("wvx"), Qt::CaseInsensitive) == 0;
}
