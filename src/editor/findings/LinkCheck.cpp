/*
 * Turns a link checker's answers into warning rows for the findings model. start records the
 * links, the apps' IDs and names, and which links use each address; addOutcome looks an answered
 * address up in these tables and collects rows, and publish hands them over in batches. The tables
 * refer to each other by index, so start renews them together before the checker runs.
 */
#include "LinkCheck.h"

#include "BlankText.h"
#include "LinkChecker.h"
#include "QtText.h"
#include "SourceStore.h"

#include <utility>

namespace vantor {

namespace {

// How often new findings reach the list while answers come in.
constexpr int publishIntervalMs = 150;

} // namespace

LinkCheck::LinkCheck(SourceStore &store, FindingsModel &findings, QObject *parent)
    : QObject(parent), m_store(&store), m_findings(findings), m_checker(new LinkChecker(this))
{
    m_publish.setSingleShot(true);
    m_publish.setInterval(publishIntervalMs);
    connect(&m_publish, &QTimer::timeout, this, &LinkCheck::publish);
    connect(m_checker, &LinkChecker::checked, this, &LinkCheck::addOutcome);
    connect(m_checker, &LinkChecker::progress, this, &LinkCheck::progress);
    // The last rows are published before finished goes out, so that its listeners find the
    // complete list in the model.
    connect(m_checker, &LinkChecker::finished, this, [this] {
        publish();
        emit finished();
    });
}

LinkCheck::~LinkCheck()
{
    // The checker goes with this object; it must not report to it on the way.
    m_checker->disconnect(this);
}

void LinkCheck::start()
{
    if (!m_store)
        return;
    // The old run is cancelled while the tables still match its address numbers; they are replaced
    // just below.
    m_checker->cancel();
    m_cancelled = false;
    const Source &source = m_store->source();
    m_links = SourceLinks::of(source);
    m_appIDs.clear();
    m_appNames.clear();
    for (const StoreApp &app : source.apps) {
        m_appIDs.push_back(app.id);
        m_appNames.push_back(isBlank(app.name) ? FindingsModel::tr("Untitled App") : toQString(app.name));
    }
    // Inverts the links' address indices: if links 0 and 2 hold address 0 and link 1 holds address
    // 1, the lists become {0, 2} and {1}. One answer can then serve every link with that address.
    m_linksOfAddress.assign(m_links.addresses.size(), {});
    for (std::size_t i = 0; i < m_links.links.size(); ++i)
        m_linksOfAddress[m_links.links[i].address].push_back(static_cast<int>(i));
    // Rows of an earlier run may still wait for the timer; without this they would appear among
    // the new run's findings.
    m_unpublished.clear();
    m_linksChecked = 0;
    m_linksBroken = 0;
    m_findings.setLinkFindings({});
    m_checker->start(m_links.addresses);
    emit started();
}

void LinkCheck::cancel()
{
    if (!m_checker->isRunning())
        return;
    // Set before the call, so that whatever reacts while the checker cancels already sees
    // wasCancelled() as true.
    m_cancelled = true;
    m_checker->cancel();
}

bool LinkCheck::isRunning() const { return m_checker->isRunning(); }
int LinkCheck::addressesDone() const { return m_checker->doneCount(); }
int LinkCheck::addressesTotal() const { return m_checker->total(); }

// Counts links, not addresses: one broken address used by three links adds three to both numbers.
QString LinkCheck::summary() const
{
    return tr("%1 links checked, %2 broken").arg(m_linksChecked).arg(m_linksBroken);
}

void LinkCheck::addOutcome(int address)
{
    const LinkOutcome &outcome = m_checker->outcome(address);
    for (int index : m_linksOfAddress[static_cast<std::size_t>(address)]) {
        const SourceLink &link = m_links.links[static_cast<std::size_t>(index)];
        ++m_linksChecked;
        if (outcome.broken())
            ++m_linksBroken;
        const std::string &value = m_links.addresses[link.address];
        auto message = linkFindingMessage(m_links.place(link), link.field(), value, link.image, outcome);
        // A link without a message gets no row, but it has already been counted above.
        if (!message)
            continue;
        FindingsModel::Row row;
        row.severity = Severity::Warning;
        row.message = toQString(*message);
        // A negative app index marks a link of the source itself; its row keeps the null app ID.
        if (link.appIndex >= 0) {
            row.appID = m_appIDs[static_cast<std::size_t>(link.appIndex)];
            row.appName = m_appNames[static_cast<std::size_t>(link.appIndex)];
        } else {
            row.appName = FindingsModel::tr("Source");
        }
        row.versionIndex = link.versionIndex;
        row.field = link.findingField;
        row.link = true;
        // The position in the link list, not the order of the answers, decides where the row goes.
        row.linkOrder = index;
        row.linkPath = link.path;
        row.linkAddress = value;
        m_unpublished.push_back(std::move(row));
    }
    if (!m_publish.isActive())
        m_publish.start();
}

void LinkCheck::publish()
{
    m_publish.stop();
    // The member is emptied before the model is called, so no row is handed over twice.
    if (!m_unpublished.empty())
        m_findings.addLinkFindings(std::exchange(m_unpublished, {}));
}

} // namespace vantor
