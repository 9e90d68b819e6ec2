/*
 * Checks a list of links without blocking, driven by queued calls and network signals. start()
 * resets the state and queues prepareBatch(), which settles blank and non-web values and sorts the
 * rest into m_waiting by host; pump() launches requests from there while the limits allow. The
 * replies' signals lead through handleStatus() or an error branch to settle(), or to another turn
 * in the queue for a redirect hop or a GET. A request has to be released before its job is settled
 * or queued again, because the counts of free places depend on it.
 */
#include "LinkChecker.h"

#include "NetworkSession.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>

namespace vantor {

namespace {

// Of an answer only the head matters: the network layer buffers no more
// than this of a body before the request is ended.
constexpr qint64 bodyCapBytes = 4096;
constexpr std::size_t prepareBatchSize = 2000;

bool isBlankText(const std::string &text)
{
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    // An empty text counts as blank too, since all_of holds for no characters.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// Errors after which a server may still answer a GET: it broke off or
// garbled its answer to HEAD.
bool headAnswerBroken(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::UnknownServerError: return true;
    default: return false;
    }
}

std::string addressKey(const QUrl &url)
{
    // The fragment never reaches a server, so addresses that differ only in it count as the same
    // one.
    return url.adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded).toStdString();
}

// Each request and hop has its own number, so that a late signal of an
// abandoned one is recognised, across checks too.
int nextAttempt()
{
    // The first number is 1, so the 0 of a job not yet launched matches no request.
    static int attempt = 0;
    return ++attempt;
}

} // namespace

LinkChecker::LinkChecker(const Limits &limits, QObject *parent) : QObject(parent), m_limits(limits) {}

// Cuts the replies off without cancel(), so that no finished() goes out from an object being
// destroyed. Disconnecting comes before abort(), which emits the reply's own finished signal.
LinkChecker::~LinkChecker()
{
    for (Job &job : m_jobs) {
        if (!job.reply) continue;
        job.reply->disconnect(this);
        job.reply->abort();
        job.reply->deleteLater();
    }
}

// If a check is running, its finished() is emitted in here, before the new list is taken over.
// Raising the generation makes batches still queued for an earlier list do nothing.
void LinkChecker::start(std::vector<std::string> addresses)
{
    cancel();
    ++m_generation;
    m_addresses = std::move(addresses);
    const std::size_t count = m_addresses.size();
    m_outcomes.assign(count, LinkOutcome{});
    m_settled.assign(count, false);
    // Cleared first, because resize() alone would keep old jobs with their hops, redirect counts
    // and GET flags.
    m_jobs.clear();
    m_jobs.resize(count);
    m_waiting.clear();
    m_hostInFlight.clear();
    m_lastHost.clear();
    m_prepared = 0;
    m_inFlight = 0;
    m_done = 0;
    m_running = true;
    scheduleNextBatch();
}

void LinkChecker::scheduleNextBatch()
{
    const int generation = m_generation;
    QMetaObject::invokeMethod(
        this, [this, generation] {
            if (generation == m_generation && m_running) prepareBatch();
        },
        Qt::QueuedConnection);
}

void LinkChecker::prepareBatch()
{
    // The addresses are looked at a batch per pass of the event loop, so
    // that tens of thousands of them hold nothing up; asking starts with
    // the first batch.
    const std::size_t count = m_addresses.size();
    // With 4500 addresses the batches end at 2000, 4000 and 4500.
    const std::size_t end = std::min(count, m_prepared + prepareBatchSize);
    // Settled only after the loop: settle() emits signals, and a slot that starts another check
    // would replace m_addresses while the loop still refers to it.
    std::vector<int> notAsked;
    for (std::size_t i = m_prepared; i < end; ++i) {
        const std::string &address = m_addresses[i];
        const int index = static_cast<int>(i);
        if (isBlankText(address)) {
            m_outcomes[i].kind = LinkOutcome::Kind::Empty;
            notAsked.push_back(index);
            continue;
        }
        const QUrl url(QString::fromStdString(address));
        if (!isWebAddress(url)) {
            m_outcomes[i].kind = LinkOutcome::Kind::NotWeb;
            notAsked.push_back(index);
            continue;
        }
        Job &job = m_jobs[i];
        job.url = url.adjusted(QUrl::RemoveFragment);
        job.host = url.host();
        // The first address counts as asked, so that a redirect back to it is recognised as a
        // loop.
        job.asked.insert(addressKey(job.url));
        m_waiting[job.host].push_back(index);
    }
    m_prepared = end;
    if (m_prepared < count) scheduleNextBatch();

    QPointer<LinkChecker> self(this);
    const int generation = m_generation;
    for (int index : notAsked) {
        settle(index, m_outcomes[static_cast<std::size_t>(index)]);
        // Settling the last open address finishes the check, and a slot may have cancelled,
        // restarted or deleted it. In each case this batch has nothing more to do.
        if (!self || generation != m_generation || !m_running) return;
    }
    // With no addresses, no settle() call would get to finish().
    if (count == 0) {
        finish();
        return;
    }
    pump();
}

