// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"
#include "FloatingWindow.h"
#include "KoreanTranslations.h"
#include "RecordingReport.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <stdexcept>

namespace {

// Drives the application object through real events to check that exceptions, a termination signal
// and a message box are handled as the program needs. Qt Test calls init() before each case, which
// puts in a recording report that writes to m_messages, so a case can compare that list with the
// texts it threw or reported. main() creates the Application first, because init() reaches it
// through Application::instance().
class ThrowingWidget : public QWidget {
protected:
    void mousePressEvent(QMouseEvent *) override { throw std::runtime_error("press failed"); }
};

class CountingWindow : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        event->accept();
    }
};

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_messages.clear();
        Application::instance()->setErrorReport(std::make_unique<RecordingReport>(&m_messages));
    }

    void errorInEventHandlerIsReportedAndTheProgramGoesOn()
    {
        ThrowingWidget widget;
        widget.show();
        // The second click shows that the first exception left event handling working.
        QTest::mouseClick(&widget, Qt::LeftButton);
        QTest::mouseClick(&widget, Qt::LeftButton);
        QCOMPARE(m_messages, QStringList({"press failed", "press failed"}));
    }

    void errorInTimerSlotIsReported()
    {
        // The slot runs only once an event loop turns. QTRY_COMPARE turns it until the list
        // matches or its time runs out.
        QTimer::singleShot(0, [] { throw std::runtime_error("tick failed"); });
        QTRY_COMPARE(m_messages, QStringList{"tick failed"});
    }

    void errorInStartUpIsReportedAndFailsTheRun()
    {
        // Nothing here quits a loop, so the case also needs run() to return by itself when
        // start-up throws.
        const int status = Application::instance()->run([] { throw std::runtime_error("no display"); });
        QCOMPARE(status, 1);
        QCOMPARE(m_messages, QStringList{"no display"});
    }

    // As at a logout while a dialog is open: the window closes once, as by its close button, the
    // dialog's own event loop ends with the main one, and the run ends with status 0.
    void terminationSignalClosesTheWindowAndEndsEveryLoop()
    {
        CountingWindow window;
        window.show();
        Application &app = *Application::instance();
        app.closeOnTerminationSignals([&] { window.close(); });
        bool dialogEnded = false;
        const int status = app.run([&] {
            // Opening the dialog from a timer event nests its loop inside the one run() is
            // turning.
            QTimer::singleShot(0, [&] {
                QDialog dialog(&window);
                // Set before exec(), which blocks; the signal then arrives while the dialog's loop
                // is running.
                QTimer::singleShot(10, [] { std::raise(SIGTERM); });
                dialog.exec();
                // Reached only when exec() returns, so the flag proves that the inner loop ended.
                dialogEnded = true;
            });
        });
        QCOMPARE(status, 0);
        QVERIFY(dialogEnded);
        QCOMPARE(window.closes, 1);
        QVERIFY(!window.isVisible());
    }

    void messageBoxStandsOverTheMainWindowInKorean()
    {
        // The main window, and a floating tool window the user clicked last.
        QWidget main;
        main.setGeometry(300, 200, 500, 400);
        main.show();
        FloatingWindow caption;
        caption.setGeometry(40, 700, 300, 80);
        caption.show();
        caption.activateWindow();
        QVERIFY(installQtKoreanTranslations());

        QWidget *owner = nullptr;
        QString buttonText;
        // Queued before report() because the box blocks there; the lambda runs inside the box's
        // own loop, notes what it needs and then accepts the box so that report() can return.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            owner = box->parentWidget();
            buttonText = box->buttons().value(0)->text();
            box->accept();
        });
        MessageBoxErrorReport().report("something failed");
        QCOMPARE(owner, &main);
        QCOMPARE(buttonText, QStringLiteral("확인"));
    }

    void reportErrorReachesTheInstalledReport()
    {
        reportError("cannot write /x/orba.INI");
        QCOMPARE(m_messages, QStringList{"cannot write /x/orba.INI"});
    }

private:
    QStringList m_messages;
};

int main(int argc, char **argv)
{
    Application app(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
