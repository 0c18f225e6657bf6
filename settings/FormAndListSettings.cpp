// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormAndListSettings.h"

#include "FileNames.h"
#include "IniFile.h"

#include <QSet>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString kList = QStringLiteral("List");

// The n of a key "List<n>" with n written as the key would be written ("List7", not "List07"),
// or -1.
int entryNumber(const QString &key)
{
    if (!key.startsWith(kList, Qt::CaseInsensitive))
        return -1;
    const QStringView digits = QStringView(key).sliced(kList.size());
    if (digits.isEmpty() || (digits.size() > 1 && digits.front() == u'0'))
        return -1;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return -1;
    bool ok = false;
    const int n = digits.toInt(&ok);
    return ok ? n : -1;
}

bool isAscii(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80; });
}

// entryNumber of a key as the file spells it; without a QString for the ASCII keys.
int entryNumber(QByteArrayView key)
{
    if (!isAscii(key))
        return entryNumber(QString::fromUtf8(key));
    if (key.size() < 5 || QByteArrayView(key.first(4)).compare("list", Qt::CaseInsensitive) != 0)
        return -1;
    const QByteArrayView digits = key.sliced(4);
    if (digits.size() > 1 && digits.front() == '0')
        return -1;
    int n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9' || n > (std::numeric_limits<int>::max() - (c - '0')) / 10)
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Whether the key is ListCount, compared as the settings file compares keys.
bool isListCount(QByteArrayView key)
{
    static const QString folded = QStringLiteral("ListCount").toCaseFolded();
    if (isAscii(key))
        return key.compare("listcount", Qt::CaseInsensitive) == 0;
    return QString::fromUtf8(key).toCaseFolded() == folded;
}

// A name with a line break cannot stand on one line of the file: it is stored as its file: URL,
// which reads back exactly. Every other name is stored as it is. A stored entry is a full path,
// which never starts with "file:", so files written before read as they did.
const QString kStoredUrl = QStringLiteral("file://");

QString storedEntry(const QString &path)
{
    if (path.contains(u'\n') || path.contains(u'\r'))
        return fileUrlText(path);
    return path;
}

// The entry a stored value stands for; empty when it stands for none (a URL of a NUL).
QString entryOfStored(QString value)
{
    if (!value.startsWith(kStoredUrl, Qt::CaseInsensitive))
        return value;
    return percentDecodedFileName(encodeFileName(value.sliced(kStoredUrl.size())));
}

} // namespace

bool loadForWriting(IniFile &ini, const QString &path, QString *error)
{
    QString reason;
    if (ini.load(path, &reason))
        return true;
    if (error)
        *error = QStringLiteral("Cannot write the settings file \"%1\": its present contents "
                                "cannot be read, and its other settings would be lost (%2)")
                     .arg(path, reason);
    return false;
}

QStringList readPlayListEntries(const IniFile &ini)
{
    // One pass over the section, whatever ListCount says; of several lines with the same key
    // the first counts, as in every lookup.
    std::optional<QString> countText;
    std::vector<std::pair<int, QString>> found;
    ini.forEachKey(kList, [&](QByteArrayView key, QString value) {
        if (const int n = entryNumber(key); n >= 0)
            found.emplace_back(n, std::move(value));
        else if (!countText && isListCount(key))
            countText = std::move(value);
    });
    bool ok = false;
    const int read = countText ? countText->toInt(&ok, 10) : 0;
    const int count = ok ? read : 1;
    // As written, the entries come in order.
    const auto byNumber = [](const auto &a, const auto &b) { return a.first < b.first; };
    if (!std::is_sorted(found.begin(), found.end(), byNumber))
        std::stable_sort(found.begin(), found.end(), byNumber);
    QStringList entries;
    entries.reserve(qsizetype(found.size()));
    for (size_t i = 0; i < found.size(); ++i) {
        auto &[n, value] = found[i];
        const bool first = i == 0 || found[i - 1].first != n;
        if (!first || n >= count)
            continue;
        if (QString entry = entryOfStored(std::move(value)); !entry.isEmpty())
            entries.append(std::move(entry));
    }
    return entries;
}

void writePlayListEntries(IniFile &ini, const QStringList &entries)
{
    // ListCount comes first in the section; its value is known once the entries are written.
    const QString countKey = QStringLiteral("ListCount");
    if (!ini.contains(kList, countKey))
        ini.writeInteger(kList, countKey, 0);
    int stored = 0;
    for (const QString &entry : entries)
        if (!entry.isEmpty() && ini.writeString(kList, kList + QString::number(stored), storedEntry(entry)))
            ++stored;
    ini.writeInteger(kList, countKey, stored);
}

QStringList withEntriesStoredMeanwhile(const QStringList &ours, const QStringList &stored)
{
    QSet<QString> present(ours.cbegin(), ours.cend());
    QStringList merged = ours;
    for (const QString &entry : stored)
        if (!present.contains(entry)) {
            present.insert(entry);
            merged.append(entry);
        }
    return merged;
}
