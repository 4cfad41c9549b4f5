// Bonfires: those that players place from their bags, one to a cell of the build grid. Anyone may light a dark one,
// for at least as long as he asks; only its owner may put a burning one out, and it goes out by itself when its time is
// up. Every location keeps its own, burning or not, over a restart too.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string_view>
#include <vector>

#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

/// One bonfire, as a restart keeps it.
struct Bonfire {
    // Comes from `NextBuildId`, which skips the id of any build standing in the scene, so a toggle
    // or move can find a bonfire by id alone within its scene.
    int32_t id = 0;
    /// The character's, which outlives his connections.
    int32_t ownerCharacter = 0;
    Vec2 pos{};
    bool flipX = false;
    /// When it goes out, in Unix time in milliseconds; 0 while it is dark.
    int64_t burnsUntil = 0;

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("ownerCharacter", self.ownerCharacter);
        field("pos", self.pos);
        field("flipX", self.flipX);
        field("burnsUntil", self.burnsUntil);
    }
};

// Kept by scene id. Indexing `byScene` with a scene that has no entry adds an empty list, so
// callers need no check for a missing one.
struct Bonfires {
    static constexpr std::string_view kSavedAs = "bonfires";
    std::map<int32_t, std::vector<Bonfire>> byScene;

    static void Fields(auto& field, auto& self) { field("byScene", self.byScene); }
};

// Turns a saved bonfire into what clients are told. The owner goes out as the id of the connection
// now playing his character, or 0 while nobody plays it.
BonfireState StateOf(StandIn& server, const Bonfire& bonfire) {
    const Peer* player = server.PlayerPlaying(bonfire.ownerCharacter);
    const int32_t owner = player ? player->Id() : 0;
    // A dark bonfire's 0, or a time already past, would give a negative remainder; it is held at
    // 0, which also makes `active` false. With 2500 ms left, `burnLeft` is 2.5 seconds.
    const int64_t left = std::max<int64_t>(0, bonfire.burnsUntil - server.UnixMilliseconds());
    return {.id = bonfire.id,
            .pos = bonfire.pos,
            .active = left > 0,
            .burnLeft = static_cast<float>(left) / 1000,
            .flipX = bonfire.flipX,
            .ownerConnId = owner};
}

std::vector<BonfireState> BonfiresIn(StandIn& server, int32_t scene) {
    std::vector<BonfireState> states;
    for (const Bonfire& bonfire : server.State<Bonfires>().byScene[scene]) states.push_back(StateOf(server, bonfire));
    return states;
}

// Looks only in the player's own scene; an id not found there is dropped without a word.
void Toggle(StandIn& server, Peer& player, const BonfireToggleRequestMsg& request) {
    const int32_t scene = player.character->scene;
    auto& here = server.State<Bonfires>().byScene[scene];
    const auto found = std::ranges::find(here, request.bonfireId, &Bonfire::id);
    if (found == here.end()) return;
    const int64_t now = server.UnixMilliseconds();
    // Judged by the clock, not by a nonzero `burnsUntil`, since a time that has run out stays
    // there until the next `BurnDown`.
    const bool burning = found->burnsUntil > now;
    if (request.turnOn) {
        // Seconds to milliseconds: 1.5 becomes 1500, and a negative wish counts as 0.
        const auto wanted = static_cast<int64_t>(std::max(0.0f, request.minBurnIfOn) * 1000);
        // The later end wins and times don't add up: with 60 seconds left, asking for 30 changes
        // nothing, while asking for 90 leaves 90.
        found->burnsUntil = std::max(found->burnsUntil, now + wanted);
    } else {
        if (found->ownerCharacter != player.character->id) return player.Tell("Это не ваш костёр.");
        if (!burning) return;
        found->burnsUntil = 0;
    }
    server.SaveSoon();
    server.Broadcast(scene, BonfireDeltaMsg{.items = std::vector{StateOf(server, *found)}});
}

