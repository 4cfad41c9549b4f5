// Walks with a copy of one of the account's characters: local play from the editor's "Play", visits from the online
// game's character menu with their background snapshot, leaving a visit, and the view-only gear window.

#include <cmath>

#include <fmt/format.h>

#include "base/log.h"
#include "client/player/look/character_parts.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "editor/maps/play/hud/play_hud.h"
#include "editor/maps/play/map_test_walk.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/pointer_relay.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

using KitTexts::Of;
namespace {

// The same gear slot numbers as in play_inventory.cpp; both places must agree, or the rig and the
// inventory window would show different weapons.
constexpr int32_t kWeaponSlot = 4;
constexpr int32_t kSecondWeaponSlot = 6;

}  // namespace

// Refuses a map with neither objects nor paint before any request is sent. Then it fetches the
// list of characters: one starts at once, several open a choice, and none or an error ends in a
// dialog.
void MapTestWalk::PlayAsCharacterClicked() {
    if (_editor.PlacedObjects().empty() && _editor.Map().paint.empty()) {
        _editor.Toast([] { return L::T("mapplay.map_empty"); }, 2.5f);
        return;
    }
    MapEditorUI* kit = _editor.Ui();
    _editor.StartRoutine(SharedMapsApi::Post(
        kit, std::string(SnapshotScript), {{"action", "list"}}, Of("mapplay.loading_characters"),
        [this, kit](SharedMapsApi::Response reply) {
            // A reply without the list counts as an empty one and leads to the "no characters"
            // dialog.
            const std::vector<std::string> names = reply.characters.value_or(std::vector<std::string>{});
            if (names.size() == 1) return LoadAndPlay(names.front());
            if (names.empty()) {
                kit->Ask(Of("mapplay.play"), Of("mapplay.no_characters"), {{Of("mapplay.ok"), nullptr}});
                return;
            }
            JournalWindowControls& list = kit->ChoiceList(Of("mapplay.who_plays"), Of("mapplay.who_plays_hint"));
            for (const std::string& name : names)
                kit->AddChoice(list, KitTexts::Plain(name), [this, name] { LoadAndPlay(name); });
        },
        [kit](std::string error) {
            kit->Ask(Of("mapplay.play"), KitTexts::Said(std::move(error)), {{Of("mapplay.ok"), nullptr}});
        }));
}

// Fetches one character's snapshot and enters the walk with it. The hero is filled completely
// before it becomes _visit, so EnterTestMode already finds the gear loaded.
void MapTestWalk::LoadAndPlay(std::string characterName) {
    MapEditorUI* kit = _editor.Ui();
    _editor.StartRoutine(SharedMapsApi::Post(
        kit, std::string(SnapshotScript), {{"action", "get"}, {"character_name", characterName}},
        Of("mapplay.loading_character"),
        [this](SharedMapsApi::Response reply) {
            auto hero = std::make_shared<MapVisitHero>();
            hero->ApplySnapshot(reply);
            _visit = hero;
            // Marks the walk as started from the editor: ExitAnswered then returns to the editor
            // instead of the online game, and EndLocalPlay drops the hero. It is set before
            // EnterTestMode, so it holds from the start of the walk.
            _localFromEditor = true;
            EnterTestMode();
            if (_testMode) {
                _editor.Toast([name = hero->name] { return L::T("mapplay.playing_as", name); }, 6);
            } else {
                // The walk did not start, so both fields are taken back. A leftover hero would
                // turn the next plain test walk into a character's.
                _visit = nullptr;
                _localFromEditor = false;
            }
        },
        [kit](std::string error) {
            kit->Ask(Of("mapplay.play"), KitTexts::Said(std::move(error)), {{Of("mapplay.ok"), nullptr}});
        }));
}

// Starts a visit from the online game. Whether the map failed to open or the walk could not begin,
// _testMode is false, and the visitor is sent back at once.
void MapTestWalk::BeginVisit(std::shared_ptr<MapVisitHero> hero, bool mapOpened) {
    _visit = hero;
    if (mapOpened) EnterTestMode();
    if (!_testMode) {
        Log::Warning("[Прогулка] {}", mapOpened ? "на карте негде встать" : "карта не открылась");
        LeaveVisit();
        return;
    }
    const auto& title = _editor.DownloadedTitle();
    _editor.Toast(
        [title = title.value_or("")] {
            return title.empty() ? L::T("mapplay.walk_on_map") : L::T("mapplay.walk_on_named_map", title);
        },
        6);
    // The walk begins without waiting for the gear. A hero that came without a snapshot gets it in
    // the background.
    if (!hero->loaded) _editor.StartRoutine(LoadVisitInventory(hero));
}

