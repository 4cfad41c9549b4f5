#pragma once

#include <cstdint>
#include <string>

#include "base/ref.h"
#include "client/world/interaction/world_interactable.h"
#include "engine/scene/component.h"

namespace cinder {

class Object;
struct WorkbenchState;
template <class T>
class TypeBuilder;

/// A crafting station in the world, or a decor build that travels as one: its level, its owner by nick, and the item
/// that it was placed from, which decides its look, its cells and whether it is a station at all.
class WorkbenchView final : public Component, public IWorldInteractable {
public:
    static void Describe(TypeBuilder<WorkbenchView>& type);

    /// The level at which a station of the scene itself, which the server does not know, opens its window.
    static constexpr int32_t StaticWorkbenchLevel = 5;

    int32_t Id = 0;
    std::string OwnerName;
    std::string ItemName;
    bool FlipX = false;
    int32_t Level = 1;
    /// The art, mirrored by its local scale.
    Ref<Object> image;

    void Init(int32_t id) { Id = id; }
    void Apply(const WorkbenchState& state);
    void SetLevel(int32_t level);
    /// Asks the server to take it back into the owner's bag.
    void RequestPickup() const;

    WorldObjectKind InteractableKind() const override { return WorldObjectKind::Workbench; }
    int32_t InteractableId() const override { return Id; }
    /// Not a decor item of the catalogue.
    bool IsStation() const override;
    /// Its owner's nick is the local player's, whatever the case of its letters.
    bool IsOwner() const override;
    /// Opens the craft window of a station.
    void OnInteractButton() override;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cinder
