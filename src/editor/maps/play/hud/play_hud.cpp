// The play HUD: built inert from its template, stripped of its behaviours and bound again to the walk; its windows,
// the visibility of its controls and its per-frame read-outs.

#include "editor/maps/play/hud/play_hud.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <fmt/format.h>

#include "base/log.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/player/input/joystick.h"
#include "client/player/view/doll/doll.h"
#include "client/player/view/doll/ui_weapon_grip.h"
#include "client/shell/hud/hud_customizable.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/gold_format.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/texture_ui.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "editor/maps/play/hud/play_inventory.h"
#include "editor/maps/play/map_test_walk.h"
#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/events/pointer_relay.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// WeaponOf looks in this slot, and its find decides the fire button, the ammo read-out and the
// reload button.
constexpr int32_t kWeaponSlot = 4;
// Only decides whether the swap button shows.
constexpr int32_t kSecondWeaponSlot = 6;
/// The span over which the frame time is smoothed, in seconds.
constexpr float kFpsSpan = 1;

/// The components that stay on the copy: the toolkit's controls, pictures, labels and layout, the figure's animator,
/// sounds, and of the game's own the sticks, the HUD layout, the theme, the captions in the player's language, the
/// window chrome, the template library and the preview's figure with its weapon grip.
const std::unordered_set<std::string_view>& Survivors() {
    // Names are compared exactly with the component's type name, so a component missing from this
    // set is destroyed on the copy. A control newly used by the template has to be added here to
    // keep working.
    static const std::unordered_set<std::string_view> names{"UiRect",
                                                            "Canvas",
                                                            "CanvasGroup",
                                                            "CanvasScaler",
                                                            "SafeArea",
                                                            "Image",
                                                            "Label",
                                                            "Mask",
                                                            "RawImage",
                                                            "RectMask",
                                                            "WholePixelFit",
                                                            "ColumnLayout",
                                                            "ContentFitter",
                                                            "GridLayout",
                                                            "LayoutElement",
                                                            "RowLayout",
                                                            "Button",
                                                            "Dropdown",
                                                            "InputField",
                                                            "Scrollbar",
                                                            "ScrollView",
                                                            "Slider",
                                                            "Toggle",
                                                            "Animator",
                                                            "AudioSource",
                                                            "HudCustomizable",
                                                            "UiThemeTarget",
                                                            "UiThemeAccent",
                                                            "UIThemeBinding",
                                                            "UISelectableTheme",
                                                            "JournalScreenFit",
                                                            "JournalWindowControls",
                                                            "UiPrefabLibrary",
                                                            "UiWeaponGrip",
                                                            "Doll",
                                                            "LocalizedText"};
    return names;
}

// The casts also accept classes derived from the stick and the scroll view, which a lookup by
// exact type name would miss.
bool Survives(Component& component) {
    if (dynamic_cast<Joystick*>(&component) || dynamic_cast<ScrollView*>(&component)) return true;
    return Survivors().contains(component.Type().name);
}

// An absent object and an object without the wanted component both give an empty Ref, so optional
// parts of the template need no check where they are collected.
template <class T>
Ref<T> PartOf(Object& root, std::string_view name) {
    Object* part = root.FindDeep(name);
    T* found = part ? part->Get<T>() : nullptr;
    return found ? Ref<T>(*found) : Ref<T>();
}

Ref<Object> ObjectOf(Object& root, std::string_view name) {
    Object* part = root.FindDeep(name);
    return part ? Ref<Object>(*part) : Ref<Object>();
}

// The animator may sit on an inactive child, as the windows that hold the figures are closed most
// of the time.
Ref<Animator> AnimatorUnder(Object& root, std::string_view name) {
    Object* part = root.FindDeep(name);
    Animator* found = part ? part->FindInChildren<Animator>(Include::Inactive) : nullptr;
    return found ? Ref<Animator>(*found) : Ref<Animator>();
}

/// Destroys the test HUD's own button holder, which the play HUD's context buttons replace.
void DestroyHolder(Object* holder) {
    if (holder) holder->Destroy();
}

/// The first worn thing in the hand that has its asset.
MapVisitHero::ItemRef WeaponOf(const MapVisitHero* hero) {
    if (!hero) return nullptr;
    for (const MapVisitHero::ItemRef& worn : hero->items) {
        // A worn item whose asset is missing is passed over, so callers may read `so` of the
        // result without another check.
        if (worn->slot == kWeaponSlot && worn->so) return worn;
    }
    return nullptr;
}

}  // namespace

// Keeps a reference, so the walk must outlive the HUD.
PlayHud::PlayHud(MapTestWalk& walk) : _walk(walk) {}

