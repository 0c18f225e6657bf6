// SPDX-License-Identifier: GPL-3.0-or-later
// bars_bench: one reveal or hide of orbik's bars on a pointer move over the video, as the real
// program makes them (SkinnedProgram, with its default skin), on the X server of $DISPLAY.
// Alternates a move near the left edge (the three bars placed and shown) with one in the middle
// (hidden), and prints the median and the 90th percentile of each: the move's own work (placing,
// showing or hiding the three windows), and that work with the event-loop turn that follows
// (the windows' masks and first paints). Prints figures; asserts nothing.
#include "Application.h"
#include "SkinnedProgram.h"
#include "UnitORBIKplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Times {
    std::vector<double> move, withTurn;
};

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

void moveOver(QWidget *surface, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, surface->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
}

} // namespace

int main(int argc, char **argv)
{
    Application app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    QTemporaryDir dir;
    const QString settings = dir.filePath("orbik.INI");
    QFile file(settings);
    file.open(QIODevice::WriteOnly);
    file.write("[Skin]\nSkinPath=" + QDir(QCoreApplication::applicationDirPath()).filePath("orbik_skins").toUtf8() + "\n");
    file.close();

    SkinnedProgram program(settings);
    if (!QTest::qWaitForWindowExposed(program.frmorbikplay))
        qWarning("bars_bench: the video window was not shown");
    QWidget *logo = program.frmorbikplay->findChild<QLabel *>("imgLogo");
    Times reveal, hide;
    for (int i = 0; i < rounds + 5; ++i) {
        for (const bool edge : {true, false}) {
            QElapsedTimer timer;
            timer.start();
            moveOver(logo, edge ? QPoint(100, 250) : QPoint(400, 250));
            const double move = double(timer.nsecsElapsed()) / 1e6;
            QCoreApplication::processEvents();
            const double withTurn = double(timer.nsecsElapsed()) / 1e6;
            if (i < 5)
                continue;  // the first shows make the native windows
            Times &t = edge ? reveal : hide;
            t.move.push_back(move);
            t.withTurn.push_back(withTurn);
            QTest::qWait(5);
        }
    }
    std::printf("bars_bench: %d reveals and %d hides of the three bars on %s\n", rounds, rounds,
                qPrintable(QGuiApplication::platformName()));
    std::printf("  reveal: move %.3f ms median (90%% %.3f), with the next event-loop turn %.3f ms (90%% %.3f)\n",
                percentile(reveal.move, 0.5), percentile(reveal.move, 0.9), percentile(reveal.withTurn, 0.5),
                percentile(reveal.withTurn, 0.9));
    std::printf("  hide:   move %.3f ms median (90%% %.3f), with the next event-loop turn %.3f ms (90%% %.3f)\n",
                percentile(hide.move, 0.5), percentile(hide.move, 0.9), percentile(hide.withTurn, 0.5),
                percentile(hide.withTurn, 0.9));
    return 0;
}