// The generation is raised so that a settle() whose slot called this stops there and does not emit
// finished() again. Addresses without an outcome stay unsettled: isDone() is false for them,
// though outcome() may read Reachable, the default kind.
void LinkChecker::cancel()
{
    if (!m_running) return;
    for (std::size_t i = 0; i < m_jobs.size(); ++i)
        if (m_jobs[i].reply) release(static_cast<int>(i));
    m_waiting.clear();
    ++m_generation;
    finish();
}

// The flag falls before the signal, so that a slot can call start() without cancelling the check
// that has just ended.
void LinkChecker::finish()
{
    m_running = false;
    emit finished();
}

void LinkChecker::pump()
{
    // With the default limits of 8 in all and 2 per host, links to a single host run two at a
    // time, and it takes four hosts to fill every place.
    while (m_running && m_inFlight < m_limits.maxInFlight && startNext()) {
    }
}

bool LinkChecker::startNext()
{
    // The hosts take turns, so that one with many links does not hold back
    // the others.
    const auto tryHost = [this](std::map<QString, std::deque<int>>::iterator it) {
        if (m_hostInFlight[it->first] >= m_limits.maxPerHost) return false;
        const int index = it->second.front();
        it->second.pop_front();
        m_lastHost = it->first;
        // This invalidates the iterator, which is why the loops below return as soon as a host was
        // served.
        if (it->second.empty()) m_waiting.erase(it);
        launch(index);
        return true;
    };
    // The search begins after the host served last and wraps round: with hosts a, b and c, and b
    // served last, the order is c, a, b.
    const auto pivot = m_waiting.upper_bound(m_lastHost);
    for (auto it = pivot; it != m_waiting.end(); ++it)
        if (tryHost(it)) return true;
    for (auto it = m_waiting.begin(); it != pivot; ++it)
        if (tryHost(it)) return true;
    return false;
}

void LinkChecker::launch(int index)
{
    Job &job = m_jobs[static_cast<std::size_t>(index)];
    job.attempt = nextAttempt();
    job.answered = false;
    QNetworkRequest request(job.url);
    // Each hop is looked at here and asked as a request of its own.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (job.useGet) request.setRawHeader("Range", "bytes=0-0");
    QNetworkAccessManager *session = sharedNetworkSession();
    QNetworkReply *reply = job.useGet ? session->get(request) : session->head(request);
    reply->setReadBufferSize(bodyCapBytes);
    job.reply = reply;
    ++m_inFlight;
    ++m_hostInFlight[job.host];

    const int attempt = job.attempt;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, index, attempt] { onHead(index, attempt); });
    connect(reply, &QNetworkReply::finished, this, [this, index, attempt] { onFinished(index, attempt); });
    // The timer is a child of the reply and goes with it. Each request gets its own: a job whose
    // HEAD breaks off after 9 s still has the full 10 s of the default limit for its GET.
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, [this, index, attempt] { onTimeout(index, attempt); });
    deadline->start(m_limits.timeoutMs);
}

void LinkChecker::onHead(int index, int attempt)
{
    if (static_cast<std::size_t>(index) >= m_jobs.size()) return;
    Job &job = m_jobs[static_cast<std::size_t>(index)];
    // An answer to HEAD ends with its head; only a GET's body is cut off.
    if (job.attempt != attempt || !job.reply || job.answered || !job.useGet) return;
    const QVariant status = job.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) handleStatus(index, status.toInt());
}

void LinkChecker::onFinished(int index, int attempt)
{
    if (static_cast<std::size_t>(index) >= m_jobs.size()) return;
    Job &job = m_jobs[static_cast<std::size_t>(index)];
    if (job.attempt != attempt || !job.reply || job.answered) return;
    // Looked at before the error, because Qt reports a 404 as an error too, although the server
    // has answered.
    const QVariant status = job.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        handleStatus(index, status.toInt());
        return;
    }
    const QNetworkReply::NetworkError error = job.reply->error();
    LinkOutcome outcome;
    outcome.detail = job.reply->errorString().toStdString();
    // This happens once per job at most, as useGet stays set; when the GET fails as well, its
    // error becomes the outcome.
    if (!job.useGet && headAnswerBroken(error)) {
        release(index);
        retryWithGet(index);
        return;
    }
    outcome.kind = error == QNetworkReply::SslHandshakeFailedError ? LinkOutcome::Kind::Tls
                                                                   : LinkOutcome::Kind::Unreachable;
    release(index);
    settle(index, std::move(outcome));
}

