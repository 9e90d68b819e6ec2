#pragma once

#include "ADPStatus.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <map>
#include <string>

namespace vantor {

class FileDownloader;
class SourceStore;

// The Tesk editor's ADP cycle: check the package's status with the
// marketplace, and when it is ready download it (after two questions and a
// save panel), unzip it beside the download and pre-fill a new version of
// the selected app from its manifest. Network work runs on the event loop;
// the flow only reports its state, the editor's controls show it.
class ADPDownloadFlow : public QObject {
    Q_OBJECT
public:
    enum class State { idle, checking, downloading };
    Q_ENUM(State)

    // Alerts and panels are asked over `dialogParent`, while it lives.
    ADPDownloadFlow(SourceStore &store, QWidget *dialogParent, QObject *parent = nullptr);

    State state() const { return m_state; }
    // A check or a download is running; only then is a new check refused.
    bool isBusy() const { return m_busy; }
    // A rebuilt form starts idle; a flow still under way goes on.
    void clearBusy() { m_busy = false; }

    // The ADP ID last entered for a bundle identifier, for as long as the
    // editor lives (never saved).
    QString rememberedID(const std::string &bundleIdentifier) const;
    void rememberID(const std::string &bundleIdentifier, const QString &text);

    // The field's text, else the remembered ID; warns when both are empty.
    // Starts the status check unless a check or download is running.
    void checkAndDownload(const QString &fieldText, const std::string &bundleIdentifier);

    // Stops a running download; its partial file goes, and nothing is asked.
    void cancelDownload();

    // "Downloading… 42%" for 0.427.
    static QString progressText(double fraction);

signals:
    void stateChanged(vantor::ADPDownloadFlow::State state);
    void statusReceived(const vantor::ADPStatus &status);
    void progressChanged(double fraction);

private:
    void runStatusFlow(const QString &adpID);
    void offerDownload(const QString &adpID, const QUrl &url);
    void downloaded(const QString &zipPath);
    void enter(State state);

    SourceStore &m_store;
    QPointer<QWidget> m_dialogParent;
    std::map<std::string, QString> m_adpIDs;
    QPointer<FileDownloader> m_download;
    State m_state = State::idle;
    bool m_busy = false;
};

} // namespace vantor