// Takes the walk as a parameter rather than using the HUD, so the fire button's handlers need to
// capture only the walk. Without a simulation the call does nothing.
void PlayHud::SetFireHeld(MapTestWalk& walk, bool held) {
    if (PlaySimulation* sim = walk.Simulation()) sim->SetFireHeld(held);
}

bool PlayHud::FireHeld() const {
    const PlaySimulation* sim = _walk.Simulation();
    return sim && sim->FireHeld();
}

// Accepts null, as does SetPlayActive below, so a part that the template lacks is simply not
// updated.
void PlayHud::SetPlayText(Label* text, std::string_view value) {
    if (text) text->SetText(value);
}

void PlayHud::SetPlayActive(Object* object, bool active) {
    if (object) object->SetActive(active);
}

// Earlier listeners are dropped first, so binding a button twice leaves it with the last action
// instead of both.
void PlayHud::SetPlayClick(Button* button, std::function<void()> action) {
    if (!button) return;
    button->OnClick.Reset();
    button->OnClick.Subscribe(*button, std::move(action));
}

// Besides setting the click, this marks the button as one that works in local play.
// HideUnavailablePlayButtons hides the buttons without that mark, so a button given its action
// through SetPlayClick alone has to be added to the set separately.
void PlayHud::BindButton(Button* button, std::function<void()> action) {
    if (!button) return;
    SetPlayClick(button, std::move(action));
    _local.insert(button);
}

// Gives the action to every button whose stored listeners named this method, such as an open
// button and a close button that share one toggle. A method that no button names is ignored. The
// table is filled and emptied within BuildOnlinePlayCanvas, so this is of use only during the
// build.
void PlayHud::Bind(std::string_view method, const std::function<void()>& action) {
    const auto found = _methods.find(method);
    if (found == _methods.end()) return;
    for (const Ref<Button>& button : found->second) BindButton(button.Get(), action);
}

