// What the window shows after an edit typed into its form, on an X server of
// the test's own: the preview and the app list paint again only what the
// edit changed, so what is on the screen then must be what painting all of
// them afresh gives.
#include "HandsTestSupport.h"

#include "AppFilter.h"
#include "AppFilterModel.h"
#include "AppSidebar.h"
#include "BoundTextField.h"
#include "JsonPreview.h"
#include "LargeTextView.h"
#include "ModeEditorPane.h"
#include "Preferences.h"
#include "ScriptedPrompter.h"

#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::test;

namespace {

// What the screen shows of a widget.
QImage onScreen(QWidget *widget)
{
    // Grabs the pixels from the top-level window at the widget's offset. QWidget::grab() would not
    // do, as it paints the widget afresh and so hides a stale area.
    QWidget *top = widget->window();
    const QPoint at = widget->mapTo(top, QPoint(0, 0));
    return top->screen()->grabWindow(top->winId(), at.x(), at.y(), widget->width(), widget->height()).toImage();
}

// Whether the screen shows of the widget what it paints when all of it is
// painted again.
void expectShownAsPainted(QWidget *widget, const std::string &what)
{
    // The partial paints of the edit must have reached the screen before it is grabbed, or the
    // comparison would judge a half-finished state.
    QTest::qWait(50);
    const QImage shown = onScreen(widget);
    // Paints the whole widget at once, which also wipes out stale pixels; hence the grab before
    // it. A widget filtered by Paints would record this full paint as well.
    widget->repaint();
    QTest::qWait(20);
    EXPECT_TRUE(shown == onScreen(widget)) << what << ": the screen showed something else";
}

// The bounding rectangles of the paint events a widget gets.
class Paints : public QObject {
public:
    explicit Paints(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            rects.push_back(static_cast<QPaintEvent *>(event)->rect());
        // False passes the event on, so the widget still paints while it is being watched.
        return false;
    }
    std::vector<QRect> rects;
};

// Edits apps through the form and compares the screen with a full repaint. `preview` and `list`
// belong to the window and are valid only while it lives. Twelve apps give the preview enough text
// for edits above, inside and below the visible part.
class EditRepaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedPrompter::instance().reset();
        Preferences::setSuppressGuidedSetup(true);
        window = openDocument(dir, sourceWithApps({"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf",
                                                   "Hotel", "India", "Juliett", "Kilo", "Lima"}));
        preview = window->preview()->textView();
        list = window->sidebar()->listView();
    }

    void selectApp(int index)
    {
        // `index` counts apps in the document. Row 0 of the app list is not an app, hence the + 1,
        // and the filter model then maps to the row now shown: with only "Hotel zz" let through,
        // app 7 is app list row 8 but shown row 1. The app must pass the filter to be clicked.
        AppFilterModel *rows = window->sidebar()->filterModel();
        const QModelIndex row = rows->index(rows->rowOfAppListRow(index + 1), 0);
        list->scrollTo(row);
        click(list->viewport(), list->visualRect(row).center());
        ASSERT_EQ(window->store().selection().appID(), window->store().source().apps[size_t(index)].id);
    }

    BoundTextField *field(const QString &label)
    {
        // The label alone is not enough, as a field may be there but hidden; only a visible one
        // can be clicked. Null when there is none.
        for (BoundTextField *field : window->modeEditorPane()->findChildren<BoundTextField *>())
            if (field->accessibleName() == label && field->isVisible()) return field;
        return nullptr;
    }

    // Clicks into the field, replaces its text by typing and presses Return.
    void typeInto(const QString &label, const QString &text)
    {
        BoundTextField *edited = field(label);
        ASSERT_NE(edited, nullptr) << label.toStdString();
        click(edited, edited->rect().center());
        // With everything selected, the first character typed replaces the old text.
        press(edited, QKeySequence::SelectAll);
        type(edited, text);
        press(edited, Qt::Key_Return);
    }

    qsizetype lineOf(const QString &part) const
    {
        // Gives the first line that contains the text, or -1, so the text looked for has to be
        // unique to tell apps apart.
        for (qsizetype line = 0; line < preview->lineCount(); ++line)
            if (preview->lineText(line).contains(part)) return line;
        return -1;
    }

    QTemporaryDir dir;
    std::unique_ptr<DocumentWindow> window;
    LargeTextView *preview = nullptr;
    QListView *list = nullptr;
};

} // namespace