// Takes the shared pointer by value so that the coroutine itself keeps the hero alive while it
// waits. A failure is only logged, and the walk goes on without the inventory.
Routine MapTestWalk::LoadVisitInventory(std::shared_ptr<MapVisitHero> hero) {
    // Nothing covers the walk while the snapshot comes.
    co_await SharedMapsApi::Post(
        nullptr, std::string(SnapshotScript), {{"action", "get"}, {"character_name", hero->name}}, std::nullopt,
        [this, hero](SharedMapsApi::Response reply) {
            // The reply may come after the walk has ended or another hero has taken over. It is
            // then dropped, so that it does not rebuild the wrong walk's screen.
            if (_visit != hero || !_testMode) return;
            hero->ApplySnapshot(reply);
            RebuildTestUi();
            if (_heroRig) DressHero(*_heroRig);
            _editor.Toast([] { return L::T("mapplay.inventory_loaded"); }, 5);
        },
        [](std::string error) { Log::Warning("[Локальная игра] Снимок персонажа не загрузился: {}", error); });
}

// Can be called again when the screen is rebuilt: the simulation is made once per walk and only
// resumed afterwards, and mobs are started only if there are none.
void MapTestWalk::BuildLocalPlayUi() {
    // Stays set until EndLocalPlay, so a rebuild does not replace a running simulation and lose
    // its state.
    if (!_localRunning) {
        _localRunning = true;
        _sim = Service<PlaySimulationOutlet>().Make(_editor, *this);
    }
    if (_sim) _sim->Resume();
    // The plain HUD with status, fire and reload is made only when the play HUD's canvas is
    // absent.
    if (!_playCanvas) {
        Object& hud = UiPrefabLibrary::Create("MapLocalPlayHud", _testUi.Get());
        auto& view = hud.Require<JournalWindowControls>();
        _statusText = view.Part<Label>("Status");
        PointerRelay& fire = view.Part<PointerRelay>("Fire");
        fire.Down.Subscribe(hud, [this] { SetFireHeld(true); });
        fire.Up.Subscribe(hud, [this] { SetFireHeld(false); });
        // Sliding off the button counts as letting go, so firing stops even if the pointer is
        // released elsewhere.
        fire.Exit.Subscribe(hud, [this] { SetFireHeld(false); });
        view.Bind("Reload", [this] {
            if (_sim) _sim->Reload();
        });
        hud.SetActive(true);
    }
    if (_sim && !_sim->HasMobs()) _sim->StartMobs();
    RefreshStatus();
}

void MapTestWalk::SetFireHeld(bool held) {
    if (_sim) _sim->SetFireHeld(held);
}

void MapTestWalk::RefreshStatus() {
    _hud->RefreshPlayStatus();
    if (!_statusText || !_sim) return;
    // The text is worked out again when the language changes, which may be after the simulation is
    // gone, so the function tests _sim once more.
    LocalizedText::Show(*_statusText, [this] { return _sim ? _sim->StatusLine() : std::string(); });
}

void MapTestWalk::StopWalkingForWindow() {
    _hud->StopWalkingForWindow();
}

void MapTestWalk::Redress() {
    if (_heroRig) DressHero(*_heroRig);
    // Forgets the last animation state after dressing, since DressHero may have changed
    // _visitRanged and with it the hold that suits the weapon.
    _testAnimState = -1;
    RefreshStatus();
}

void MapTestWalk::MoveHeroTo(Vec2 pos) {
    // Stored first, because the two calls below take no position and must work from the new one.
    _testPos = pos;
    PlaceTestPlayer();
    MoveTestCamera();
}

// Stops the simulation before destroying it, and clears _localRunning so that the next walk makes
// a new one. Only a hero taken from the editor is dropped; an online visit keeps its _visit.
void MapTestWalk::EndLocalPlay() {
    if (_sim) _sim->Stop();
    _sim.reset();
    _heroRig.reset();
    _statusText = nullptr;
    _localRunning = false;
    if (_localFromEditor) {
        _visit = nullptr;
        _localFromEditor = false;
    }
}

void MapTestWalk::AskLeaveVisit() {
    _editor.Ui()->Ask(Of("mapplay.exit_visit"), Of("mapplay.back_to_online"),
                      {{Of("mapplay.exit"), [this] { LeaveVisit(); }}, {Of("mapplay.stay"), nullptr}});
}

// A visit from the online game goes back there. Local play and a plain test walk return to the
// editor.
void MapTestWalk::ExitAnswered() {
    if (_testMode && _visit && !_localFromEditor) return LeaveVisit();
    ExitTestMode();
}

