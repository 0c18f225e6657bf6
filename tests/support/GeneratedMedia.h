// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Media made by the tests that play real files: a WAV written here, anything else by ffmpeg.

#include "TestFiles.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace media {

// A mono 16-bit 44.1 kHz WAV of a 440 Hz tone.
inline bool writeWav(const QString &path, double seconds)
{
    const int rate = 44100;
    const auto samples = quint32(rate * seconds);
    QByteArray data;
    data.resize(qsizetype(samples) * 2);
    for (quint32 i = 0; i < samples; ++i)
        qToLittleEndian(qint16(8000 * std::sin(2 * std::numbers::pi * 440 * i / rate)), data.data() + 2 * i);
    auto le32 = [](quint32 v) { QByteArray b(4, 0); qToLittleEndian(v, b.data()); return b; };
    auto le16 = [](quint16 v) { QByteArray b(2, 0); qToLittleEndian(v, b.data()); return b; };
    const QByteArray wav = "RIFF" + le32(36 + data.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1)
        + le32(rate) + le32(rate * 2) + le16(2) + le16(16) + "data" + le32(data.size()) + data;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size();
}

inline bool runFfmpeg(const QStringList &arguments)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments);
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        qWarning() << "ffmpeg failed:" << ffmpeg.readAllStandardError();
        return false;
    }
    return true;
}

// A small H.264 video (a moving test picture, 160x120 at 25 frames/s) with a tone.
inline bool makeVideo(const QString &path, double seconds)
{
    const QString d = QString::number(seconds);
    return runFfmpeg({"-f", "lavfi", "-i", "testsrc2=s=160x120:r=25:d=" + d, "-f", "lavfi", "-i",
                      "sine=f=440:d=" + d, "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                      "yuv420p", "-c:a", "aac", "-shortest", path});
}

// Writes bytes to path, making its folders; a test that cannot write its own fixture stops.
inline QString writeFixture(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!writeAll(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace media