// Builds the whole HUD in a fixed order. It instantiates the template inactive, checks the
// required parts, collects the optional ones and records which method each button called. Only
// then does it strip the online components, bind local actions through the recorded names and hide
// the buttons left without one. The copy is shown last. Returns false with an error logged when
// the template or a required part is missing, and then no play canvas remains.
bool PlayHud::BuildOnlinePlayCanvas() {
    MapTestWalk& walk = _walk;
    MapEditorController& editor = walk._editor;
    const auto prefab = Resources::Probe<Template>(templateKey);
    if (!prefab) {
        Log::Error("[Локальная игра] Не найден Resources/CanvasOnline.");
        return false;
    }
    Object& copy = prefab->Instantiate(editor.Pool());
    copy.SetName(std::string(CanvasName));
    // Stays inactive until all bindings are in place, so the template's own components are not
    // running while they are taken off.
    copy.SetActive(false);

    // The parts without which there is no play HUD.
    Object* hud = copy.FindDeep("HUD");
    Object* inventory = copy.FindDeep("InventoryWindow");
    Object* gear = copy.FindDeep("EquipmentPage");
    Object* stats = copy.FindDeep("StatsPage");
    Object* journal = copy.FindDeep("JournalWindow");
    Object* profile = copy.FindDeep("ProfilePanel");
    Object* exitPanel = copy.FindDeep("ExitPanel");
    Object* dialogue = copy.FindDeep("DialogueButton");
    Object* interaction = copy.FindDeep("InteractButton");
    Object* bag = nullptr;
    // An exception from this lookup counts as a missing bag and so leads to the same logged exit
    // as the other missing parts.
    try {
        bag = UiPrefabLibrary::Control("LocalBag", copy);
    } catch (const std::exception&) {
        bag = nullptr;
    }
    // Parts used below without a null check must be in this test. The HUD also needs its
    // CanvasGroup, and the two context objects their own Button.
    if (!hud || !hud->Get<CanvasGroup>() || !inventory || !gear || !stats || !journal || !profile || !exitPanel ||
        !bag || !dialogue || !dialogue->Get<Button>() || !interaction || !interaction->Get<Button>()) {
        Log::Error("[Локальная игра] CanvasOnline: отсутствуют привязки интерфейса.");
        copy.DestroyNow();
        // An empty reference here makes UpdatePlayCanvas and RefreshPlayStatus return at once.
        walk._playCanvas = nullptr;
        return false;
    }
    walk._playCanvas = copy;

    _playHud = *hud;
    // From here on parts are optional: each one missing leaves an empty Ref, which the later
    // updates skip. Searching from `hud` or `inventory` instead of the whole copy keeps parts of
    // the same name apart, such as the health bars of the two.
    _playHudControls = ObjectOf(*hud, "Controls");
    _playMove = PartOf<Joystick>(*hud, "MovementStick");
    _playAim = PartOf<Joystick>(*hud, "Джостик атаки");
    _playInventoryAnimator = AnimatorUnder(copy, "InventoryFigure");
    _playProfileAnimator = AnimatorUnder(copy, "ProfileFigure");
    _playAmmo = PartOf<Label>(copy, "AmmoMobileText");
    _playAmmoPc = PartOf<Label>(copy, "AmmoPcText");
    _playAmmoBar = PartOf<Image>(copy, "AmmoMobileBar/Fill");
    _playAmmoBarPc = PartOf<Image>(copy, "AmmoPcBar/Fill");
    _playAmmoRoot = ObjectOf(copy, "AmmoMobile");
    _playAmmoRootPc = ObjectOf(copy, "AmmoPc");
    _playAmmoCartridges = ObjectOf(copy, "AmmoMobileCartridges");
    _playAmmoCartridgesPc = ObjectOf(copy, "AmmoPcCartridges");
    _playAmmoBlade = ObjectOf(copy, "AmmoMobileBlade");
    _playAmmoBladePc = ObjectOf(copy, "AmmoPcBlade");
    _playFps = PartOf<Label>(copy, "Fps");
    _playCoords = PartOf<Label>(*hud, "Информация о клиенте/Координаты");
    _playInventory = *inventory;
    _playGear = *gear;
    _playStats = *stats;
    _hudHp = PartOf<Label>(*hud, "Информация о клиенте/Health/HealthBar/Label");
    _hudHpBar = PartOf<Image>(*hud, "Информация о клиенте/Health/HealthBar/Fill");
    _playHp = PartOf<Label>(*inventory, "HealthBar/Label");
    _playHpBar = PartOf<Image>(*inventory, "HealthBar/Fill");
    _playXp = PartOf<Label>(*inventory, "ExperienceBar/Label");
    // The copy's count of experience starts at nothing and leads to no level here, so its bar stands empty instead
    // of as full as the template draws it.
    if (Image* xpBar = PartOf<Image>(*inventory, "ExperienceBar/Fill").Get()) xpBar->SetFillAmount(0);
    _playItemName = PartOf<Label>(*inventory, "ItemName");
    _playItemDescriptionObject = ObjectOf(*inventory, "ItemStats");
    _playItemDescription = PartOf<Label>(*inventory, "ItemStats");
    _playItemIcon = PartOf<Image>(*inventory, "ItemPicture");
    _playItemCard = ObjectOf(*inventory, "ItemCard");
    _playEmptyCard = ObjectOf(*inventory, "EmptyCard");
    _playUse = ObjectOf(*inventory, "Use");
    _playEquip = ObjectOf(*inventory, "Equip");
    _playUnequip = ObjectOf(*inventory, "Unequip");
    _playDrop = ObjectOf(*inventory, "Delete");
    _playReload = ObjectOf(*inventory, "Load");
    _playJournal = *journal;
    _playProfile = *profile;
    _playExit = *exitPanel;
    _profileTab = PartOf<Button>(*journal, "ProfileTab");
    _exitTab = PartOf<Button>(*journal, "ExitTab");
    _reloadButton = ObjectOf(*hud, "Кнопка Перезарядки");
    _swapButton = ObjectOf(*hud, "Кнопка Смены орудия");
    _fireIcon = PartOf<Image>(*hud, "Джостик атаки/Кнопка атаки/Icon");
    _fireLabel = PartOf<Label>(*hud, "Джостик атаки/Кнопка атаки/Label");
    // Taken before any weapon icon is drawn on the button, since ApplyPlayControlVisibility puts
    // this picture back for bare hands.
    if (_fireIcon) _bareHandsIcon = _fireIcon->GetSprite();

    const MapVisitHero& hero = *walk._visit;
    if (Label* question = PartOf<Label>(*exitPanel, "Оглавление (1)").Get())
        LocalizedText::Bind(*question,
                            walk._localFromEditor ? "mapplay.back_to_editor_question" : "mapplay.leave_map_question");

    PlayInventory& items = *walk._inventory;
    items.FillRarityPalette();

    // The name, level, money and speed are written once, while health, ammo and experience are
    // written again by RefreshPlayStatus. A dash stands where the local walk fills in no value.
    SetPlayText(PartOf<Label>(*inventory, "CharacterName").Get(), hero.name);
    SetPlayText(PartOf<Label>(*inventory, "CharacterLevel").Get(), fmt::format("{}", hero.level));
    SetPlayText(PartOf<Label>(*inventory, "Money").Get(), GoldFormat::Grouped(hero.coins));
    SetPlayText(PartOf<Label>(*inventory, "SpeedRow/Value").Get(), fmt::format("{:.0f}", WalkSpeed));
    for (const std::string_view row : {"ArmorRow/Value", "DamageRow/Value", "RegenRow/Value", "PowerRow/Value"})
        SetPlayText(PartOf<Label>(*inventory, row).Get(), "—");
    SetPlayText(PartOf<Label>(*profile, "ProfileName").Get(), hero.name);
    SetPlayText(PartOf<Label>(*profile, "ProfileLevel/Value").Get(), fmt::format("{}", hero.level));
    for (const std::string_view row :
         {"ProfilePlayTime/Value", "ProfileRegistered/Value", "ProfileClan/Value", "ProfileAbout"})
        SetPlayText(PartOf<Label>(*profile, row).Get(), "—");

    // Has to come before the strip: TextureUI is not among the surviving names, so a later search
    // would find none of these components.
    items.CapturePlayClothes(copy.FindInChildren<TextureUI>(Include::Inactive));
    items.CapturePlaySlots(copy.FindDeep("Backpack/Viewport/Content"), items.BagSlots());
    items.CapturePlaySlots(copy.FindDeep("EquipmentSlots"), items.GearSlots());

    // The method table, from the listeners that the template stored.
    _methods.clear();
    _local.clear();
    std::vector<Ref<Button>> buttons;
    for (Button* button : copy.FindAllInChildren<Button>(Include::Inactive)) {
        // Controls that belong to the template library are left as they are, here and in the
        // strip, so they keep their stored listeners and are not hidden.
        if (UiPrefabLibrary::IsTemplate(button->Owner())) continue;
        buttons.emplace_back(*button);
        // The stored listeners are the only link between a button and its purpose, so they are
        // read before Reset below. A button that stored "Perezaridka" is listed under that name,
        // and the Bind call for it further down finds the button there. One button may appear
        // under several methods.
        for (const AuthoredHandler& handler : button->OnClick.authored.list) {
            if (handler.method.empty() || handler.method == "Play") continue;
            _methods[handler.method].emplace_back(*button);
        }
        button->OnClick.Reset();
    }
    // The slots are bound by every repaint of the window, after the hide step.
    for (const std::vector<PlayInventory::PlaySlot>* slots : {&items.BagSlots(), &items.GearSlots()}) {
        // Their click actions are not set yet at this point, so they are marked as local by hand.
        // Otherwise the hide step would take them for buttons without a use.
        for (const PlayInventory::PlaySlot& slot : *slots) {
            if (Button* button = slot.root ? slot.root->Get<Button>() : nullptr) _local.insert(button);
        }
    }

    for (Label* label : hud->FindAllInChildren<Label>(Include::Inactive)) {
        // Hides the parent, so the badge disappears together with its number.
        if (label->Text() == "99+") SetPlayActive(label->Owner().Parent(), false);
    }

    // These parts show data of an online session. SetPlayActive ignores a name that is not found.
    for (const std::string_view online :
         {"MissionPanel", "Стрелка Миссии", "ServerVersion", "OnlineCounter", "Информация о клиенте/Пинг",
          "Информация о клиенте/Потери", "Информация о клиенте/Разница вермени", "Информация о клиенте/Время клиента",
          "Чат", "Большой чат"})
        SetPlayActive(hud->FindDeep(online), false);
    if (Label* status = PartOf<Label>(*hud, "Информация о клиенте/Статус подклчюения").Get())
        LocalizedText::Bind(*status, "mapplay.local_play");
    if (Object* version = hud->FindDeep("GameVersion")) {
        if (Label* text = version->FindInChildren<Label>(Include::Inactive))
            text->SetText(Service<Platform>().applicationVersion);
    }
    SetPlayActive(copy.FindDeep("Кнопка фоторежима"), false);

    // Comes after everything that reads the stripped components and before the fire button gets
    // its PointerRelay, which the strip would remove again.
    StripOnlineCanvasScripts(copy);

    // The names are those stored in the template and must match it letter for letter, because Bind
    // skips an unknown one without a message. The handlers hold references to this HUD, the walk
    // and its inventory, all of which must outlive the buttons.
    Bind("buttonInventoryToogle", [this] { TogglePlayInventory(); });
    Bind("buttonAmonitionToogle", [this] { ToggleGearPanel(); });
    Bind("ButtonJournalEn", [this] { OpenPlayJournal(false); });
    Bind("ButtonJournalEx", [this] { ClosePlayWindows(); });
    Bind("ButtonPanelProfileEn", [this] { OpenPlayJournal(false); });
    Bind("ButtonPanelExGame", [this] { OpenPlayJournal(true); });
    Bind("ex_online_game", [&walk] { walk.ExitAnswered(); });
    Bind("Perezaridka", [&walk] {
        // The simulation is asked for at each press instead of being captured once, so a press
        // without one does nothing.
        if (PlaySimulation* sim = walk.Simulation()) sim->Reload();
    });
    // The four item actions read the selection when they are pressed.
    const auto act = [&walk, &items](void (PlaySimulation::*action)(const MapVisitHero::ItemRef&)) {
        return [&walk, &items, action] {
            items.ChangePlayItem([&walk, action](const MapVisitHero::ItemRef& item) {
                if (PlaySimulation* sim = walk.Simulation()) (sim->*action)(item);
            });
        };
    };
    Bind("NadetPredmet", act(&PlaySimulation::Equip));
    Bind("SniatPredmet", act(&PlaySimulation::Unequip));
    Bind("ActiveInventButon", act(&PlaySimulation::Consume));
    // Written out instead of going through `act`, because dropping also needs to know whether the
    // selected item is worn.
    Bind("DeletItemPanelToogle", [&walk, &items] {
        items.ChangePlayItem([&walk, &items](const MapVisitHero::ItemRef& item) {
            if (PlaySimulation* sim = walk.Simulation()) sim->DropItem(item, items.SelectedWorn());
        });
    });
    // Bound through its object rather than a method name. Unlike the reload button of the HUD,
    // this one also closes the window, so the player returns to the walk.
    if (_playReload) {
        BindButton(_playReload->Get<Button>(), [this, &walk] {
            if (PlaySimulation* sim = walk.Simulation()) sim->Reload();
            ClosePlayWindows();
        });
    }
    Bind("SmenaOrydgia", [&items] { items.SwapPlayWeapons(); });

    // The two calls also make the test HUD's own buttons. Their holders are destroyed and the
    // references cleared before the template's context buttons take their place in the walk.
    walk.BuildTalkButton();
    items.BuildItemsTestUi(false);
    if (walk._talkButton) DestroyHolder(walk._talkButton->Owner().Parent());
    if (walk._pickButton) DestroyHolder(walk._pickButton->Owner().Parent());
    walk._talkButton = nullptr;
    walk._pickButton = nullptr;
    // The walk gets the new buttons through the same fields as the old ones, so its code for
    // showing them needs no second path.
    if (Button* talk = PlayInteractionButton(dialogue, [&walk] { walk.TalkToNearest(); })) walk._talkButton = *talk;
    if (Button* pick = PlayInteractionButton(interaction, [&items] { items.PickUpNearest(); }))
        walk._pickButton = *pick;
    for (Object* root : {dialogue, interaction}) {
        // Includes the nested buttons that PlayInteractionButton has switched off: they are still
        // part of the picture, and the hide step would otherwise deactivate them.
        for (Button* button : root->FindAllInChildren<Button>(Include::Inactive)) _local.insert(button);
    }
    walk._pickText = nullptr;
    walk._talkText = nullptr;

    // The row made for the test HUD gives way to the template's bag, and RefreshBag then fills the
    // new one.
    if (walk._bagRow) walk._bagRow->Owner().Destroy();
    walk._bagRow = bag->Require<UiRect>();
    bag->SetActive(true);
    items.RefreshBag();

    if (Joystick* aim = _playAim.Get()) {
        if (Object* fire = aim->Owner().Find("Кнопка атаки")) {
            // An empty action, since the relay below does the work. Binding it still marks the
            // button as local, so the hide step leaves it visible.
            if (Button* button = fire->Get<Button>()) BindButton(button, [] {});
            // One finger both fires and aims: the relay sets the fire state and hands the same
            // event on to the stick around the button. The stick is held as a Ref and tested at
            // each event, so an event after its destruction only changes the fire state.
            auto& relay = fire->Add<PointerRelay>();
            const Ref<Joystick> stick = *aim;
            relay.Down.Subscribe(relay, [&walk, stick](const PointerEvent& event) {
                SetFireHeld(walk, true);
                if (stick) stick->OnPointerDown(event);
            });
            relay.Drag.Subscribe(relay, [stick](const PointerEvent& event) {
                if (stick) stick->OnDrag(event);
            });
            relay.Up.Subscribe(relay, [&walk, stick](const PointerEvent& event) {
                SetFireHeld(walk, false);
                if (stick) stick->OnPointerUp(event);
            });
            relay.Exit.Subscribe(relay, [&walk] { SetFireHeld(walk, false); });
        }
    }

    // Must follow the last binding, as it hides what has not been marked by then. The set holds
    // plain pointers, so it is emptied right after its use instead of being kept while buttons
    // come and go.
    HideUnavailablePlayButtons(buttons, _local);
    _methods.clear();
    _local.clear();

    // The starting state: both windows closed, and the inventory set to its stats page, which
    // ToggleGearPanel swaps with the equipment page.
    SetPlayActive(_playInventory.Get(), false);
    SetPlayActive(_playJournal.Get(), false);
    SetPlayActive(_playGear.Get(), false);
    SetPlayActive(_playStats.Get(), true);
    // The editor's toasts keep off the bag and the journal as they keep off its own windows.
    for (Object* window : {_playInventory.Get(), _playJournal.Get()}) {
        if (window) editor.Ui()->KeepOffWindow(*window);
    }

    copy.SetParent(&editor.Owner(), Keep::LocalPlacement);
    if (Canvas* canvas = copy.Get<Canvas>()) {
        const Canvas* kitCanvas = editor.Ui()->Canvas() ? editor.Ui()->Canvas()->Get<Canvas>() : nullptr;
        // One step below the kit's canvas, so the editor's dialogs and toasts are drawn over the
        // HUD. With the kit at 10 the HUD gets 9, and without a kit canvas it gets -1.
        canvas->SetSortingOrder((kitCanvas ? kitCanvas->SortingOrder() : 0) - 1);
    }
    copy.SetActive(true);

    // Runs after the hide step, because it decides anew whether the sticks, the ammo panels and
    // the reload and swap buttons show.
    ApplyPlayControlVisibility();
    items.RefreshPlayInventory();
    return true;
}

