// SPDX-License-Identifier: GPL-3.0-or-later
// Both programs' caption windows on the offscreen platform: placement against stand-in windows
// of the programs' geometry, the style commands with their status texts, the caption drag (also
// from the grab area beside the text), the window's own inputs, odd sizes, and the skinned
// player's caption settings round trip.

#include "CaptionCommands.h"
#include "CaptionWindow.h"
#include "ClassicCaptionHost.h"
#include "Dialogs.h"
#include "SkinnedCaptionHost.h"
#include "SkinnedSettings.h"
#include "UnitORBIKcaption.h"
#include "orbaUnit2.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

// Exercises two players' caption windows through their commands and their own input. Each test
// builds an Orbik or an Orba, whose constructor joins caption window, host, font dialog and
// commands and places the window once; the test then acts on it and reads back geometry, font,
// menu marks or status lines. Orbik keeps a distance from the video's bottom edge, so its moves
// survive a new placement. Orba works its place out afresh from the main window's panels, so its
// moves are lost at the next one. Expected numbers rely on a screen of 800 x 800.
class AnsweringDialogs : public Dialogs {
public:
    std::optional<FontChoice> answer; // none: the user cancels
    QList<QFont> shown;

    QStringList openFiles(const QStringList &) override { return {}; }
    // Records the font offered, so a test can see what the dialog started from. A cancel hands
    // back the same font and colour with the accepted flag false, which the caller must honour.
    FontChoice chooseFont(const QFont &initial, const QColor &initialColour) override
    {
        shown.append(initial);
        return answer ? *answer : FontChoice{initial, false, initialColour};
    }
};

// Without a parent the widget is a frameless top-level window, so its frame and its geometry
// agree, and the caller owns it. With a parent it is a child placed in the parent's coordinates
// and deleted with it.
QWidget *standIn(const QRect &geometry, QWidget *parent = nullptr)
{
    auto *w = new QWidget(parent, parent ? Qt::Widget : Qt::Window | Qt::FramelessWindowHint);
    w->setGeometry(geometry);
    return w;
}

// The skinned player's caption window over a stand-in video window at its design place.
struct Orbik {
    // The same settings go to the host and to FormCreate: one holds distance and visibility, the
    // other sets up height and font. Placement comes last because the top edge is worked out from
    // the height. The status callback captures this, so the object must stay where it was built.
    explicit Orbik(const CaptionSettings &held = {})
        : video(standIn(QRect(174, 183, 783, 511))), host(*video, caption, held),
          commands(caption, host, dialogs, [this](const QString &s) { status << s; })
    {
        caption.FormCreate(held);
        commands.setCaptionMenuItem(&mainmnuCaption);
        commands.setOutlineMenuItem(&mainmnuCapOutline);
        host.CapWndXY();
    }
    // Distance from the caption's bottom edge up to the video's, negative when the caption reaches
    // below it. By default the video ends at 183 + 511 - 1 = 693 and the caption at 414 + 160 - 1
    // = 573, which gives 120.
    int bottomAboveVideo() const
    {
        return video->geometry().bottom() - caption.frameGeometry().bottom();
    }

    // Declared first so that it exists before the host takes a reference to it and outlives the
    // host on destruction.
    std::unique_ptr<QWidget> video;
    Tfrmorbikcaption caption;
    SkinnedCaptionHost host;
    AnsweringDialogs dialogs;
    QStringList status;
    CaptionCommands commands;
    QAction mainmnuCaption;
    QAction mainmnuCapOutline;
};

// The classic player's caption window against a stand-in main window of 752 × 481 at
// 212, 176 laid out with the list panel shown: title bar 25 high, video panel 174, 28,
// 569 × 395. Placed, the caption window lies at 386, 407, 569 wide.
struct Orba {
    // The title bar and the panel are children of the main window, so their geometry is relative
    // to it and it deletes them. FormResize is called by hand, as the main window here is a bare
    // widget with no layout of its own.
    Orba()
        : main(standIn(QRect(212, 176, 752, 481))),
          panelTitleBar(standIn(QRect(0, 0, 743, 25), main.get())),
          panelMP(standIn(QRect(174, 28, 569, 395), main.get())),
          caption(*main, *panelTitleBar, *panelMP), host(caption),
          commands(caption, host, dialogs)
    {
        commands.setCaptionMenuItem(&mainmnuCaption);
        commands.setOutlineMenuItem(&mainmnuCapOutline);
        caption.FormResize();
    }

    std::unique_ptr<QWidget> main;
    QWidget *panelTitleBar;
    QWidget *panelMP;
    TfrmCaption caption;
    ClassicCaptionHost host;
    AnsweringDialogs dialogs;
    CaptionCommands commands;
    QAction mainmnuCaption;
    QAction mainmnuCapOutline;
};

// Left is 212 + 174 = 386. The bottom edge lies 10 below title bar and panel heights together, 176
// + 25 + 395 + 10 = 606, and the height of 199 puts the top at 407.
const QRect kOrbaPlaced(386, 407, 569, 199);

using Command = void (CaptionCommands::*)();

} // namespace

// Lets a pointer to a command travel through a test data column. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Command)

