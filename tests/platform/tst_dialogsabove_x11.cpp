// SPDX-License-Identifier: GPL-3.0-or-later
// The program's dialogs and boxes over its floating windows, on a real X server with openbox:
// a dialog or a box open over a shown floating window stays above it in the window manager's
// stacking order when the floating window is hidden and shown again (a new stream) and when
// another floating window is shown (a bar revealed); the floating windows stay above the window
// they float over.
#include "FloatingWindow.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPainter>
#include <QTest>

#include <xcb/xcb.h>

#include <memory>

namespace {

// The managed windows, bottom to top, as the window manager stacks them.
QList<xcb_window_t> stackingOrder()
{
    static xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    static const char name[] = "_NET_CLIENT_LIST_STACKING";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr), &free);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> list(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, screen->root, atom->atom, XCB_ATOM_WINDOW, 0, 1024),
                               nullptr),
        &free);
    QList<xcb_window_t> order;
    if (!list || list->format != 32)
        return order;
    const auto *ids = static_cast<const xcb_window_t *>(xcb_get_property_value(list.get()));
    for (int i = 0; i < xcb_get_property_value_length(list.get()) / 4; ++i)
        order << ids[i];
    return order;
}

// Whether the window manager stacks upper above lower (both managed).
bool stackedAbove(QWidget &upper, QWidget &lower)
{
    const QList<xcb_window_t> order = stackingOrder();
    const qsizetype up = order.indexOf(xcb_window_t(upper.winId()));
    const qsizetype low = order.indexOf(xcb_window_t(lower.winId()));
    return up >= 0 && low >= 0 && up > low;
}

// Waits until the window manager has the window on screen; false after 10 s.
bool managed(QWidget &window)
{
    QElapsedTimer waited;
    waited.start();
    while (!stackingOrder().contains(xcb_window_t(window.winId()))) {
        if (waited.hasExpired(10000))
            return false;
        QTest::qWait(50);
    }
    return true;
}

class Painted : public FloatingWindow {
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::white); }
};

// What a dialog open meanwhile lives through.
enum class Happening { ShownAgain, AnotherShown };

} // namespace

Q_DECLARE_METATYPE(Happening)

class DialogsAboveTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("ORB_TEST_WINDOW_MANAGER"))
            QSKIP("needs a window manager (with-window-manager.sh)");
    }

    void aDialogStaysAboveTheFloatingWindows_data()
    {
        QTest::addColumn<bool>("box");
        QTest::addColumn<bool>("transient");
        QTest::addColumn<Happening>("happening");
        for (const bool transient : {false, true}) {
            for (const bool box : {false, true}) {
                const char *kind = box ? "box" : "dialog";
                const char *windows = transient ? "floating windows transient for the window" : "floating windows";
                QTest::addRow("%s, %s, the caption shown again", kind, windows) << box << transient << Happening::ShownAgain;
                QTest::addRow("%s, %s, a bar shown", kind, windows) << box << transient << Happening::AnotherShown;
            }
        }
    }

    void aDialogStaysAboveTheFloatingWindows()
    {
        QFETCH(bool, box);
        QFETCH(bool, transient);
        QFETCH(Happening, happening);
        QWidget owner;
        owner.setGeometry(100, 100, 800, 500);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        Painted caption, bar;
        caption.setOwner(&owner);
        bar.setOwner(&owner);
        caption.setGeometry(150, 350, 700, 80);
        bar.setGeometry(150, 120, 700, 40);
        if (transient) {
            // As orbik has them, minimised with the video window by the window manager.
            for (QWidget *floating : {static_cast<QWidget *>(&caption), static_cast<QWidget *>(&bar)}) {
                floating->winId();
                floating->windowHandle()->setTransientParent(owner.windowHandle());
            }
        }
        caption.show();
        QVERIFY(QTest::qWaitForWindowExposed(&caption));
        QTRY_VERIFY(stackedAbove(caption, owner));

        // The add-files dialog (modal to the window) or the error box (modeless), over the
        // caption's place.
        std::unique_ptr<QDialog> dialog;
        if (box) {
            auto *message = new QMessageBox(QMessageBox::Critical, QStringLiteral("orb"),
                                            QStringLiteral("film.avi: 재생할 수 없는 파일"), QMessageBox::Ok, &owner);
            message->setWindowModality(Qt::NonModal);
            dialog.reset(message);
        } else {
            dialog = std::make_unique<QDialog>(&owner);
            dialog->setWindowModality(Qt::WindowModal);
            dialog->resize(500, 400);
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTRY_VERIFY(stackedAbove(*dialog, caption));

        switch (happening) {
        case Happening::ShownAgain:
            caption.hide();
            caption.show();
            break;
        case Happening::AnotherShown:
            bar.show();
            QVERIFY(QTest::qWaitForWindowExposed(&bar));
            break;
        }
        // Once the window manager has the caption again, the dialog is above it, and stays so.
        QVERIFY(managed(caption));
        QTest::qWait(500);
        QVERIFY(stackedAbove(*dialog, caption));
        if (happening == Happening::AnotherShown)
            QVERIFY(stackedAbove(*dialog, bar));
        QVERIFY(stackedAbove(caption, owner));
    }
};

QTEST_MAIN(DialogsAboveTest)
#include "tst_dialogsabove_x11.moc"
