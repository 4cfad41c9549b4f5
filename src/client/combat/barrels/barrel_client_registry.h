#pragma once

#include <cstdint>
#include <string_view>

#include "base/ref.h"
#include "client/combat/barrels/barrel_view.h"
#include "client/world/registry/world_registry.h"
#include "shared/protocol/messages/building/fortification.h"

namespace cinder {

/// Mirrors the server's explosive barrels in the active scene: red ones and green poison ones.
class BarrelClientRegistry final : public WorldRegistry<BarrelState, BarrelView> {
public:
    static constexpr std::string_view RedBarrelPath = "Prefabs/Объекты/Красная бочка";
    static constexpr std::string_view PoisonBarrelPath = "Prefabs/Объекты/Зеленая бочка";
    static constexpr int32_t PoisonKind = 1;

    static void Describe(TypeBuilder<BarrelClientRegistry>& type);
    static inline Ref<BarrelClientRegistry> Instance;

    void OnFull(const BarrelFullSnapshotMsg& msg);
    void OnDelta(const BarrelDeltaMsg& msg);
    void OnDespawn(const BarrelDespawnMsg& msg);
    /// Makes or updates one barrel's view; an exploded one goes at once, leaving its explosion behind.
    void Upsert(const BarrelState& s);
    void ClearAll() { Clear(); }
    BarrelView* FindBarrelById(int32_t id) const { return Find(id); }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Subscribe() override;

    int32_t IdOf(const BarrelState& s) const override { return s.id; }
    std::string_view TemplateFor(const BarrelState& s) const override;
    Asset<Template> ResolveTemplate(const BarrelState& s) override;
    void Apply(BarrelView& view, const BarrelState& s, bool created) override;

    // Empty on the client root, which gets the registry at run time: the templates then come from the resources and
    // the views go to the top of the scene.
    Asset<Template> barrelPrefab;
    Asset<Template> poisonBarrelPrefab;
};

}  // namespace cinder