class CaptionWindowTest : public QObject {
    Q_OBJECT

private slots:
    void labelAsDesigned_data();
    void labelAsDesigned();
    void orbikStartsFromTheHeldStyle();
    void capWndXYFollowsTheVideoWindow_data();
    void capWndXYFollowsTheVideoWindow();
    void orbaPlacesAgainstTheMainWindowPanels();
    void orbaMovesLastOnlyUntilTheNextPlacement();
    void orbikCommands_data();
    void orbikCommands();
    void orbaCommands_data();
    void orbaCommands();
    void threePositionUpsGive123AndAreSaved();
    void orbikToggleFollowsTheFlagNotTheWindow();
    void orbaToggleFollowsTheWindow();
    void fontSelectTakesTheChosenFont();
    void fontSelectCancelChangesNothing();
    void dragMovesVertically();
    void outlineCommandSwitchesTheOutline();
    void grabAreaBesideTheTextStartsTheDrag();
    void orbaDragLastsUntilTheNextPlacement();
    void orbaWindowTakesItsOwnWheelAndKeys();
    void oddSizesDoNotBreak();
    void captionSettingsRoundTrip();
    void maskFollowsTheCaption();
};

void CaptionWindowTest::labelAsDesigned_data()
{
    QTest::addColumn<bool>("orbik");
    QTest::newRow("orbik") << true;
    QTest::newRow("orba") << false;
}

