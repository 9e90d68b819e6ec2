/*
 * Leads the user from an ADP ID to a pre-filled version in the store. checkAndDownload settles the
 * ID, runStatusFlow asks for its status, offerDownload asks for consent and a destination, and
 * downloaded offers to unzip the file and import it. Network callbacks join these steps, and enter
 * announces each change of state. The object may be destroyed while a dialog is up or a reply is
 * pending, so the steps hold a QPointer to it and test that before going on with its members.
 */
#include "ADPDownloadFlow.h"

#include "ADPStatusCardRows.h"
#include "VersionImport.h"

#include "ADPInspector.h"
#include "FileDownloader.h"
#include "NimbaryAPIClient.h"

#include "BusyCursor.h"
#include "Preferences.h"
#include "Prompter.h"
#include "SourceStore.h"

#include <QDir>
#include <QFile>
#include <QNetworkRequest>

#include <cmath>

namespace vantor {

namespace {

// Limits a stall rather than the whole transfer: Qt aborts when no bytes move for this long, so a
// large file may take longer.
constexpr int downloadTimeoutMs = 60 * 1000;

std::filesystem::path fsPath(const QString &path)
{
    // Uses Qt's file name encoding, which pathText reverses, so both directions agree on the
    // bytes.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString pathText(const std::filesystem::path &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

} // namespace

ADPDownloadFlow::ADPDownloadFlow(SourceStore &store, QWidget *dialogParent, QObject *parent)
    : QObject(parent), m_store(store), m_dialogParent(dialogParent)
{
}

QString ADPDownloadFlow::rememberedID(const std::string &bundleIdentifier) const
{
    const auto found = m_adpIDs.find(bundleIdentifier);
    return found == m_adpIDs.end() ? QString() : found->second;
}

// Empty text overwrites the stored ID too, so clearing the field also removes the fallback that
// checkAndDownload would use.
void ADPDownloadFlow::rememberID(const std::string &bundleIdentifier, const QString &text)
{
    m_adpIDs[bundleIdentifier] = text.trimmed();
}

QString ADPDownloadFlow::progressText(double fraction)
{
    // Truncates instead of rounding, so 0.999 shows 99% and 100% appears only once the fraction
    // reaches 1. A fraction that is infinite or not a number shows 0%, as converting it to an
    // integer would be undefined.
    const double percent = std::isfinite(fraction) ? std::trunc(fraction * 100.0) : 0.0;
    return tr("Downloading… %1%").arg(qint64(percent));
}

void ADPDownloadFlow::checkAndDownload(const QString &fieldText, const std::string &bundleIdentifier)
{
    // Calls during a status check or a download are ignored, so neither is started twice.
    if (m_busy) return;
    QString adpID = fieldText.trimmed();
    if (adpID.isEmpty()) adpID = rememberedID(bundleIdentifier);
    if (adpID.isEmpty()) {
        Alert alert;
        alert.style = Alert::Style::Warning;
        alert.text = tr("Enter an ADP ID first.");
        Prompter::current().ask(m_dialogParent, alert);
        return;
    }
    // Stored before the request, so the ID is kept for this bundle identifier even when the check
    // fails.
    m_adpIDs[bundleIdentifier] = adpID;
    runStatusFlow(adpID);
}

// Both members are updated before the signal, so a slot that asks for the state gets the new one.
void ADPDownloadFlow::enter(State state)
{
    m_state = state;
    m_busy = state != State::idle;
    emit stateChanged(state);
}

void ADPDownloadFlow::runStatusFlow(const QString &adpID)
{
    enter(State::checking);
    QPointer<ADPDownloadFlow> self(this);
    const NimbaryAPIClient client(Preferences::marketplaceAPIBaseURL());
    client.adpStatus(adpID.toStdString(), this, [self, adpID](Result<ADPStatus, NimbaryAPIError> answer) {
        if (!self) return;
        // Goes idle before any dialog opens, so both the error path and the success path leave the
        // checking state.
        self->enter(State::idle);
        if (!answer) {
            Prompter::current().presentError(self->m_dialogParent, QString::fromStdString(answer.error().message()));
            return;
        }
        emit self->statusReceived(*answer);
        const auto url = ADPStatusCardRows::downloadURL(*answer);
        // Tested again because a slot of statusReceived may have destroyed the flow. Without a
        // download URL the flow ends here, with the status reported.
        if (self && url) self->offerDownload(adpID, *url);
    });
}

void ADPDownloadFlow::offerDownload(const QString &adpID, const QUrl &url)
{
    Alert question;
    question.style = Alert::Style::Informational;
    question.text = tr("The ADP package is ready to be downloaded. Would you like to download it now?");
    question.buttons = {tr("Download"), tr("Cancel")};
    // The editor may go away while a question is up.
    QPointer<ADPDownloadFlow> self(this);
    // The answer is the index into the buttons above, so 0 means Download; reordering them would
    // change the meaning of this test.
    if (Prompter::current().ask(m_dialogParent, question).button != 0 || !self) return;

    FileRequest panel;
    panel.title = tr("Save ADP");
    panel.nameFilter = tr("ZIP archive (*.zip)");
    // A name, never a path: the panel opens in its own folder whatever the ID holds.
    QString name = adpID;
    // Both kinds of separator are replaced, so an ID such as a/b\c suggests a-b-c.zip.
    name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    panel.suggestedName = name + QStringLiteral(".zip");
    const auto destination = Prompter::current().chooseFileToSave(m_dialogParent, panel);
    if (!destination || !self) return;

    // Entered only after a destination is chosen, so backing out of either dialog leaves no state
    // to reset.
    enter(State::downloading);
    emit progressChanged(0.0);
    QNetworkRequest request(url);
    request.setTransferTimeout(downloadTimeoutMs);
    const QString zipPath = *destination;
    // The returned handle is kept for cancelDownload. Both callbacks test self before they use it,
    // and the path is captured by value because this function returns before the download ends.
    m_download = FileDownloader::download(
        request, zipPath,
        [self](double fraction) {
            if (self) emit self->progressChanged(fraction);
        },
        this,
        [self, zipPath](Result<Done, FileDownloadError> outcome) {
            if (!self) return;
            self->enter(State::idle);
            // A cancelled download ends silently, but only after the state has gone back to idle;
            // other failures are shown.
            if (!outcome && outcome.error().kind() == FileDownloadError::Kind::Cancelled) return;
            if (!outcome) {
                Prompter::current().presentError(self->m_dialogParent,
                                                 QString::fromStdString(outcome.error().message()));
                return;
            }
            self->downloaded(zipPath);
        });
}

// Only asks the download to stop. The return to idle comes from the outcome callback in
// offerDownload.
void ADPDownloadFlow::cancelDownload()
{
    if (m_download) m_download->cancel();
}

void ADPDownloadFlow::downloaded(const QString &zipPath)
{
    Alert offer;
    offer.style = Alert::Style::Informational;
    offer.text = tr("The ADP has finished downloading. Would you like Vantor to automatically unzip it and generate "
                    "a pre-filled new version based on this ADP?");
    offer.informativeText = tr("Note you will still need to upload the ADP somewhere and fill in the URL to the "
                               "ADP's manifest.json yourself.");
    offer.buttons = {tr("Unzip & Pre-fill"), tr("Not Now")};
    const QString nativePath = QDir::toNativeSeparators(zipPath);
    QPointer<ADPDownloadFlow> self(this);
    const bool unzip = Prompter::current().ask(m_dialogParent, offer).button == 0;
    if (!self) return;
    // Declining keeps the ZIP where it was saved and leaves the store unchanged.
    if (!unzip) {
        Alert saved;
        saved.style = Alert::Style::Informational;
        saved.text = tr("Downloaded");
        saved.informativeText = tr("ADP saved to %1.\nHost it preserving its directory structure.").arg(nativePath);
        Prompter::current().ask(m_dialogParent, saved);
        return;
    }

    // The lambda limits the busy cursor to the inspection, so the normal cursor is back before an
    // error or the closing message appears.
    const auto metadata = [&] {
        BusyCursor busy; // unzip blocks until the archive is unpacked
        return ADPInspector::inspect(fsPath(zipPath));
    }();
    if (!metadata) {
        Prompter::current().presentError(m_dialogParent, QString::fromStdString(metadata.error().message()));
        return;
    }
    // The version is added before the signal goes out, so listeners that read the store on
    // selectionDidChange find it there.
    VersionImport::addADPVersion(m_store, *metadata, tr("Pre-fill from ADP"));
    emit m_store.selectionDidChange();

    Alert done;
    done.style = Alert::Style::Informational;
    done.text = tr("Pre-filled new version");
    // The folder shown is the one the inspection reports, not the ZIP path the user chose.
    done.informativeText =
        tr("Unzipped to %1 and added version %2 (build %3).\nHost the unzipped ADP preserving its folder structure, "
           "then set the new version's Download URL to its manifest.json.")
            .arg(QDir::toNativeSeparators(pathText(metadata->unzippedDirectory)),
                 QString::fromStdString(metadata->shortVersionString),
                 QString::fromStdString(metadata->bundleVersion));
    Prompter::current().ask(m_dialogParent, done);
}

} // namespace vantor
