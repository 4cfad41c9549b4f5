#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/signal.h"
#include "shared/protocol/messages/items/corpse.h"

namespace cinder {

/// The corpse states of the process by id, without views; fed by `CorpseClientRegistry`.
class CorpseRegistry {
public:
    static CorpseRegistry& Instance();

    /// A missing list counts as empty.
    void ApplyFullSnapshot(const std::vector<CorpseState>* items);
    /// A destroy time of 0 or less removes the corpse.
    void ApplyDelta(const CorpseState& state);
    void Remove(int32_t corpseId);
    void Clear() { _corpses.clear(); }

    const std::map<int32_t, CorpseState>& Corpses() const { return _corpses; }

    Signal<int32_t, CorpseState> OnCorpseUpdated;
    Signal<int32_t> OnCorpseRemoved;

private:
    std::map<int32_t, CorpseState> _corpses;
};

}  // namespace cinder