void CaptionWindowTest::labelAsDesigned()
{
    QFETCH(bool, orbik);
    std::unique_ptr<Orbik> k;
    std::unique_ptr<Orba> a;
    // Points into whichever of the two objects gets built; both owners live to the end of the
    // function, so it stays valid.
    CaptionWindow *w;
    if (orbik) {
        k = std::make_unique<Orbik>();
        w = &k->caption;
    } else {
        a = std::make_unique<Orba>();
        w = &a->caption;
    }
    QVERIFY(!w->isVisible());
    QVERIFY(w->windowFlags().testFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
    QLabel *l = w->lblCaption();
    QCOMPARE(l->textFormat(), Qt::PlainText);
    QCOMPARE(l->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    QVERIFY(l->wordWrap());
    QCOMPARE(l->cursor().shape(), Qt::SplitVCursor);
    QCOMPARE(l->palette().color(QPalette::Window), QColor(Qt::black));

    // The tags must come through as typed: captions are plain text, and markup in them is not
    // interpreted.
    w->setCaptionText(QStringLiteral("<b>첫 줄</b>\n둘째 줄"));
    QCOMPARE(l->text(), QStringLiteral("<b>첫 줄</b>\n둘째 줄"));

    if (orbik) {
        w->show(); // the label follows the window's size
        QCOMPARE(l->geometry(), w->rect());
    } else {
        // A QFont reports the family that was asked for, so this holds even where that font is not
        // installed.
        QCOMPARE(w->lblCaption()->font().family(), QStringLiteral("굴림체"));
        QCOMPARE(l->font().pixelSize(), 29);
        QCOMPARE(w->captionColour(), QColor(Qt::white));
        // The classic label takes the window's width but keeps its designed height of 193, six
        // less than the window.
        QCOMPARE(l->geometry(), QRect(0, 0, kOrbaPlaced.width(), 193));
        QCOMPARE(w->size(), QSize(kOrbaPlaced.width(), 199));
    }
}

void CaptionWindowTest::orbikStartsFromTheHeldStyle()
{
    Orbik k; // no settings file: the defaults
    QCOMPARE(k.caption.height(), 160);
    QCOMPARE(k.bottomAboveVideo(), 120);
    QCOMPARE(k.caption.frameGeometry().left(), 174);
    QCOMPARE(k.caption.width(), 783);
    QCOMPARE(k.caption.captionFontSize(), 20);
    QCOMPARE(k.caption.captionFont().pointSize(), 20);
    QCOMPARE(k.caption.captionFontName(), QStringLiteral("굴림체"));
    QCOMPARE(k.caption.captionColour(), QColor(Qt::white));
    k.caption.show();
    QCOMPARE(k.caption.lblCaption()->geometry(), QRect(0, 0, 783, 160));

    CaptionSettings held;
    held.CaptionHeight = 90;
    held.FontSize = 31;
    held.FontName = QStringLiteral("NanumMyeongjo");
    held.CaptionColor = 0x0000FF; // 0x00BBGGRR: red
    // A second set with every styled value changed shows that they come from the settings passed
    // in and not from defaults in the window.
    Orbik styled(held);
    QCOMPARE(styled.caption.height(), 90);
    QCOMPARE(styled.caption.captionFontSize(), 31);
    QCOMPARE(styled.caption.captionFontName(), QStringLiteral("NanumMyeongjo"));
    QCOMPARE(styled.caption.captionColour(), QColor(255, 0, 0));
}

// The top is video bottom minus distance minus height, then held within the screen. Left edge and
// width are taken from the video even where they leave the screen, as with -20 and 1600. In the
// row at the screen's bottom 40 + 900 - 133 = 807 would overrun, so 800 - 133 = 667 is used.
void CaptionWindowTest::capWndXYFollowsTheVideoWindow_data()
{
    QTest::addColumn<QRect>("video");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("default") << QRect(174, 183, 783, 511) << 160 << 120
                             << QRect(174, 414, 783, 160);
    // Never off the screen (offscreen: 800 x 800): kept at its bottom, at its top.
    QTest::newRow("moved and wider, at the screen's bottom") << QRect(-20, 40, 1600, 900) << 133 << 0
                                                             << QRect(-20, 667, 1600, 133);
    // The same width with a lower video: 40 + 700 - 133 = 607 fits, so no limit applies.
    QTest::newRow("moved and wider") << QRect(-20, 40, 1600, 700) << 133 << 0
                                     << QRect(-20, 607, 1600, 133);
    // A negative distance puts the caption past the video's edge: 480 + 30 - 100 = 410.
    QTest::newRow("below the video") << QRect(0, 0, 640, 480) << 100 << -30
                                     << QRect(0, 410, 640, 100);
    // The sum gives 210 - 120 - 400 = -310, above the screen, so the top is held at 0 and the
    // distance is not met.
    QTest::newRow("taller than the video") << QRect(10, 10, 300, 200) << 400 << 120
                                           << QRect(10, 0, 300, 400);
}

void CaptionWindowTest::capWndXYFollowsTheVideoWindow()
{
    QFETCH(QRect, video);
    QFETCH(int, height);
    QFETCH(int, bottom);
    QFETCH(QRect, expected);
    CaptionSettings held;
    held.CaptionHeight = height;
    held.CaptionBottom = bottom;
    Orbik k(held);
    k.video->setGeometry(video);
    // The video window has moved since the constructor placed the caption, so this call must read
    // its geometry afresh rather than reuse the first result.
    k.host.CapWndXY();
    QCOMPARE(k.caption.frameGeometry(), expected);
}

void CaptionWindowTest::orbaPlacesAgainstTheMainWindowPanels()
{
    Orba a;
    QCOMPARE(a.caption.frameGeometry(), kOrbaPlaced);

    // List panel hidden: the video panel spans the whole window width.
    a.panelMP->setGeometry(0, 28, 752, 395);
    a.main->move(0, 0);
    a.caption.FormResize();
    // With the main window at 0, 0 the sum is 25 + 395 + 10 - 199 = 231.
    QCOMPARE(a.caption.frameGeometry(), QRect(0, 231, 752, 199));
    QCOMPARE(a.caption.lblCaption()->geometry(), QRect(0, 0, 752, 193));

    // Any change of the window's own size places it again: a taller window grows upwards.
    a.caption.show();
    // The bottom edge stays at 231 + 199 = 430, so a height of 250 puts the top at 180. The window
    // is shown first because Qt holds back the resize event of a hidden one.
    a.caption.resize(a.caption.width(), 250);
    QCOMPARE(a.caption.frameGeometry(), QRect(0, 180, 752, 250));
    // A width set from outside does not last: placement restores the panel's 752.
    a.caption.resize(100, 250);
    QCOMPARE(a.caption.frameGeometry(), QRect(0, 180, 752, 250));
}

void CaptionWindowTest::orbaMovesLastOnlyUntilTheNextPlacement()
{
    Orba a;
    a.commands.CaptionPositionUp();
    QCOMPARE(a.caption.frameGeometry(), kOrbaPlaced.translated(0, -50));
    a.commands.CaptionLayoutPlus(); // back where placed, one pixel taller
    QCOMPARE(a.caption.frameGeometry(), kOrbaPlaced.adjusted(0, -1, 0, 0));

    a.commands.CaptionPositionDown();
    a.commands.CaptionPositionDown();
    // The count starts from the place one pixel higher that the extra height gave, then adds two
    // steps of 50.
    QCOMPARE(a.caption.y(), kOrbaPlaced.y() - 1 + 100);
    a.main->resize(800, 600); // the main window's layout places it again
    a.panelMP->resize(617, 514);
    a.caption.FormResize();
    // The height of 200 left by the layout command survives the new placement; only the two moves
    // down are dropped. The terms are main window top, title bar, panel, gap and caption height.
    QCOMPARE(a.caption.frameGeometry(), QRect(386, 176 + 25 + 514 + 10 - 200, 617, 200));

    // Shown later, the window stays where a command moved it while hidden.
    a.commands.CaptionLayoutMinus();
    a.commands.CaptionPositionUp();
    // Showing a widget delivers a resize event held back while it was hidden, and a resize places
    // this window again. The comparison guards against the move being lost that way.
    const QRect moved = a.caption.frameGeometry();
    a.caption.show();
    QCOMPARE(a.caption.frameGeometry(), moved);
}

// Every row starts from font size 20, distance 120 and height 160, and changes just one of them by
// 1. Up raises the distance from the bottom edge, so 121 is higher on the screen.
void CaptionWindowTest::orbikCommands_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("height");
    QTest::newRow("CaptionFontLarger") << &CaptionCommands::CaptionFontLarger
                                       << QStringLiteral("자막크기: 21") << 21 << 120 << 160;
    QTest::newRow("CaptionFontSmaller") << &CaptionCommands::CaptionFontSmaller
                                        << QStringLiteral("자막크기: 19") << 19 << 120 << 160;
    QTest::newRow("CaptionPositionUp") << &CaptionCommands::CaptionPositionUp
                                       << QStringLiteral("자막위치 조금위로") << 20 << 121 << 160;
    QTest::newRow("CaptionPositionDown") << &CaptionCommands::CaptionPositionDown
                                         << QStringLiteral("자막위치 조금 아래로") << 20 << 119 << 160;
    QTest::newRow("CaptionLayoutPlus") << &CaptionCommands::CaptionLayoutPlus
                                       << QStringLiteral("자막 레이아웃 조금 크게") << 20 << 120 << 161;
    QTest::newRow("CaptionLayoutMinus") << &CaptionCommands::CaptionLayoutMinus
                                        << QStringLiteral("자막 레이아웃 조금 작게") << 20 << 120 << 159;
}

void CaptionWindowTest::orbikCommands()
{
    QFETCH(Command, command);
    QFETCH(QString, status);
    QFETCH(int, fontSize);
    QFETCH(int, bottom);
    QFETCH(int, height);
    Orbik k;
    (k.commands.*command)();
    // Comparing the whole list also proves that one command reports exactly once.
    QCOMPARE(k.status, QStringList{status});
    QCOMPARE(k.caption.captionFontSize(), fontSize);
    QCOMPARE(k.caption.captionFont().pointSize(), fontSize);
    // This is the distance the host remembers; the check further down measures where the window
    // really is. Both must agree, or the next placement would make the caption jump.
    QCOMPARE(k.host.captionBottom(), bottom);
    QCOMPARE(k.caption.height(), height);
    // Placed again after every command: the bottom edge keeps the distance, full video width.
    QCOMPARE(k.bottomAboveVideo(), bottom);
    QCOMPARE(k.caption.frameGeometry().left(), 174);
    QCOMPARE(k.caption.width(), 783);
    QVERIFY(k.mainmnuCaption.isChecked());
}

void CaptionWindowTest::orbaCommands_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<QRect>("geometry");
    // The designed 29-pixel font is 22 points at 96 dots per inch.
    QTest::newRow("CaptionFontLarger") << &CaptionCommands::CaptionFontLarger << 23 << kOrbaPlaced;
    QTest::newRow("CaptionFontSmaller") << &CaptionCommands::CaptionFontSmaller << 21 << kOrbaPlaced;
    QTest::newRow("CaptionPositionUp") << &CaptionCommands::CaptionPositionUp << 22
                                       << kOrbaPlaced.translated(0, -50);
    QTest::newRow("CaptionPositionDown") << &CaptionCommands::CaptionPositionDown << 22
                                         << kOrbaPlaced.translated(0, 50);
    // A taller window grows at the top while its bottom edge stays: top 406, height 200. The minus
    // row below is the reverse, top 408 and height 198.
    QTest::newRow("CaptionLayoutPlus") << &CaptionCommands::CaptionLayoutPlus << 22
                                       << kOrbaPlaced.adjusted(0, -1, 0, 0);
    QTest::newRow("CaptionLayoutMinus") << &CaptionCommands::CaptionLayoutMinus << 22
                                        << kOrbaPlaced.adjusted(0, 1, 0, 0);
}

