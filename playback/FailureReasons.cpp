// SPDX-License-Identifier: GPL-3.0-or-later
#include "FailureReasons.h"

#include <QFileInfo>

#include <cerrno>
#include <utility>

QString koreanFailureReason(const QString &reason)
{
    // Built once, on the first call. The rows for system errors ask qt_error_string for their text
    // instead of spelling it out, so they match the wording this system uses at that moment.
    static const std::pair<QString, QString> known[] = {
        // libmpv
        {QStringLiteral("unrecognized file format"), QStringLiteral("알 수 없는 파일 형식")},
        {QStringLiteral("loading failed"), QStringLiteral("파일을 읽을 수 없음")},
        {QStringLiteral("no audio or video data played"), QStringLiteral("재생할 소리나 영상이 없음")},
        {QStringLiteral("audio output initialization failed"), QStringLiteral("소리를 낼 수 없음")},
        {QStringLiteral("video output initialization failed"), QStringLiteral("영상을 보일 수 없음")},
        {QStringLiteral("unsupported"), QStringLiteral("지원하지 않는 형식")},
        // the system, for the file itself
        {qt_error_string(ENOENT), QStringLiteral("파일이 없음")},
        {qt_error_string(EISDIR), QStringLiteral("파일이 아니라 폴더임")},
        {qt_error_string(EACCES), QStringLiteral("읽을 권한이 없음")},
        // the control's own
        {QStringLiteral("not a regular file"), QStringLiteral("보통 파일이 아님")},
        {QStringLiteral("the playlist names no file that can be played"),
         QStringLiteral("재생 목록에 재생할 수 있는 파일이 없음")},
        {QStringLiteral("not a MIDI file"), QStringLiteral("MIDI 파일이 아님")},
    };
    // The whole text has to match, apart from case: "Loading failed" is found, "loading failed: x"
    // is not and is returned untranslated.
    for (const auto &[english, korean] : known)
        if (reason.compare(english, Qt::CaseInsensitive) == 0)
            return korean;
    return reason;
}

QString cannotPlayMessage(const QString &path, const QString &reason)
{
    // A path that ends in "/" has an empty file name; the whole path is shown then.
    const QString name = QFileInfo(path).fileName();
    // Both texts go into one arg() call, so a "%2" inside a file name stays as it is.
    return QStringLiteral("%1: 재생할 수 없는 파일 (%2)").arg(name.isEmpty() ? path : name, reason);
}
