#include "Application.h"
#include "RecordingReport.h"

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <stdexcept>

namespace {

class ThrowingWidget : public QWidget {
protected:
    void mousePressEvent(QMouseEvent *) override { throw std::runtime_error("press failed"); }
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
        QTest::mouseClick(&widget, Qt::LeftButton);
        QTest::mouseClick(&widget, Qt::LeftButton);
        QCOMPARE(m_messages, QStringList({"press failed", "press failed"}));
    }

    void errorInTimerSlotIsReported()
    {
        QTimer::singleShot(0, [] { throw std::runtime_error("tick failed"); });
        QTRY_COMPARE(m_messages, QStringList{"tick failed"});
    }

    void errorInStartUpIsReportedAndFailsTheRun()
    {
        const int status = Application::instance()->run([] { throw std::runtime_error("no display"); });
        QCOMPARE(status, 1);
        QCOMPARE(m_messages, QStringList{"no display"});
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
