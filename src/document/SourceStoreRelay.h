#pragma once

#include <QObject>

namespace vantor {

class SourceStore;

// Re-emits the signals of every SourceStore with the store as argument, for
// observers that follow all documents at once (the field help). Every store
// attaches itself when it is created.
class SourceStoreRelay : public QObject {
    Q_OBJECT

public:
    static SourceStoreRelay &instance();

    void attach(SourceStore *store);

signals:
    void documentDidLoad(vantor::SourceStore *store);
    void sourceDidChange(vantor::SourceStore *store);
    void selectionDidChange(vantor::SourceStore *store);
    void modeDidChange(vantor::SourceStore *store);
    void documentStateDidChange(vantor::SourceStore *store);

private:
    SourceStoreRelay() = default;
};

} // namespace vantor