void CaptionWindowTest::orbaCommands()
{
    QFETCH(Command, command);
    QFETCH(int, fontSize);
    QFETCH(QRect, geometry);
    Orba a; // no status sink: the classic player reports nothing
    // The designed size in points: 29 x 72 / 96 = 21.75, rounded to 22. The font commands count
    // from this number.
    QCOMPARE(a.caption.captionFontSize(), 22);
    (a.commands.*command)();
    QCOMPARE(a.caption.captionFontSize(), fontSize);
    QCOMPARE(a.caption.frameGeometry(), geometry);
    // The label keeps its size in every row, including those that change the window's height.
    QCOMPARE(a.caption.lblCaption()->size(), QSize(569, 193));
}

void CaptionWindowTest::threePositionUpsGive123AndAreSaved()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("orbik.INI"));
    // The file does not exist yet, so loading yields the defaults, and three steps of 1 take the
    // distance from 120 to 123.
    Orbik k(SkinnedSettings::LoadSettings(ini, QString()).Caption);
    for (int i = 0; i < 3; ++i)
        k.commands.CaptionPositionUp();
    QCOMPARE(k.bottomAboveVideo(), 123);

    SkinnedSettings saved;
    saved.Caption = k.host.captionSettings();
    QVERIFY(saved.INISave(ini));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Reads the raw bytes instead of loading again, which pins the key's name and number format in
    // the file as well.
    QVERIFY(file.readAll().contains("CaptionBottom=123"));
}

void CaptionWindowTest::orbikToggleFollowsTheFlagNotTheWindow()
{
    Orbik k;
    k.caption.show(); // a stream opened
    // The flag is on by default and the window was shown directly, so the first toggle turns the
    // flag off and hides the window.
    k.commands.ToggleCaptions();
    QVERIFY(!k.caption.isVisible());
    QVERIFY(!k.host.captionVisible());
    QVERIFY(!k.mainmnuCaption.isChecked());

    // The next file shows the window again, the flag stays off.
    k.caption.show();
    // Moves the window out of place so that the distance checked after the toggle can only come
    // from a new placement.
    k.caption.move(0, 0);
    // Window visible, flag off: the command turns the flag on and leaves the window up. Had it
    // gone by the window, it would have hidden it here.
    k.commands.ToggleCaptions();
    QVERIFY(k.caption.isVisible());
    QVERIFY(k.host.captionVisible());
    QVERIFY(k.mainmnuCaption.isChecked());
    QCOMPARE(k.bottomAboveVideo(), 120); // placed again
    k.commands.ToggleCaptions();
    QVERIFY(!k.caption.isVisible());
    QCOMPARE(k.status, QStringList({"자막 감추기", "자막 보이기", "자막 감추기"}));
}

void CaptionWindowTest::orbaToggleFollowsTheWindow()
{
    Orba a; // hidden when created, the check mark set at start all the same
    // Binding the menu item sets the mark without looking at the window, so mark and window
    // disagree until the first toggle. That toggle finds the window hidden and shows it.
    QVERIFY(a.mainmnuCaption.isChecked());
    a.commands.ToggleCaptions();
    QVERIFY(a.caption.isVisible());
    QVERIFY(a.mainmnuCaption.isChecked());
    a.commands.ToggleCaptions();
    QVERIFY(!a.caption.isVisible());
    QVERIFY(!a.mainmnuCaption.isChecked());
}

