// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what a caption file full of bad start times costs the player. Figures only; nothing
// is asserted. See README beside this file.

#include "Application.h"
#include "ClassicTraits.h"
#include "ErrorReport.h"
#include "MediaPlayer.h"
#include "PlayList.h"
#include "PlaybackOperations.h"
#include "PlaybackView.h"
#include "SamiReader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// A control that has the caption file's movie open; nothing plays.
class OpenMovie : public MediaPlayer {
public:
    // The path is only stored, never opened, so the movie it names need not exist on disk.
    explicit OpenMovie(const QString &path) : m_path(path) {}
    QString FileName() const override { return m_path; }
    void setFileName(const QString &path) override { m_path = path; }
    // The start position is dropped, because CurrentPosition answers 0 whatever was set before.
    void setFileNameAt(const QString &path, double) override { m_path = path; }
    QString SAMIFileName() const override { return {}; }
    void setSAMIFileName(const QString &) override {}
    double CurrentPosition() const override { return 0; }
    void setCurrentPosition(double) override {}
    double Duration() const override { return 600; }
    // The state is a constant, so calls to Play, Pause or Stop do not change what the code under
    // measurement sees.
    int PlayState() const override { return 2; }
    int Volume() const override { return 0; }
    void setVolume(int) override {}
    bool Mute() const override { return false; }
    void setMute(bool) override {}
    void Play() override {}
    void Pause() override {}
    void Stop() override {}
    QString ErrorDescription() const override { return {}; }

private:
    QString m_path;
};

// A view that discards all it is given, so the new stream figure holds no widget work. Its getters
// answer 0 or false even after a setter was called.
class NoWindows : public PlaybackView {
public:
    void setPositionBarMaximum(int) override {}
    void setPositionBarValue(int) override {}
    int positionBarValue() const override { return 0; }
    void setVolumeBarValue(int) override {}
    int volumeBarValue() const override { return 0; }
    void setTimeText(const QString &) override {}
    void setFileNameText(const QString &) override {}
    void setPlayerVisible(bool) override {}
    void setCaptionWindowVisible(bool) override {}
    void setCaptionText(const QString &) override {}
    void showMuted(bool) override {}
    bool shownMuted() const override { return false; }
};

// Keeps the text of a report in the caller's string in place of showing it. A later report
// overwrites an earlier one, and with no report the string stays as it was.
class KeptReport : public ErrorReport {
public:
    explicit KeptReport(QString *kept) : m_kept(kept) {}
    void report(const QString &message) override { *m_kept = message; }

private:
    // Not owned: the string must outlive every call to report.
    QString *m_kept;
};

// Builds one caption with a good start time, then count captions whose start is a number with an x
// behind it. A count of 3 gives the starts 0x, 1x and 2x, so no two bad values are alike.
QByteArray badStartTimes(int count)
{
    QByteArray sami = "<SAMI><BODY>\n<SYNC Start=500><P>kept\n";
    for (int i = 0; i < count; ++i)
        sami += "<SYNC Start=" + QByteArray::number(i) + "x><P>lost " + QByteArray::number(i) + "\n";
    return sami + "</BODY></SAMI>\n";
}

// Seconds and height of laying out a message box holding text.
std::pair<double, int> boxLayout(const QString &text)
{
    QElapsedTimer clock;
    clock.start();
    // Building the box is inside the measured time, as the clock already runs.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("KELVO2"), text, QMessageBox::Ok);
    // Keeps Qt from guessing the format, so that text looking like markup is laid out as it
    // stands.
    box.setTextFormat(Qt::PlainText);
    // Asking for the size forces the layout without showing the box.
    const QSize size = box.sizeHint();
    return {clock.nsecsElapsed() * 1e-9, size.height()};
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the Application is built, since Qt picks its platform then; offscreen needs
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    QTemporaryDir dir;
    std::printf("caption_errors_bench (bench/captionerrors/README), seconds of one run:\n"
                "%9s %9s %11s %9s %8s %14s\n", "errors", "read", "new stream", "box", "box px",
                "box of all");
    for (const int count : {10000, 100000}) {
        const QString captions = dir.filePath(QStringLiteral("bad%1.smi").arg(count));
        QFile file(captions);
        if (!file.open(QIODevice::WriteOnly) || file.write(badStartTimes(count)) < 0)
            return 1;
        // Closing flushes what QFile still buffers; without it the read below could find a
        // shortened file.
        file.close();

        QElapsedTimer clock;
        clock.start();
        const CaptionReadResult read = readCaptionFile(captions);
        // Joining the messages counts towards the read time, so that figure covers making their
        // texts too.
        QString every;
        for (const CaptionStartError &error : read.errors)
            every += error.message() + u'\n';
        const double readSeconds = clock.nsecsElapsed() * 1e-9;

        QString report;
        app.setErrorReport(std::make_unique<KeptReport>(&report));
        // Shares its base name with the caption file, bad10000.avi beside bad10000.smi; the movie
        // itself is never written.
        OpenMovie movie(dir.filePath(QStringLiteral("bad%1.avi").arg(count)));
        PlayList list;
        NoWindows view;
        PlaybackOperations operations(movie, list, view, kClassicPlayback, &reportError);
        // Restarted here to leave the construction of the operations out of the figure.
        clock.restart();
        operations.MPNewStream();
        QCoreApplication::processEvents();  // the report is made after the set-up
        const double newStreamSeconds = clock.nsecsElapsed() * 1e-9;

        const auto [boxSeconds, boxHeight] = boxLayout(report);
        // No line end yet: the branches below finish the row.
        std::printf("%9d %9.3f %11.3f %9.3f %8d", count, readSeconds, newStreamSeconds, boxSeconds,
                    boxHeight);
        // A box of every error, as the player once showed them: only for the smaller file, the
        // larger would take minutes.
        if (count <= 10000) {
            const auto [allSeconds, allHeight] = boxLayout(every);
            std::printf(" %7d in %.1f s\n", allHeight, allSeconds);
        } else {
            std::printf(" %14s\n", "-");
        }
    }
    return 0;
}
