#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/items/corpses/berry_bush_client_registry.h"
#include "client/items/corpses/bush_view.h"
#include "client/items/corpses/corpse_client_registry.h"
#include "client/items/corpses/corpse_view.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/outlets/loading_screen_outlet.h"
#include "client/player/input/player_input_client.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/core/ui_rect.h"
#include "shared/protocol/messages/items/corpse.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/location_ground.h"

namespace cinder {

/// What both journeys, by keys and by touch, read of the game as they play it.
class JourneyPlay : public Play {
protected:
    static bool IsActive(std::string_view scene) { return Scenes::Active().Name() == scene; }
    static bool InTheWorld() { return PlayerInputClient::Instance() != nullptr; }
    /// In the world, with the loading screen gone.
    static bool Playing() { return InTheWorld() && !Service<LoadingScreenOutlet>().IsShown(); }
    /// Runs frames until he is playing in the location `scene`, and returns whether he was within `limit`.
    [[nodiscard]] bool PlayIn(int32_t scene, Seconds limit = 30s) {
        return RunUntil([scene] { return Scenes::Active().BuildIndex() == scene && Playing(); }, limit);
    }
    static Vec2 Here() { return PlayerInputClient::Instance()->Owner().Position2D(); }
    static Rect OnTheScreen(std::string_view name) { return Scenes::FindObject(name)->Require<UiRect>().ScreenArea(); }

    /// Walks him until he stands within `near` of `goal`, round what stands in his way as the ground leads: each
    /// `stride` moves him a moment towards the point that it is given, the next corner of the way that is more than a
    /// step off, or else the goal itself. The way is found again from where each stride left him, so that how far a
    /// stride took him matters not.
    bool WalkTo(Vec2 goal, float near, const std::function<void(Vec2 towards)>& stride) {
        const int32_t scene = server.Client().character->scene;
        for (int step = 0; step < 100; ++step) {
            if (Distance(goal, Here()) < near) return true;
            Vec2 next = goal;
            for (const Vec2& corner : standin::WayOnGround(server, scene, Here(), goal)) {
                if (Distance(corner, Here()) > 0.5f) {
                    next = corner;
                    break;
                }
            }
            stride(next);
        }
        return false;
    }

    /// Moves him a moment towards `towards` with the keys of the one of the eight directions nearest to it.
    void StrideWithKeys(Vec2 towards) {
        const Vec2 way = towards - Here();
        const float across = Length(way) * 0.38f;  // sin 22.5°: off by no more than half of an eighth of a turn
        std::vector<KeyCode> keys;
        if (std::abs(way.x) > across) keys.push_back(way.x > 0 ? KeyCode::D : KeyCode::A);
        if (std::abs(way.y) > across) keys.push_back(way.y > 0 ? KeyCode::W : KeyCode::S);
        for (const KeyCode key : keys) player.KeyDown(key);
        RunFor(100ms);
        for (const KeyCode key : keys) player.KeyUp(key);
    }

    /// The stacks that the client knows to lie in the corpse `id`; none once it is gone.
    static size_t StacksLeftIn(int32_t id) {
        const CorpseState* corpse = CorpseClientRegistry::Instance->Find(id);
        if (!corpse || !corpse->loot) return 0;
        return std::ranges::count_if(*corpse->loot,
                                     [](const CorpseLootSlot& slot) { return !slot.item.empty() && slot.amount > 0; });
    }
    /// The id of the corpse that his action would now use, or 0.
    static int32_t CorpseAtHand() {
        const Object* target = PlayerInputClient::Instance()->CurrentInteractionObject();
        const CorpseView* corpse = target ? target->Get<CorpseView>() : nullptr;
        return corpse ? corpse->Id : 0;
    }
    static size_t LiveWolves() {
        std::vector<NpcView*> alive;
        if (NpcClientRegistry* npcs = NpcClientRegistry::Instance.Get()) npcs->CollectAliveEnemyViews(&alive);
        return alive.size();
    }
    /// The nearest living wolf, leaving the boss of the location aside.
    static Ref<NpcView> NearestWolf() {
        const std::vector<NpcView*> alive = LivingCreaturesButTheBoss();
        const auto nearest = std::ranges::min_element(
            alive, {}, [](const NpcView* wolf) { return Distance(wolf->Owner().Position2D(), Here()); });
        return nearest == alive.end() ? Ref<NpcView>() : Ref<NpcView>(**nearest);
    }
    /// A bush of the location with berries on it, or null.
    static BushView* BushWithBerries() {
        BushView* bush = nullptr;
        if (BerryBushClientRegistry* bushes = BerryBushClientRegistry::Instance.Get()) {
            for (const auto& [id, view] : bushes->Views()) {
                if (view && view->HasBerries()) bush = view.Get();
            }
        }
        return bush;
    }
    /// The address of the bag's slot that holds `item`, with the bag open.
    static std::string InTheBag(std::string_view item) {
        const std::vector<SlotCanvas*>& slots = *InventoryUI::Instance->GetSlotListByType(SlotType::Inventory);
        const auto found = std::ranges::find_if(
            slots, [&](const SlotCanvas* slot) { return slot->item() && slot->item()->itemInfo.itemName == item; });
        if (found == slots.end()) throw std::runtime_error(fmt::format("no {} in the bag", item));
        return fmt::format("InventoryWindow/Slot{}", found - slots.begin());
    }
    /// The address of the first slot of the bag that holds nothing, with the bag open.
    static std::string FreeBagSlot() {
        const std::vector<SlotCanvas*>& slots = *InventoryUI::Instance->GetSlotListByType(SlotType::Inventory);
        const auto found = std::ranges::find_if(slots, [](const SlotCanvas* slot) { return slot->isEmpty; });
        if (found == slots.end()) throw std::runtime_error("the bag is full");
        return fmt::format("InventoryWindow/Slot{}", found - slots.begin());
    }
};

}  // namespace cinder