void CaptionWindowTest::fontSelectTakesTheChosenFont()
{
    Orbik k;
    QFont chosen(QStringLiteral("NanumMyeongjo"), 30);
    // Underline and strike-out are set to show that the chosen font is taken whole, not just its
    // name and size.
    chosen.setUnderline(true);
    chosen.setStrikeOut(true);
    k.dialogs.answer = Dialogs::FontChoice{chosen, true, QColor(255, 255, 0)};
    k.commands.CaptionFontSelect();

    QCOMPARE(k.dialogs.shown.size(), 1);
    // The dialog has to open on the font in use, or accepting it unchanged would alter the
    // caption.
    QCOMPARE(k.dialogs.shown[0].family(), QStringLiteral("굴림체"));
    QCOMPARE(k.dialogs.shown[0].pointSize(), 20);
    QCOMPARE(k.caption.captionFontName(), QStringLiteral("NanumMyeongjo"));
    QCOMPARE(k.caption.captionFontSize(), 30);
    QVERIFY(k.caption.captionFont().underline());
    QVERIFY(k.caption.captionFont().strikeOut());
    QCOMPARE(k.caption.captionColour(), QColor(255, 255, 0));
    QCOMPARE(k.status, QStringList{"자막폰트:NanumMyeongjo 자막크기: 30"});

    // A font the dialog gives in pixels is reported in points too.
    QFont pixels(QStringLiteral("NanumGothic"));
    // 40 pixels are 40 x 72 / 96 = 30 points at 96 dots per inch.
    pixels.setPixelSize(40);
    k.dialogs.answer = Dialogs::FontChoice{pixels, true, QColor(Qt::white)};
    k.commands.CaptionFontSelect();
    QCOMPARE(k.status.last(), QStringLiteral("자막폰트:NanumGothic 자막크기: 30"));
}

void CaptionWindowTest::fontSelectCancelChangesNothing()
{
    Orbik k;
    k.commands.CaptionFontSmaller();
    k.commands.CaptionFontSmaller();
    // No answer is set, so the dialog cancels. The status line still comes, now naming the font
    // that was kept at 20 - 2 = 18 points.
    k.commands.CaptionFontSelect();
    QCOMPARE(k.caption.captionFontName(), QStringLiteral("굴림체"));
    QCOMPARE(k.caption.captionFontSize(), 18);
    QCOMPARE(k.status.last(), QStringLiteral("자막폰트:굴림체 자막크기: 18"));

    Orba a; // the designed pixel font survives a cancel as it was
    // Taking the returned font in spite of the cancel, or rebuilding it from its rounded size of
    // 22 points, could lose the 29 pixels.
    a.commands.CaptionFontSelect();
    QCOMPARE(a.caption.captionFont().pixelSize(), 29);
}

void CaptionWindowTest::dragMovesVertically()
{
    Orbik k;
    k.caption.show();
    QVERIFY(QTest::qWaitForWindowExposed(&k.caption));
    QLabel *l = k.caption.lblCaption();
    const QRect before = k.caption.frameGeometry();

    // The press fixes the origin at y = 40 in label coordinates; each later move is measured
    // against it.
    QTest::mousePress(l, Qt::LeftButton, {}, QPoint(300, 40));
    QTest::mouseMove(l, QPoint(500, 10)); // 30 up; the sideways part does not count
    QCOMPARE(k.caption.frameGeometry(), before.translated(0, -30));
    // Moving up by 30 adds 30 to the distance, 120 + 30 = 150, so the drag survives the next
    // placement.
    QCOMPARE(k.host.captionBottom(), 150);
    QCOMPARE(k.bottomAboveVideo(), 150);
    QCOMPARE(k.status, QStringList{"자막 위치 변경"});
    // The label travelled with the window, so its own coordinates are the right measure: 60 - 40 =
    // 20 down, and 150 - 20 = 130.
    QTest::mouseMove(l, QPoint(500, 60)); // 20 down from the origin, in the moved label
    QCOMPARE(k.host.captionBottom(), 130);
    QTest::mouseRelease(l, Qt::LeftButton, {}, QPoint(500, 60));

    // Without the left button the pointer moves nothing; a right press still sets the origin.
    QTest::mousePress(l, Qt::RightButton, {}, QPoint(300, 100));
    QTest::mouseMove(l, QPoint(300, 5));
    QTest::mouseRelease(l, Qt::RightButton, {}, QPoint(300, 5));
    QCOMPARE(k.host.captionBottom(), 130);
    // Two moves with the left button gave two messages; the right-button drag must add none.
    QCOMPARE(k.status.size(), 2);
    QCOMPARE(k.caption.frameGeometry().left(), before.left());
}