// Both changes follow from one reading taken beforehand, so the two pages are never switched to
// the same state.
void PlayHud::ToggleGearPanel() {
    const bool gearShown = _playGear && _playGear->IsActiveSelf();
    SetPlayActive(_playGear.Get(), !gearShown);
    SetPlayActive(_playStats.Get(), gearShown);
}

void PlayHud::StripOnlineCanvasScripts(Object& root) {
    // The objects are listed first and changed afterwards, so the tree is not altered while it is
    // being walked. Inactive ones are included, since the closed windows have to be stripped as
    // well.
    std::vector<Object*> objects;
    root.VisitTree(Include::Inactive, [&](Object& object) {
        if (!UiPrefabLibrary::IsTemplate(object)) objects.push_back(&object);
        return false;
    });
    for (Object* object : objects) {
        // Collected before anything is destroyed, because DestroyNow would change the list of
        // components under the loop.
        std::vector<Component*> doomed;
        for (Component& component : object->Components()) {
            // Relays go whatever the list of survivors says, so the only ones on the finished copy
            // are those that the build adds later.
            if (dynamic_cast<PointerRelay*>(&component) || !Survives(component)) doomed.push_back(&component);
        }
        for (Component* component : doomed) {
            component->SetEnabled(false);
            component->DestroyNow();
        }
        if (auto* field = object->Get<InputField>()) {
            field->OnValueChanged.Reset();
            field->OnEndEdit.Reset();
            // The toolkit's field has no read-only mode: one that takes no input is the same to the player.
            field->SetInteractable(false);
        }
        // The controls stay usable but no longer call the listeners that came with the template.
        if (auto* toggle = object->Get<Toggle>()) toggle->OnValueChanged.Reset();
        if (auto* slider = object->Get<Slider>()) slider->OnValueChanged.Reset();
        if (auto* dropdown = object->Get<Dropdown>()) dropdown->OnValueChanged.Reset();
        // Keeps sounds from starting by themselves when the copy is activated at the end of the
        // build.
        if (auto* source = object->Get<AudioSource>()) source->playOnEnable = false;
    }
}

