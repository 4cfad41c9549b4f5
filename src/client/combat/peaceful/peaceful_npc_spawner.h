#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/ref.h"
#include "engine/scene/component.h"
#include "shared/catalogs/missions/character_id.h"
#include "shared/protocol/messages/world/npc.h"

namespace cinder {

class NPC_Kvest;
class Scene;
class TcpGameClient;

/// Puts the server's peaceful NPCs into their scene: it matches each listed entry to an NPC authored there or made
/// for it before, makes the missing ones from templates, places and names them, and hides or removes every NPC that
/// the server did not list. A snapshot waits until its scene is loaded and the common templates are ready.
class PeacefulNpcSpawner final : public Component {
public:
    /// A season's look for a character: its season and the index of its rig.
    struct SeasonalLook {
        std::string season;
        int32_t index = 0;
        bool operator==(const SeasonalLook&) const = default;
    };

    /// The one spawner, or null.
    static PeacefulNpcSpawner* Instance();
    /// Makes the persistent object "PeacefulNpcSpawner" unless there is one, and subscribes it to the connection.
    static void EnsureInstance();

    /// The seasonal look that a character wears in a scene of that build index; none for a plain one.
    static std::optional<SeasonalLook> SeasonalLookOf(cinder::CharacterID cid, int buildIndex);

    /// Follows the current connection, if it is another than before.
    void Subscribe();
    void OnSnapshot(const PeacefulNpcSnapshotMsg& snapshot);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    void TryApplyPending();
    void Apply(Scene& scene, const PeacefulNpcSnapshotMsg& snapshot);
    NPC_Kvest* SpawnFromPrefab(Scene& scene, const PeacefulNpcEntry& entry);
    void Place(NPC_Kvest& npc, const PeacefulNpcEntry& entry, cinder::CharacterID cid, bool spawned);
    bool ApplySeasonalAppearance(NPC_Kvest& npc, cinder::CharacterID cid);

    std::optional<PeacefulNpcSnapshotMsg> _pending;
    bool _waitingForCommon = false;
    Ref<TcpGameClient> _client;
    Subscription _snapshots;
};

}  // namespace cinder