void CaptionWindowTest::outlineCommandSwitchesTheOutline()
{
    Orbik k;
    Orba a;
    // The casts give both windows their common base type, which the braced list needs to have a
    // single element type.
    for (CaptionWindow *w : {static_cast<CaptionWindow *>(&k.caption), static_cast<CaptionWindow *>(&a.caption)})
        QVERIFY(w->captionOutline()); // on from the start
    QVERIFY(k.mainmnuCapOutline.isCheckable() && k.mainmnuCapOutline.isChecked());

    k.commands.ToggleCaptionOutline();
    a.commands.ToggleCaptionOutline();
    QVERIFY(!k.caption.captionOutline() && !a.caption.captionOutline());
    QVERIFY(!k.mainmnuCapOutline.isChecked() && !a.mainmnuCapOutline.isChecked());
    k.commands.ToggleCaptionOutline();
    QVERIFY(k.caption.captionOutline() && k.mainmnuCapOutline.isChecked());
    // Two toggles, two messages; the classic player took part in the first round but has no status
    // callback.
    QCOMPARE(k.status, QStringList({"자막 테두리 감추기", "자막 테두리 보이기"}));

    // A menu item bound later shows the state as it is.
    QAction late;
    a.commands.setOutlineMenuItem(&late);
    QVERIFY(late.isCheckable() && !late.isChecked());
}

// A press that falls between the strokes onto the window below, within 4 pixels of a line of
// text, drags the caption; one farther away, or with another button, is the window's below.
void CaptionWindowTest::grabAreaBesideTheTextStartsTheDrag()
{
    // Takes the video's place under the caption and records what reaches it, so a test can tell a
    // press taken for the drag from one passed through.
    struct Below : QWidget {
        Below() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {}
        QList<QPoint> presses;
        int releases = 0;
        void mousePressEvent(QMouseEvent *e) override { presses << e->position().toPoint(); }
        void mouseReleaseEvent(QMouseEvent *) override { ++releases; }
    };
    Orbik k;
    Below below;
    below.setGeometry(k.video->geometry());
    below.show();
    k.caption.setCaptionText(QStringLiteral("자막 한 줄\n둘째 줄은 조금 더 길다"));
    k.caption.show();
    QVERIFY(QTest::qWaitForWindowExposed(&k.caption));
    const QVector<QRect> lines = k.caption.lblCaption()->textLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].width() < lines[1].width()); // each line its own rectangle
    // The first line starts at the window's top edge: the area reaches beyond it.
    QVERIFY(lines[0].top() <= 2);
    // The area is each line's rectangle widened by 4 on every side, so its bounds are those of
    // both lines, widened alike.
    QCOMPARE(k.caption.grabArea().boundingRect(), lines[0].united(lines[1]).adjusted(-4, -4, 4, 4));

    // Converts a caption point to the window below through the screen. It reads the caption's
    // position at each call, so the same point gives a different result once the caption has
    // moved.
    const auto belowPoint = [&](QPoint inCaption) { return below.mapFromGlobal(k.caption.mapToGlobal(inCaption)); };
    // Three pixels from the first line is inside the margin of 4; the 20 of the next point is well
    // outside.
    const QPoint beside(lines[0].right() + 3, lines[0].center().y());
    const QPoint away(lines[0].right() + 20, lines[0].center().y());
    const QRect before = k.caption.frameGeometry();

    QTest::mousePress(&below, Qt::LeftButton, {}, belowPoint(beside));
    QTest::mouseMove(&below, belowPoint(beside) + QPoint(40, -25)); // 25 up; sideways does not count
    // The caption has already moved up 25 here, so this point lies 50 above the press. The checks
    // expect 25, which shows that a release moves nothing.
    QTest::mouseRelease(&below, Qt::LeftButton, {}, belowPoint(beside) + QPoint(40, -25));
    QCOMPARE(k.caption.frameGeometry(), before.translated(0, -25));
    QCOMPARE(k.host.captionBottom(), 145);
    QCOMPARE(k.status, QStringList{"자막 위치 변경"});
    QVERIFY(below.presses.isEmpty());
    // The release belonging to a taken press has to be taken too, or the window below would get
    // half a click.
    QCOMPARE(below.releases, 0);

    // Above the first line, beyond the caption window's top edge, over the window below.
    const QPoint above(lines[0].center().x(), -1);
    QTest::mousePress(&below, Qt::LeftButton, {}, belowPoint(above));
    QTest::mouseMove(&below, belowPoint(above) + QPoint(0, 10));
    QTest::mouseRelease(&below, Qt::LeftButton, {}, belowPoint(above) + QPoint(0, 10));
    // Counted from the place the first drag left: -25 + 10 = -15.
    QCOMPARE(k.caption.frameGeometry(), before.translated(0, -15));
    QVERIFY(below.presses.isEmpty());
    // Puts the caption back at -25, the place the final check expects after all the clicks that
    // must not move it.
    k.caption.move(before.topLeft() + QPoint(0, -25));

    // The grab area moved with the caption; 20 pixels away from the text is the video's.
    QTest::mouseClick(&below, Qt::LeftButton, {}, belowPoint(away));
    QCOMPARE(below.presses, QList<QPoint>{belowPoint(away)});
    QCOMPARE(below.releases, 1);
    // Same spot as the first drag but with the right button, which the grab area leaves to the
    // window below.
    QTest::mouseClick(&below, Qt::RightButton, {}, belowPoint(beside));
    QCOMPARE(below.presses.size(), 2);

    // Nothing is taken while the caption is hidden or blank.
    k.caption.hide();
    QTest::mouseClick(&below, Qt::LeftButton, {}, belowPoint(beside));
    k.caption.show();
    // Spaces, a no-break space and a line break have width but no strokes, so such text must count
    // as blank and offer nothing to grab.
    k.caption.setCaptionText(QStringLiteral(" \u00a0\n  ")); // cleared with spaces: nothing shows
    QVERIFY(k.caption.grabArea().isEmpty());
    QTest::mouseClick(&below, Qt::LeftButton, {}, belowPoint(beside));
    k.caption.setCaptionText(QString());
    QVERIFY(k.caption.grabArea().isEmpty());
    QTest::mouseClick(&below, Qt::LeftButton, {}, belowPoint(beside));
    // The presses that got through are the one far from the text, the right click, and one each
    // while hidden, filled with spaces and empty.
    QCOMPARE(below.presses.size(), 5);
    QCOMPARE(k.caption.frameGeometry(), before.translated(0, -25));
}

