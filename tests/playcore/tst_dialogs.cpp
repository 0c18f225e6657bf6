// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dialogs.h"
#include "KoreanFonts.h"
#include "PlayList.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs answer on the next modal dialog once it is shown.
template <typename DialogType>
void whenShown(std::function<void(DialogType *)> answer)
{
    // A modal call blocks until its dialog closes, so the answer must be queued before that call
    // and run from the dialog's own event loop. The timer is on the heap because this function
    // returns before it first fires.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        // A tick that finds no modal widget, or one of another type, does nothing, and polling
        // goes on.
        if (auto *dialog = qobject_cast<DialogType *>(QApplication::activeModalWidget())) {
            // Stopped before answer runs: the answer may open a nested dialog, and a running timer
            // would fire again in that dialog's event loop.
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void openDialogReturnsTheChosenFiles()
    {
        QTemporaryDir dir;
        // In ExistingFiles mode a name must exist to be accepted, so empty files do. notes.txt is
        // never chosen and must not turn up in the result.
        for (const char *name : {"a.avi", "B.MP3", "notes.txt"}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QtDialogs dialogs;
        QStringList shownFilters;
        bool namesOnly = false;
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        whenShown<QFileDialog>([&](QFileDialog *dialog) {
            shownFilters = dialog->nameFilters();
            namesOnly = dialog->testOption(QFileDialog::HideNameFilterDetails);
            mode = dialog->fileMode();
            dialog->setDirectory(dir.path());
            // Several names are typed as a quoted list, relative to the folder set above.
            // fileNameEdit is the line edit of Qt's own file dialog, so the test needs that dialog
            // and not a native one.
            dialog->findChild<QLineEdit *>("fileNameEdit")->setText("\"a.avi\" \"B.MP3\"");
            // QFileDialog makes accept() protected, while it is public in QDialog. The call is
            // virtual, so the file dialog's version still runs.
            static_cast<QDialog *>(dialog)->accept();
        });
        const QStringList chosen = dialogs.openFiles(PlayList::openDialogFilters());
        QCOMPARE(shownFilters, PlayList::openDialogFilters());
        QVERIFY(namesOnly);
        QCOMPARE(mode, QFileDialog::ExistingFiles);
        QCOMPARE(chosen, QStringList({dir.filePath("a.avi"), dir.filePath("B.MP3")}));

        // The next dialog starts where the last choice was made; a cancel chooses nothing.
        QString startFolder;
        whenShown<QFileDialog>([&](QFileDialog *dialog) {
            startFolder = dialog->directory().absolutePath();
            dialog->reject();
        });
        QVERIFY(dialogs.openFiles(PlayList::openDialogFilters()).isEmpty());
        QCOMPARE(startFolder, QDir(dir.path()).absolutePath());
    }

    void fontDialogGivesTheInitialFontAfterACancel()
    {
        QtDialogs dialogs;
        const QFont initial(QStringLiteral("Sans"), 20);
        whenShown<QFontDialog>([](QFontDialog *dialog) { dialog->reject(); });
        const QColor yellow(255, 255, 0);
        const Dialogs::FontChoice cancelled = dialogs.chooseFont(initial, yellow);
        QVERIFY(!cancelled.accepted);
        QCOMPARE(cancelled.font, initial);
        QCOMPARE(cancelled.colour, yellow);

        // The colour button opens the colour dialog; its choice comes back with the font.
        whenShown<QFontDialog>([](QFontDialog *dialog) {
            QFont larger = dialog->currentFont();
            larger.setPointSize(31);
            dialog->setCurrentFont(larger);
            auto *colourButton = dialog->findChild<QPushButton *>("colourButton");
            QVERIFY(colourButton);
            // Queued before the click, so that a colour dialog run inside click() finds its answer
            // waiting. The font dialog, still active until then, is passed over as the wrong type.
            whenShown<QColorDialog>([](QColorDialog *colours) {
                colours->setCurrentColor(QColor(0, 128, 255));
                colours->accept();
            });
            colourButton->click();
            dialog->accept();
        });
        const Dialogs::FontChoice accepted = dialogs.chooseFont(initial, yellow);
        QVERIFY(accepted.accepted);
        QCOMPARE(accepted.font.pointSize(), 31);
        QCOMPARE(accepted.colour, QColor(0, 128, 255));
    }

    void fontDialogOpensOnTheCaptionFontAndKeepsIt()
    {
        // The caption font as designed: a name that only a substitute draws, sized in pixels.
        installKoreanFontSubstitutes();
        QFont caption(QStringLiteral("굴림체"));
        caption.setPixelSize(29);
        // QFont keeps the name asked for, QFontInfo tells what is really drawn. A Nanum font must
        // be installed for the check below to hold.
        const QFontInfo drawn(caption);
        QVERIFY2(drawn.family().startsWith("Nanum"), qPrintable(drawn.family()));
        QtDialogs dialogs;
        QFont shown;
        QStringList samples;
        whenShown<QFontDialog>([&](QFontDialog *dialog) {
            shown = dialog->currentFont();
            // The sample line is found by its text, so the text of each line edit is gathered;
            // exactly one may hold the Hangul sample.
            for (auto *edit : dialog->findChildren<QLineEdit *>())
                samples << edit->text();
            dialog->accept();
        });
        const Dialogs::FontChoice unchanged = dialogs.chooseFont(caption, Qt::white);
        QCOMPARE(shown.family(), drawn.family());
        QCOMPARE(shown.pointSize(), drawn.pointSize());
        QVERIFY2(samples.filter(QStringLiteral("가나다")).size() == 1, qPrintable(samples.join('|')));
        QVERIFY(unchanged.accepted);
        // An untouched dialog gives back the font passed in, with its 29 pixels and its own name,
        // although the dialog showed the drawn family and a point size.
        QCOMPARE(unchanged.font, caption);
        QCOMPARE(unchanged.font.family(), QStringLiteral("굴림체"));

        // A change in the dialog is taken.
        whenShown<QFontDialog>([](QFontDialog *dialog) {
            QFont larger = dialog->currentFont();
            larger.setPointSize(30);
            dialog->setCurrentFont(larger);
            dialog->accept();
        });
        const Dialogs::FontChoice changed = dialogs.chooseFont(caption, Qt::white);
        QCOMPARE(changed.font.pointSize(), 30);
        // After a change the dialog's font counts, so the family is now the substitute's.
        QCOMPARE(changed.font.family(), drawn.family());
    }
};

// The dialogs are widgets and need the QApplication that this macro makes.
QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
