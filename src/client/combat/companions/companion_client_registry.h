#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "base/ref.h"
#include "client/combat/companions/companion_view.h"
#include "client/world/registry/world_registry.h"
#include "engine/assets/asset.h"
#include "shared/protocol/messages/world/companion.h"

namespace cinder {

class Image;
class Template;
struct EntityHealthStateMsg;

/// Mirrors the players' companions in the location: one view per server id, made from the template named after the
/// companion's item, and the owner's companion health and cooldown on the HUD. A companion that dies is removed.
/// The table is emptied, and the cooldown with it, when the connection is lost, the active scene changes or the
/// registry is switched off.
class CompanionClientRegistry final : public WorldRegistry<CompanionState, CompanionView> {
public:
    static inline Ref<CompanionClientRegistry> Instance;
    static constexpr std::string_view DefaultPrefabResourcePath = "Prefabs/Компаньоны";

    static void Describe(TypeBuilder<CompanionClientRegistry>& type);

    /// Recolours the health bars of the companions of one player; 0 does nothing.
    void RefreshHealthColorForOwner(int32_t ownerConnId);
    /// Recolours every companion's health bar.
    void RefreshAllHealthColors();

    void OnFull(const CompanionFullSnapshotMsg& msg);
    void OnDelta(const CompanionDeltaMsg& msg);
    void OnFloatText(const CompanionFloatTextMsg& msg);
    void OnCompanionCooldownState(const CompanionCooldownStateMsg& msg);
    void OnEntityHealthState(const EntityHealthStateMsg& msg);
    void OnDisconnected() { ClearAll(); }

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnFrame() override;

    void Subscribe() override;
    int32_t IdOf(const CompanionState& state) const override { return state.id; }
    /// Unused: the template is found by `ResolveTemplate`.
    std::string_view TemplateFor(const CompanionState&) const override { return {}; }
    void Apply(CompanionView& view, const CompanionState& state, bool created) override;
    /// The table is emptied by `ClearAll`, which ends the cooldown too.
    bool EmptiesItself() const override { return true; }
    /// The template named after the companion, else the default one.
    Asset<Template> ResolveTemplate(const CompanionState& state) override;
    void OnCreated(CompanionView& view, const CompanionState& state) override;

    Asset<Template> LoadCompanionPrefab(const std::string& displayName);
    void ClearAll();
    void UpdateCompanionCooldownUi();
    static Image* GetCompanionCooldownImage();
    static void HideCompanionCooldownImage();

    Asset<Template> defaultCompanionPrefab;
    std::string prefabResourcePath{DefaultPrefabResourcePath};

    std::map<std::string, Asset<Template>, std::less<>> prefabCache;
    /// The server time of the message being applied.
    double _serverTime = 0;
    double companionCooldownServerTimeBase = 0;
    double companionCooldownLocalRealtimeBase = 0;
    double companionCooldownEndTime = 0;
    double companionCooldownDuration = 0;
    bool companionCooldownActive = false;
};

}  // namespace cinder
