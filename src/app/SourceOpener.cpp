#include "SourceOpener.h"

#include "BusyCursor.h"
#include "SourceStore.h"

#include <QCoreApplication>

namespace vantor {

namespace {

// The class's own context, under which lupdate files these texts.
QString tr(const char *text) { return QCoreApplication::translate("vantor::SourceOpener", text); }

} // namespace

Alert SourceOpener::failureAlert(const SourceLoadError &error)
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
        + tr("The document then has unsaved changes; the file itself changes only when you save it.");
    QStringList lines;
    for (const SourceRepair &repair : repairs) lines << QString::fromStdString(repair.text());
    alert.detailedText = lines.join(QLatin1Char('\n'));
    alert.buttons = {tr("OK"), tr("Open with Repairs…")};
    alert.escapeButton = 0;
    return alert;
}

bool SourceOpener::open(SourceStore &store, const QUrl &fileURL, QWidget *dialogParent)
{
    // A large source takes a noticeable moment to read.
    auto loaded = [&] {
        BusyCursor busy;
        return store.load(fileURL);
    }();
    if (loaded) return true;
    Prompter &prompter = Prompter::current();
    const AlertAnswer answer = prompter.ask(dialogParent, failureAlert(loaded.error()));
    if (loaded.error().repairs().empty() || answer.button != openWithRepairsButton) return false;

    // The file is read again: what opens is what it holds now.
    auto repaired = [&] {
        BusyCursor busy;
        return store.loadWithRepairs(fileURL);
    }();
    if (!repaired) {
        prompter.presentError(dialogParent, QString::fromStdString(repaired.error().message()));
        return false;
    }
    return true;
}

} // namespace vantor
