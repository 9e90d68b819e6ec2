// The editing building blocks in one window against a real store, for
// looking at them: `editor_gallery [SOURCE.json]` shows it;
// `editor_gallery --grab DIR [SOURCE.json]` writes DIR/gallery-light.png and
// DIR/gallery-dark.png and quits.
#include "AppGridView.h"
#include "BoundColorButton.h"
#include "BoundComboBox.h"
#include "BoundTextField.h"
#include "BoundTextArea.h"
#include "ColorHex.h"
#include "EditorTestSupport.h"
#include "Form.h"
#include "ImagePreviewView.h"
#include "QtText.h"
#include "SourceStore.h"
#include "VersionsTableView.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>

using namespace vantor;

namespace {

// A picture file to preview: a soft diagonal gradient in the given colours.
QString writePicture(const QTemporaryDir &dir, const QString &name, QColor from, QColor to, QSize size)
{
    // A new QImage holds uninitialised pixels, so the gradient has to fill the whole rectangle
    // before anything else is drawn.
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    // The pen grows with the picture: 8 pixels for a width of 128, 30 for 480.
    painter.setPen(QPen(Qt::white, size.width() / 16.0));
    painter.setRenderHint(QPainter::Antialiasing);
    // Insets each side by 30 percent, which leaves 40 percent in both directions: 51.2 by 51.2 for
    // a 128 pixel square, 192 by 128 for a 480 by 320 picture.
    painter.drawEllipse(QRectF(image.rect()).adjusted(size.width() * 0.3, size.height() * 0.3, -size.width() * 0.3,
                                                      -size.height() * 0.3));
    painter.end();
    const QString path = dir.filePath(name);
    image.save(path);
    // Returned as a file URL, so the result can go into an iconURL field or straight into a
    // preview.
    return QUrl::fromLocalFile(path).toString();
}

// Builds the form from top to bottom. Each bound field gets one closure that reads its value from
// the store and one that writes an edit back. The closures hold the store by reference, so it must
// outlive the window. The source needs at least one app, because the category field reads
// apps.front(). The window has no parent, so the caller owns it.
QWidget *buildWindow(SourceStore &store, const QTemporaryDir &pictures)
{
    auto *window = new QWidget;
    window->setWindowTitle(QStringLiteral("Vantor controls"));
    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto [stack, scroll] = Form::makeScrollingStack(window);
    outer->addWidget(scroll);

    // Turns a pointer to a Source member into a getter. The member pointer is copied and the store
    // is kept by reference, so each call reads the current value. The generic parameter lets it
    // serve both the plain name and the optional fields.
    const auto text = [&store](auto field) {
        return [&store, field] { return toQString(store.source().*field); };
    };
    Form::addFullWidth(stack, Form::sectionHeader(QStringLiteral("Source")));
    auto *name = new BoundTextField(text(&Source::name), [&store](const QString &t) {
        store.update([&](Source &s) { s.name = toUtf8(t); });
    });
    Form::addFullWidth(stack, Form::row(QStringLiteral("Name"), name));
    auto *subtitle = new BoundTextField(text(&Source::subtitle), [&store](const QString &t) {
        store.update([&](Source &s) { s.subtitle = toOptionalUtf8(t); });
    });
    Form::addFullWidth(stack, Form::row(QStringLiteral("Subtitle"), subtitle));
    auto *description = new BoundTextArea(text(&Source::description), [&store](const QString &t) {
        store.update([&](Source &s) { s.description = toOptionalUtf8(t); });
    }, 72);
    Form::addFullWidth(stack, Form::row(QStringLiteral("Description"), description, Form::RowAlignment::Top));

    auto *icon = new ImagePreviewView(ImagePreviewView::Style::Icon);
    auto *iconURL = new BoundTextField(text(&Source::iconURL), [&store](const QString &t) {
        store.update([&](Source &s) { s.iconURL = toOptionalUtf8(t); });
    });
    // textEdited fires when the user types but not on setText(), so the preview follows typing
    // through this connection and needs the explicit load below for its first picture.
    QObject::connect(iconURL, &QLineEdit::textEdited, icon, &ImagePreviewView::load);
    icon->load(iconURL->text());
    auto *iconRow = new QWidget;
    auto *iconLayout = new QHBoxLayout(iconRow);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    iconLayout->setSpacing(Form::spacing);
    // The stretch of 1 gives the field all spare width, while the preview keeps the size it asks
    // for.
    iconLayout->addWidget(iconURL, 1, Qt::AlignTop);
    iconLayout->addWidget(icon, 0, Qt::AlignTop);
    Form::addFullWidth(stack, Form::row(QStringLiteral("Icon URL"), iconRow, Form::RowAlignment::Top));
    // The row was given the container and not the field, so the field is named here itself.
    iconURL->setAccessibleName(QStringLiteral("Icon URL"));

    auto *header = new ImagePreviewView(ImagePreviewView::Style::Header);
    header->load(writePicture(pictures, "header.png", QColor(0x3A, 0x7B, 0xD5), QColor(0x8E, 0x4D, 0xD8), {480, 320}));
    Form::addFullWidth(stack, Form::row(QStringLiteral("Header Image"), header, Form::RowAlignment::Top));

    auto *well = new BoundColorButton;
    auto *tint = new BoundTextField(text(&Source::tintColor), [&store](const QString &t) {
        store.update([&](Source &s) { s.tintColor = toOptionalUtf8(t); });
    });
    // A missing or unreadable tint shows as white.
    well->setColor(ColorHex::colorFromHex(tint->text()).value_or(Qt::white));
    well->setAccessibleName(QStringLiteral("Tint Color"));
    // A picked colour has to reach two places, the text field and the source, and both are set
    // here. Passing tint as the context object ends the connection when the field is destroyed.
    QObject::connect(well, &BoundColorButton::colorPicked, tint, [&store, tint](const QString &hex) {
        tint->setText(hex);
        store.update([&](Source &s) { s.tintColor = toUtf8(hex); });
    });
    auto *tintRow = new QWidget;
    auto *tintLayout = new QHBoxLayout(tintRow);
    tintLayout->setContentsMargins(0, 0, 0, 0);
    tintLayout->setSpacing(Form::spacing);
    tintLayout->addWidget(well);
    tintLayout->addWidget(tint, 1);
    Form::addFullWidth(stack, Form::row(QStringLiteral("Tint Color"), tintRow));
    tint->setAccessibleName(QStringLiteral("Tint Color Text"));

    QStringList categories;
    for (std::string_view category : StoreApp::knownCategories)
        categories << toQString(category);
    auto *category = new BoundComboBox(categories, true,
                                    [&store] { return toQString(store.source().apps.front().category); },
                                    [&store](const QString &v) {
                                        store.update([&](Source &s) { s.apps.front().category = toOptionalUtf8(v); });
                                    });
    Form::addFullWidth(stack, Form::row(QStringLiteral("Category"), category));
    Form::addFullWidth(stack, Form::hint(QStringLiteral("The category of the first app, as the app form offers it.")));

    Form::addFullWidth(stack, Form::separator());
    Form::addFullWidth(stack, Form::sectionHeader(QStringLiteral("Apps")));
    auto *grid = new AppGridView(&store);
    grid->setObjectName(QStringLiteral("tour.source.apps"));
    Form::addFullWidth(stack, grid);

    Form::addFullWidth(stack, Form::sectionHeader(QStringLiteral("Versions")));
    auto *versions = new VersionsTableView(&store);
    versions->setObjectName(QStringLiteral("tour.app.versions"));
    versions->setImports(VersionsTableView::IpaImport);
    versions->refresh();
    // The refresh above covers the selection that main() has already made; this one covers later
    // changes.
    QObject::connect(&store, &SourceStore::selectionDidChange, versions, &VersionsTableView::refresh);
    Form::addFullWidth(stack, versions);
    window->resize(760, 1240);
    return window;
}

} // namespace

