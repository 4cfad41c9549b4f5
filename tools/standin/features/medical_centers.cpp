// Medical centres: first aid posts that players place from their bags. Each one heals, by its item's health, everyone
// who stands within its reach every few seconds, until its time is up and it is gone. Every location keeps its own,
// over a restart too.

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/building/fortification.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/features/health.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int32_t kHealth = 200;
constexpr float kHealRadius = 3;
constexpr float kHealInterval = 3;
constexpr int64_t kWorksFor = 5 * 60 * 1000;

/// One centre, as a restart keeps it.
struct Centre {
    int32_t id = 0;
    int32_t ownerCharacter = 0;
    std::string itemName;
    Vec2 pos{};
    bool flipX = false;
    /// When its time is up, in Unix time in milliseconds.
    int64_t endsAt = 0;

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("ownerCharacter", self.ownerCharacter);
        field("itemName", self.itemName);
        field("pos", self.pos);
        field("flipX", self.flipX);
        field("endsAt", self.endsAt);
    }
};

struct Centres {
    static constexpr std::string_view kSavedAs = "medical_centres";
    std::map<int32_t, std::vector<Centre>> byScene;

    static void Fields(auto& field, auto& self) { field("byScene", self.byScene); }
};

MedicalCenterState StateOf(StandIn& server, const Centre& centre, bool alive = true) {
    const Peer* player = server.PlayerPlaying(centre.ownerCharacter);
    const int32_t owner = player ? player->Id() : 0;
    std::string translations;
    if (const ItemDef* item = ItemNamed(server, centre.itemName); item && !item->itemNameTranslations.empty()) {
        translations = ToJson(item->itemNameTranslations);
    }
    return {.id = centre.id,
            .pos = centre.pos,
            .alive = alive,
            .hp = kHealth,
            .hpMax = kHealth,
            .ownerConnId = owner,
            .healRadius = kHealRadius,
            .healInterval = kHealInterval,
            .timeLeft = static_cast<float>(std::max<int64_t>(0, centre.endsAt - server.UnixMilliseconds())) / 1000,
            .active = true,
            .flipX = centre.flipX,
            .displayName = centre.itemName,
            .displayNameTranslationsJson = translations};
}

std::vector<MedicalCenterState> CentresIn(StandIn& server, int32_t scene) {
    std::vector<MedicalCenterState> states;
    for (const Centre& centre : server.State<Centres>().byScene[scene]) states.push_back(StateOf(server, centre));
    return states;
}

/// Those within reach are healed; centres whose time is up leave.
void Tend(StandIn& server) {
    const int64_t now = server.UnixMilliseconds();
    for (auto& [scene, here] : server.State<Centres>().byScene) {
        std::vector<MedicalCenterState> gone;
        std::erase_if(here, [&](const Centre& centre) {
            if (centre.endsAt > now) return false;
            gone.push_back(StateOf(server, centre, false));
            return true;
        });
        if (!gone.empty()) {
            server.SaveSoon();
            server.Broadcast(scene, MedicalCenterDeltaMsg{.serverTime = server.Now().count(), .items = gone});
        }
        for (const Centre& centre : here) {
            const ItemDef* item = ItemNamed(server, centre.itemName);
            if (!item) continue;
            for (Peer* player : server.Players()) {
                if (player->character->scene != scene || IsFallen(*player)) continue;
                if (Distance(player->character->position, centre.pos) > kHealRadius) continue;
                Heal(server, *player, *item);
            }
        }
    }
}

void SendCentres(StandIn& server, Peer& player) {
    player.Send(MedicalCenterFullSnapshotMsg{.serverTime = server.Now().count(),
                                             .items = CentresIn(server, player.character->scene)});
}

}  // namespace

int32_t MedicalCentersOwnedIn(StandIn& server, int32_t scene, int32_t character) {
    return static_cast<int32_t>(
        std::ranges::count(server.State<Centres>().byScene[scene], character, &Centre::ownerCharacter));
}

int32_t MedicalCentersOwned(StandIn& server, int32_t character) {
    int32_t owned = 0;
    for (const auto& [scene, here] : server.State<Centres>().byScene) {
        owned += static_cast<int32_t>(std::ranges::count(here, character, &Centre::ownerCharacter));
    }
    return owned;
}

void AddMedicalCenterFootings(StandIn& server, int32_t scene, std::vector<Footing>& footings) {
    AddFootings(footings, BuildPickupKind::MedicalCenter, server.State<Centres>().byScene[scene]);
}

bool PlaceMedicalCenter(StandIn& server, Peer& player, std::string_view itemName, Vec2 pos, bool flipX) {
    const int32_t scene = player.character->scene;
    auto& here = server.State<Centres>().byScene[scene];
    here.push_back({.id = NextBuildId(server, scene),
                    .ownerCharacter = player.character->id,
                    .itemName = std::string(itemName),
                    .pos = pos,
                    .flipX = flipX,
                    .endsAt = server.UnixMilliseconds() + kWorksFor});
    server.SaveSoon();
    // The client does not ask for them as a location loads, so they are told at once.
    server.Broadcast(scene, MedicalCenterDeltaMsg{.serverTime = server.Now().count(),
                                                  .items = std::vector{StateOf(server, here.back())}});
    return true;
}

void ClearMedicalCentersOf(StandIn& server, int32_t character) {
    for (auto& [scene, here] : server.State<Centres>().byScene) {
        std::vector<MedicalCenterState> gone;
        for (const Centre& centre : here) {
            if (centre.ownerCharacter == character) gone.push_back(StateOf(server, centre, false));
        }
        if (gone.empty()) continue;
        std::erase_if(here, [character](const Centre& centre) { return centre.ownerCharacter == character; });
        server.SaveSoon();
        server.Broadcast(scene, MedicalCenterDeltaMsg{.serverTime = server.Now().count(), .items = gone});
    }
}

void InstallMedicalCenters(StandIn& server) {
    server.On(MessageId::MedicalCenterSnapshotRequest, [&server](Peer& player) { SendCentres(server, player); });
    // The client's registry empties as the location changes, and it asks for the centres only after a long walk: the
    // location's centres come with its bonfires, which the client asks for once it has loaded.
    server.On(MessageId::BonfireSnapshotRequest, [&server](Peer& player) { SendCentres(server, player); });
    server.Every(std::chrono::seconds(static_cast<int>(kHealInterval)), [&server] { Tend(server); });
}

}  // namespace cinder::standin
