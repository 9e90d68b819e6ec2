#pragma once

#include "LinkOutcome.h"
#include "WebRedirect.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <deque>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

class QNetworkReply;

namespace vantor {

// Asks every address of a list whether it can be fetched, on the shared
// network session, without blocking: a HEAD request, or a GET of the first
// byte (Range: bytes=0-0) where a server refuses HEAD or answers it
// brokenly. Redirects are followed by the rules downloads keep, each hop a
// request of its own. Only a few requests run at once, fewer to one host,
// each with a deadline; of an answer only its head is read. Blank values and
// ones that are not http or https addresses are not asked.
class LinkChecker : public QObject {
    Q_OBJECT

public:
    struct Limits {
        int maxInFlight = 8;
        int maxPerHost = 2;
        int timeoutMs = 10000; // per request
        int maxRedirects = maxFollowedRedirects;
    };

    explicit LinkChecker(QObject *parent = nullptr) : LinkChecker(Limits{}, parent) {}
    LinkChecker(const Limits &limits, QObject *parent = nullptr);
    ~LinkChecker() override;

    // Starts asking `addresses` and returns at once; the first signals come
    // once the event loop runs. A check that was running is cancelled first.
    void start(std::vector<std::string> addresses);
    // Stops: running requests are abandoned, the rest is not asked, and
    // finished() follows once.
    void cancel();

    bool isRunning() const { return m_running; }
    int total() const { return static_cast<int>(m_addresses.size()); }
    int doneCount() const { return m_done; }
    bool isDone(int index) const { return m_settled[static_cast<std::size_t>(index)]; }
    const LinkOutcome &outcome(int index) const { return m_outcomes[static_cast<std::size_t>(index)]; }

signals:
    // The outcome of address `index` is known.
    void checked(int index);
    void progress(int done, int total);
    // Every address has its outcome, or the check was cancelled.
    void finished();

private:
    struct Job {
        QUrl url;
        QString host;
        bool useGet = false;
        int redirects = 0;
        std::unordered_set<std::string> asked; // the addresses of this job's hops so far
        QPointer<QNetworkReply> reply;
        int attempt = 0; // which request of this job a timer or signal belongs to
        bool answered = false;
    };

    void scheduleNextBatch();
    void prepareBatch();
    void pump();
    bool startNext();
    void launch(int index);
    void onHead(int index, int attempt);
    void onFinished(int index, int attempt);
    void onTimeout(int index, int attempt);
    void handleStatus(int index, int status);
    void retryWithGet(int index);
    void requeue(int index);
    void release(int index);
    // Records the outcome, tells of it and starts what may start next.
    void settle(int index, LinkOutcome outcome);
    void finish();

    Limits m_limits;
    std::vector<std::string> m_addresses;
    std::vector<LinkOutcome> m_outcomes;
    std::vector<bool> m_settled;
    std::vector<Job> m_jobs;
    std::size_t m_prepared = 0; // addresses looked at so far
    std::map<QString, std::deque<int>> m_waiting; // by host, in the order to ask them
    std::map<QString, int> m_hostInFlight;
    QString m_lastHost; // where the turn passed last, so hosts take turns
    int m_inFlight = 0;
    int m_done = 0;
    int m_generation = 0; // which start() queued events belong to
    bool m_running = false;
};

} // namespace vantor
