#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "base/signal.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "shared/protocol/messages/items/corpse.h"

namespace cinder {

class CorpseView;
class Template;

/// Mirrors the server's corpses: their states and world views by id, each view made from the template that the
/// corpse's look names. It raises the corpse events that the loot panel and the player's input follow, and asks the
/// server for loot. The corpse that the loot panel shows stays until the panel lets it go.
class CorpseClientRegistry final : public Component {
public:
    static inline Ref<CorpseClientRegistry> Instance;

    static constexpr std::string_view CorpseResourcesRoot = "Prefabs/Трупы";
    /// Below the root, where templates are looked for by their name alone, in this order.
    static constexpr std::string_view LegacyFolders[] = {"Мобы", "Боссы", "Другое"};

    static void Describe(TypeBuilder<CorpseClientRegistry>& type);

    bool TryGet(int32_t id, CorpseState& state) const;
    const CorpseState* Find(int32_t id) const;
    /// The view stored under the id; it may have been destroyed since.
    bool TryGetView(int32_t id, CorpseView*& view) const;
    /// The live views.
    std::vector<CorpseView*> Views() const;

    /// Sent only while connected. An empty item with amount -1 searches, an item with 0 takes it, empty with 0 all.
    void TakeLootClient(int32_t corpseId, std::string itemId, int32_t amount) const;

    void OnFull(const CorpseFullSnapshotMsg& msg);
    void OnDelta(const CorpseDeltaMsg& msg);
    void OnDisconnected() { ClearAll(); }
    void ClearAll();
    void Upsert(const CorpseState& state, double serverTime);

    /// The look of a corpse: a seasonal creature's own for the three shared corpses, else the server's path.
    static std::string ResolveViewPath(const CorpseState& state);
    static Asset<Template> ResolveCorpsePrefab(std::string_view viewPath);
    static void BuildCorpsePrefabIndex();
    /// Forgets the templates found, for a new game.
    static void ResetTemplateCaches();

    Signal<int32_t, CorpseState> OnCorpseUpdated;
    Signal<int32_t> OnCorpseRemoved;

    /// For corpses whose template cannot be found; may be empty.
    Asset<Template> corpseViewPrefab;
    Ref<Object> viewsRoot;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { ClearAll(); }
    void OnDestroy() override;
    void OnFrame() override;

    Object* GetSafeParent() const;
    /// The corpse that the visible loot panel shows; -1 for none.
    static int32_t ShownCorpseId();
    /// Takes a corpse out of the table, its view and its state, and says so when its state was there.
    void RemoveCorpse(int32_t id);
    void RequestPack(const CorpseState& state, std::string pack, double serverTime);
    /// Whether the corpse waits for the pack of its seasonal look, which it asks for once.
    bool WaitsForPack(const CorpseState& state, const std::string& path, double serverTime);
    /// The template of the corpse's look: its own, else the common one.
    Asset<Template> PrefabFor(const CorpseState& state, const std::string& path) const;
    /// Files a new view of the corpse and shows the state on it.
    void Keep(CorpseView& view, const CorpseState& state);
    void StartDeathAnimation(Object& object, const CorpseState& state, double serverTime) const;

    std::map<int32_t, CorpseState> _states;
    std::map<int32_t, Ref<CorpseView>> views;
    std::set<int32_t> waitingForPack;
    int32_t contentGeneration = 0;
    /// Removals of the shown corpse that wait until the panel lets it go; a later live state cancels one.
    std::set<int32_t> _deferredRemovals;
};

}  // namespace cinder