void MapTestWalk::LeaveVisit() {
    // Set before leaving, so that the flag is already in place when the exit to the menu runs.
    MapEditorController::ReturnToOnline = true;
    _editor.ExitToMenu();
}

std::string MapTestWalk::VisitInfoText() const {
    return L::T(HeroLoaded() ? "mapplay.local_info" : "mapplay.walk_info");
}

// Lists the gear in two passes: first a tile for each entry of GearSlots, empty ones included,
// then the items that no slot has shown, without a caption.
void MapTestWalk::ShowHeroGear() {
    if (!_visit) return;
    JournalWindowControls& view = _editor.Ui()->NativeModal("MapHeroGear");
    if (_visit->name.empty())
        LocalizedText::Bind(view.Part<Label>("Title"), "mapplay.character");
    else
        view.Part<Label>("Title").SetText(_visit->name);
    LocalizedText::Show(view.Part<Label>("Info"), [level = _visit->level, coins = _visit->coins] {
        return L::T("mapplay.gear_info", level, coins);
    });
    Object& content = view.PartObject("Content");
    // Plain pointers are enough, as _visit holds the items throughout this call.
    std::vector<const MapVisitHero::Item*> shown;
    for (const auto& [slot, slotCaption] : GearSlots) {
        const auto worn = std::ranges::find(_visit->items, slot, &MapVisitHero::Item::slot);
        const MapVisitHero::ItemRef item = worn != _visit->items.end() ? *worn : nullptr;
        GearTile(content, item, slotCaption);
        if (item) shown.push_back(item.get());
    }
    // Also catches a second item with the same slot number: the first pass shows only the first
    // match, and the other one appears here.
    for (const MapVisitHero::ItemRef& item : _visit->items) {
        if (std::ranges::find(shown, item.get()) == shown.end()) GearTile(content, item, "");
    }
    view.Bind("Close", [kit = _editor.Ui()] { kit->CloseModal(); });
}

// Makes a tile for viewing only, with no action. With the caption "Head", an item named "Cap",
// upgrade 2 and quantity 3 it reads "Head: Cap +2 ×3". A null item gives the empty-slot text.
void MapTestWalk::GearTile(Object& parent, const MapVisitHero::ItemRef& item, std::string_view slotLabel) {
    Asset<Sprite> icon = item && item->so ? item->so->icon.Get() : nullptr;
    Button& tile = _editor.Ui()->MakeTile(parent, icon, "", true, [] {});
    tile.SetInteractable(false);
    // The item's name follows the language.
    LocalizedText::Show(
        tile.Owner().Require<JournalWindowControls>().Part<Label>("Label"), [item, slotLabel = std::string(slotLabel)] {
            std::string text = item && item->so ? CharacterParts::ItemName(*item->so) : L::T("mapplay.empty_slot");
            if (item) {
                if (item->upgrade > 0) text += fmt::format(" +{}", item->upgrade);
                if (item->quantity > 1) text += fmt::format(" ×{}", item->quantity);
            }
            return slotLabel.empty() ? text : slotLabel + ": " + text;
        });
}

// Puts the hero copy's gear on the rig and notes whether the weapon in hand is ranged. Without a
// hero the rig stays as it is.
void MapTestWalk::DressHero(CharacterRig& rig) {
    if (!_visit) return;
    const auto worn = [&](int32_t slot, ClothTypeOnline type) {
        ItemAsset item = _visit->InSlot(slot);
        // The slot number decides first; only if that slot is empty is an item looked up by its
        // cloth type. Weapons have no such second way.
        return item ? item : _visit->Worn(type);
    };
    const ItemAsset hat = worn(0, ClothTypeOnline::Head);
    const ItemAsset torso = worn(1, ClothTypeOnline::Body);
    const ItemAsset legs = worn(2, ClothTypeOnline::Legs);
    const ItemAsset boots = worn(3, ClothTypeOnline::Boots);
    rig.WearItems(hat.get(), torso.get(), legs.get(), boots.get());
    const ItemAsset weapon = _visit->InSlot(kWeaponSlot);
    if (SpriteRenderer* hand = rig.MainWeapon()) hand->SetSprite(HandSprite(weapon));
    if (SpriteRenderer* hand = rig.SecondWeapon()) hand->SetSprite(HandSprite(_visit->InSlot(kSecondWeaponSlot)));
    // An empty hand gives false. RefreshPlayClothes reads this for the pose of the window's
    // figures.
    _visitRanged = weapon && weapon->itemInfo.dist_damage;
}

}  // namespace cinder
