#pragma once

#include "FindingsModel.h"
#include "SourceLinks.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUuid>

#include <vector>

namespace vantor {

class LinkChecker;
class SourceStore;

// Check Links for one document: asks every link of the document as it is
// when the check starts and puts what is wrong into the Findings as
// warnings, a few times a second while answers come in. The window stays
// usable all along; a new check replaces the last one's findings.
class LinkCheck : public QObject {
    Q_OBJECT

public:
    LinkCheck(SourceStore &store, FindingsModel &findings, QObject *parent = nullptr);
    ~LinkCheck() override;

    // Starts a check, cancelling one that runs.
    void start();
    void cancel();

    bool isRunning() const;
    bool wasCancelled() const { return m_cancelled; }
    // Addresses asked so far, of all; fields checked and broken so far.
    int addressesDone() const;
    int addressesTotal() const;
    int linksChecked() const { return m_linksChecked; }
    int linksBroken() const { return m_linksBroken; }
    // "N links checked, B broken".
    QString summary() const;

    LinkChecker *checker() const { return m_checker; }

signals:
    void started();
    void progress(int done, int total);
    void finished();

private:
    void addOutcome(int address);
    void publish();

    QPointer<SourceStore> m_store;
    FindingsModel &m_findings;
    LinkChecker *m_checker;
    SourceLinks m_links;
    std::vector<QUuid> m_appIDs;     // of the apps when the check started, by index
    std::vector<QString> m_appNames; // likewise, as the App column shows them
    std::vector<std::vector<int>> m_linksOfAddress;
    std::vector<FindingsModel::Row> m_unpublished; // findings not yet in the list
    int m_linksChecked = 0;
    int m_linksBroken = 0;
    bool m_cancelled = false;
    QTimer m_publish;
};

} // namespace vantor
