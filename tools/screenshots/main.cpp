// Renders the welcome window and a document window to PNG files, in a light
// and a dark palette, for the README: vantor-screenshots SOURCE.json OUTDIR
#include "AppDelegate.h"
#include "ApplicationSetup.h"
#include "AppIdentity.h"
#include "DocumentWindow.h"
#include "FindingsModel.h"
#include "FindingsPanel.h"
#include "RecentSources.h"
#include "SourceStore.h"
#include "WelcomeWindow.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QPalette>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// setColor() without a colour group sets the active, inactive and disabled colours together, so
// disabled text looks like enabled text here. Roles not named keep the default palette's colours.
QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2e));
    p.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xea));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x20));
    p.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x37));
    p.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xea));
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3e));
    p.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xea));
    p.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0xa0));
    p.setColor(QPalette::Mid, QColor(0x55, 0x55, 0x5a));
    p.setColor(QPalette::Highlight, QColor(0x4c, 0x6e, 0xf5));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0x33, 0x33, 0x37));
    p.setColor(QPalette::ToolTipText, QColor(0xe8, 0xe8, 0xea));
    return p;
}

// Starts from the current style's own palette, so the style has to be set before this is called.
QPalette lightPalette()
{
    QPalette p = QApplication::style()->standardPalette();
    p.setColor(QPalette::Highlight, QColor(0x3d, 0x5c, 0xe0));
    p.setColor(QPalette::AlternateBase, QColor(0xee, 0xee, 0xf1));
    return p;
}

// Shows the window and saves its picture, the format following from the .png suffix. A failed
// save, for instance into a folder that does not exist, is reported and returned as false; the
// window stays open either way.
bool grab(QWidget *window, const QString &path)
{
    window->show();
    // Runs the event loop for a moment so that layout, painting and queued updates are done before
    // the picture is taken.
    QTest::qWait(100);
    QApplication::processEvents();
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "vantor-screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    // Set before QApplication exists, so that Qt's settings and standard paths resolve to the
    // temporary folder from the start and the run stays out of the user's own configuration. The
    // folder is declared first and thus removed last.
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // As the editor starts, in the user's language (LANGUAGE=de for German).
    vantor::setUpApplication();
    // Checked after QApplication is built because its constructor removes Qt's own options from
    // argc and argv: with "-platform offscreen" before the two paths, argc drops from 5 to 3.
    if (argc != 3) {
        std::fprintf(stderr, "usage: vantor-screenshots SOURCE.json OUTDIR\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // Added before the first welcome window opens, so the list of recent sources is not empty in
    // its picture.
    vantor::RecentSources::add(QUrl::fromLocalFile(QFileInfo(source).absoluteFilePath()));

    bool ok = true;
    // Both palettes are built before the first pass, so the dark one's unset roles do not pick up
    // colours from the light one once that is applied.
    for (const auto &[name, palette] : {std::pair{QStringLiteral("light"), lightPalette()},
                                        std::pair{QStringLiteral("dark"), darkPalette()}}) {
        QApplication::setPalette(palette);
        // A fresh delegate for each pass, created after the palette is set, so its windows are
        // built under the new colours.
        vantor::AppDelegate delegate;
        delegate.showWelcome();
        // &= always calls grab(), so one failed picture does not keep the others from being made;
        // it only turns the exit code to 1.
        ok &= grab(delegate.welcomeController(), out.filePath(QStringLiteral("welcome-%1.png").arg(name)));
        vantor::DocumentWindow *window = delegate.openFile(source);
        if (!window)
            return 1;
        // front() is undefined on an empty list, so a source without apps is pictured with the
        // selection it opens with.
        if (window->store().source().apps.size() > 0)
            window->store().setSelection(vantor::Selection::app(window->store().source().apps.front().id));
        ok &= grab(window, out.filePath(QStringLiteral("document-%1.png").arg(name)));
        if (name == QLatin1String("light") && !window->store().source().apps.empty()) {
            // The Findings dock, with two fields of the first app left empty.
            window->store().update([](vantor::Source &s) {
                s.apps.front().iconURL.clear();
                s.apps.front().developerName.clear();
            });
            // Refreshed explicitly so that the findings reflect the emptied fields before the dock
            // is shown and pictured.
            window->findingsPanel()->model()->refresh();
            window->findingsDock()->show();
            // As after activating the icon finding: the form built anew, its field focused.
            window->store().setSelection(vantor::Selection::source());
            window->goToFinding(window->store().source().apps.front().id, -1, vantor::FindingField::AppIcon);
            ok &= grab(window, out.filePath(QStringLiteral("findings-light.png")));
        }
        // Closes without a question about the edits made above, which would otherwise hold up an
        // unattended run.
        window->closeWithoutAsking();
    }
    // Up to five pictures: welcome and document in each palette, and the findings one if the
    // source has an app.
    return ok ? 0 : 1;
}
