#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/math.h"
#include "client/outlets/building_outlet.h"
#include "client/world/registry/world_registry.h"
#include "engine/scene/service.h"

namespace cinder {

/// A registry of objects placed on the build grid, as storages, recyclers, fences, bonfires and medical centres are:
/// their views hold cells of the grid, which go with them, and a full snapshot that lists nothing empties everything.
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
        return this->NearestWithin(point, radius, [](const View&) { return true; });
    }

    /// How many live views belong to the connection, by the view's owner field or getter.
    template <class OwnerOf>
    int32_t CountOwnedBy(int32_t ownerConnId, OwnerOf ownerOf) const {
        int32_t owned = 0;
        for (const auto& [id, view] : this->Views()) {
            const View* live = view.Get();
            owned += live && std::invoke(ownerOf, *live) == ownerConnId ? 1 : 0;
        }
        return owned;
    }

    virtual void ClearAll() {
        this->Clear();
        Grid().ClearOccupancy(_occupied);
    }

protected:
    /// A full snapshot: the views that it leaves out go with their cells, and each entry is made or updated.
    void ReplacePlaced(const std::optional<std::vector<State>>& items) {
        ReplacePlaced(items, [this](const State& state) { this->Spawn(state); });
    }
    /// The same, each entry placed by `place`.
    template <class Place>
    void ReplacePlaced(const std::optional<std::vector<State>>& items, Place place) {
        if (!items || items->empty()) return ClearAll();
        for (const int32_t id : this->Unlisted(*items)) DespawnPlaced(id);
        for (const State& state : *items) place(state);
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
