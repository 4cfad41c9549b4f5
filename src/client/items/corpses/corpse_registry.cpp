/*
 * Keeps a table of corpse states by id and raises a signal as a state is stored or a known corpse
 * removed. A full snapshot runs through the same path as single deltas, then drops the ids it did
 * not list.
 */
#include "client/items/corpses/corpse_registry.h"

#include <set>

namespace cinder {

CorpseRegistry& CorpseRegistry::Instance() {
    static CorpseRegistry instance;
    return instance;
}

void CorpseRegistry::ApplyDelta(const CorpseState& state) {
    if (state.destroyTime <= 0) return Remove(state.id);
    _corpses[state.id] = state;
    OnCorpseUpdated.Raise(state.id, state);
}

void CorpseRegistry::ApplyFullSnapshot(const std::vector<CorpseState>* items) {
    std::set<int32_t> listed;
    if (items) {
        for (const CorpseState& state : *items) {
            listed.insert(state.id);
            ApplyDelta(state);
        }
    }
    // Collected first, because Remove erases from the map that this loop walks.
    std::vector<int32_t> leaving;
    for (const auto& [id, state] : _corpses) {
        if (!listed.contains(id)) leaving.push_back(id);
    }
    for (const int32_t id : leaving) Remove(id);
}

void CorpseRegistry::Remove(int32_t corpseId) {
    if (_corpses.erase(corpseId) == 0) return;
    OnCorpseRemoved.Raise(corpseId);
}

}  // namespace cinder
