#include "HostedSourceFetcher.h"

#include "NetworkSession.h"
#include "WebRedirect.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <new>
#include <string_view>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#define VANTOR_HAVE_MMAP 1
#endif

namespace vantor {

namespace {

// Bytes the network layer may buffer before it stops reading the socket.
constexpr qint64 replyBufferBytes = 1024 * 1024;
// A body of no announced length comes in pieces of at least this size.
constexpr size_t pieceBytes = 4 * 1024 * 1024;

// The first byte of the text proper, after a byte order mark and white
// space, looking from `from` on and moving it past what was skipped;
// nullopt while only those have come.
std::optional<char> firstSignificantByte(std::string_view body, size_t &from)
{
    if (from == 0 && body.size() >= 3 && body.compare(0, 3, "\xEF\xBB\xBF") == 0) from = 3;
    while (from < body.size()
           && (body[from] == ' ' || body[from] == '\t' || body[from] == '\r' || body[from] == '\n'))
        ++from;
    if (from >= body.size()) return std::nullopt;
    return body[from];
}

} // namespace

HostedSourceFetcher::Piece::Piece(size_t capacity) : m_capacity(capacity)
{
#ifdef VANTOR_HAVE_MMAP
    void *pages = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) throw std::bad_alloc();
    m_data = static_cast<char *>(pages);
#else
    m_data = new char[capacity];
#endif
}

HostedSourceFetcher::Piece::Piece(Piece &&other) noexcept
    : size(other.size), m_data(other.m_data), m_capacity(other.m_capacity)
{
    other.m_data = nullptr;
    other.m_capacity = 0;
    other.size = 0;
}

void HostedSourceFetcher::Piece::release()
{
    if (!m_data) return;
#ifdef VANTOR_HAVE_MMAP
    munmap(m_data, m_capacity);
#else
    delete[] m_data;
#endif
    m_data = nullptr;
    m_capacity = size = 0;
}

QPointer<HostedSourceFetcher> HostedSourceFetcher::fetch(const QUrl &address, QObject *context, Completion done,
                                                         const Limits &limits)
{
    auto *fetcher = new HostedSourceFetcher(std::move(done), limits, context);
    fetcher->start(address);
    return fetcher;
}

QPointer<HostedSourceFetcher> HostedSourceFetcher::fetch(const QUrl &address, QObject *context, Completion done)
{
    return fetch(address, context, std::move(done), Limits{});
}

HostedSourceFetcher::HostedSourceFetcher(Completion done, const Limits &limits, QObject *parent)
    : QObject(parent), m_continuation(std::move(done)), m_limits(limits)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this,
            [this] { complete(HostedSourceError::tooSlow(m_limits.deadlineMs)); });
}

