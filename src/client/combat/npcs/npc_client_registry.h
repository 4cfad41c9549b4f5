#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class NpcView;
class Template;
struct NpcBossMapSnapshotMsg;
struct NpcDeltaMsg;
struct NpcDespawnMsg;
struct NpcFloatTextMsg;
struct NpcFullSnapshotMsg;
struct NpcSpawnMsg;
struct NpcState;

/// A boss on the map, as the last boss snapshot had it.
struct BossMarkerViewState {
    int32_t id = 0;
    std::string displayName;
    Vec2 pos;
    bool alive = false;
};

/// Mirrors the server's hostile creatures and bosses: one view per id, made from the template named after the
/// creature and recycled per name. It decides nothing; every fact comes from the server.
class NpcClientRegistry final : public Component {
public:
    static inline Ref<NpcClientRegistry> Instance;
    /// The regular creatures; any other name counts as a boss.
    static const std::set<std::string, std::less<>>& RegularNpcNames();

    static void Describe(TypeBuilder<NpcClientRegistry>& type);

    void OnFull(const NpcFullSnapshotMsg& msg);
    void OnDelta(const NpcDeltaMsg& msg);
    void OnSpawn(const NpcSpawnMsg& msg);
    void OnDespawn(const NpcDespawnMsg& msg);
    void OnFloatText(const NpcFloatTextMsg& msg);
    void OnBossMapSnapshot(const NpcBossMapSnapshotMsg& msg);
    void OnDisconnected() { ClearAll(); }

    bool TryGetView(int32_t npcId, NpcView*& view) const;
    /// Into the caller's list, so that callers of every frame allocate nothing.
    void CollectAliveEnemyViews(std::vector<NpcView*>* buffer) const;
    /// The dead among them too.
    std::vector<NpcView*> GetNearbyNpcViews(float x, float y, float radius) const;
    std::vector<BossMarkerViewState> GetBossMarkerStates() const;
    std::vector<NpcView*> GetBossViews() const;
    /// Pools every view and forgets the bosses' markers.
    void ClearAll();

    /// The live views by server id; entries may hold views that were destroyed elsewhere.
    const std::map<int32_t, Ref<NpcView>>& Views() const { return views; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { ClearAll(); }

    void Upsert(const std::vector<NpcState>& items, double serverTime);
    NpcView* UpsertGetView(const NpcState& state);
    /// A new view of the creature from its template, else from the fallback's; null where there is neither.
    NpcView* Spawn(const NpcState& state, const std::string& poolKey, Vec3 place);
    /// The template for a creature that has none of its own, which is told once for each name; null where there is
    /// none either.
    Asset<Template> FallbackPrefab(const NpcState& state, const std::string& poolKey);
    static std::string MakePoolKey(std::string_view displayName);
    NpcView* TakeFromPool(const std::string& poolKey);
    void ReturnToPool(const std::string& poolKey, NpcView* view);
    Asset<Template> LoadNpcPrefab(const std::string& poolKey);
    std::vector<std::string> EnumerateBasePaths() const;
    static Asset<Template> TryLoadNpcPrefabFromPath(std::string_view basePath, std::string_view poolKey);
    static void ConfigureLegacyNpcView(NpcView& view, Object& root);
    void ApplySeasonalMobAppearance(NpcView& view, int32_t kind, const std::string& displayName);

    Ref<Object> viewsRoot;
    /// The lone wolf that stands in for a creature without a template of its own; found on first need.
    Asset<Template> defaultNpcViewPrefab;
    std::string prefabResourcePath = "Prefabs/Мобы";
    std::string bossPrefabResourcePath = "Prefabs/Мобы/Боссы";
    int maxPoolPerType = 64;

    std::map<int32_t, Ref<NpcView>> views;
    std::map<int32_t, BossMarkerViewState> _bossMarkers;
    std::map<std::string, std::vector<Ref<NpcView>>, std::less<>> poolByName;
    std::map<std::string, Asset<Template>, std::less<>> prefabCache;
    /// The names that have been warned of standing in the fallback's body.
    std::set<std::string, std::less<>> _namesWithoutTemplate;
};

}  // namespace cinder