// Makes the root's own button the only one that reacts: the buttons nested in it are disabled, not
// hidden, so their pictures remain. The root is left inactive until there is something to interact
// with. Returns null when there is no root or it has no button.
Button* PlayHud::PlayInteractionButton(Object* root, std::function<void()> action) {
    if (!root) return nullptr;
    Button* button = root->Get<Button>();
    if (!button) return nullptr;
    button->SetEnabled(true);
    for (Button* other : root->FindAllInChildren<Button>(Include::Inactive)) {
        if (other != button) other->SetEnabled(false);
    }
    SetPlayClick(button, std::move(action));
    root->SetActive(false);
    return button;
}

void PlayHud::HideUnavailablePlayButtons(const std::vector<Ref<Button>>& buttons, const std::set<Button*>& local) {
    for (const Ref<Button>& each : buttons) {
        Button* button = each.Get();
        // A button may have been destroyed since the list was made, which leaves its Ref empty.
        if (!button || local.contains(button)) continue;
        // The nearest HudCustomizable, on the button or above it, stands for the whole control. A
        // button without one is hidden alone.
        HudCustomizable* element = button->Owner().Get<HudCustomizable>();
        if (!element) element = button->Owner().FindInParents<HudCustomizable>(Include::Inactive);
        if (!element) {
            button->Owner().SetActive(false);
            continue;
        }
        // Hiding the element would take its other buttons along, so it is hidden only when none of
        // them is local. If an element holds a bound and an unbound button, just the unbound one
        // goes; if both are unbound, the element goes with its frame.
        const auto under = element->Owner().FindAllInChildren<Button>(Include::Inactive);
        const bool used = std::ranges::any_of(under, [&](Button* other) { return local.contains(other); });
        (used ? button->Owner() : element->Owner()).SetActive(false);
    }
}

