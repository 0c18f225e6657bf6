/*
 * Translates between an IniFile in memory and three settings: the window's placement, the play
 * list and the caption outline. Nothing here saves. A caller that wants to keep the other settings
 * fills the IniFile with loadForWriting, applies the write functions and then saves it; when
 * loadForWriting fails it must stop, since the IniFile is then empty. The play list is stored as
 * ListCount plus numbered keys, and the reader ignores any number at or past that count.
 */
#include "FormAndListSettings.h"

#include "IniFile.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QString kForm = QStringLiteral("Form");
const QString kList = QStringLiteral("List");
const QString kCaption = QStringLiteral("Caption");
const QString kCaptionOutline = QStringLiteral("CaptionOutline");

// The n of a key "List<n>" with n written as the key would be written ("List7", not "List07"),
// or -1.
int entryNumber(const QString &key)
{
    // "ListCount" passes this test too, but "Count" is not made of digits, so it gives -1 below.
    if (!key.startsWith(kList, Qt::CaseInsensitive))
        return -1;
    const QStringView digits = QStringView(key).sliced(kList.size());
    if (digits.isEmpty() || (digits.size() > 1 && digits.front() == u'0'))
        return -1;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return -1;
    // Digits alone can still exceed the int range, as in "List99999999999"; ok is then false and
    // the key counts as no entry.
    bool ok = false;
    const int n = digits.toInt(&ok);
    return ok ? n : -1;
}

} // namespace

FormSettings FormSettings::read(const IniFile &ini)
{
    // A default-constructed FormSettings supplies the fallback for each value.
    FormSettings form;
    form.Top = ini.readInteger(kForm, QStringLiteral("Top"), form.Top);
    form.Left = ini.readInteger(kForm, QStringLiteral("Left"), form.Left);
    form.InitMax = ini.readBool(kForm, QStringLiteral("InitMax"), form.InitMax);
    return form;
}

void FormSettings::write(IniFile &ini) const
{
    ini.writeInteger(kForm, QStringLiteral("Top"), Top);
    ini.writeInteger(kForm, QStringLiteral("Left"), Left);
    ini.writeBool(kForm, QStringLiteral("InitMax"), InitMax);
}

bool loadForWriting(IniFile &ini, const QString &path, QString *error)
{
    QString reason;
    // A missing file loads as empty with true, so a first save can go ahead.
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
    // Without a usable ListCount the count is 1, so a lone List0 is still read.
    const int count = ini.readInteger(kList, QStringLiteral("ListCount"), 1);
    std::vector<std::pair<int, QString>> found;
    if (count > 0) {
        // Looking up List0 ... List(count-1) one by one would take as long as count says.
        for (auto &[key, value] : ini.readSection(kList)) {
            const int n = entryNumber(key);
            // Gaps are closed up: ListCount=3 with only List0=a and List2=c gives the two entries
            // a and c.
            if (n >= 0 && n < count && !value.isEmpty())
                found.emplace_back(n, std::move(value));
        }
    }
    // The keys may stand in the file in any order; their numbers decide.
    std::sort(found.begin(), found.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList entries;
    entries.reserve(qsizetype(found.size()));
    for (auto &entry : found)
        entries.append(std::move(entry.second));
    return entries;
}

void writePlayListEntries(IniFile &ini, const QStringList &entries)
{
    // ListCount comes first in the section; its value is known once the entries are written.
    const QString countKey = QStringLiteral("ListCount");
    // A missing key is added after the section's last key, so the count needs its place before the
    // entries are written.
    if (!ini.contains(kList, countKey))
        ini.writeInteger(kList, countKey, 0);
    int stored = 0;
    // The number rises only after a successful write, so a refused or empty entry leaves no gap:
    // a, "", b become List0=a and List1=b.
    for (const QString &entry : entries)
        if (!entry.isEmpty() && ini.writeString(kList, kList + QString::number(stored), entry))
            ++stored;
    ini.writeInteger(kList, countKey, stored);
}

bool readCaptionOutline(const IniFile &ini)
{
    return ini.readBool(kCaption, kCaptionOutline, true);
}

void writeCaptionOutline(IniFile &ini, bool on)
{
    ini.writeBool(kCaption, kCaptionOutline, on);
}
