// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Films and caption files for the program tests: an AVI of plain colours that change at
// known times (so that a screenshot tells what the film shows and when), a tone, and SAMI
// caption files in the Korean code page.

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <iconv.h>

namespace film {

inline bool runFfmpeg(const QStringList &arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments);
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitStatus() != QProcess::NormalExit
        || ffmpeg.exitCode() != 0) {
        qWarning() << "ffmpeg failed:" << ffmpeg.readAllStandardError();
        return false;
    }
    return true;
}

// From `at` seconds on, the whole picture is `colour` (an ffmpeg colour name).
struct ColourChange {
    double at;
    QString colour;
};

// An MPEG-4 AVI, 320 x 240 at 25 frames a second, without sound: `first` from the start, then
// each change in turn.
inline bool makeColourFilm(const QString &path, double seconds, const QString &first,
                           const QList<ColourChange> &changes = {})
{
    QStringList boxes;
    for (const ColourChange &change : changes)
        boxes << QStringLiteral("drawbox=x=0:y=0:w=iw:h=ih:color=%1:t=fill:enable='gte(t,%2)'")
                     .arg(change.colour)
                     .arg(change.at);
    QStringList arguments{"-f", "lavfi", "-i",
                          QStringLiteral("color=c=%1:s=320x240:r=25:d=%2").arg(first).arg(seconds)};
    if (!boxes.isEmpty())
        arguments << "-vf" << boxes.join(u',');
    arguments << "-c:v" << "mpeg4" << "-q:v" << "2" << path;
    return runFfmpeg(arguments);
}

// A 440 Hz tone as a 16-bit WAV.
inline bool makeTone(const QString &path, double seconds)
{
    return runFfmpeg({"-f", "lavfi", "-i", QStringLiteral("sine=f=440:d=%1").arg(seconds), path});
}

// text in the Korean code page (CP949); empty when it cannot be converted.
inline QByteArray toCp949(const QString &text)
{
    iconv_t cd = iconv_open("CP949", "UTF-8");
    if (cd == iconv_t(-1))
        return {};
    QByteArray in = text.toUtf8();
    QByteArray out(in.size() * 2 + 16, '\0');
    char *inPtr = in.data();
    char *outPtr = out.data();
    size_t inLeft = size_t(in.size()), outLeft = size_t(out.size());
    const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == size_t(-1) || inLeft != 0)
        return {};
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

// A caption: shown from `start` milliseconds on.
struct Caption {
    int start;
    QString text;
};

// A SAMI caption file in CP949 holding the captions in order.
inline bool writeCp949Sami(const QString &path, const QList<Caption> &captions)
{
    QString sami = QStringLiteral("<SAMI>\n<HEAD><TITLE>자막</TITLE></HEAD>\n<BODY>\n");
    for (const Caption &caption : captions)
        sami += QStringLiteral("<SYNC Start=%1><P Class=KRCC>%2\n").arg(caption.start).arg(caption.text);
    sami += QStringLiteral("</BODY>\n</SAMI>\n");
    const QByteArray bytes = toCp949(sami);
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace film