// A window that is missing or forgotten counts as closed.
bool PlayHud::PlayWindowOpen() const {
    return (_playInventory && _playInventory->IsActiveSelf()) || (_playJournal && _playJournal->IsActiveSelf());
}

void PlayHud::UpdatePlayCanvas() {
    if (!_walk._playCanvas) return;
    const bool modal = _walk._editor.Ui()->ModalOpen();
    // The key is ignored under a modal window, so typing the letter into a dialog does not open
    // the inventory behind it.
    if (!modal && Input::WentDown(KeyCode::I)) TogglePlayInventory();
    // Checked again after the key, so a window opened in this call stops the hero at once. It
    // repeats for as long as a window is open, which keeps held input from moving the hero behind
    // it.
    if (PlayWindowOpen() || _walk._editor.Ui()->ModalOpen()) StopWalkingForWindow();
    SetPlayText(_playCoords.Get(), fmt::format("GPS:X{:.0f} Y{:.0f}", _walk._testPos.x, _walk._testPos.y));
    // The frame time is smoothed over a second of frames; a frame in which the clock stood still is not one.
    const float delta = Time::UnscaledDelta();
    if (delta <= 0) return;
    _fpsFrames += 1;
    _fpsElapsed += delta;
    // The text changes about once a second: 64 frames of 1/64 s reach the span, average 1/64 s and
    // show "FPS 64". The floor of 0.001 s below limits the figure to 1000.
    if (_fpsElapsed < kFpsSpan) return;
    const float smoothed = _fpsElapsed / static_cast<float>(_fpsFrames);
    _fpsFrames = 0;
    _fpsElapsed = 0;
    SetPlayText(_playFps.Get(), fmt::format("FPS {:.0f}", 1 / std::max(smoothed, 0.001f)));
}