HostedSourceFetcher::~HostedSourceFetcher()
{
    // Abandoned with its owner: stop the transfer without reporting back.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void HostedSourceFetcher::start(const QUrl &address)
{
    if (!isWebAddress(address)) {
        QMetaObject::invokeMethod(
            this, [this] { complete(HostedSourceError::notWebAddress()); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(address);
    // Each redirect is looked at here too (follow), and ends the transfer
    // when it leaves the web.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(m_limits.maxRedirects + 1);
    // The network layer ends a transfer that has moved no byte for so long.
    request.setTransferTimeout(m_limits.silenceMs);
    m_reply = sharedNetworkSession()->get(request);
    m_reply->setReadBufferSize(replyBufferBytes);
    connect(m_reply, &QNetworkReply::redirected, this, &HostedSourceFetcher::follow);
    // Memory may run out as the body arrives: that ends the download, and
    // never leaves the network layer's signal as an exception.
    const auto guarded = [this](void (HostedSourceFetcher::*step)()) {
        return [this, step] {
            try {
                (this->*step)();
            } catch (const std::bad_alloc &) {
                m_pieces.clear();
                std::string().swap(m_body);
                complete(HostedSourceError::outOfMemory());
            }
        };
    };
    connect(m_reply, &QNetworkReply::metaDataChanged, this, guarded(&HostedSourceFetcher::readHead));
    connect(m_reply, &QNetworkReply::readyRead, this, guarded(&HostedSourceFetcher::receive));
    connect(m_reply, &QNetworkReply::finished, this, guarded(&HostedSourceFetcher::finishTransfer));
    m_deadline.start(m_limits.deadlineMs);
}

void HostedSourceFetcher::cancel()
{
    complete(HostedSourceError::cancelled());
}

void HostedSourceFetcher::follow(const QUrl &target)
{
    if (!m_continuation) return;
    if (redirectVerdict(m_reply->url(), target) != RedirectVerdict::Follow) {
        complete(HostedSourceError::redirect(target.toString().toStdString()));
        return;
    }
    if (++m_redirects > m_limits.maxRedirects) complete(HostedSourceError::redirect({}));
}

bool HostedSourceFetcher::statusIsSuccess() const
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() && status.toInt() >= 200 && status.toInt() <= 299;
}

void HostedSourceFetcher::readHead()
{
    if (!m_continuation || m_headRead) return;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return;
    // An error answer ends here; its body is of no use.
    if (status.toInt() >= 400 || status.toInt() < 200) {
        complete(HostedSourceError::http(status.toInt()));
        return;
    }
    if (!statusIsSuccess()) return; // a redirect, followed or not
    m_headRead = true;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid()) return;
    // A length past the limit is refused before its body arrives; one within
    // it is made room for at once.
    m_expected = length.toLongLong();
    if (m_expected > m_limits.maxBytes) {
        complete(HostedSourceError::tooLarge(m_limits.maxBytes));
        return;
    }
    m_body.reserve(size_t(std::max<qint64>(m_expected, 0)) + spareBytes);
}

void HostedSourceFetcher::receive()
{
    if (!m_continuation) return;
    if (!statusIsSuccess()) {
        m_reply->skip(m_reply->bytesAvailable());
        return;
    }
    readHead();
    if (!m_continuation) return;
    const qint64 available = m_reply->bytesAvailable();
    if (available <= 0) return;
    if (m_received + available > m_limits.maxBytes) {
        complete(HostedSourceError::tooLarge(m_limits.maxBytes));
        return;
    }
    // With its length announced the body has its room already. Without, it
    // comes in pieces, joined once all have come: a text that grows would
    // hold its old and its new copy at once, up to three times the body.
    qint64 n = 0;
    if (m_expected >= 0 && qint64(m_body.size()) + available <= m_expected) {
        const size_t had = m_body.size();
        m_body.resize(had + size_t(available));
        n = std::max<qint64>(m_reply->read(m_body.data() + had, available), 0);
        m_body.resize(had + size_t(n));
    } else {
        // A body longer than it announced goes on in pieces too.
        if (m_pieces.empty() && !m_body.empty()) {
            m_pieces.emplace_back(std::max(m_body.size(), pieceBytes));
            std::copy(m_body.begin(), m_body.end(), m_pieces.back().data());
            m_pieces.back().size = m_body.size();
            std::string().swap(m_body);
        }
        if (m_pieces.empty() || m_pieces.back().capacity() - m_pieces.back().size < size_t(available))
            m_pieces.emplace_back(std::max(size_t(available), pieceBytes));
        Piece &piece = m_pieces.back();
        n = std::max<qint64>(m_reply->read(piece.data() + piece.size, available), 0);
        piece.size += size_t(n);
    }
    m_received += n;
    if (!m_startChecked) {
        // The start is looked for in the first bytes only.
        const std::string_view start = m_pieces.empty()
                                         ? std::string_view(m_body)
                                         : std::string_view(m_pieces.front().data(), m_pieces.front().size);
        if (const std::optional<char> first = firstSignificantByte(start, m_blankBytes)) {
            m_startChecked = true;
            if (*first == '<') {
                complete(HostedSourceError::notASource());
                return;
            }
        } else if (m_pieces.size() > 1) {
            m_startChecked = true;
        }
    }
    emit progressed(m_received, m_expected);
}

void HostedSourceFetcher::finishTransfer()
{
    if (!m_continuation) return;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (const std::optional<QUrl> target = unfollowedRedirect(*m_reply)) {
        complete(HostedSourceError::redirect(target->toString().toStdString()));
        return;
    }
    if (status.isValid() && !statusIsSuccess()) {
        complete(HostedSourceError::http(status.toInt()));
        return;
    }
    switch (m_reply->error()) {
    case QNetworkReply::NoError:
        break;
    // Nothing here aborts the reply before the outcome: the network layer's
    // transfer timeout did.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        complete(HostedSourceError::silent(m_limits.silenceMs));
        return;
    case QNetworkReply::TooManyRedirectsError:
        complete(HostedSourceError::redirect({}));
        return;
    default:
        complete(HostedSourceError::connection(m_reply->errorString().toStdString(), m_reply->error()));
        return;
    }
    receive();
    if (!m_continuation) return;
    if (!m_pieces.empty()) {
        // Each piece goes as soon as it has been copied.
        size_t total = 0;
        for (const Piece &piece : m_pieces) total += piece.size;
        m_body.reserve(total + spareBytes);
        for (Piece &piece : m_pieces) {
            m_body.append(piece.data(), piece.size);
            piece.release();
        }
        m_pieces.clear();
    }
    if (m_body.capacity() - m_body.size() < spareBytes) m_body.reserve(m_body.size() + spareBytes);
    complete(std::move(m_body));
}

void HostedSourceFetcher::complete(Result<std::string, HostedSourceError> outcome)
{
    if (!m_continuation) return;
    Completion done = std::move(*m_continuation);
    m_continuation.reset();
    m_deadline.stop();

    // From here on this object no longer depends on its owner, so the owner
    // may go away inside `done`.
    if (m_reply) {
        m_reply->disconnect(this);
        // The network layer has an error answer's own error still to set,
        // and warns when an abort has set one first: such a reply goes
        // without one (deleting it ends its transfer too).
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const bool errorAnswer = status.isValid() && status.toInt() >= 400;
        if (m_reply->isRunning() && !errorAnswer && m_reply->error() == QNetworkReply::NoError) m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    setParent(nullptr);
    deleteLater();
    done(std::move(outcome));
}

} // namespace vantor
