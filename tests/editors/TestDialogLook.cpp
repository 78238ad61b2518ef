// The look the five dialogs share: colours, font, label bands, row pitch, field widths
// of the record editors, the single centred OK below a line, fixed size, centred over
// the main window, no Cancel.
#include "uChannel.h"
#include "uLNB.h"
#include "uSAT.h"
#include "uSettings.h"
#include "uTP.h"

#include "DocumentProbe.h"
#include "EditorFixture.h"
#include "uDialogLook.h"
#include "uDialogs.h"
#include "uDocument.h"

#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>
#include <set>

class TestDialogLook : public QObject {
    Q_OBJECT
    std::unique_ptr<TDocument> Document; // outlives the dialogs showing it

    std::vector<std::unique_ptr<TLookDialog>> AllDialogs(QWidget* parent) {
        std::vector<std::unique_ptr<TLookDialog>> dialogs;
        dialogs.push_back(std::make_unique<TF_LNB>(*Document, parent));
        dialogs.push_back(std::make_unique<TF_SAT>(*Document, parent));
        dialogs.push_back(std::make_unique<TF_TP>(*Document, parent));
        dialogs.push_back(std::make_unique<TF_Channels>(*Document, parent));
        dialogs.push_back(std::make_unique<TF_Settings>(*Document, parent));
        return dialogs;
    }

private slots:
    void init() { Document = EditorFixtureDocument(); }
    void cleanup() { Document.reset(); }

