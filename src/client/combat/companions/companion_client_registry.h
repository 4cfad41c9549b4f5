#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class CompanionView;
class Image;
class Template;
struct CompanionCooldownStateMsg;
struct CompanionDeltaMsg;
struct CompanionFloatTextMsg;
struct CompanionFullSnapshotMsg;
struct CompanionState;
struct EntityHealthStateMsg;

/// Mirrors the players' companions in the location: one view per server id, made from the template named after the
/// companion's item, and the owner's companion health and cooldown on the HUD. A companion that dies is removed.
class CompanionClientRegistry final : public Component {
public:
    static inline Ref<CompanionClientRegistry> Instance;
    static constexpr std::string_view DefaultPrefabResourcePath = "Prefabs/Компаньоны";

    static void Describe(TypeBuilder<CompanionClientRegistry>& type);

    /// The live views by server id; entries may hold views that were destroyed elsewhere.
    const std::map<int32_t, Ref<CompanionView>>& Views() const { return views; }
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
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void Upsert(const CompanionState& state, double serverTime);
    void Remove(int32_t id);
    CompanionView* UpsertGetView(const CompanionState& state);
    Asset<Template> LoadCompanionPrefab(const std::string& displayName);
    void ClearAll();
    void UpdateCompanionCooldownUi();
    static Image* GetCompanionCooldownImage();
    static void HideCompanionCooldownImage();

    Ref<Object> viewsRoot;
    Asset<Template> defaultCompanionPrefab;
    std::string prefabResourcePath{DefaultPrefabResourcePath};

    std::map<int32_t, Ref<CompanionView>> views;
    std::map<std::string, Asset<Template>, std::less<>> prefabCache;
    double companionCooldownServerTimeBase = 0;
    double companionCooldownLocalRealtimeBase = 0;
    double companionCooldownEndTime = 0;
    double companionCooldownDuration = 0;
    bool companionCooldownActive = false;
};

}  // namespace cinder
