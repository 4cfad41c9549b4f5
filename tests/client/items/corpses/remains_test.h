/*
 * Feeds hand-made corpse states to a connected client and reads back what its registries make of
 * them. A test builds states with Corpse(), delivers them with SendCorpses(), which also runs the
 * frames they need, and then looks at ViewOf() or TakeWarnings(). SetUp connects before it fetches
 * the registries, and the helpers rely on those pointers being set.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/items/corpses/berry_bush_client_registry.h"
#include "client/items/corpses/corpse_client_registry.h"
#include "client/items/corpses/corpse_view.h"
#include "client/net/tcp_game_client.h"
#include "engine/scene/object.h"
#include "engine/templates/template.h"
#include "shared/protocol/messages/items/corpse.h"
#include "tests/support/play/play.h"

namespace cinder {

/// The client root connected to the stand-in, with its corpse and bush registries, and the warnings they log.
class Remains : public Play {
protected:
    void SetUp() override {
        RunFrames(2);
        ASSERT_TRUE(ConnectToGameServer());
        RunFrames(2);
        corpses = CorpseClientRegistry::Instance.Get();
        bushes = BerryBushClientRegistry::Instance.Get();
        ASSERT_TRUE(corpses && bushes);
    }

    // The corpse exists from 1 to 100, so the default time of SendCorpses, 10, falls within its
    // life. A later time, such as 101, lies past its end.
    static CorpseState Corpse(int32_t id, Vec2 pos, std::vector<CorpseLootSlot> loot,
                              std::string viewPath = "Prefabs/Трупы/Труп_волка", std::string npcName = "Волк") {
        return {.id = id,
                .pos = pos,
                .npcName = std::move(npcName),
                .viewPath = std::move(viewPath),
                .spawnTime = 1,
                .destroyTime = 100,
                .takeDistance = 2,
                .loot = std::move(loot)};
    }
    static std::vector<CorpseLootSlot> ThreeStacks() {
        return {{.item = "Мясо", .amount = 2}, {.item = "Шкура", .amount = 1}, {.item = "Клык", .amount = 1}};
    }
    void SendCorpses(std::vector<CorpseState> items, double serverTime = 10) {
        server.Client().Send(CorpseDeltaMsg{.serverTime = serverTime, .items = std::move(items)});
        RunFrames(2);
    }
    // Null when the registry has no view for the id, because `view` starts out null.
    CorpseView* ViewOf(int32_t id) const {
        CorpseView* view = nullptr;
        corpses->TryGetView(id, view);
        return view;
    }
    /// The warnings of the corpses and the bushes logged since the last call.
    std::vector<std::string> TakeWarnings() {
        // Empties the log completely before filtering, so warnings from elsewhere are dropped and
        // do not turn up in a later call.
        std::vector<std::string> warnings = log.TakeWarnings();
        std::erase_if(warnings, [](std::string_view warning) {
            return !warning.starts_with("[Bush]") && !warning.starts_with("[CorpseClient]");
        });
        return warnings;
    }

    CorpseClientRegistry* corpses = nullptr;
    BerryBushClientRegistry* bushes = nullptr;
};

}  // namespace cinder
