/*
 * Drives the real modal dialogs the way a user would. Each call under test blocks until its dialog
 * is answered, so a zero-delay timer is queued first. Its callback runs once the event loop turns,
 * finds the active modal widget, inspects it and closes it. The answer is then checked after the
 * call has returned.
 */
#include "DialogPrompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace vantor;

namespace {

// Acts on the real message box once it is up, as a user would.
void whenBoxShows(const std::function<void(QMessageBox &)> &act)
{
    // The callback runs after this function has returned, so act is captured by value; a reference
    // to the parameter could dangle by then.
    QTimer::singleShot(0, [act] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        act(*box);
    });
}

// Matches the exact text and gives nullptr when no button carries it. The cast is needed because
// buttons() hands out QAbstractButton pointers.
QPushButton *buttonTitled(QMessageBox &box, const QString &title)
{
    for (auto *button : box.buttons()) {
        if (button->text() == title)
            return qobject_cast<QPushButton *>(button);
    }
    return nullptr;
}

} // namespace

TEST(DialogPrompterTest, AnswersWithTheIndexOfTheClickedButtonAndTheCheckbox)
{
    QWidget window;
    window.show();
    DialogPrompter dialogs;
    Alert alert;
    alert.text = "Do you want to save the changes?";
    alert.buttons = {"Save", "Don’t Save", "Cancel"};
    alert.suppressionText = "Don't ask again";

    whenBoxShows([](QMessageBox &box) {
        EXPECT_EQ(box.text(), "Do you want to save the changes?");
        EXPECT_EQ(box.defaultButton(), buttonTitled(box, "Save"));
        // Ticked before the click, because the click ends the dialog that ask() is waiting for.
        box.checkBox()->setChecked(true);
        buttonTitled(box, "Don’t Save")->click();
    });
    const AlertAnswer answer = dialogs.ask(&window, alert);
    // The index counts in the order of alert.buttons, from 0, so “Don’t Save” is 1 wherever the
    // platform's layout places it in the box.
    EXPECT_EQ(answer.button, 1);
    EXPECT_TRUE(answer.suppressed);
}

TEST(DialogPrompterTest, ALoneOkAndEscapeOnTheLastButton)
{
    DialogPrompter dialogs;
    // No buttons are set on this alert, so the box must supply a single OK, which answers as index
    // 0.
    Alert error;
    error.text = "The file could not be read.";
    whenBoxShows([](QMessageBox &box) {
        ASSERT_EQ(box.buttons().size(), 1);
        EXPECT_EQ(box.buttons().front()->text(), "OK");
        box.buttons().front()->click();
    });
    EXPECT_EQ(dialogs.ask(nullptr, error).button, 0);

    Alert question;
    question.text = "Delete “Pilot”?";
    question.buttons = {"Delete", "Cancel"};
    // This alert names no escape button, so Escape must count as the last one: Cancel, index 1.
    whenBoxShows([](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(dialogs.ask(nullptr, question).button, 1);
}

TEST(DialogPrompterTest, EscapeOnAChosenButtonAndDetailsInTheBox)
{
    DialogPrompter dialogs;
    Alert offer;
    offer.text = "The file is not a valid source.";
    offer.detailedText = "apps[0].appPermissions: missing, added empty";
    offer.buttons = {"OK", "Open with Repairs…"};
    // Points Escape at OK. By the rule of the test above it would otherwise answer with the last
    // button, index 1.
    offer.escapeButton = 0;
    whenBoxShows([](QMessageBox &box) {
        EXPECT_EQ(box.detailedText(), "apps[0].appPermissions: missing, added empty");
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    EXPECT_EQ(dialogs.ask(nullptr, offer).button, 0);
}

TEST(DialogPrompterTest, TheAccessoryStandsBetweenTheTextsAndTheButtons)
{
    DialogPrompter dialogs;
    Alert alert;
    alert.text = "Register Developer ID";
    alert.buttons = {"Register", "Cancel"};
    // The unique_ptr keeps ownership while the alert gets only a raw pointer. The accessory must
    // have no parent again when ask() returns, or a parent and the unique_ptr could both delete
    // it; the last check of this test covers that.
    auto accessory = std::make_unique<QWidget>();
    auto *field = new QLineEdit(accessory.get());
    (new QVBoxLayout(accessory.get()))->addWidget(field);
    alert.accessory = accessory.get();
    whenBoxShows([&](QMessageBox &box) {
        // Lets the event loop run for a moment, since the layout positions and the focus widget
        // are read next.
        QTest::qWait(20);
        auto *text = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(text, nullptr);
        // Gives a widget's top edge in the coordinates of the box. The label, the field and the
        // buttons may have different parents, so their own y() values could not be compared.
        const auto top = [&](QWidget *w) { return w->mapTo(&box, QPoint(0, 0)).y(); };
        EXPECT_GT(top(field), top(text));
        for (QAbstractButton *button : box.buttons())
            EXPECT_GT(top(button), top(field) + field->height() - 1) << button->text().toStdString();
        // What is typed goes into the field, and Return answers.
        ASSERT_EQ(box.focusWidget(), field);
        QTest::keyClicks(box.focusWidget(), QStringLiteral("DEV-1"));
        EXPECT_EQ(field->text(), QStringLiteral("DEV-1"));
        QTest::keyClick(field, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.ask(nullptr, alert).button, 0);
    EXPECT_EQ(accessory->parent(), nullptr) << "handed back";
}

TEST(DialogPrompterTest, TheSavePanelShowsItsTitleMessageFolderAndName)
{
    QTemporaryDir folder;
    FileRequest request;
    request.title = QStringLiteral("Export JSON");
    request.message = QStringLiteral("Export the source JSON for <b>Wend</b>.");
    request.directory = folder.path();
    request.suggestedName = QStringLiteral("source.json");
    // Filled by the callback while the panel is up and checked once the call has returned.
    QString title, message, directory;
    bool messageIsPlain = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        directory = dialog->directory().absolutePath();
        if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("panelMessage"))) {
            message = label->text();
            // The message contains tags on purpose. Under Qt's automatic text format they would
            // turn into bold type; as plain text they must stay visible as written.
            messageIsPlain = label->textFormat() == Qt::PlainText && label->isVisible();
        }
        // Rejecting the panel stands for a user who cancels, which must come back as an empty
        // optional.
        dialog->reject();
    });
    EXPECT_EQ(DialogPrompter().chooseFileToSave(nullptr, request), std::nullopt);
    EXPECT_EQ(title.toStdString(), "Export JSON");
    EXPECT_EQ(message.toStdString(), "Export the source JSON for <b>Wend</b>.");
    EXPECT_TRUE(messageIsPlain);
    EXPECT_EQ(directory, QDir(folder.path()).absolutePath());
}