void CaptionWindowTest::orbaDragLastsUntilTheNextPlacement()
{
    Orba a;
    a.caption.show();
    QVERIFY(QTest::qWaitForWindowExposed(&a.caption));
    QLabel *l = a.caption.lblCaption();
    QTest::mousePress(l, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(l, QPoint(100, 30));
    QTest::mouseRelease(l, Qt::LeftButton, {}, QPoint(100, 30));
    QCOMPARE(a.caption.frameGeometry(), kOrbaPlaced.translated(0, -70));
    // The drag moved the window by 30 - 100 = -70, but placement works from the panels alone and
    // forgets it.
    a.caption.FormResize();
    QCOMPARE(a.caption.frameGeometry(), kOrbaPlaced);
}

void CaptionWindowTest::orbaWindowTakesItsOwnWheelAndKeys()
{
    Orba a;
    a.caption.show();
    QVERIFY(QTest::qWaitForWindowExposed(&a.caption));
    // Builds the event by hand to control the exact angle, where 120 units are one notch. A
    // positive angle enlarges the font.
    auto wheel = [&](int delta) {
        const QPointF at(50, 50);
        QWheelEvent e(at, a.caption.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&a.caption, &e);
    };
    wheel(120);
    QCOMPARE(a.caption.captionFontSize(), 23);
    wheel(-240); // two notches at once
    QCOMPARE(a.caption.captionFontSize(), 21);
    // Half a notch changes nothing yet but must be remembered: the second 60 completes 120 and
    // gives one step, 21 to 22. Dropping the rest would make fine-grained wheels useless.
    wheel(60); // half notches add up
    QCOMPARE(a.caption.captionFontSize(), 21);
    wheel(60);
    QCOMPARE(a.caption.captionFontSize(), 22);

    // The keys act like the layout commands, one pixel of height each, with the bottom edge fixed.
    QTest::keyClick(&a.caption, '+');
    QTest::keyClick(&a.caption, '+');
    QCOMPARE(a.caption.frameGeometry(), kOrbaPlaced.adjusted(0, -2, 0, 0));
    QTest::keyClick(&a.caption, '-');
    QCOMPARE(a.caption.frameGeometry(), kOrbaPlaced.adjusted(0, -1, 0, 0));
    QTest::keyClick(&a.caption, 'a');
    // 199 + 2 - 1 = 200: a key without a meaning here leaves the height alone.
    QCOMPARE(a.caption.height(), 200);
}

void CaptionWindowTest::oddSizesDoNotBreak()
{
    CaptionSettings held;
    held.FontSize = 1;
    held.CaptionHeight = 1;
    Orbik k(held);
    k.caption.setCaptionText(QStringLiteral("자막"));
    k.caption.show();
    // Font and height both start at 1 and are pushed down three times, past the point where either
    // makes sense.
    for (int i = 0; i < 3; ++i) {
        k.commands.CaptionFontSmaller();
        k.commands.CaptionLayoutMinus();
    }
    QCOMPARE(k.caption.captionFontSize(), -2); // kept as the user made it
    // The stored number runs on to -2, but the font made from it stays at 1 point, since QFont
    // accepts only sizes above 0.
    QCOMPARE(k.caption.captionFont().pointSize(), 1);
    QCOMPARE(k.caption.height(), 0);
    QCOMPARE(k.bottomAboveVideo(), 120);
    QCOMPARE(k.status.mid(0, 2), QStringList({"자막크기: 0", "자막 레이아웃 조금 작게"}));
    // Font and layout messages alternate, so the third font message sits at index 4. It reports
    // the stored number, not the size drawn.
    QCOMPARE(k.status.at(4), QStringLiteral("자막크기: -2"));
    // Called directly so the region is worked out for a window without height now, with no waiting
    // for the event loop.
    k.caption.rebuildMask();
    QVERIFY(k.caption.shownRegion().isEmpty());

    k.commands.CaptionFontLarger();
    k.commands.CaptionLayoutPlus();
    // The two values behave differently on the way back: the font counts on from its stored -2,
    // while the height was stopped at 0, so a single step makes it 1 again.
    QCOMPARE(k.caption.captionFontSize(), -1);
    QCOMPARE(k.caption.height(), 1);

    // A height below 0 in the settings makes a window without height too.
    held.CaptionHeight = -40;
    held.FontSize = -7;
    Orbik odd(held);
    QCOMPARE(odd.caption.height(), 0);
    QCOMPARE(odd.caption.captionFontSize(), -7);
    // What is handed back for saving follows the same rule: the height of -40 becomes 0, while the
    // font size of -7 is kept.
    QCOMPARE(odd.host.captionSettings().CaptionHeight, 0);
    QCOMPARE(odd.host.captionSettings().FontSize, -7);
}

void CaptionWindowTest::captionSettingsRoundTrip()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("orbik.INI"));
    {
        // The inner block destroys the file object, which closes the file and writes it out before
        // it is loaded below.
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Caption]\nCaptionVisible=0\nCaptionBottom=-15\nCaptionHeight=90\n"
                   "FontSize=33\nFontName=NanumMyeongjo\nCaptionColor=65535\nCaptionOutline=0\n");
    }
    SkinnedSettings loaded = SkinnedSettings::LoadSettings(ini, QString());
    {
        Orbik k(loaded.Caption);
        QVERIFY(!k.host.captionVisible());
        // The video ends at 693, so the caption ends at 708, still on the screen of 800; no limit
        // distorts the distance.
        QCOMPARE(k.bottomAboveVideo(), -15);
        QCOMPARE(k.caption.height(), 90);
        QCOMPARE(k.caption.captionColour(), QColor(255, 255, 0)); // 0x00BBGGRR: yellow
        // Taken before any command runs, so these values show that loading and applying alone
        // change nothing.
        const CaptionSettings back = k.host.captionSettings();
        QCOMPARE(back.CaptionVisible, false);
        QCOMPARE(back.CaptionBottom, -15);
        QCOMPARE(back.CaptionHeight, 90);
        QCOMPARE(back.FontSize, 33);
        QCOMPARE(back.FontName, QStringLiteral("NanumMyeongjo"));
        QCOMPARE(back.CaptionColor, 65535);
        QCOMPARE(back.CaptionOutline, false);
        QVERIFY(!k.caption.captionOutline() && !k.mainmnuCapOutline.isChecked());

        QVERIFY(k.mainmnuCaption.isChecked()); // set at start, whatever the flag says
        // The loaded flag is off, so the toggle turns it on, although the menu item was already
        // marked.
        k.commands.ToggleCaptions();
        QCOMPARE(k.status, QStringList{"자막 보이기"});
        QVERIFY(k.caption.isVisible());
        k.commands.CaptionPositionDown();
        k.commands.CaptionLayoutPlus();
        k.commands.CaptionFontLarger();
        k.commands.ToggleCaptionOutline();
        k.caption.setCaptionColour(QColor(0x12, 0x34, 0x56));
        // Must come after the commands, as it copies the values of that moment. Only the caption
        // part is replaced; the other loaded settings go back to the file as they were.
        loaded.Caption = k.host.captionSettings();
        QVERIFY(loaded.INISave(ini));
    }
    const CaptionSettings again = SkinnedSettings::LoadSettings(ini, QString()).Caption;
    QCOMPARE(again.CaptionVisible, true);
    // Each command moved its value by one step: -15 - 1 = -16, 90 + 1 = 91, 33 + 1 = 34.
    QCOMPARE(again.CaptionBottom, -16);
    QCOMPARE(again.CaptionHeight, 91);
    QCOMPARE(again.FontSize, 34);
    QCOMPARE(again.FontName, QStringLiteral("NanumMyeongjo"));
    // Red 12, green 34 and blue 56 are stored with blue in the highest byte, so the order of the
    // bytes is reversed.
    QCOMPARE(again.CaptionColor, 0x563412);
    QCOMPARE(again.CaptionOutline, true);
}

