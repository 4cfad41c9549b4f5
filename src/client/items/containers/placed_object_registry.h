#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "base/math.h"
#include "client/outlets/building_outlet.h"
#include "client/world/registry/world_registry.h"
#include "engine/scene/service.h"

namespace cinder {

/// What the registries of placed storages and recyclers share: their views hold cells of the build grid, which go
/// with them, and a full snapshot that lists nothing empties everything.
template <class State, std::derived_from<Component> View>
class PlacedObjectRegistry : public WorldRegistry<State, View> {
public:
    /// True only for an id whose view still exists.
    bool TryGet(int32_t id, View*& view) const {
        view = this->Find(id);
        return view != nullptr;
    }

    /// The live view nearest to the point, strictly within the radius; of equal distances, the first by id.
    View* FindAround(Vec2 point, float radius) const {
        View* nearest = nullptr;
        float best = radius * radius;
        for (const auto& [id, ref] : this->Views()) {
            View* view = ref.Get();
            if (!view) continue;
            const float distance = LengthSquared(view->Owner().Position2D() - point);
            if (distance < best) {
                best = distance;
                nearest = view;
            }
        }
        return nearest;
    }

    virtual void ClearAll() {
        this->Clear();
        Grid().ClearOccupancy(_occupied);
    }

protected:
    void ReplacePlaced(const std::optional<std::vector<State>>& items) {
        if (!items || items->empty()) return ClearAll();
        std::set<int32_t> listed;
        for (const State& state : *items) listed.insert(this->IdOf(state));
        std::vector<int32_t> leaving;
        for (const auto& [id, view] : this->Views()) {
            if (!view || !listed.contains(id)) leaving.push_back(id);
        }
        for (const int32_t id : leaving) DespawnPlaced(id);
        for (const State& state : *items) this->Spawn(state);
    }

    /// Also for an id without a view: its cells are released all the same.
    void DespawnPlaced(int32_t id) {
        this->Despawn(id);
        Grid().ReleaseOccupancy(_occupied, id);
    }

    void RefreshCells(int32_t id, std::string_view itemName, Vec2 position, bool flipX) {
        Grid().RefreshOccupancy(_occupied, id, itemName, position, flipX);
    }

    void OnDisable() override { ClearAll(); }
    bool EmptiesItself() const override { return true; }
    /// A change of the active scene clears everything; a kind adds its own subscriptions after this.
    void Subscribe() override {
        this->Listen(Scenes::OnActiveChanged(), [this](const Ref<Scene>&, const Ref<Scene>&) { ClearAll(); });
    }

private:
    static BuildingOutlet& Grid() { return Service<BuildingOutlet>(); }

    BuildingOutlet::OccupiedCells _occupied;
};

}  // namespace cinder