int main(int argc, char **argv)
{
    // Opening the sample must not touch the user's recent files and type.
    QTemporaryDir settings;
    // Set before QApplication and the store exist, so that neither has looked up the configuration
    // folder yet.
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString grabFolder;
    // The option counts only with a folder after it. For “--grab out my.json” the folder is “out”
    // and the list that remains is “my.json”.
    if (args.size() >= 2 && args.front() == QLatin1String("--grab")) {
        grabFolder = args.at(1);
        args = args.mid(2);
    }
    SourceStore store;
    const QString sourcePath = args.isEmpty() ? QStringLiteral(VANTOR_SAMPLE_SOURCE) : args.front();
    if (auto loaded = store.load(QUrl::fromLocalFile(sourcePath)); !loaded) {
        std::fprintf(stderr, "editor_gallery: %s\n", loaded.error().message().c_str());
        return 1;
    }
    // Lives until main() returns, so the picture files stay on disk while the previews read them.
    QTemporaryDir pictures;
    // A fuller grid than the sample's: more apps, some with icons of their own.
    const QColor tones[] = {QColor(0xE8, 0x5D, 0x4A), QColor(0x2F, 0xA8, 0x6B), QColor(0xF2, 0xB1, 0x34),
                            QColor(0x6A, 0x5A, 0xCD)};
    store.update([&](Source &s) {
        const char *names[] = {"Pocket Ledger", "Trailhead", "Sunny Side Weather", "Quiet Hours", "Metronome", ""};
        for (int i = 0; i < 6; ++i) {
            StoreApp extra = StoreApp::makeNew();
            extra.name = names[i];
            // The last two apps are incomplete on purpose: “Metronome” has no bundle identifier
            // and the one after it has no name, which shows how the grid draws such apps.
            extra.bundleIdentifier = i == 4 ? "" : "org.example.lumen.extra" + std::to_string(i);
            // tones has four entries, so only indices 0 to 3 may use it. The other two apps are
            // left without a generated icon.
            if (i < 4)
                extra.iconURL = toUtf8(writePicture(pictures, QStringLiteral("icon%1.png").arg(i), tones[i],
                                                    tones[i].darker(160), {128, 128}));
            s.apps.push_back(extra);
        }
        // Appends a copy of the first version and then edits that copy through back(). The first
        // app must already have a version, since front() on an empty vector is undefined.
        s.apps.front().versions.push_back(s.apps.front().versions.front());
        s.apps.front().versions.back().version = "2.0";
        s.apps.front().versions.back().buildVersion = "37";
        s.apps.front().versions.back().minOSVersion.reset();
        s.description = "Lumen makes small, careful tools for notes, trips and the weather.\nEvery app is free "
                        "and works offline.";
    });
    // This identifier belongs to the app made with i equal to 1, so the call has to come after the
    // update that adds it.
    store.toggleFeatured("org.example.lumen.extra1");
    // Selected before the window is built, because the versions table is refreshed during the
    // build.
    store.setSelection(Selection::app(store.source().apps.front().id));

    QWidget *window = buildWindow(store, pictures);
    window->show();
    if (grabFolder.isEmpty())
        return app.exec();

    // Whatever palette the application starts with serves as the light one. It is copied before
    // the loop replaces it.
    const QPalette light = QApplication::palette();
    for (const auto &[palette, name] : {std::pair(light, "light"), std::pair(test::darkPalette(), "dark")}) {
        test::setApplicationPalette(palette);
        // The condition never holds, so this is a plain 700 ms run of the event loop and the false
        // result is ignored.
        test::waitUntil([] { return false; }, 700); // the previews' delay and the icon reads
        const QString path = QDir(grabFolder).filePath(QStringLiteral("gallery-%1.png").arg(QLatin1String(name)));
        // Nothing here creates the folder, so a missing one ends up in this branch.
        if (!window->grab().save(path)) {
            std::fprintf(stderr, "editor_gallery: cannot write %s\n", path.toUtf8().constData());
            return 1;
        }
        std::printf("%s\n", path.toUtf8().constData());
    }
    // The window has no parent to delete it. It goes while the store its fields refer to is still
    // alive.
    delete window;
    return 0;
}