void CaptionWindowTest::maskFollowsTheCaption()
{
    // Masks are not applied offscreen, but the region they would get is computed all the same.
    Orbik k;
    k.caption.show();
    QVERIFY(QTest::qWaitForWindowExposed(&k.caption));
    // QTRY_VERIFY runs the event loop while it waits, so a rebuild that comes after the show is
    // still seen. Without it the empty region below could simply mean that nothing was computed
    // yet.
    QTRY_VERIFY(k.caption.maskRebuilds() > 0);
    QVERIFY(k.caption.shownRegion().isEmpty()); // no caption yet: nothing shows

    k.caption.setCaptionText(QStringLiteral("자막 한 줄"));
    QTRY_VERIFY(!k.caption.shownRegion().isEmpty());
    const QRect text = k.caption.shownRegion().boundingRect();
    QVERIFY(text.top() < 29 + 4); // top-aligned
    QVERIFY(qAbs(text.center().x() - k.caption.width() / 2) < 6); // centred
    // The corner beside the centred text is left out, so the region follows the text and not the
    // whole window.
    QVERIFY(!k.caption.shownRegion().contains(QPoint(2, 2)));

    k.caption.setCaptionText(QStringLiteral("자막 한 줄\n둘째 줄"));
    // The added line must enlarge the region by more than 20 pixels, which a mere redraw of the
    // first line would not.
    QTRY_VERIFY(k.caption.shownRegion().boundingRect().height() > text.height() + 20);

    // Black is the colour key: without the outline the text vanishes, with it only the outline
    // shows, hollow.
    const QRegion outlined = k.caption.shownRegion();
    k.caption.setCaptionColour(Qt::black);
    // Waits for a region that differs from the old one. Testing only for non-empty would pass at
    // once on the region from before the colour change.
    QTRY_VERIFY(k.caption.shownRegion() != outlined);
    QVERIFY(!k.caption.shownRegion().isEmpty());
    k.caption.setCaptionOutline(false);
    QTRY_VERIFY(k.caption.shownRegion().isEmpty());
    k.caption.setCaptionColour(QColor(1, 0, 0)); // anything not quite black shows
    QTRY_VERIFY(!k.caption.shownRegion().isEmpty());
    // Empty text is set while the caption is visible, so the region has to shrink back to nothing
    // rather than keep its last shape.
    k.caption.setCaptionText(QString());
    QTRY_VERIFY(k.caption.shownRegion().isEmpty());
}

// Creates a full QApplication, which the widgets, mouse and key events here need.
QTEST_MAIN(CaptionWindowTest)
#include "tst_captionwindow.moc"