// Closing goes through ClosePlayWindows rather than hiding the window alone, as the HUD controls
// and the hero's name have to come back too.
void PlayHud::TogglePlayInventory() {
    if (_playInventory && _playInventory->IsActiveSelf()) {
        ClosePlayWindows();
        return;
    }
    ShowPlayInventory();
}

// Shows the inventory in place of the journal, so at most one of them is open. The hero is stopped
// before the controls are hidden, since a stick hidden while held might not receive its release.
void PlayHud::ShowPlayInventory() {
    StopWalkingForWindow();
    SetPlayActive(_playHudControls.Get(), false);
    if (_walk._heroNick) SetPlayActive(&_walk._heroNick->Owner(), false);
    SetPlayActive(_playJournal.Get(), false);
    SetPlayActive(_playInventory.Get(), true);
    _walk._inventory->RefreshPlayInventory();
}

void PlayHud::OpenPlayJournal(bool exit) {
    StopWalkingForWindow();
    SetPlayActive(_playHudControls.Get(), false);
    if (_walk._heroNick) SetPlayActive(&_walk._heroNick->Owner(), false);
    SetPlayActive(_playInventory.Get(), false);
    SetPlayActive(_playJournal.Get(), true);
    // The profile and exit pages share the journal window: exactly one is active, and the
    // highlighted tab follows the same flag.
    SetPlayActive(_playProfile.Get(), !exit);
    SetPlayActive(_playExit.Get(), exit);
    MapEditorUI::SetTab(_profileTab.Get(), !exit);
    MapEditorUI::SetTab(_exitTab.Get(), exit);
    _walk._inventory->RefreshPlayClothes();
}

bool PlayHud::ClosePlayWindows() {
    const bool wasOpen = PlayWindowOpen();
    // The name and the controls are restored only if a window was open, so a call with nothing
    // open does not reveal controls hidden for another reason. The sticks and the fire state are
    // reset in either case. The result tells the caller whether there was a window to close.
    if (wasOpen && _walk._heroNick) SetPlayActive(&_walk._heroNick->Owner(), true);
    SetPlayActive(_playInventory.Get(), false);
    SetPlayActive(_playJournal.Get(), false);
    if (wasOpen) SetPlayActive(_playHudControls.Get(), true);
    if (_playMove) _playMove->ResetInput();
    if (_playAim) _playAim->ResetInput();
    SetFireHeld(_walk, false);
    return wasOpen;
}