    void everyDialogSharesTheLook() {
        for (const auto& dialog : AllDialogs(nullptr)) {
            const QString name = dialog->objectName();
            // Equal minimum and maximum sizes keep the dialog at a fixed size.
            QVERIFY2(dialog->minimumSize() == dialog->maximumSize(), qPrintable(name));
            const Qt::WindowFlags flags = dialog->windowFlags();
            // Only the close box may remain in the title bar, so minimise and maximise must both
            // be absent.
            QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
            QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
            QVERIFY(flags & Qt::WindowCloseButtonHint);
            QCOMPARE(dialog->palette().color(QPalette::Window), QColor(0xE4EAFC));
            QCOMPARE(dialog->font().pixelSize(), 13);
            // QFontInfo reports the family the system actually resolved, so either of the two
            // families is accepted.
            const QString family = QFontInfo(dialog->font()).family();
            QVERIFY2(family == QStringLiteral("Calibri") || family == QStringLiteral("Carlito"),
                     qPrintable(family));

            // Exactly one push button means there is no Cancel. The OK must be 93 by 25 and
            // centred within one pixel, which leaves room for the integer halving of an odd width.
            const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
            QCOMPARE(buttons.size(), 1);
            QPushButton* ok = buttons.front();
            QCOMPARE(ok->text(), QStringLiteral("OK"));
            QCOMPARE(ok->size(), QSize(93, 25));
            QVERIFY(qAbs(ok->geometry().center().x() - dialog->width() / 2) <= 1);
            // At least one horizontal line must end above the OK's top edge.
            bool lineAbove = false;
            for (QFrame* frame : dialog->findChildren<QFrame*>())
                if (frame->frameShape() == QFrame::HLine && frame->geometry().bottom() < ok->y())
                    lineAbove = true;
            QVERIFY2(lineAbove, qPrintable(name));

            std::map<int, std::set<int>> rowsOfColumn; // label left -> label tops
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                // Only the rows' own labels are checked. The val_ and note_ labels are left out of
                // both the style checks and the pitch check.
                if (label->objectName().startsWith(QStringLiteral("val_")) ||
                    label->objectName().startsWith(QStringLiteral("note_")))
                    continue; // a slider's value beside it or a note, not a row's label
                QVERIFY(label->font().bold());
                QVERIFY(label->autoFillBackground());
                QCOMPARE(label->palette().color(QPalette::Window), QColor(0xC5D0E7));
                QCOMPARE(label->height(), 23);
                rowsOfColumn[label->x()].insert(label->y());
                // The settings dialog is exempt from the record editors' 85-pixel label width and
                // 121-pixel field width.
                if (name != QStringLiteral("F_Settings")) {
                    QCOMPARE(label->width(), 85);
                    // A field that sits inside another widget of its own is measured by that
                    // container's width, not by the inner widget's width.
                    QCOMPARE(label->buddy()->parentWidget() == dialog.get()
                                 ? label->buddy()->width()
                                 : label->buddy()->parentWidget()->width(),
                             121);
                }
            }
            // Each top in a column must be a whole number of 28-pixel pitches below that column's
            // smallest top. The set is ordered, so begin() holds the smallest. For example, tops
            // 10, 38 and 94 pass (0, 28 and 84), while 50 would fail with 40.
            for (const auto& [left, tops] : rowsOfColumn)
                for (int top : tops)
                    QCOMPARE((top - *tops.begin()) % 28, 0);
        }
    }

    void shownCentredOverTheMainWindow() {
        // The main window is placed away from the screen origin, so a dialog centred on the screen
        // rather than on its parent would miss the 2-pixel tolerance.
        QWidget main;
        main.setGeometry(300, 200, 900, 700);
        main.show();
        for (const auto& dialog : AllDialogs(&main)) {
            dialog->show();
            const QPoint offset = dialog->frameGeometry().center() - main.frameGeometry().center();
            QVERIFY2(offset.manhattanLength() <= 2, qPrintable(dialog->objectName()));
            // Each dialog is closed before the next one is shown, so only one of them is on screen
            // at a time.
            dialog->close();
        }
    }

    // A caption wider than a dialog widens it, so that its title bar shows the caption
    // whole; the rows and OK stay centred, and a short caption gives the designed width
    // back. A message box is as wide as its title needs too.
    void titlesStandWhole() {
        TF_Channels channels(*Document);
        // A caption shorter than any dialog's own width lets the measured width be the dialog's
        // designed width.
        channels.setWindowTitle(QStringLiteral("Kanal")); // shorter than any dialog
        const int designed = channels.width();
        const auto* ok = channels.findChild<QPushButton*>();
        const auto* first = channels.findChild<QLabel*>(QStringLiteral("lbl_cxSE_No"));
        QVERIFY(ok);
        // A margin of -1 marks an absent label, and the label checks below are then skipped.
        const int margin = first ? first->x() : -1;
        for (const char* caption : {"Channel Details (2968)", "Kanal-Details (10000)", "Kanal"}) {
            channels.setWindowTitle(QString::fromLatin1(caption));
            // The width is the larger of the designed width and the caption's title-bar width, and
            // it stays fixed after every change of title.
            QCOMPARE(channels.width(), std::max(designed, TitleBarWidth(channels.windowTitle())));
            QCOMPARE(channels.minimumWidth(), channels.maximumWidth());
            QVERIFY2(qAbs(ok->geometry().center().x() - channels.width() / 2) <= 1, caption);
            if (first)
                QVERIFY2(qAbs(first->x() - margin - (channels.width() - designed) / 2) <= 1,
                         caption);
        }
        // The final short caption must give back exactly the designed width.
        QCOMPARE(channels.width(), designed);

        const QString title = QStringLiteral("QM72TR PC Software");
        int shown = 0;
        // The zero-delay timer fires inside the message box's own event loop. It reads the box's
        // width and closes the box, so ShowMessageBox returns.
        QTimer::singleShot(0, [&shown] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                shown = box->width();
                box->close();
            }
        });
        ShowMessageBox(nullptr, title, QStringLiteral("!"), TMsgIcon::None, {TMsgButton::Ok},
                       TMsgButton::Ok);
        // If no modal widget was found, shown stays 0 and this check fails.
        QVERIFY2(shown >= TitleBarWidth(title), qPrintable(QString::number(shown)));
    }
};

QTEST_MAIN(TestDialogLook)
#include "TestDialogLook.moc"
