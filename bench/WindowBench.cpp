// The editor's views at publisher scale, on the offscreen platform: painting
// one viewport of each, and one committed edit until they show it.
#include "BigSource.h"

#include "AppGridView.h"
#include "AppSidebar.h"
#include "AppListModel.h"
#include "BoundTextField.h"
#include "JsonPreview.h"
#include "LargeTextView.h"
#include "DocumentWindow.h"
#include "DocumentText.h"
#include "SourceStore.h"
#include "WendModeEditor.h"

#include <QAccessible>
#include <QApplication>
#include <QAction>
#include <QDockWidget>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

using namespace vantor;

namespace {

// Twenty icons in a temporary folder, so that tiles paint real images
// without the network.
const QTemporaryDir &iconFolder()
{
    static QTemporaryDir folder;
    static bool written = [] {
        for (int i = 0; i < 20; ++i) {
            QImage icon(128, 128, QImage::Format_ARGB32);
            icon.fill(QColor::fromHsv(i * 18, 160, 220));
            icon.save(folder.filePath(QStringLiteral("icon%1.png").arg(i)));
        }
        return true;
    }();
    (void)written;
    return folder;
}

// A store holding the large source with its middle app selected.
struct BigDocument {
    SourceStore store;
    BigDocument()
    {
        store.update([](Source &s) {
            s = bench::makeBigSource();
            for (size_t i = 0; i < s.apps.size(); ++i) {
                const QString icon = iconFolder().filePath(QStringLiteral("icon%1.png").arg(i % 20));
                s.apps[i].iconURL = QUrl::fromLocalFile(icon).toString().toStdString();
            }
        });
        store.setSelection(Selection::app(store.source().apps[store.source().apps.size() / 2].id));
    }
};

// Lets the views fetch what they show (icons from files) and paint it.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    PaintCounter(QWidget *widget, int &count) : m_count(count) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) ++m_count;
        return false;
    }

private:
    int &m_count;
};

// The app grid as the source form holds it: in a scroll area the size of a
// form pane, scrolled halfway down its 2,000 tiles.
struct GridPane {
    QScrollArea area;
    AppGridView *grid;
    bool shown = false;
    explicit GridPane(SourceStore &store) : grid(new AppGridView(&store))
    {
        area.setWidgetResizable(true);
        area.setWidget(grid);
        area.resize(640, 800);
        area.show();
        shown = QTest::qWaitForWindowExposed(&area);
        QApplication::processEvents();
        area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum() / 2);
        settle();
    }
};

