/*
 * Forwards five signals of each attached store through one shared object, adding the store as
 * argument. A listener connects once to instance() and learns from the argument which document
 * changed.
 */
#include "SourceStoreRelay.h"

#include "SourceStore.h"

namespace vantor {

SourceStoreRelay &SourceStoreRelay::instance()
{
    static SourceStoreRelay relay;
    return relay;
}

void SourceStoreRelay::attach(SourceStore *store)
{
    // The lambda holds a bare store pointer; Qt drops the connection when the store is destroyed.
    connect(store, &SourceStore::documentDidLoad, this, [this, store] { emit documentDidLoad(store); });
    connect(store, &SourceStore::sourceDidChange, this, [this, store] { emit sourceDidChange(store); });
    connect(store, &SourceStore::selectionDidChange, this, [this, store] { emit selectionDidChange(store); });
    connect(store, &SourceStore::modeDidChange, this, [this, store] { emit modeDidChange(store); });
    connect(store, &SourceStore::documentStateDidChange, this,
            [this, store] { emit documentStateDidChange(store); });
}

} // namespace vantor