/// Bonfires whose time is up go dark.
void BurnDown(StandIn& server) {
    const int64_t now = server.UnixMilliseconds();
    for (auto& [scene, here] : server.State<Bonfires>().byScene) {
        std::vector<BonfireState> out;
        for (Bonfire& bonfire : here) {
            // Zero marks a bonfire already dark; without that test each dark one would be
            // announced again on every pass.
            if (bonfire.burnsUntil == 0 || bonfire.burnsUntil > now) continue;
            bonfire.burnsUntil = 0;
            // Taken after the zeroing, so the message shows it dark.
            out.push_back(StateOf(server, bonfire));
        }
        if (out.empty()) continue;
        server.SaveSoon();
        server.Broadcast(scene, BonfireDeltaMsg{.items = out});
    }
}

}  // namespace

// Counts dark bonfires too; `BuildsOwnedIn` adds this to the other kinds for the shelter's
// capacity.
int32_t BonfiresOwnedIn(StandIn& server, int32_t scene, int32_t character) {
    return static_cast<int32_t>(
        std::ranges::count(server.State<Bonfires>().byScene[scene], character, &Bonfire::ownerCharacter));
}

// Summed over all scenes, as `WithinLimit` compares it with a limit that holds for them together.
int32_t BonfiresOwned(StandIn& server, int32_t character) {
    int32_t owned = 0;
    for (const auto& [scene, here] : server.State<Bonfires>().byScene) {
        owned += static_cast<int32_t>(std::ranges::count(here, character, &Bonfire::ownerCharacter));
    }
    return owned;
}

void AddBonfireFootings(StandIn& server, int32_t scene, std::vector<Footing>& footings) {
    // `Bonfire` has no `itemName`, so its footing's name stays empty and `CellsOf` gives it the
    // one cell under `pos`.
    AddFootings(footings, BuildPickupKind::Bonfire, server.State<Bonfires>().byScene[scene]);
}

// Checks neither cells nor limits; `LayBuild` tests the cells before calling. The new bonfire
// starts dark, as `burnsUntil` keeps its 0.
bool PlaceBonfire(StandIn& server, Peer& player, Vec2 pos, bool flipX) {
    const int32_t scene = player.character->scene;
    auto& here = server.State<Bonfires>().byScene[scene];
    here.push_back(
        {.id = NextBuildId(server, scene), .ownerCharacter = player.character->id, .pos = pos, .flipX = flipX});
    server.SaveSoon();
    server.Broadcast(scene, BonfireDeltaMsg{.items = std::vector{StateOf(server, here.back())}});
    return true;
}

// `Move` has already checked that the new cells are free. Only the position changes, so a burning
// bonfire burns on with the same end time.
bool MoveBonfire(StandIn& server, Peer& player, int32_t id, Vec2 pos) {
    const int32_t scene = player.character->scene;
    auto& here = server.State<Bonfires>().byScene[scene];
    const auto found = std::ranges::find(here, id, &Bonfire::id);
    if (found == here.end() || found->ownerCharacter != player.character->id) return false;
    found->pos = pos;
    server.SaveSoon();
    server.Broadcast(scene, BonfireDeltaMsg{.items = std::vector{StateOf(server, *found)}});
    return true;
}

void ClearBonfiresOf(StandIn& server, int32_t character) {
    for (auto& [scene, here] : server.State<Bonfires>().byScene) {
        // The ids are gathered before the erase, because the despawn message needs them
        // afterwards.
        std::vector<int32_t> gone;
        for (const Bonfire& bonfire : here) {
            if (bonfire.ownerCharacter == character) gone.push_back(bonfire.id);
        }
        if (gone.empty()) continue;
        std::erase_if(here, [character](const Bonfire& bonfire) { return bonfire.ownerCharacter == character; });
        server.SaveSoon();
        server.Broadcast(scene, BonfireDespawnMsg{.ids = gone});
    }
}

// The handlers and the timer hold `server` by reference, so it must outlive them.
void InstallBonfires(StandIn& server) {
    server.On(MessageId::BonfireSnapshotRequest, [&server](Peer& player) {
        player.Send(BonfireFullSnapshotMsg{.serverTime = server.Now().count(),
                                           .items = BonfiresIn(server, player.character->scene)});
    });
    server.On<BonfireToggleRequestMsg>(
        [&server](Peer& player, const auto& request) { Toggle(server, player, request); });
    // A bonfire's end may be announced up to about a second late, though a snapshot taken
    // meanwhile already shows it dark.
    server.Every(1s, [&server] { BurnDown(server); });
}

}  // namespace cinder::standin