void BM_GridViewportPaint(benchmark::State &state)
{
    BigDocument document;
    GridPane pane(document.store);
    if (!pane.shown) state.SkipWithError("the window was never shown");
    int paints = 0;
    PaintCounter counter(pane.grid->collectionView()->viewport(), paints);
    QWidget *tiles = pane.grid->collectionView()->viewport();
    const QRect shown = tiles->visibleRegion().boundingRect();
    for (auto _ : state) tiles->repaint(shown);
    if (paints < int(state.iterations())) state.SkipWithError("the grid was not painted");
}
BENCHMARK(BM_GridViewportPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sidebar's list of 2,000 apps in a pane of a window's height, scrolled
// to the middle.
void BM_SidebarViewportPaint(benchmark::State &state)
{
    BigDocument document;
    AppSidebar sidebar(document.store);
    sidebar.resize(260, 860);
    sidebar.show();
    if (!QTest::qWaitForWindowExposed(&sidebar)) state.SkipWithError("the window was never shown");
    QListView *list = sidebar.listView();
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
    settle();
    int paints = 0;
    PaintCounter counter(list->viewport(), paints);
    for (auto _ : state) list->viewport()->repaint();
    if (paints < int(state.iterations())) state.SkipWithError("the sidebar was not painted");
}
BENCHMARK(BM_SidebarViewportPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// One committed edit of the name of an app the grid shows, until the grid
// has painted it.
void BM_EditToGrid(benchmark::State &state)
{
    BigDocument document;
    GridPane pane(document.store);
    if (!pane.shown) state.SkipWithError("the window was never shown");
    QWidget *tiles = pane.grid->collectionView()->viewport();
    const QModelIndex shown = pane.grid->collectionView()->indexAt(tiles->visibleRegion().boundingRect().center());
    document.store.setSelection(Selection::app(shown.data(AppListModel::AppIDRole).toUuid()));
    int paints = 0, n = 0;
    PaintCounter counter(tiles, paints);
    for (auto _ : state) {
        const int before = paints;
        document.store.updateSelectedApp([&](StoreApp &app) { app.name = "Renamed " + std::to_string(++n); });
        while (paints == before) QApplication::processEvents();
    }
}
BENCHMARK(BM_EditToGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

// The form editor in a pane of a document window's size, its app form
// showing the selected app, with the document's JSON text beside it.
struct FormPane {
    WendModeEditor form;
    DocumentText text;
    bool shown = false;
    explicit FormPane(SourceStore &store) : form(store), text(store)
    {
        form.resize(520, 900);
        form.show();
        shown = QTest::qWaitForWindowExposed(&form);
        settle();
    }
    BoundTextField *field(const QString &label) const
    {
        for (BoundTextField *field : form.findChildren<BoundTextField *>())
            if (field->accessibleName() == label) return field;
        return nullptr;
    }
};

// Typing one letter into the app's Name field and pressing Return, until the
// JSON text has it and the form has painted again.
void BM_AppNameEditToText(benchmark::State &state)
{
    BigDocument document;
    FormPane pane(document.store);
    if (!pane.shown) state.SkipWithError("the window was never shown");
    BoundTextField *name = pane.field(QStringLiteral("Name"));
    if (!name) {
        state.SkipWithError("no Name field");
        return;
    }
    name->setFocus();
    int changes = 0;
    QObject::connect(&pane.text, &DocumentText::textChanged, [&] { ++changes; });
    for (auto _ : state) {
        const int before = changes;
        QTest::keyClick(name, Qt::Key_A);
        QTest::keyClick(name, Qt::Key_Return);
        if (changes == before) state.SkipWithError("the edit did not reach the text");
        QApplication::processEvents();
    }
}
BENCHMARK(BM_AppNameEditToText)->Unit(benchmark::kMillisecond)->UseRealTime();

// A document window of the large source with its middle app selected and
// the preview scrolled to that app's name, shown and settled; with the
// Findings dock open when the benchmark's argument is 1.
std::unique_ptr<DocumentWindow> bigWindow(benchmark::State &state)
{
    auto store = std::make_unique<SourceStore>();
    Selection middle = Selection::source();
    {
        BigDocument document;
        store->update([&](Source &s) { s = document.store.source(); });
        middle = document.store.selection();
    }
    auto window = std::make_unique<DocumentWindow>(std::move(store));
    window->resize(1400, 900);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) state.SkipWithError("the window was never shown");
    // A new window starts with the source selected.
    window->store().setSelection(middle);
    const StoreApp *app = window->store().selectedApp();
    const DocumentText &text = window->preview()->documentText();
    const std::string nameLine = "\"name\": \"" + (app ? app->name : std::string()) + "\",";
    size_t line = 0;
    while (line < text.lineCount() && text.line(line).find(nameLine) == std::string_view::npos) ++line;
    if (line == text.lineCount()) state.SkipWithError("the app's name is not in the preview");
    window->preview()->textView()->scrollToLine(qsizetype(line) - 10);
    if (state.range(0) == 1) window->findingsDock()->show();
    settle();
    return window;
}

// The whole document window, as a user edits in it: typing one letter into
// the selected app's Name field and pressing Return, until the preview, the
// sidebar and everything else have painted the new state.
void BM_EditInWindow(benchmark::State &state)
{
    auto shown = bigWindow(state);
    DocumentWindow &window = *shown;
    BoundTextField *name = nullptr;
    for (BoundTextField *field : window.findChildren<BoundTextField *>())
        if (field->accessibleName() == QStringLiteral("Name") && field->isVisible()) name = field;
    if (!name) {
        state.SkipWithError("no Name field");
        return;
    }
    name->setFocus();
    int paints = 0;
    PaintCounter counter(window.preview()->textView()->viewport(), paints);
    for (auto _ : state) {
        const int before = paints;
        QTest::keyClick(name, Qt::Key_A);
        QTest::keyClick(name, Qt::Key_Return);
        while (paints == before) QApplication::processEvents();
    }
}
BENCHMARK(BM_EditInWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Edit ▸ Undo and then Redo (one iteration, two steps) of a committed edit of
// the selected app's name in the whole window: each until the preview has
// painted what came back, with the sidebar and the rebuilt form.
void BM_UndoRedoInWindow(benchmark::State &state)
{
    auto shown = bigWindow(state);
    DocumentWindow &window = *shown;
    SourceStore &document = window.store();
    document.setAppField(QStringLiteral("Change Name"), document.selection().appID(), &StoreApp::name,
                         std::string("Renamed"));
    settle();
    int paints = 0;
    PaintCounter counter(window.preview()->textView()->viewport(), paints);
    for (auto _ : state) {
        int before = paints;
        window.undoAction()->trigger();
        while (paints == before) QApplication::processEvents();
        before = paints;
        window.redoAction()->trigger();
        while (paints == before) QApplication::processEvents();
    }
}
BENCHMARK(BM_UndoRedoInWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One keystroke in the filter field of a document window of 2,000 apps with
// the source form (and so the app grid) shown, until the sidebar has painted
// the filtered rows and the grid has laid out its tiles again. The text goes
// from "App 1" (1,111 apps) to "App 17" (111) and back; arg 1 starts from
// the empty field, typing "7" and deleting it (2,000 apps and 470).
void BM_FilterKeystrokeInWindow(benchmark::State &state)
{
    auto store = std::make_unique<SourceStore>();
    store->update([](Source &s) { s = bench::makeBigSource(); });
    store->setSelection(Selection::source());
    DocumentWindow window(std::move(store));
    window.show();
    settle();
    QLineEdit *field = window.sidebar()->filterField();
    field->setFocus();
    if (!state.range(0))
        QTest::keyClicks(field, QStringLiteral("App 1"));
    settle();
    QListView *grid = window.findChild<AppGridView *>()->collectionView();
    int paints = 0;
    PaintCounter counter(window.sidebar()->listView()->viewport(), paints);
    bool typing = true;
    for (auto _ : state) {
        const int before = paints;
        QTest::keyClick(field, typing ? Qt::Key_7 : Qt::Key_Backspace);
        typing = !typing;
        while (paints == before) QApplication::processEvents();
        grid->doItemsLayout();
    }
    state.SetLabel(field->text().toStdString());
}
BENCHMARK(BM_FilterKeystrokeInWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a screen reader asks of the JSON preview of the large source as the
// cursor moves by a line: the length of the text, the line at the cursor and
// the cursor's offset. Arg 1 asks it after each edit of an app's name, so
// that the preview's offsets are made anew from the changed text (the edit
// itself is timed too; BM_PreviewEditOnly gives its cost alone).
void previewReading(benchmark::State &state, bool reading)
{
    BigDocument document;
    JsonPreview preview(document.store);
    preview.resize(600, 900);
    preview.show();
    if (!QTest::qWaitForWindowExposed(&preview)) state.SkipWithError("the preview was never shown");
    settle();
    LargeTextView *view = preview.textView();
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(view)->textInterface();
    const bool editing = state.range(0) == 1;
    const QUuid app = document.store.selection().appID();
    const int middle = text->characterCount() / 2;
    int round = 0;
    for (auto _ : state) {
        if (editing) {
            document.store.setAppField(QStringLiteral("Change Name"), app, &StoreApp::name,
                                       "Renamed " + std::to_string(++round));
        }
        if (!reading)
            continue;
        int start = 0, end = 0;
        const int count = text->characterCount();
        text->setCursorPosition(middle + round % 1000);
        const QString line = text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(line);
    }
    state.SetLabel(std::to_string(view->lineCount()) + " lines");
}
void BM_PreviewScreenReader(benchmark::State &state) { previewReading(state, true); }
BENCHMARK(BM_PreviewScreenReader)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
void BM_PreviewEditOnly(benchmark::State &state) { previewReading(state, false); }
BENCHMARK(BM_PreviewEditOnly)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