// Clears every source of movement: the sticks of this HUD, the walk's own touch stick with its
// stored pointer and direction, the held fire and the walking animation. If one were left out, the
// hero could go on walking or shooting behind the window.
void PlayHud::StopWalkingForWindow() {
    if (_playMove) _playMove->ResetInput();
    if (_playAim) _playAim->ResetInput();
    _walk._joyPointer = MapTestWalk::NoPointer;
    _walk._joyDir = Vec2(0);
    if (_walk._joyBase) _walk._joyBase->Owner().SetActive(false);
    SetFireHeld(_walk, false);
    _walk.SetTestAnim(false);
}

void PlayHud::ApplyPlayControlVisibility() {
    // One setting chooses between two layouts: with the sticks shown the mobile ammo panel is
    // used, with them hidden the PC one. The two ammo panels are never shown together.
    const bool hide = SettingsMenuUi::ShouldHideJoysticks();
    if (_playMove) SetPlayActive(&_playMove->Owner(), !hide);
    if (_playAim) SetPlayActive(&_playAim->Owner(), !hide);
    SetPlayActive(_playAmmoRoot.Get(), !hide);
    SetPlayActive(_playAmmoRootPc.Get(), hide);
    const MapVisitHero* hero = _walk._visit.get();
    const MapVisitHero::ItemRef weapon = WeaponOf(hero);
    // Bare hands count as a melee weapon: no reload button, the blade picture instead of
    // cartridges, and the caption for a strike.
    const bool gun = weapon && weapon->so->itemInfo.dist_damage;
    SetPlayActive(_reloadButton.Get(), gun);
    SetPlayActive(_swapButton.Get(), hero && hero->InSlot(kSecondWeaponSlot) != nullptr);
    for (Object* cartridges : {_playAmmoCartridges.Get(), _playAmmoCartridgesPc.Get()}) SetPlayActive(cartridges, gun);
    for (Object* blade : {_playAmmoBlade.Get(), _playAmmoBladePc.Get()}) SetPlayActive(blade, !gun);
    if (_fireLabel) LocalizedText::Bind(*_fireLabel, gun ? "attack.fire" : "attack.strike");
    // Bare hands keep the button's own picture, and so does a weapon without one.
    if (_fireIcon)
        WeaponIconPixelGrid::SetSprite(_fireIcon.Get(),
                                       weapon && weapon->so->icon ? weapon->so->icon.Get() : _bareHandsIcon);
}

void PlayHud::RefreshPlayStatus() {
    if (!_walk._playCanvas) return;
    const PlaySimulation* sim = _walk.Simulation();
    // Without a simulation the read-outs fall back to an empty ammo text, empty bars and zero
    // health instead of keeping old values.
    const std::string ammo = sim ? sim->AmmoText() : std::string();
    const float fill = sim ? sim->AmmoFill() : 0;
    SetPlayText(_playAmmo.Get(), ammo);
    SetPlayText(_playAmmoPc.Get(), ammo);
    if (_playAmmoBar) _playAmmoBar->SetFillAmount(fill);
    if (_playAmmoBarPc) _playAmmoBarPc->SetFillAmount(fill);
    const float hp = sim ? sim->Hp() : 0;
    // Rounded up, so a hero with 0.4 health left reads 1 and not 0. The bars below use the exact
    // value.
    const std::string health = fmt::format("{}/{:.0f}", std::ceil(hp), PlaySimulation::LocalHpMax);
    SetPlayText(_playHp.Get(), health);
    SetPlayText(_hudHp.Get(), health);
    if (_playHpBar) _playHpBar->SetFillAmount(hp / PlaySimulation::LocalHpMax);
    if (_hudHpBar) _hudHpBar->SetFillAmount(hp / PlaySimulation::LocalHpMax);
    const int exp = sim ? sim->LocalExp() : 0;
    // Gained experience carries a plus sign, as in "+5"; nothing gained reads "0".
    SetPlayText(_playXp.Get(), exp >= 1 ? fmt::format("+{}", exp) : "0");
}

// Drops the references that the input and window methods test first. Afterwards PlayWindowOpen
// answers false and the stick resets are skipped until the next build collects the parts again.
void PlayHud::Forget() {
    _playMove = nullptr;
    _playAim = nullptr;
    _playInventory = nullptr;
    _playJournal = nullptr;
}

}  // namespace cinder
