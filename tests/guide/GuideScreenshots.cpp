// Runs the guided tour over the test window and saves what the user sees at a
// few steps, and a field help callout, as PNG files: the window with the
// floating panels painted where they stand on screen.
//
//   xvfb-run -s "-screen 0 1400x900x24" build/tests/guide/guide_screenshots OUTDIR [--dark]
#include "CalloutTooltipController.h"
#include "DarkPalette.h"
#include "FieldHelpTable.h"
#include "GuidedTourController.h"
#include "SourceStore.h"
#include "TourAnchorID.h"
#include "TourCardView.h"
#include "TourTestWindow.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

#include <cstdio>

using namespace vantor;

namespace {

// The window and every visible floating panel, composed as on screen.
QImage capture(QWidget *window)
{
    // Screen coordinates of the window's contents without its frame, matching what grab() paints
    // below.
    const QRect windowRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    std::vector<QWidget *> panels;
    QRect area = windowRect;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != window && w->isVisible() && w->windowFlags().testFlag(Qt::Tool)) {
            panels.push_back(w);
            // The image grows to hold panels that reach past the window's edges.
            area |= w->geometry();
        }
    }
    area.adjust(-24, -24, 24, 24);
    QImage image(area.size(), QImage::Format_ARGB32);
    image.fill(QColor(0x8a, 0x93, 0xa0)); // a plain desktop behind the window
    QPainter painter(&image);
    // Subtracting the area's corner turns screen positions into image positions. With the contents
    // at (60, 60) and no panel further left or up, the area starts at (36, 36) and the window is
    // painted at (24, 24).
    painter.drawPixmap(windowRect.topLeft() - area.topLeft(), window->grab());
    // Outlines first (they ignore the mouse), the card on top.
    std::stable_sort(panels.begin(), panels.end(), [](QWidget *a, QWidget *b) {
        // true compares greater than false, so the panels that let input through sort to the front
        // and are painted first; the stable sort keeps the order within each group.
        return a->windowFlags().testFlag(Qt::WindowTransparentForInput)
               > b->windowFlags().testFlag(Qt::WindowTransparentForInput);
    });
    for (QWidget *panel : panels) painter.drawPixmap(panel->pos() - area.topLeft(), panel->grab());
    return image;
}

bool save(QWidget *window, const QString &path)
{
    // Lets the event loop handle pending layout, move and paint events before the widgets are
    // grabbed.
    QTest::qWait(50);
    // Saving fails if the directory does not exist, as nothing here creates it.
    const bool ok = capture(window).save(path);
    std::fprintf(stderr, "%s %s\n", ok ? "saved" : "could not save", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    const QStringList args = QApplication::arguments();
    // The first argument is the program's own name, so fewer than two means OUTDIR is absent.
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: guide_screenshots OUTDIR [--dark]\n");
        return 2;
    }
    const QDir out(args[1]);
    const bool dark = args.contains("--dark");
    const QString suffix = dark ? QStringLiteral("-dark") : QString();
    if (dark) QApplication::setPalette(test::darkPalette());

    SourceStore store;
    store.setMode(AppMode::Wend);
    store.update([](Source &source) { source.name = "Pilot Apps"; });
    TourTestWindow window(&store);
    window.move(60, 60);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;

    bool ok = true;
    // Declared before the tour, because the connected lambda writes to it by reference.
    int finished = 0;
    GuidedTourController tour(&window, &store, window.anchorProvider());
    QObject::connect(&tour, &GuidedTourController::finished, [&finished] { ++finished; });
    tour.start();
    int shown = 0;
    // The bound of 20 ends the loop if the tour gets stuck. Testing finished first matters too,
    // since there is no card to read once the tour has ended.
    while (!finished && shown < 20) {
        ++shown;
        const QString title = tour.card()->titleLabel()->text();
        std::fprintf(stderr, "step %d: %s (%s)\n", shown, qPrintable(title),
                     qPrintable(tour.card()->counterLabel()->text()));
        // With &= the save runs even after an earlier one failed, so one bad file does not
        // suppress the rest.
        if (title == "Choose your source type") ok &= save(&window, out.filePath("tour-below" + suffix + ".png"));
        if (title == "Name your source") ok &= save(&window, out.filePath("tour-beside" + suffix + ".png"));
        if (title == "Declare permissions") ok &= save(&window, out.filePath("tour-beside-scrolled" + suffix + ".png"));
        QTest::mouseClick(tour.card()->nextButton(), Qt::LeftButton);
    }
    // A Wend source has 12 steps. Any other count means that some of the pictures may not have
    // been taken.
    if (finished != 1 || shown != 12) {
        std::fprintf(stderr, "the tour did not run through its 12 steps (%d shown)\n", shown);
        return 1;
    }

    // Field help for the bundle identifier, beside the field.
    store.setSelection(Selection::app(store.source().apps.front().id));
    // Gives the window a chance to show the selected app's editor before its bundle field is
    // looked up.
    QTest::qWait(20);
    QWidget *bundle = window.anchor(TourAnchorID::appBundle);
    bundle->setFocus();
    const TourStep help = fieldHelpTable(GuidedTourController::makeSteps(&store)).value(QLatin1String(TourAnchorID::appBundle));
    auto callout = std::make_unique<CalloutTooltipController>(&window, bundle, help.placement);
    callout->showHelp(help.title, help.instruction, help.why, help.inApp);
    ok &= save(&window, out.filePath("field-help" + suffix + ".png"));
    // Dropped before the next callout is made; a plain assignment would construct the second while
    // the first still exists.
    callout.reset();

    // A message callout above its element.
    QWidget *versions = window.anchor(TourAnchorID::appVersions);
    callout = std::make_unique<CalloutTooltipController>(&window, versions, TourPlacement::above);
    callout->showMessage("Versions", QStringLiteral("<p>Newest first. Drag rows to reorder them, or import an "
                                                    "<b>.ipa</b> to add one with its facts filled in.</p>"));
    ok &= save(&window, out.filePath("callout-above" + suffix + ".png"));
    return ok ? 0 : 1;
}
