#include "SourceOpener.h"

#include "BusyCursor.h"
#include "SourceStore.h"

#include <QCoreApplication>

namespace vantor {

namespace {

// The class's own context, under which lupdate files these texts.
QString tr(const char *text) { return QCoreApplication::translate("vantor::SourceOpener", text); }

} // namespace

Alert SourceOpener::failureAlert(const SourceLoadError &error, Origin origin)
{
    Alert alert;
    alert.style = Alert::Style::Critical;
    alert.text = QString::fromStdString(error.message());
    const auto &repairs = error.repairs();
    if (repairs.empty()) return alert;

    alert.informativeText =
        (repairs.size() == 1 ? tr("Vantor can open it with 1 repair, listed in the details.")
                             : tr("Vantor can open it with %1 repairs, listed in the details.").arg(repairs.size()))
        + QLatin1Char(' ')
        + (origin == Origin::File
               ? tr("The document then has unsaved changes; the file itself changes only when you save it.")
               : tr("The document then has unsaved changes; the source on the server stays as it is."));
    QStringList lines;
    for (const SourceRepair &repair : repairs) lines << QString::fromStdString(repair.text());
    alert.detailedText = lines.join(QLatin1Char('\n'));
    alert.buttons = {tr("OK"), tr("Open with Repairs…")};
    alert.escapeButton = 0;
    return alert;
}

namespace {

// Loads strictly, and on failure shows the alert, then loads with repairs
// when the user takes the offer.
template <typename Load, typename LoadWithRepairs>
bool openWithOffer(Load &&load, LoadWithRepairs &&loadWithRepairs, SourceOpener::Origin origin,
                   QWidget *dialogParent)
{
    // A large source takes a noticeable moment to read.
    auto loaded = [&] {
        BusyCursor busy;
        return load();
    }();
    if (loaded) return true;
    Prompter &prompter = Prompter::current();
    const AlertAnswer answer = prompter.ask(dialogParent, SourceOpener::failureAlert(loaded.error(), origin));
    if (loaded.error().repairs().empty() || answer.button != SourceOpener::openWithRepairsButton) return false;

    auto repaired = [&] {
        BusyCursor busy;
        return loadWithRepairs();
    }();
    if (!repaired) {
        prompter.presentError(dialogParent, QString::fromStdString(repaired.error().message()));
        return false;
    }
    return true;
}

} // namespace

bool SourceOpener::open(SourceStore &store, const QUrl &fileURL, QWidget *dialogParent)
{
    // The file is read again for the repairs: what opens is what it holds now.
    return openWithOffer([&] { return store.load(fileURL); }, [&] { return store.loadWithRepairs(fileURL); },
                         Origin::File, dialogParent);
}

bool SourceOpener::openDownloaded(SourceStore &store, const QUrl &address, const std::string &bytes,
                                  QWidget *dialogParent)
{
    // The repairs are made to the bytes already downloaded.
    return openWithOffer([&] { return store.loadDownloaded(address, bytes); },
                         [&] { return store.loadDownloadedWithRepairs(address, bytes); }, Origin::Download,
                         dialogParent);
}

} // namespace vantor
