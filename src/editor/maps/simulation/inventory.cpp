// The hero's things in local play: the inventory window with what is worn and carried, and what can be done with a
// thing: wear it, take it off, eat it, heal with it, load the gun and throw it away.

#include <algorithm>

#include <fmt/format.h>

#include "client/player/look/character_parts.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/naming.h"
#include "editor/maps/play/hud/play_hud.h"
#include "editor/maps/play/map_test_walk.h"
#include "editor/maps/simulation/local_play_simulation.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// The slot that GearSlotOf gives for cloth type 5. Whatever empties or fills it also zeroes
// `_reloadLeft`.
constexpr int32_t kWeaponSlot = 4;
constexpr float kFoodDefault = 20;
constexpr float kMedicineDefault = 30;

// Prefers the name from the definition and falls back to the stored one for an item without a
// definition.
std::string NameOf(const MapVisitHero::Item& item) {
    return item.so ? CharacterParts::ItemName(*item.so) : item.name;
}

bool IsBlank(const std::string& text) {
    // An empty text counts as blank too. The parameter is unsigned because std::isspace is
    // undefined for negative values, which the bytes of non-ASCII text can be where char is
    // signed.
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// Cloth types 1 to 5 become slots 0 to 4; any other type gives -1, which Equip takes as not
// wearable.
int LocalPlaySimulation::GearSlotOf(const ItemDef& def) {
    const int type = static_cast<int>(def.clothType);
    return type >= 1 && type <= 5 ? type - 1 : -1;
}

void LocalPlaySimulation::ShowLocalInventory() {
    MapEditorUI* kit = _editor.Ui();
    const auto hero = Hero();
    if (!kit || kit->ModalOpen() || !hero) return;
    // With a play canvas the HUD shows its own inventory, and the modal window below is not built.
    if (_walk.PlayCanvas()) {
        _walk.Hud().ShowPlayInventory();
        return;
    }
    _walk.StopWalkingForWindow();
    JournalWindowControls& view = kit->NativeModal("MapLocalInventory");
    LocalizedText::Show(view.Part<Label>("Title"), [name = hero->name, level = hero->level] {
        return L::T("mapplay.hero_level", name.empty() ? L::T("mapplay.character") : name, level);
    });
    Object& gear = view.PartObject("Gear");
    // Every gear slot gets a tile, worn or not. For an empty slot `item` is null, so both the
    // click and the label test it first.
    for (const auto& [slot, caption] : MapTestWalk::GearSlots) {
        const auto worn = std::ranges::find(hero->items, slot, &MapVisitHero::Item::slot);
        const ItemRef item = worn != hero->items.end() ? *worn : nullptr;
        Button& tile = kit->MakeTile(gear, item && item->so ? item->so->icon.Get() : nullptr, "", true, [this, item] {
            if (item) ItemActions(item, true);
        });
        tile.Owner().SetName(std::string(caption));
        // Things are named in the player's language, and follow it.
        LocalizedText::Show(tile.Owner().Require<JournalWindowControls>().Part<Label>("Label"),
                            [item, caption = std::string(caption)] {
                                return caption + ": " + (item ? ItemLabel(*item) : L::T("mapplay.empty_slot"));
                            });
    }
    Object& content = view.PartObject("Content");
    for (const ItemRef& item : hero->bag) {
        Button& tile = kit->MakeTile(content, item->so ? item->so->icon.Get() : nullptr, "", true,
                                     [this, item] { ItemActions(item, false); });
        tile.Owner().SetName(item->name);
        LocalizedText::Show(tile.Owner().Require<JournalWindowControls>().Part<Label>("Label"),
                            [item] { return ItemLabel(*item); });
    }
    view.PartObject("Empty").SetActive(hero->bag.empty());
    view.Bind("Close", [kit] { kit->CloseModal(); });
}

// Builds the list of choices from where the thing is and what its definition allows. The callbacks
// hold their own ItemRef, so the thing stays alive while an action takes it out of the bag or the
// gear.
void LocalPlaySimulation::ItemActions(const ItemRef& item, bool worn) {
    MapEditorUI* kit = _editor.Ui();
    // A thing without a definition opens no question, so a click on its tile does nothing.
    if (!kit || !item->so) return;
    const ItemDef& def = item->so->itemInfo;

    const auto back = [this] { ShowLocalInventory(); };
    std::vector<MapEditorUI::AskButton> buttons;
    const auto add = [&](std::string_view key, std::function<void()> action) {
        buttons.emplace_back(KitTexts::Of(key), std::move(action));
    };
    const int cloth = static_cast<int>(def.clothType);
    if (worn) {
        add("mapplay.take_off", [this, item, back] {
            Unequip(item);
            back();
        });
    } else if (cloth >= 1 && cloth <= 5) {
        add(cloth == 5 ? "mapplay.take_in_hands" : "mapplay.put_on", [this, item, back] {
            Equip(item);
            back();
        });
    }
    if (!worn && (def.itemType == ItemTypeOnline::Food || def.itemType == ItemTypeOnline::Medicine)) {
        add(def.itemType == ItemTypeOnline::Food ? "mapplay.eat" : "mapplay.heal", [this, item, back] {
            Consume(item);
            back();
        });
    }
    // Unlike the other actions this one does not reopen the inventory. UpdateLocalPlay returns
    // early while a modal window is open, so the reload countdown would stand still behind it.
    if (worn && def.dist_damage) add("mapplay.reload_weapon", [this] { Reload(); });
    add("mapplay.drop", [this, item, worn, back] {
        DropItem(item, worn);
        back();
    });
    add("mapplay.back", back);
    // The thing's name and description follow the player's language while the question is open.
    kit->Ask([item] { return ItemLabel(*item); },
             [item] {
                 const ItemDef& info = item->so->itemInfo;
                 const std::string description = ItemNaming::GetDescription(info);
                 // The name stands in for a missing description, so the question is not left
                 // without text.
                 std::string text = IsBlank(description) ? NameOf(*item) : description;
                 if (info.dist_damage) text += "\n" + L::T("mapplay.in_magazine", item->mag, MagSize(*item));
                 return text;
             },
             std::move(buttons));
}

// Moves one piece from the bag to its gear slot and sends whatever was worn there back to the bag.
// All checks come before the first change, so a thing that is not in the bag or cannot be worn
// leaves everything as it was.
void LocalPlaySimulation::Equip(const ItemRef& item) {
    const auto hero = Hero();
    if (!hero || !item->so) return;
    const int target = GearSlotOf(item->so->itemInfo);
    if (target < 0) return;
    const auto bagged = std::ranges::find(hero->bag, item);
    if (bagged == hero->bag.end()) return;
    if (const auto old = std::ranges::find(hero->items, target, &MapVisitHero::Item::slot); old != hero->items.end()) {
        // Copied before the erase, which invalidates `old`.
        const ItemRef off = *old;
        hero->items.erase(old);
        hero->bag.push_back(off);
        if (target == kWeaponSlot) _reloadLeft = 0;
    }
    ItemRef wearing = item;
    // Only one piece of a stack is worn: from 3 pieces, 2 stay in the bag under the old record and
    // a new record with quantity 1 goes to the gear. Sharing one record would tie the worn piece
    // to the stack's quantity and slot.
    if (item->quantity > 1) {
        item->quantity -= 1;
        wearing = std::make_shared<MapVisitHero::Item>(
            MapVisitHero::Item{.name = item->name, .quantity = 1, .upgrade = item->upgrade, .so = item->so});
    } else {
        // Searched again by value instead of using `bagged`, because the push_back above may have
        // moved the bag's storage and invalidated that iterator.
        std::erase(hero->bag, item);
    }
    wearing->slot = target;
    hero->items.push_back(wearing);
    // Also covers a weapon slot that was empty before, where the branch above did not run.
    if (target == kWeaponSlot) _reloadLeft = 0;
    _walk.Redress();
}

// Puts the same record back as a bag entry of its own, without joining a stack. A thing that is
// not worn is ignored.
void LocalPlaySimulation::Unequip(const ItemRef& item) {
    const auto hero = Hero();
    if (!hero) return;
    const auto worn = std::ranges::find(hero->items, item);
    if (worn == hero->items.end()) return;
    // A countdown begun with this weapon must not run out after it has left the hero's hands.
    if (item->slot == kWeaponSlot) _reloadLeft = 0;
    hero->items.erase(worn);
    hero->bag.push_back(item);
    _walk.Redress();
}

// Uses up one piece. Whatever is not food takes the healing branch, so the caller decides what may
// be consumed; ItemActions offers this for food and medicine in the bag only.
void LocalPlaySimulation::Consume(const ItemRef& item) {
    const auto hero = Hero();
    if (!hero || !item->so) return;
    const ItemDef& def = item->so->itemInfo;
    const bool food = def.itemType == ItemTypeOnline::Food;
    if (food) {
        // Food without a satiety value of its own gives 20, and the sum is capped at the maximum.
        // Food heals only if its definition says so, whereas medicine without a value still gives
        // 30.
        _satiety =
            std::min(LocalSatietyMax, _satiety + (def.satiety > 0 ? static_cast<float>(def.satiety) : kFoodDefault));
        if (def.hel > 0) _hp = std::min(LocalHpMax, _hp + static_cast<float>(def.hel));
    } else {
        _hp = std::min(LocalHpMax, _hp + (def.hel > 0 ? static_cast<float>(def.hel) : kMedicineDefault));
    }
    item->quantity -= 1;
    // The last piece takes the entry out of the bag. The toast below holds its own handle, so the
    // name can still be read.
    if (item->quantity < 1) std::erase(hero->bag, item);
    Toast([food, item] { return L::T(food ? "mapplay.eaten" : "mapplay.used", NameOf(*item)); }, 2.5f);
    RefreshStatus();
}

// Throws away the whole stack, not one piece: the same record moves from the hero to the ground,
// and PickUpDrop can return it with its quantity unchanged.
void LocalPlaySimulation::DropItem(const ItemRef& item, bool worn) {
    const auto hero = Hero();
    if (!hero) return;
    if (worn) {
        if (item->slot == kWeaponSlot) _reloadLeft = 0;
        std::erase(hero->items, item);
        _walk.Redress();
    } else {
        std::erase(hero->bag, item);
    }
    // The scatter keeps things from piling up on one point. It reaches at most 0.5 from the hero,
    // well inside the pick-up radius of 1.8, so the thing can be taken back at once.
    SpawnDrop(item, HeroPos() + Vec2(_random.Range(-0.4f, 0.4f), _random.Range(-0.3f, 0.1f)));
    Toast([item] { return L::T("mapplay.dropped", NameOf(*item)); }, 2.5f);
}

}  // namespace cinder
