// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFile.h"

#include "AtomicFile.h"
#include "LosslessUtf8.h"
#include "RegularFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

bool isHeader(QByteArrayView line) { return line.startsWith('['); }

// A line of the parsed file, pointing into the file's bytes (which the IniFile keeps).
QByteArray lineText(QByteArrayView text) { return QByteArray::fromRawData(text.data(), text.size()); }

// The name between "[" and the first "]" (or the line's end), without its blanks.
QByteArrayView headerName(QByteArrayView line)
{
    QByteArrayView name = line.sliced(1);
    const qsizetype close = name.indexOf(']');
    if (close >= 0)
        name.truncate(close);
    return trimmed(name);
}

// Splits a Key=Value line; false for lines that hold no key.
bool splitKeyValue(QByteArrayView line, QByteArrayView *key, QByteArrayView *value)
{
    if (line.isEmpty() || line.startsWith(';') || line.startsWith('#') || isHeader(line))
        return false;
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return false;
    *key = trimmed(line.first(eq));
    *value = trimmed(line.sliced(eq + 1));
    return !key->isEmpty();
}

// Keys and section names are looked up case-folded. ASCII names, by far the most, fold to
// their lower case without Qt's Unicode tables and in one allocation.
QString fold(QByteArrayView text)
{
    for (const char c : text)
        if (uchar(c) >= 0x80)
            return decodeLossless(text).toCaseFolded();
    QString folded(text.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(folded.data());
    for (const char c : text)
        *out++ = char16_t(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return folded;
}

// Whether the key of a Key=Value line is `spelled` in any letter case, both being ASCII: then
// the two fold alike.
bool hasAsciiKey(QByteArrayView line, QByteArrayView spelled)
{
    QByteArrayView key, value;
    if (!splitKeyValue(trimmed(line), &key, &value) || key.size() != spelled.size())
        return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    for (qsizetype i = 0; i < key.size(); ++i)
        if (uchar(key[i]) >= 0x80 || uchar(spelled[i]) >= 0x80 || lower(key[i]) != lower(spelled[i]))
            return false;
    return true;
}

QString decodeValue(QByteArrayView raw)
{
    QString value = decodeLossless(raw);
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

QString valueOf(const QByteArray &line)
{
    QByteArrayView key, value;
    splitKeyValue(trimmed(line), &key, &value);
    return decodeValue(value);
}

bool hasSurroundingBlank(const QString &text)
{
    return !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
}

QString encodeValue(const QString &value)
{
    const bool quoted = value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"');
    if (quoted || hasSurroundingBlank(value))
        return u'"' + value + u'"';
    return value;
}

bool fitsOnOneLine(const QString &text)
{
    for (const QChar c : text)
        if (c == u'\n' || c == u'\r' || c == QChar(0))
            return false;
    return true;
}

// The bytes that stand for value after "=", or nothing when no bytes read back as value.
std::optional<QByteArray> storedForm(const QString &value)
{
    if (!fitsOnOneLine(value))
        return std::nullopt;
    std::optional<QByteArray> bytes = encodeLossless(encodeValue(value));
    if (!bytes || decodeValue(trimmed(*bytes)) != value)
        return std::nullopt;
    return bytes;
}

bool canBeName(const QString &name)
{
    return !name.isEmpty() && !hasSurroundingBlank(name) && fitsOnOneLine(name) && roundTrips(name);
}

bool canBeKey(const QString &key)
{
    return canBeName(key) && !key.contains(u'=') && !key.startsWith(u'[') && !key.startsWith(u';')
        && !key.startsWith(u'#');
}

bool canBeSection(const QString &section) { return canBeName(section) && !section.contains(u']'); }

QString writeError(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot write the settings file \"%1\": %2").arg(path, reason);
}

} // namespace

IniFile::IniFile() { clear(); }

void IniFile::clear()
{
    m_sections.clear();
    m_source.clear();
    m_sections.emplace_back();
    m_sectionIndex.clear();
    m_lineEnd = "\n";
    m_bom = false;
    m_loadedStamp = {};
}

bool IniFile::load(const QString &path, QString *error)
{
    clear();
    // Before reading: a save by another program after the stamp is then seen as a change.
    const FileStamp stamp = fileStampOf(path);
    FileRead file = readRegularFile(path, kMaxFileBytes);
    if (file.ok())
        parseOwned(std::move(file.bytes));
    m_loadedStamp = stamp;
    if (file.ok() || file.status == FileRead::Status::Missing)
        return true;
    if (error)
        *error = QStringLiteral("Cannot read the settings file \"%1\": %2").arg(path, file.reason);
    return false;
}

void IniFile::parse(const QByteArray &bytes)
{
    // A copy of its own: `bytes` may stand for memory that its owner changes or frees.
    parseOwned(QByteArray(bytes.constData(), bytes.size()));
}

void IniFile::parseOwned(QByteArray bytes)
{
    clear();
    // The lines point into the file's bytes, which the IniFile keeps, instead of holding a
    // copy each: a file of very many short lines would otherwise cost a block of memory per
    // line.
    m_source = std::move(bytes);
    QByteArrayView rest(m_source);
    if (rest.startsWith(kBom)) {
        m_bom = true;
        rest = rest.sliced(kBom.size());
    }
    const qsizetype firstBreak = rest.indexOf('\n');
    if (firstBreak > 0 && rest[firstBreak - 1] == '\r')
        m_lineEnd = "\r\n";

    // Only the headers are read now; a section's lines are read when it is first looked at,
    // so that a program can read one small section of a file with a long list at once. A
    // header is a line whose first byte after blanks is "[", so only the lines that hold a "["
    // are looked at.
    const char *const end = rest.data() + rest.size();
    const char *body = rest.data();
    const char *scan = body;  // always where a line starts
    while (const auto *open = static_cast<const char *>(std::memchr(scan, '[', size_t(end - scan)))) {
        const char *lineStart = scan;
        if (const auto *lf = static_cast<const char *>(memrchr(scan, '\n', size_t(open - scan))))
            lineStart = lf + 1;
        const auto *lf = static_cast<const char *>(std::memchr(open, '\n', size_t(end - open)));
        scan = lf ? lf + 1 : end;
        if (!std::all_of(lineStart, open, isBlank))
            continue;
        QByteArrayView line(lineStart, scan - lineStart);
        const QByteArrayView text = nextLine(&line);
        m_sections.back().unread = QByteArrayView(body, lineStart - body);
        const QString name = fold(headerName(trimmed(text)));
        if (!m_sectionIndex.contains(name))
            m_sectionIndex.insert(name, int(m_sections.size()));
        m_sections.emplace_back();
        m_sections.back().lines.push_back({lineText(text), false});
        body = scan;
    }
    m_sections.back().unread = QByteArrayView(body, end - body);
}

QByteArrayView IniFile::nextLine(QByteArrayView *rest) const
{
    const qsizetype lineBreak = rest->indexOf('\n');
    QByteArrayView text = lineBreak < 0 ? *rest : rest->first(lineBreak);
    *rest = lineBreak < 0 ? rest->last(0) : rest->sliced(lineBreak + 1);
    // In a file of LF lines a CR is part of its line, so that writing keeps it.
    if (m_lineEnd.size() == 2 && text.endsWith('\r'))
        text.chop(1);
    return text;
}

const IniFile::Section &IniFile::sectionAt(int index) const
{
    Section &section = m_sections[index];
    QByteArrayView rest = std::exchange(section.unread, QByteArrayView());
    if (rest.isEmpty())
        return section;
    const char *runStart = nullptr;  // where the run of lines that are no keys, last read, starts
    while (!rest.isEmpty()) {
        const QByteArrayView text = nextLine(&rest);
        QByteArrayView key, value;
        if (index != 0 && splitKeyValue(trimmed(text), &key, &value)) {
            const int line = int(section.lines.size());
            // Line 0 is the header, so 0 stands for a key not seen before: of equal keys the
            // first line counts, with one lookup a line.
            int &first = section.keys[fold(key)];
            const bool isFirst = first == 0;
            if (isFirst)
                first = line;
            section.lastKeyLine = line;
            section.lines.push_back({lineText(text), true, isFirst});
            runStart = nullptr;
            continue;
        }
        // Lines that are no keys are never looked up, only written back: those in a row whose
        // line ends are the file's are kept as one, so that a file of very many short lines
        // costs little.
        Line *run = runStart ? &section.lines.back() : nullptr;
        if (run && text.data() - run->text.constEnd() == m_lineEnd.size()) {
            run->text = lineText(QByteArrayView(runStart, text.data() + text.size()));
        } else {
            section.lines.push_back({lineText(text), false});
            runStart = text.data();
        }
    }
    return section;
}

QByteArray IniFile::toBytes() const
{
    qsizetype size = m_bom ? kBom.size() : 0;
    for (int i = 0; i < int(m_sections.size()); ++i)
        for (const Line &line : sectionAt(i).lines)
            size += line.text.size() + m_lineEnd.size();
    QByteArray bytes;
    bytes.reserve(size);
    if (m_bom)
        bytes += kBom;
    for (const Section &section : m_sections) {
        for (const Line &line : section.lines) {
            bytes += line.text;
            bytes += m_lineEnd;
        }
    }
    return bytes;
}

bool IniFile::save(const QString &path, QString *error) const
{
    QString reason;
    if (writeFileAtomically(path, toBytes(), &reason))
        return true;
    if (error)
        *error = writeError(path, reason);
    return false;
}

const IniFile::Line *IniFile::findLine(const QString &section, const QString &key) const
{
    const auto s = m_sectionIndex.constFind(section.toCaseFolded());
    if (s == m_sectionIndex.constEnd())
        return nullptr;
    const Section &found = sectionAt(*s);
    const auto k = found.keys.constFind(key.toCaseFolded());
    return k == found.keys.constEnd() ? nullptr : &found.lines[*k];
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return findLine(section, key) != nullptr;
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    const Line *line = findLine(section, key);
    return line ? valueOf(line->text) : defaultValue;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const Line *line = findLine(section, key);
    if (!line)
        return defaultValue;
    bool ok = false;
    const int value = valueOf(line->text).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QList<std::pair<QString, QString>> IniFile::readSection(const QString &section) const
{
    QList<std::pair<QString, QString>> result;
    const auto s = m_sectionIndex.constFind(section.toCaseFolded());
    if (s == m_sectionIndex.constEnd())
        return result;
    const Section &found = sectionAt(*s);
    result.reserve(found.keys.size());
    for (int i = 0; i < int(found.lines.size()); ++i) {
        const Line &line = found.lines[i];
        QByteArrayView key, value;
        if (!line.isKey || !splitKeyValue(trimmed(line.text), &key, &value)
            || found.keys.value(fold(key)) != i)
            continue;
        result.append({decodeLossless(key), decodeValue(value)});
    }
    return result;
}

void IniFile::forEachKey(const QString &section,
                         const std::function<void(QByteArrayView key, QString value)> &take) const
{
    const auto s = m_sectionIndex.constFind(section.toCaseFolded());
    if (s == m_sectionIndex.constEnd())
        return;
    const Section &found = m_sections[*s];
    QByteArrayView key, value;
    for (const Line &line : found.lines)
        if (line.isKey && splitKeyValue(trimmed(line.text), &key, &value))
            take(key, decodeValue(value));
    for (QByteArrayView rest = found.unread; !rest.isEmpty();)
        if (splitKeyValue(trimmed(nextLine(&rest)), &key, &value))
            take(key, decodeValue(value));
}

IniFile::Section &IniFile::sectionForWriting(const QString &section)
{
    const QString name = section.toCaseFolded();
    const auto s = m_sectionIndex.constFind(name);
    if (s != m_sectionIndex.constEnd()) {
        sectionAt(*s);
        return m_sections[*s];
    }
    m_sectionIndex.insert(name, int(m_sections.size()));
    Section &added = m_sections.emplace_back();
    added.lines.push_back({'[' + *encodeLossless(section) + ']', false});
    return added;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const std::optional<QByteArray> stored = storedForm(value);
    if (!canBeSection(section) || !canBeKey(key) || !stored)
        return false;
    Section &target = sectionForWriting(section);
    const QByteArray spelled = *encodeLossless(key);
    QByteArray text = spelled + '=' + *stored;
    // Keys are mostly written in the order the file has them (a list written back): the line
    // after the one last written is tried before the key table.
    int at = -1;
    const size_t next = size_t(target.nextWrite);
    if (next < target.lines.size() && target.lines[next].isFirstOfKey
        && hasAsciiKey(target.lines[next].text, spelled)) {
        at = int(next);
    } else if (const auto k = target.keys.constFind(key.toCaseFolded()); k != target.keys.constEnd()) {
        at = *k;
    }
    if (at >= 0) {
        Line &line = target.lines[size_t(at)];
        // A line of the very bytes that would be written holds the value; any other is read.
        if (line.text != text && valueOf(line.text) != value)
            line.text = std::move(text);
        target.nextWrite = at + 1;
        return true;
    }
    // Only non-key lines follow the last key, so no stored index moves.
    const int index = target.lastKeyLine + 1;
    target.lines.insert(target.lines.begin() + index, Line{std::move(text), true, true});
    target.keys.insert(key.toCaseFolded(), index);
    target.lastKeyLine = index;
    target.nextWrite = index + 1;
    return true;
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::canStore(const QString &value)
{
    return storedForm(value).has_value();
}