TEST_F(EditRepaintTest, ThePreviewShowsEachEditAsAFreshPaintWould)
{
    struct Case {
        // `app` is an index into the document's apps. A negative scrolledFromName puts the name
        // line that many lines below the top of the view: with -5 it is in view, with -60 far
        // under it. With 12 the view starts twelve lines after the name, so the edit happens above
        // it.
        const char *what;
        int app;
        const char *field;
        const char *text;
        // Where the preview's top line is, from the edited app's name line.
        int scrolledFromName;
        bool preview; // whether the preview shows something new
    };
    const Case cases[] = {
        {"a name in view", 5, "Name", "Renamed", -5, true},
        {"a line added in view, moving the lines under it", 6, "Subtitle", "A new line", -3, true},
        {"a line added above the view, moving all it shows", 3, "Subtitle", "Above", 12, true},
        {"a line added below the view", 9, "Subtitle", "Below", -60, false},
        {"the last app, at the end of the text", 11, "Name", "Last", -20, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        selectApp(c.app);
        // Read from the store, because the cases share one window and their edits add up.
        const QString name = QString::fromStdString(window->store().source().apps[size_t(c.app)].name);
        const qsizetype nameLine = lineOf(QStringLiteral("\"name\": \"%1\"").arg(name));
        ASSERT_GE(nameLine, 0);
        preview->scrollToLine(nameLine + c.scrolledFromName);
        QTest::qWait(50);
        // Read back and not taken from the request, in case the scroll stopped short at the end of
        // the text.
        const qsizetype top = preview->firstVisibleLine();
        const QImage before = onScreen(preview->viewport());

        typeInto(QString::fromLatin1(c.field), QString::fromLatin1(c.text));
        ASSERT_GE(lineOf(QString::fromLatin1(c.text)), 0) << "the preview's text has the edit";
        // The line number stays, not the content: a line added above the view pushes what is shown
        // down by one, so all of the view has to be painted again.
        EXPECT_EQ(preview->firstVisibleLine(), top) << "the preview stays where it was scrolled to";
        expectShownAsPainted(preview->viewport(), c.what);
        // Without this, a preview that ignored the edit could still match its own repaint. Only
        // the edit below the view must leave the picture as it was.
        EXPECT_EQ(onScreen(preview->viewport()) != before, c.preview);
        // The later cases build on this window, so a failure here would only repeat itself in
        // them.
        if (HasFailure()) return;
    }
}

TEST_F(EditRepaintTest, ANameEditPaintsOneLineOfThePreviewAndOneRowOfTheList)
{
    selectApp(4);
    preview->scrollToLine(lineOf(QStringLiteral("\"name\": \"Echo\"")) - 4);
    // The list paints itself anew as the focus leaves it.
    BoundTextField *name = field(QStringLiteral("Name"));
    ASSERT_NE(name, nullptr);
    click(name, name->rect().center());
    QTest::qWait(50);
    // Watches the viewports, since that is where a scroll area's content is painted, and only
    // after the wait above has let the focus paints pass.
    Paints previewPaints(preview->viewport()), listPaints(list->viewport());

    // Makes "Echoes" of "Echo": the text changes within its line and no line or row is added, so
    // nothing else has a reason to be painted.
    press(name, Qt::Key_End);
    type(name, QStringLiteral("es"));
    press(name, Qt::Key_Return);
    QTest::qWait(50);
    const int line = preview->fontMetrics().lineSpacing();
    ASSERT_FALSE(previewPaints.rects.empty());
    // Only the height is limited, to one line and a spare pixel; the width may be anything.
    for (const QRect &rect : previewPaints.rects)
        EXPECT_LE(rect.height(), line + 1) << "the preview painted more than the changed line";
    const QRect row = list->visualRect(list->currentIndex());
    ASSERT_FALSE(listPaints.rects.empty());
    for (const QRect &rect : listPaints.rects) EXPECT_EQ(rect, row) << "the list painted more than the row";
    EXPECT_EQ(list->currentIndex().data().toString(), QStringLiteral("Echoes"));
    // These come last because they repaint the widgets in full, which would fill the recorded
    // rectangles with whole viewports.
    expectShownAsPainted(list->viewport(), "the list");
    expectShownAsPainted(preview->viewport(), "the preview");
}

// Under a filter an edited row still comes and goes, in its place.
TEST_F(EditRepaintTest, AnEditMovesTheRowUnderTheFilter)
{
    AppFilterModel *rows = window->sidebar()->filterModel();
    auto shownNames = [&] {
        QStringList names;
        // Starts at 1 to leave out the row that is not an app and stays under any filter.
        for (int row = 1; row < rows->rowCount(); ++row) names << rows->index(row, 0).data().toString();
        return names;
    };
    // Hotel is selected before the filter hides it. The form keeps editing it, which is how a
    // hidden row can be renamed into view below.
    selectApp(7);
    QLineEdit *filter = window->sidebar()->filterField();
    click(filter, filter->rect().center());
    type(filter, QStringLiteral("zz"));
    ASSERT_EQ(shownNames(), QStringList());

    typeInto(QStringLiteral("Name"), QStringLiteral("Hotel zz"));
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Hotel zz")});
    expectShownAsPainted(list->viewport(), "a row let through");
    selectApp(7);
    // Cleared directly, because Echo does not contain "zz" and selectApp(4) could not find its row
    // under the filter.
    AppFilter::of(window->store()).setText(QString());
    selectApp(4);
    click(filter, filter->rect().center());
    type(filter, QStringLiteral("zz"));
    typeInto(QStringLiteral("Name"), QStringLiteral("Echo zz"));
    // Echo zz was let through later but stands first: rows keep the document's order and not that
    // of their arrival.
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Echo zz"), QStringLiteral("Hotel zz")}));
    expectShownAsPainted(list->viewport(), "a row let through above another");
    // The name no longer matches, so the row goes and Hotel zz moves up into its place, which must
    // be painted as well.
    typeInto(QStringLiteral("Name"), QStringLiteral("Echo"));
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Hotel zz")});
    expectShownAsPainted(list->viewport(), "a row taken out");
}