void LinkChecker::onTimeout(int index, int attempt)
{
    if (static_cast<std::size_t>(index) >= m_jobs.size()) return;
    Job &job = m_jobs[static_cast<std::size_t>(index)];
    if (job.attempt != attempt || !job.reply || job.answered) return;
    release(index);
    LinkOutcome outcome;
    outcome.kind = LinkOutcome::Kind::Timeout;
    settle(index, std::move(outcome));
}

void LinkChecker::handleStatus(int index, int status)
{
    Job &job = m_jobs[static_cast<std::size_t>(index)];
    QNetworkReply *reply = job.reply;
    job.answered = true;
    LinkOutcome outcome;
    outcome.status = status;
    const QByteArray location = reply->rawHeader("Location");
    if (status >= 300 && status <= 399 && !location.isEmpty()) {
        // Location may be relative: "/b" found at path "/a/c" leads to "/b" on the same host.
        const QUrl target = job.url.resolved(QUrl(QString::fromUtf8(location)));
        // Has to come before job.host changes below, since release() lowers the count of the host
        // that was asked.
        release(index);
        outcome.detail = target.toString().toStdString();
        switch (redirectVerdict(job.url, target)) {
        case RedirectVerdict::NotWeb: outcome.kind = LinkOutcome::Kind::RedirectNotWeb; break;
        case RedirectVerdict::LessSafe: outcome.kind = LinkOutcome::Kind::InsecureRedirect; break;
        case RedirectVerdict::Follow:
            // insert() fails for an address this job has asked before. Only new ones raise the
            // count: with a limit of 2, the third redirect ends the job.
            if (!job.asked.insert(addressKey(target)).second) {
                outcome.kind = LinkOutcome::Kind::RedirectLoop;
            } else if (++job.redirects > m_limits.maxRedirects) {
                outcome.kind = LinkOutcome::Kind::TooManyRedirects;
            } else {
                job.url = target.adjusted(QUrl::RemoveFragment);
                job.host = target.host();
                requeue(index);
                pump();
                return;
            }
            break;
        }
        settle(index, std::move(outcome));
        return;
    }
    // The server refuses the method here, which says nothing about the address. The same status in
    // answer to a GET is final and becomes HttpError.
    if (!job.useGet && (status == 405 || status == 501)) {
        release(index);
        retryWithGet(index);
        return;
    }
    // Read while the reply is still held. A 3xx status without a Location gets here too and ends
    // as HttpError.
    const QByteArray type = reply->rawHeader("Content-Type");
    outcome.contentType.assign(type.constData(), static_cast<std::size_t>(type.size()));
    outcome.kind = status >= 200 && status <= 299 ? LinkOutcome::Kind::Reachable : LinkOutcome::Kind::HttpError;
    release(index);
    settle(index, std::move(outcome));
}

// useGet is not taken back, so later hops of the job are asked by GET as well.
void LinkChecker::retryWithGet(int index)
{
    m_jobs[static_cast<std::size_t>(index)].useGet = true;
    requeue(index);
    pump();
}

void LinkChecker::requeue(int index)
{
    // A job under way goes before those not yet started.
    m_waiting[m_jobs[static_cast<std::size_t>(index)].host].push_front(index);
}

// Gives the request's place back, in all and for its host. The pointer is cleared and the signals
// are cut before abort(), which would otherwise lead straight into onFinished(). A second call
// finds no reply and so counts nothing twice.
void LinkChecker::release(int index)
{
    Job &job = m_jobs[static_cast<std::size_t>(index)];
    if (!job.reply) return;
    QNetworkReply *reply = job.reply;
    job.reply = nullptr;
    reply->disconnect(this);
    if (reply->isRunning()) reply->abort();
    reply->deleteLater();
    --m_inFlight;
    auto host = m_hostInFlight.find(job.host);
    if (host != m_hostInFlight.end() && --host->second <= 0) m_hostInFlight.erase(host);
}

void LinkChecker::settle(int index, LinkOutcome outcome)
{
    const auto i = static_cast<std::size_t>(index);
    if (m_settled[i]) return;
    m_outcomes[i] = std::move(outcome);
    m_settled[i] = true;
    ++m_done;
    // Slots of the two signals may delete, cancel or restart the checker; after that the members
    // are gone or belong to another list, so both are checked after each signal.
    QPointer<LinkChecker> self(this);
    const int generation = m_generation;
    emit checked(index);
    if (!self || generation != m_generation) return;
    emit progress(m_done, total());
    if (!self || generation != m_generation) return;
    if (m_done == total()) finish();
    else pump();
}

} // namespace vantor
