#pragma once

#include "HostedSourceError.h"
#include "Result.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QNetworkReply;

namespace vantor {

// Downloads a source from its web address into memory, on the shared network
// session. Only http and https addresses are fetched. Redirects are followed
// a few times, to http and https only and never from https to http. The
// transfer ends at a size limit, when the server sends nothing for a while
// and when the whole download takes too long; an answer that begins as
// markup (a web page where JSON was expected) ends at its first bytes. Main
// thread only.
class HostedSourceFetcher : public QObject {
    Q_OBJECT

public:
    struct Limits {
        qint64 maxBytes = qint64(1) << 30; // as much as any input the editor reads
        int maxRedirects = 5;
        int silenceMs = 30 * 1000;       // no byte for this long ends it
        int deadlineMs = 10 * 60 * 1000; // the whole download, redirects included
    };
    // The text has at least this much spare capacity behind it, so that a
    // parser can read it in place.
    static constexpr size_t spareBytes = 64;
    using Completion = std::function<void(Result<std::string, HostedSourceError>)>;

    // Starts the download and returns at once. `done` is called exactly once,
    // never before fetch() has returned. When `context` is destroyed first,
    // the transfer is abandoned and `done` is not called. The returned fetcher
    // lives until the outcome; cancel() ends it.
    static QPointer<HostedSourceFetcher> fetch(const QUrl &address, QObject *context, Completion done,
                                               const Limits &limits);
    static QPointer<HostedSourceFetcher> fetch(const QUrl &address, QObject *context, Completion done);

    // Stops the download; `done` gets HostedSourceError::cancelled().
    void cancel();

    ~HostedSourceFetcher() override;

signals:
    // The bytes received so far, of `expected`, which is -1 while the server
    // has announced no length. Only for the body of a successful answer.
    void progressed(qint64 received, qint64 expected);

private:
    HostedSourceFetcher(Completion done, const Limits &limits, QObject *parent);
    void start(const QUrl &address);
    void follow(const QUrl &target);
    void readHead();
    void receive();
    void finishTransfer();
    bool statusIsSuccess() const;
    void complete(Result<std::string, HostedSourceError> outcome);

    std::optional<Completion> m_continuation;
    Limits m_limits;
    // The reply belongs to the shared session, which may end first at exit.
    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    // A body of no announced length comes in pieces of pages of their own,
    // which go back to the system as soon as they have been copied into the
    // whole text: the heap would keep them.
    class Piece {
    public:
        explicit Piece(size_t capacity);
        Piece(Piece &&other) noexcept;
        Piece &operator=(Piece &&) = delete;
        ~Piece() { release(); }
        void release();
        char *data() { return m_data; }
        size_t size = 0;
        size_t capacity() const { return m_capacity; }

    private:
        char *m_data = nullptr;
        size_t m_capacity = 0;
    };

    std::string m_body; // with an announced length
    std::vector<Piece> m_pieces; // without one
    qint64 m_received = 0;
    qint64 m_expected = -1;
    bool m_headRead = false;
    bool m_startChecked = false;
    size_t m_blankBytes = 0; // of the body's start, looked at already
    int m_redirects = 0;
};

} // namespace vantor
