// player_bench CLIP: plays CLIP in a 1280x720 media player control until its end, then exits.
// Prints on standard error how many pictures the control painted, to show that every frame of
// the clip was drawn and none was skipped. Exit status: 0 played to the end; 1 the clip did not
// open or did not end in time; 64 wrong usage.

#include "Application.h"
#include "xMediaPlayer.h"

#include <QEvent>
#include <QTimer>

#include <cstdio>

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    Application app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: player_bench CLIP\n");
        return 64;
    }

    xMediaPlayer player;
    player.setWindowTitle("player_bench");
    player.resize(1280, 720);
    PaintCounter counter;
    player.installEventFilter(&counter);

    bool opened = false;
    bool ended = false;
    player.OnNewStream = [&] {
        opened = true;
        // Give it three times the clip's length, and a little, before calling it stuck.
        QTimer::singleShot(int(player.Duration() * 3000) + 10000, &app, [&] { app.exit(1); });
    };
    player.OnEndOfStream = [&](int) {
        ended = true;
        app.quit();
    };
    QTimer::singleShot(20000, &app, [&] {
        if (!opened)
            app.exit(1);
    });

    player.show();
    player.setFileName(arguments.at(1));
    const int status = app.exec();
    std::fprintf(stderr, "painted %d pictures\n", counter.paints);
    if (!ended) {
        std::fprintf(stderr, "player_bench: %s\n", opened ? "the clip did not end in time" : "the clip did not open");
        return 1;
    }
    return status;
}
