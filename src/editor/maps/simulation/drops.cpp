// Loot of local play: what a killed creature leaves, things lying on the ground, and picking them up into the bag.

#include <algorithm>

#include "client/player/look/character_parts.h"
#include "client/shell/localization/l.h"
#include "editor/maps/play/map_test_walk.h"
#include "editor/maps/simulation/local_play_simulation.h"
#include "engine/assets/resources.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/button.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/loot/chance_loot_tables.h"
#include "shared/catalogs/loot/fixed_loot_tables.h"

namespace cinder {
namespace {

// A length limit handed to MapEditorController::Short, so that a long item name does not overrun
// the pick-up caption.
constexpr int kCaptionLength = 18;

}  // namespace

// Aquatic creatures leave nothing. The base roll uses the table of the map's base location when
// that location has one, and the table of the creature's kind otherwise. Meat and boss extras are
// then merged in through AddLoot.
std::vector<CorpseLootSlot> LocalPlaySimulation::RollMobLoot(const Mob& m) {
    if (m.e->aquatic) return {};
    const std::string& location = _editor.Map().baseLocation;
    const bool fromLocation = !location.empty() && LocationLootTables::HasLocation(location);
    std::vector<CorpseLootSlot> loot =
        fromLocation ? LocationLootTables::Roll(location) : NpcLootTables::Roll(m.e->kind);
    if (const auto meat = ChanceLootTables::TryGetMeatDrop(m.e->kind)) AddLoot(loot, meat->item, meat->amount, false);
    // The branches exclude each other, so a world boss gets its own drop and not the location
    // top-up below.
    if (m.e->worldBoss) {
        for (const CorpseLootSlot& slot : ChanceLootTables::WorldBossDrop())
            AddLoot(loot, slot.item, slot.amount, false);
    } else if (m.e->isBoss && fromLocation) {
        // A second, separate roll that sets a floor instead of adding: 12 of an item from the
        // first roll become 300, 400 stay 400, and an item that only this roll yields enters at
        // 300.
        for (const CorpseLootSlot& slot : LocationLootTables::Roll(location))
            AddLoot(loot, slot.item, BossResourceAmount, true);
    }
    return loot;
}

// Merges into the first slot that holds the same item, or appends a new one. With 3 there and 5
// coming the amount becomes 8, or 5 when `atLeast` is set. Empty names and amounts below 1 change
// nothing.
void LocalPlaySimulation::AddLoot(std::vector<CorpseLootSlot>& loot, const std::string& item, int32_t amount,
                                  bool atLeast) {
    if (amount < 1 || item.empty()) return;
    const auto same = std::ranges::find(loot, item, &CorpseLootSlot::item);
    if (same == loot.end()) {
        CorpseLootSlot slot;
        slot.item = item;
        slot.amount = amount;
        loot.push_back(std::move(slot));
    } else {
        same->amount = atLeast ? std::max(same->amount, amount) : same->amount + amount;
    }
}

void LocalPlaySimulation::SpawnDrop(ItemRef item, Vec2 pos) {
    Object& go = Object::Create("На земле: " + item->name, &_editor.Owner());
    go.SetPosition(Vec3(pos, 0));
    if (const Asset<Sprite> icon = item->so ? item->so->icon.Get() : nullptr) {
        go.Add<SpriteRenderer>(icon);
        const Vec2 size = icon->Size();
        const float larger = std::max(size.x, size.y);
        // Scales the longer side to DropSize and keeps the proportions: a 2 by 1 icon gets the
        // factor 0.35 and shows as 0.7 by 0.35. The threshold keeps an icon without size from
        // causing a division by zero.
        if (larger > 0.001f) go.SetLocalScale(Vec3(DropSize / larger, DropSize / larger, 1));
    }
    MapEditorController::SortByDepth(go, true);
    auto drop = std::make_shared<Drop>();
    // The move has to follow the last read of `item`, because it leaves this handle null.
    drop->item = std::move(item);
    drop->go = go;
    drop->pos = pos;
    _drops.push_back(std::move(drop));
}

bool LocalPlaySimulation::UpdateDropPick() {
    DropRef target;
    // Distances are compared squared, so the radius 1.8 becomes 3.24. The bound shrinks to each
    // nearer drop, which leaves the nearest one at the end; of two equally near, the later in the
    // list wins.
    float bound = DropPickRadius * DropPickRadius;
    for (const DropRef& drop : _drops) {
        const float d2 = LengthSquared(drop->pos - HeroPos());
        if (d2 > bound) continue;
        target = drop;
        bound = d2;
    }
    _dropTarget = target;
    if (target && Input::WentDown(KeyCode::F)) PickUpDrop();
    // A pickup clears `_dropTarget`, so this call then reports nothing in reach even if another
    // drop lies near; the next call finds that one.
    return _dropTarget != nullptr;
}

std::string LocalPlaySimulation::DropPickCaption() const {
    if (!_dropTarget) return "";
    const MapVisitHero::Item& item = *_dropTarget->item;
    const std::string name = item.so ? CharacterParts::ItemName(*item.so) : item.name;
    return L::T("mapplay.pick_up_named", MapEditorController::Short(name, kCaptionLength));
}

void LocalPlaySimulation::PickUpDrop() {
    if (!_dropTarget) return;
    // This handle keeps the drop alive once it has left `_drops`, since its item is still needed
    // below.
    const DropRef drop = std::move(_dropTarget);
    _dropTarget = nullptr;
    if (Button* button = _walk.PickButton()) button->Owner().SetActive(false);
    std::erase(_drops, drop);
    if (drop->go) drop->go->Destroy();

    const auto hero = Hero();
    if (!hero) return;
    const ItemRef& item = drop->item;
    const int32_t limit = item->so ? item->so->itemInfo.maximumAmount : 0;
    // A thing joins a stack only with the same name and upgrade, and only whole: with a limit of
    // 30, 10 join a stack of 20, while 11 become a new bag entry. Without a definition the limit
    // is 0 and nothing stacks.
    const auto fits = [&](const ItemRef& held) {
        return held->name == item->name && held->upgrade == item->upgrade && held->quantity + item->quantity <= limit;
    };
    const auto into = limit > 1 ? std::ranges::find_if(hero->bag, fits) : hero->bag.end();
    if (into != hero->bag.end()) {
        (*into)->quantity += item->quantity;
    } else {
        item->slot = 0;
        hero->bag.push_back(item);
    }
    Toast([item] { return L::T("mapplay.picked_up", item->so ? CharacterParts::ItemName(*item->so) : item->name); },
          2.5f);
    RefreshStatus();
}

}  // namespace cinder
