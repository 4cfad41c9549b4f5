/*
 * Runs the map window and refreshes the markers for it and for the minimap. OnFrame is the hub: it
 * reads the map key, notices when a map opens, closes or changes scene, and runs the timed
 * refreshes. buttonMapToogle opens the window on its local page; PanelGlobalMapEn and
 * PanelGlobalMapEx switch between the world page and the local one. On opening and on a change of
 * scene StartNewScen comes first, then the title, then RegisterSceneDefaults, as the title sets
 * the camera size to be registered. Presses on the picture become marker clicks or pings.
 */
#include "client/maps/map_ui.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "base/text.h"
#include "client/maps/camera_movment.h"
#include "client/maps/grave_marker_tracker.h"
#include "client/maps/location_names.h"
#include "client/maps/map_symbols.h"
#include "client/maps/marker_manager.h"
#include "client/maps/mini_map_hud.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/settings/keys/hotkey_targets.h"
#include "client/shell/settings/keys/key_bindings.h"
#include "client/shell/settings/keys/key_bindings_panel.h"
#include "engine/assets/asset_field.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/elements/ui_authoring.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "shared/protocol/messages/social/group.h"

namespace cinder {
namespace {

// The periods are in seconds of unscaled time. Player, group and grave markers thus refresh up to
// 20 times a second in the window and 10 on the minimap.
constexpr double kBigMapMarkersPeriod = 0.05;
constexpr double kMiniMapMarkersPeriod = 0.1;
constexpr double kBossMarkersPeriod = 0.5;
constexpr double kQuestMarkersPeriod = 0.25;
constexpr double kVisibilityPeriod = 0.25;

// One scene's titles for both pages: localKey and cameraSize serve the local map, worldKey the
// name on the world map.
struct SceneTitles {
    int32_t sceneId;
    std::string_view localKey;
    float cameraSize;
    std::string_view worldKey;
};

// The world titles of scenes 16 and 19 are those of their own locations, as for the camps 10 to 14.
constexpr SceneTitles kTitles[] = {
    {3, "location.birch_forest", 350, "location.scene_not_found"},
    {4, "location.infected_forest", 350, "location.scene_not_found"},
    {5, "location.city", 420, "location.scene_not_found"},
    {6, "location.military_base", 350, "location.scene_not_found"},
    {7, "location.oak_forest", 350, "location.scene_not_found"},
    {8, "location.underground_lab", 350, "location.scene_not_found"},
    {9, "location.defense_point", 350, "location.scene_not_found"},
    {10, "location.camp_birch_forest", 100, "location.birch_forest"},
    {11, "location.camp_infected_forest", 100, "location.infected_forest"},
    {12, "location.camp_city", 100, "location.city"},
    {13, "location.camp_military_base", 100, "location.military_base"},
    {14, "location.camp_underground_lab", 100, "location.underground_lab"},
    {15, "location.clan_war", 750, "location.desert"},
    {16, "location.camp_oak_forest", 100, "location.oak_forest"},
    {17, "location.moderator_base", 100, "location.moderator_base"},
    {19, "location.camp_desert", 100, "location.desert"},
    {20, "location.desert", 350, "location.scene_not_found"},
    {21, "location.bunker", 350, "location.bunker"},
    {23, "location.personal_shelter", 100, "location.scene_not_found"},
    {24, "location.sea_port", 350, "location.sea_port"},
    {25, "location.sea", 350, "location.sea"},
    {26, "location.camp_dead_lands", 100, "location.camp_dead_lands"},
    {27, "location.dead_lands", 350, "location.dead_lands"},
    {28, "location.airport", 350, "location.airport"},
};

/// The map's key, where the keys of the HUD reach: not while typing, rebinding keys or reading the journal.
bool MapKeyWentDown() {
    if (!KeyBindings::IsSupported() || KeyBindingsPanel::IsOpen() || InputField::IsAnyEditing()) return false;
    if (const auto& journal = JournalUI::Instance; journal && journal->IsOpen()) return false;
    const KeyCode key = KeyBindings::Get(KeyBindings::Action::Map);
    // An unbound action has the key None, which is refused before the input is asked.
    return key != KeyCode::None && Input::WentDown(key) && Service<HotkeyTargets>().AreInPlay();
}

/// Of the ten high-level locations, these are camps.
constexpr int32_t kHighLevelCamps[] = {29, 34};

// Gives a pointer into the constant table, or null for a scene without a row, which sends both
// title functions on to the high-level names.
const SceneTitles* FindTitles(int32_t sceneId) {
    const auto found = std::ranges::find(kTitles, sceneId, &SceneTitles::sceneId);
    return found == std::end(kTitles) ? nullptr : found;
}

// The pointer leads into the registry's own map, so use it at once and do not keep it across
// frames.
const PlayerPublicInfoState* PublicInfoOf(const PlayerClientRegistry& registry, int32_t connectionId) {
    const auto found = registry.PublicInfo().find(connectionId);
    return found == registry.PublicInfo().end() ? nullptr : &found->second;
}

}  // namespace

void MapUI::Describe(TypeBuilder<MapUI>& type) {
    type.Field("Panel_Map", &MapUI::Panel_Map);
    type.Field("textCoordinates", &MapUI::textCoordinates);
    type.Field("textNameScens", &MapUI::textNameScens);
    type.Field("pvpStatusText", &MapUI::pvpStatusText);
    type.Field("pvpZoneColor", &MapUI::pvpZoneColor);
    type.Field("safeZoneColor", &MapUI::safeZoneColor);
    type.Field("panelGlobalMap", &MapUI::panelGlobalMap);
    type.Field("panelLocalMap", &MapUI::panelLocalMap);
    type.Field("nameScene", &MapUI::nameScene);
    type.Field("infoGlobalMap", &MapUI::infoGlobalMap);
    type.Field("buttomPerehod", &MapUI::buttomPerehod);
    type.Field("containerNpc", &MapUI::containerNpc);
    type.Field("unifiedMapInfoPanel", &MapUI::unifiedMapInfoPanel);
    type.Field("unifiedMapInfoScrollRect", &MapUI::unifiedMapInfoScrollRect);
    type.Field("unifiedLocationInfoContent", &MapUI::unifiedLocationInfoContent);
    type.Field("localInfoRoot", &MapUI::localInfoRoot);
    type.Field("globalInfoRoot", &MapUI::globalInfoRoot);
    type.Field("mapImage", &MapUI::mapImage);
    type.Field("hintText", &MapUI::hintText);
    // Registered with a capital M although the member is markerPrefab, so a lookup by name needs
    // this spelling.
    type.Field("MarkerPrefab", &MapUI::markerPrefab);
    type.Field("markerSprite", &MapUI::markerSprite);
    type.Field("bossMarkerSprite", &MapUI::bossMarkerSprite);
    type.Field("mapMarkerInfoPanel", &MapUI::mapMarkerInfoPanel);
    type.Field("mapMarkerFullText", &MapUI::mapMarkerFullText);
    type.Field("markerOutlineSprite", &MapUI::markerOutlineSprite);
    type.Method("buttonMapToogle", &MapUI::buttonMapToogle);
    type.Method("PanelGlobalMapEn", &MapUI::PanelGlobalMapEn);
    type.Method("PanelGlobalMapEx", &MapUI::PanelGlobalMapEx);
    type.Method("CloseMap", &MapUI::CloseMap);
    type.Method("HideMapMarkerInfo", &MapUI::HideMapMarkerInfo);
    type.Field("containerItems", &MapUI::containerItems);
    type.Field("containerCrates", &MapUI::containerCrates);
    type.Field("containerCratesPanel", &MapUI::containerCratesPanel);
    type.Field("containerChanceLoot", &MapUI::containerChanceLoot);
    type.Field("containerChanceLootPanel", &MapUI::containerChanceLootPanel);
    type.Field("showSpecAmmoInChanceLoot", &MapUI::showSpecAmmoInChanceLoot);
    type.Field("PrefabInformationLocal", &MapUI::PrefabInformationLocal);
    type.Field("npcIcons", &MapUI::npcIcons);
    type.Field("bossIcons", &MapUI::bossIcons);
    type.Method("PerehodGoScensEn", &MapUI::PerehodGoScensEn);
    type.Method("GoLocalOnline05S", &MapUI::GoLocalOnline05S);
    type.Method("GoLocalOnline05", &MapUI::GoLocalOnline05);
    type.Method("GoLocalOnlineS", &MapUI::GoLocalOnlineS);
    type.Method("GoLocalOnline", &MapUI::GoLocalOnline);
    type.Method("GoLocalOnline1S", &MapUI::GoLocalOnline1S);
    type.Method("GoLocalOnline1", &MapUI::GoLocalOnline1);
    type.Method("GoLocalOnline2S", &MapUI::GoLocalOnline2S);
    type.Method("GoLocalOnline2", &MapUI::GoLocalOnline2);
    type.Method("GoLocalOnline3S", &MapUI::GoLocalOnline3S);
    type.Method("GoLocalOnline3", &MapUI::GoLocalOnline3);
    type.Method("GoLocalOnline4S", &MapUI::GoLocalOnline4S);
    type.Method("GoLocalOnline4", &MapUI::GoLocalOnline4);
    type.Method("GoLocalOnline6S", &MapUI::GoLocalOnline6S);
    type.Method("GoLocalOnline6", &MapUI::GoLocalOnline6);
    type.Method("GoLocalOnline7", &MapUI::GoLocalOnline7);
    type.Method("GoLocalOnline8", &MapUI::GoLocalOnline8);
    type.Method("GoLocalOnline9", &MapUI::GoLocalOnline9);
    type.Method("GoLocalOnline10s", &MapUI::GoLocalOnline10s);
    type.Method("GoLocalOnline10", &MapUI::GoLocalOnline10);
    type.Method("GoLocalOnline11", &MapUI::GoLocalOnline11);
    type.Method("GoLocalOnline12s", &MapUI::GoLocalOnline12s);
    type.Method("GoLocalOnline12", &MapUI::GoLocalOnline12);
    type.Method("GoLocalOnline13", &MapUI::GoLocalOnline13);
    type.Method("GoLocalOnline14", &MapUI::GoLocalOnline14);
    type.Method("GoLocalOnline15", &MapUI::GoLocalOnline15);
    type.Method("GoLocalOnline16s", &MapUI::GoLocalOnline16s);
    type.Method("GoLocalOnline16", &MapUI::GoLocalOnline16);
    type.Method("GoLocalOnline17", &MapUI::GoLocalOnline17);
    type.Method("GoLocalOnline18", &MapUI::GoLocalOnline18);
    type.Method("GoLocalOnline19", &MapUI::GoLocalOnline19);
    type.Field("obvodcaButtonOnline05s", &MapUI::obvodcaButtonOnline05s);
    type.Field("obvodcaButtonOnline05", &MapUI::obvodcaButtonOnline05);
    type.Field("obvodcaButtonOnlines", &MapUI::obvodcaButtonOnlines);
    type.Field("obvodcaButtonOnline", &MapUI::obvodcaButtonOnline);
    type.Field("obvodcaButtonOnline1s", &MapUI::obvodcaButtonOnline1s);
    type.Field("obvodcaButtonOnline1", &MapUI::obvodcaButtonOnline1);
    type.Field("obvodcaButtonOnline2s", &MapUI::obvodcaButtonOnline2s);
    type.Field("obvodcaButtonOnline2", &MapUI::obvodcaButtonOnline2);
    type.Field("obvodcaButtonOnline3s", &MapUI::obvodcaButtonOnline3s);
    type.Field("obvodcaButtonOnline3", &MapUI::obvodcaButtonOnline3);
    type.Field("obvodcaButtonOnline4s", &MapUI::obvodcaButtonOnline4s);
    type.Field("obvodcaButtonOnline4", &MapUI::obvodcaButtonOnline4);
    type.Field("obvodcaButtonOnline6s", &MapUI::obvodcaButtonOnline6s);
    type.Field("obvodcaButtonOnline6", &MapUI::obvodcaButtonOnline6);
    type.Field("obvodcaButtonOnline7", &MapUI::obvodcaButtonOnline7);
    type.Field("obvodcaButtonOnline8", &MapUI::obvodcaButtonOnline8);
    type.Field("obvodcaButtonOnline9", &MapUI::obvodcaButtonOnline9);
    type.Field("obvodcaButtonOnline10s", &MapUI::obvodcaButtonOnline10s);
    type.Field("obvodcaButtonOnline10", &MapUI::obvodcaButtonOnline10);
    type.Field("obvodcaButtonOnline11", &MapUI::obvodcaButtonOnline11);
    type.Field("obvodcaButtonOnline12s", &MapUI::obvodcaButtonOnline12s);
    type.Field("obvodcaButtonOnline12", &MapUI::obvodcaButtonOnline12);
    type.Field("obvodcaButtonOnline13", &MapUI::obvodcaButtonOnline13);
    type.Field("obvodcaButtonOnline14", &MapUI::obvodcaButtonOnline14);
    type.Field("obvodcaButtonOnline15", &MapUI::obvodcaButtonOnline15);
    type.Field("obvodcaButtonOnline16s", &MapUI::obvodcaButtonOnline16s);
    type.Field("obvodcaButtonOnline16", &MapUI::obvodcaButtonOnline16);
    type.Field("obvodcaButtonOnline17", &MapUI::obvodcaButtonOnline17);
    type.Field("obvodcaButtonOnline18", &MapUI::obvodcaButtonOnline18);
    type.Field("obvodcaButtonOnline19", &MapUI::obvodcaButtonOnline19);
}

void MapUI::OnCreate() {
    // A window that does not get the instance stops here, before it registers itself with the
    // marker information or subscribes to the language.
    if (!ClaimInstance(Instance, *this)) return;
    LocalMapMarkerInfo::window = this;
    // On other platforms the hint keeps the caption it already has.
    if (Label* hint = hintText.Get(); hint && Service<Platform>().isMobile) {
        Service<UiAuthoring>().BindCaption(*hint, "map.hint_touch");
    }
    // The rows of a location's information are texts of their own, made again in the new language.
    LocalizationManager::OnLanguageChanged().Subscribe(*this, [this] {
        if (_refillLocationInfo && _showingGlobalInfo) _refillLocationInfo();
    });
}

void MapUI::OnStart() {
    if (mapImage) {
        _mapRawImage = mapImage->Get<RawImage>();
        _mapImageRect = mapImage->Get<UiRect>();
    }
    // A later entry of a creature replaces an earlier one; a boss without an icon or kind is left out.
    for (const NpcIcon& each : npcIcons) _npcIconMap[each.type] = &each;
    // Both icon maps hold pointers to the entries of the two lists, so those lists must not be
    // changed after this point. As with creatures, a later boss of the same kind replaces an
    // earlier one.
    for (const BossIcon& each : bossIcons) {
        if (each.icon && each.kind != NightBossKind::None) _bossIconMap[static_cast<int32_t>(each.kind)] = &each;
    }
    HideMapMarkerInfo();
    // The minimap is made by the maps' outlet when the map camera starts on a scene, in the HUD that lasts across
    // scenes; the window finds it there.
}

void MapUI::OnDestroy() {
    // A window that is not the instance must not clear the pointers that belong to the one in use.
    if (Instance.Get() != this) return;
    if (LocalMapMarkerInfo::window == this) LocalMapMarkerInfo::window = nullptr;
    Instance = nullptr;
}

// Titles
// ---------------------------------------------------------------------------------------------------------------

MapUI::LocalTitle MapUI::LocalTitleForScene(int32_t sceneId) {
    // The table comes first, then the names of the high-level locations. Scene 5 gives
    // "location.city" with camera size 420; a scene found in neither gives an empty key, which
    // IncreaseKillCount handles apart.
    if (const SceneTitles* titles = FindTitles(sceneId)) return {titles->localKey, titles->cameraSize};
    const std::string_view high = LocationNames::HighLevelNameKey(sceneId);
    if (high.empty()) return {};
    // Among the high-level scenes 29 and 34 get the close view of 100, like the camps in the
    // table, and the others 350.
    const bool camp = std::ranges::find(kHighLevelCamps, sceneId) != std::end(kHighLevelCamps);
    return {high, camp ? 100.0f : 350.0f};
}

// Unlike the local title this one is never empty. Camp 12 gives the city it belongs to, while
// scene 5 and unknown scenes give "location.scene_not_found".
std::string_view MapUI::WorldTitleKeyForScene(int32_t sceneId) {
    if (const SceneTitles* titles = FindTitles(sceneId)) return titles->worldKey;
    const std::string_view high = LocationNames::HighLevelNameKey(sceneId);
    return high.empty() ? "location.scene_not_found" : high;
}

// Asks for the scene in which the local player's object stands, not for the scene of this window.
// Without a view or scene it gives -1.
int32_t MapUI::LocalSceneIndex() const {
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    const Scene* scene = view ? view->Owner().GetScene() : nullptr;
    return scene ? scene->BuildIndex() : -1;
}

// Writes the title of the local player's location and, where the scene has a title of its own,
// sets the map camera's size. Without a local view both stay as they were. It runs on opening, on
// a change of page and on a change of scene, so it must bear being repeated.
void MapUI::IncreaseKillCount() {
    if (!PlayerClientRegistry::LocalPlayerView()) return;
    const LocalTitle title = LocalTitleForScene(LocalSceneIndex());
    if (title.key.empty()) {
        // A scene without a title of its own keeps the camera's size, but never the title of the last location: a
        // dungeon says that it is one, a scene with a location's name (the clan territory) gives that, and any other
        // scene shows no name.
        if (!textNameScens) return;
        const std::string_view named = Service<ModesOutlet>().IsInDungeon()
                                           ? std::string_view("location.dungeon")
                                           : LocationNames::KeyForScene(LocalSceneIndex());
        if (!named.empty()) {
            LocalizedText::Show(*textNameScens, [named] { return L::T("map.location_prefix", L::T(named)); });
        } else {
            // An empty text is written on purpose, since leaving the label alone would keep the
            // previous location's name on it.
            LocalizedText::Show(*textNameScens, [] { return std::string(); });
        }
        return;
    }
    if (textNameScens) {
        // The key is copied into the function, which therefore holds no reference to the local
        // title.
        LocalizedText::Show(*textNameScens, [key = title.key] { return L::T("map.location_prefix", L::T(key)); });
    }
    if (const CameraMovment* mover = CameraMovment::Instatnce.Get(); mover && mover->cameraMap) {
        mover->cameraMap->SetSize(title.cameraSize);
    }
}

void MapUI::localMap(int32_t sceneIndex) {
    // Index 0 stands for "here" and is replaced by the build index of the scene this window
    // belongs to, which may differ from the player's scene.
    if (sceneIndex == 0) {
        const Scene* own = Owner().GetScene();
        sceneIndex = own ? own->BuildIndex() : 0;
    }
    if (nameScene) LocalizedText::Show(*nameScene, [sceneIndex] { return L::T(WorldTitleKeyForScene(sceneIndex)); });
}

// Opening and closing
// --------------------------------------------------------------------------------------------------

bool MapUI::IsOpen() const {
    // Reads the panel's own switch, the one that buttonMapToogle and CloseMap set, so the answer
    // changes within the same frame.
    return Panel_Map && Panel_Map->IsActiveSelf();
}

bool MapUI::IsGlobalMapOpen() const {
    return panelGlobalMap && panelGlobalMap->IsActive();
}

void MapUI::buttonMapToogle() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // Without a local player's input the call does nothing, not even close an open window.
    if (!registry || !registry->LocalInput() || !Panel_Map) return;
    if (Panel_Map->IsActiveSelf()) {
        Panel_Map->SetActive(false);
        return;
    }
    CameraMovment* mover = CameraMovment::Instatnce.Get();
    // Must precede the title: the camera is prepared for the scene first, and IncreaseKillCount
    // then gives it the scene's size.
    if (mover) mover->StartNewScen();
    Panel_Map->SetActive(true);
    WriteCoordinates();
    IncreaseKillCount();
    RefreshPvpStatus();
    // The size that the title set becomes the scene's default zoom, unless the scene has a plan.
    if (mover) mover->RegisterSceneDefaults();
    // The window opens on the local page, whichever page was showing when it was closed.
    PanelGlobalMapEx();
    // Records the scene just set up, so that RefreshMapIfSceneChanged does not do the same work
    // again on this frame.
    _mapSceneIndex = LocalSceneIndex();
}

void MapUI::CloseMap() {
    // Hiding the panel is enough: the next OnFrame sees the window closed, shows the hidden
    // players again and puts the marker information away.
    if (Panel_Map) Panel_Map->SetActive(false);
}

void MapUI::PanelGlobalMapEx() {
    if (panelGlobalMap) panelGlobalMap->SetActive(false);
    IncreaseKillCount();
    if (panelLocalMap) panelLocalMap->SetActive(true);
    if (unifiedMapInfoPanel) {
        // Also clears _showingGlobalInfo, so a change of language no longer refills rows that are
        // out of sight. Where there is no unified panel, infoGlobalMap is switched instead.
        HideUnifiedInfo();
    } else if (infoGlobalMap) {
        infoGlobalMap->SetActive(false);
    }
}

void MapUI::PanelGlobalMapEn() {
    if (panelGlobalMap) panelGlobalMap->SetActive(true);
    if (unifiedMapInfoPanel) {
        ShowUnifiedInfo(true);
    } else if (infoGlobalMap) {
        infoGlobalMap->SetActive(true);
    }
    HideMapMarkerInfo();
    if (panelLocalMap) panelLocalMap->SetActive(false);
    IncreaseKillCount();
    // Names the selected scene. While idScens is 0 this is the scene of the window itself.
    localMap(idScens);
}

void MapUI::WriteCoordinates() {
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    if (!view || !textCoordinates) return;
    const Vec3 at = view->Owner().Position();
    // The position is remembered, not just written, so that ShowCoordinates can say it again in
    // another language after the player has moved on.
    _openedAt = at;
    ShowCoordinates();
}

void MapUI::ShowCoordinates() {
    if (!textCoordinates || !_openedAt) return;
    const Vec3 at = *_openedAt;
    // Noting the language here is what stops OnFrame from writing the same text on each frame.
    _coordinatesLanguage = std::string(LocalizationManager::CurrentLanguage());
    // Rounds to the nearest whole number, halves away from zero: 12.5 becomes 13 and -12.5 becomes
    // -13.
    textCoordinates->SetText(
        L::T("map.coordinates", static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))));
}

Label* MapUI::EnsurePvpStatusText() {
    // A line set beforehand is used as it is. A missing title returns before the flag is set, so
    // the line can still be made once the title exists.
    if (pvpStatusText || _pvpStatusAutoCreateTried || !textNameScens) return pvpStatusText.Get();
    // Set before the attempt, so a clone without a label is not made anew at each refresh.
    _pvpStatusAutoCreateTried = true;
    Object& title = textNameScens->Owner();
    Object& line = title.Clone(title.Parent());
    line.SetName("PvpStatusText (auto)");
    // The clone brings the title's LocalizedText along. It is removed so that the new line is not
    // tied to the title's text.
    for (LocalizedText* bound : line.FindAllInChildren<LocalizedText>(Include::Inactive)) bound->Destroy();
    line.SetSiblingIndex(title.SiblingIndex() + 1);
    if (auto* rect = line.Get<UiRect>(); rect && title.Get<UiRect>()) {
        const UiRect& titleRect = *title.Get<UiRect>();
        // Places the line one title height lower: a title at y = -20 with a height of 30 puts it
        // at -50.
        rect->SetAnchoredPosition(titleRect.AnchoredPosition() - Vec2(0, titleRect.Size().y));
    }
    pvpStatusText = line.Get<Label>();
    return pvpStatusText.Get();
}

void MapUI::RefreshPvpStatus() {
    Label* line = EnsurePvpStatusText();
    if (!line) return;
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // A dungeon is neither a safe zone nor a PvP one: its creatures fight whatever the server's flag says.
    const PlayerPublicInfoState* info = registry && !Service<ModesOutlet>().IsInDungeon()
                                            ? PublicInfoOf(*registry, registry->LocalConnectionId)
                                            : nullptr;
    if (info) {
        const std::string_view key = info->pvpEnabled ? "map.pvp_zone" : "map.safe_zone";
        LocalizedText::Show(*line, [key] { return L::T(key); });
        line->SetColor(info->pvpEnabled ? pvpZoneColor : safeZoneColor);
    }
    // Without information, as in a dungeon or before the player's public state is known, the line
    // is hidden. The comparison avoids switching an object that is already in the wanted state.
    if (line->Owner().IsActiveSelf() != (info != nullptr)) line->Owner().SetActive(info != nullptr);
}

// The information panel
// ------------------------------------------------------------------------------------------------

void MapUI::ShowUnifiedInfo(bool global) {
    // Set before the panel is checked, because the language handler relies on this flag and not on
    // the panel.
    _showingGlobalInfo = global;
    if (!unifiedMapInfoPanel) return;
    unifiedMapInfoPanel->SetActive(true);
    if (localInfoRoot) localInfoRoot->SetActive(!global);
    if (globalInfoRoot) globalInfoRoot->SetActive(global);
}

void MapUI::HideUnifiedInfo() {
    _showingGlobalInfo = false;
    if (unifiedMapInfoPanel) unifiedMapInfoPanel->SetActive(false);
}

void MapUI::ResetUnifiedInfoScrollPosition() {
    ScrollView* scroll = unifiedMapInfoScrollRect.Get();
    if (!scroll) return;
    // Stopped first, or a scroll still under way could carry the content away from the position
    // set below.
    scroll->StopMovement();
    scroll->SetNormalizedPosition(kAxisX, 0);
    scroll->SetVerticalPosition(1);
}

Object* MapUI::LocationInfoContent() const {
    // The rows go into the unified panel's container if there is one, else into containerNpc.
    return unifiedLocationInfoContent ? unifiedLocationInfoContent.Get() : containerNpc.Get();
}

// The refresh cycle
// ----------------------------------------------------------------------------------------------------

void MapUI::RemovePlayerAndGraveMarkers() {
    MarkerManager* markers = MarkerManager::Instance.Get();
    if (!markers) return;
    markers->RemoveLocalPlayerMarker();
    // The list of ids to keep is empty, so no player's marker is spared. Boss and quest markers
    // are not touched here; callers clear those separately.
    markers->RemoveIdsNotIn({});
    markers->RemoveGraveMarkersNotIn(nullptr);
}

void MapUI::OnFrame() {
    GraveMarkerTracker::Tick();
    // The key is handled before IsOpen is read, so a window opened or closed by it is treated as
    // such on this same frame.
    if (MapKeyWentDown()) buttonMapToogle();
    const double now = Time::UnscaledNow();
    const bool bigMap = IsOpen();
    if (bigMap) {
        // _lastMapOpened means that some map was on screen, the window or the minimap, while
        // _lastBigMapOpened means the window alone. Going from a visible minimap to the window
        // therefore does not rebuild the quest NPC cache.
        if (!_lastMapOpened) {
            _lastMapOpened = true;
            RebuildQuestNpcCache();
        }
        if (!_lastBigMapOpened) {
            _lastBigMapOpened = true;
            _nextMiniMapMarkersAt = 0;
            RefreshPlayerMapVisibility();
        }
        RefreshMapIfSceneChanged();
        ProcessLocalMarkerPointerInput();
    } else {
        // With the window closed the minimap decides. When it goes out of sight too, the markers
        // of players, graves and quests are removed once, on the change.
        const bool shown = MiniMapHud::IsShowing();
        if (shown != _lastMapOpened) {
            _lastMapOpened = shown;
            if (shown) {
                RebuildQuestNpcCache();
            } else {
                RemovePlayerAndGraveMarkers();
                ClearQuestMarkers();
            }
        }
        // Leaving the window undoes what it did to the scene: players hidden from the map camera
        // are shown again. The timer is reset so the minimap's markers are refreshed without
        // delay.
        if (_lastBigMapOpened) {
            _lastBigMapOpened = false;
            _nextMiniMapMarkersAt = 0;
            RestoreAllPlayerMapVisibility();
            HideMapMarkerInfo();
        }
        if (!shown) {
            // Boss markers stay while no map is on screen.
            if (!_questNpcMarkers.empty()) ClearQuestMarkers();
            // With no map on screen the rest is skipped, including the check of the language. A
            // change made meanwhile is noticed when a map is shown again.
            return;
        }
        RefreshMapIfSceneChanged();
    }
    // After a change of language every marker is written again before the panel is filled again.
    const bool languageChanged = LocalizationManager::CurrentLanguage() != _markerInfoLanguage;
    // Zeroed timers make all three marker refreshes due on this frame, ahead of
    // RedisplayMarkerInfo below.
    if (languageChanged) {
        _nextMiniMapMarkersAt = 0;
        _nextBossMarkerRefreshAt = 0;
        _nextQuestMarkerRefreshAt = 0;
    }
    if (now >= _nextMiniMapMarkersAt) {
        // The next time counts from now and not from the missed one, so a long frame is followed
        // by one refresh, not a burst: due at 10.00 but reached at 10.30, the window's next is at
        // 10.35.
        _nextMiniMapMarkersAt = now + (bigMap ? kBigMapMarkersPeriod : kMiniMapMarkersPeriod);
        RefreshLocalPlayerMarker();
        RefreshGroupPlayerMarkers();
        RefreshGraveMarkers();
    }
    if (now >= _nextBossMarkerRefreshAt) {
        _nextBossMarkerRefreshAt = now + kBossMarkersPeriod;
        RefreshBossMarkers();
    }
    if (now >= _nextQuestMarkerRefreshAt) {
        _nextQuestMarkerRefreshAt = now + kQuestMarkersPeriod;
        RefreshQuestMarkers();
    }
    // Needed in the window alone, because the minimap branch restores everyone's visibility when
    // the window closes.
    if (bigMap && now >= _nextPlayerMapVisibilityRefreshAt) {
        _nextPlayerMapVisibilityRefreshAt = now + kVisibilityPeriod;
        RefreshPlayerMapVisibility();
        RefreshPvpStatus();
    }
    if (languageChanged) RedisplayMarkerInfo();
    // The coordinates are those of the opening, said again in a new language.
    if (bigMap && LocalizationManager::CurrentLanguage() != _coordinatesLanguage) ShowCoordinates();
}

void MapUI::RefreshMapIfSceneChanged() {
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    const Scene* scene = view ? view->Owner().GetScene() : nullptr;
    // A scene still loading is left for a later frame. Its index is stored only below, so the
    // change is not lost by waiting.
    if (!scene || !scene->IsLoaded() || scene->BuildIndex() == _mapSceneIndex) return;
    _mapSceneIndex = scene->BuildIndex();
    // Markers of the old scene go before anything is set up for the new one, since their positions
    // mean nothing there.
    ClearBossMarkers();
    ClearQuestMarkers();
    HideMapMarkerInfo();
    RemovePlayerAndGraveMarkers();
    CameraMovment* mover = CameraMovment::Instatnce.Get();
    if (mover) mover->StartNewScen();
    IncreaseKillCount();
    // Has to follow IncreaseKillCount, whose camera size it records as the new scene's default.
    if (mover) mover->RegisterSceneDefaults();
    WriteCoordinates();
    RebuildQuestNpcCache();
    // The minimap keeps all players visible, so strangers are hidden here only while the window is
    // open.
    if (IsOpen()) RefreshPlayerMapVisibility();
    // The boss and quest markers just cleared are made due at once instead of after the rest of
    // their periods.
    _nextBossMarkerRefreshAt = 0;
    _nextQuestMarkerRefreshAt = 0;
}

void MapUI::RefreshPlayerMapVisibility() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) return;
    const PlayerPublicInfoState* own = PublicInfoOf(*registry, registry->LocalConnectionId);
    // Group 0 means no group, and a player whose public state is missing counts as ungrouped. The
    // test for 0 below keeps ungrouped players from matching one another: in group 7 one sees the
    // views of group 7, in group 0 just oneself.
    const int32_t group = own ? own->groupId : 0;
    for (const auto& [id, ref] : registry->Views()) {
        PlayerView* view = ref.Get();
        if (!view) continue;
        const bool visible = view == registry->LocalView() || id == registry->LocalConnectionId ||
                             (group != 0 && view->GroupId() == group);
        view->SetMapRenderVisible(visible);
    }
}

void MapUI::RestoreAllPlayerMapVisibility() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) return;
    for (const auto& [id, ref] : registry->Views()) {
        // Views that have gone leave an empty reference in the registry and are passed over.
        if (PlayerView* view = ref.Get()) view->SetMapRenderVisible(true);
    }
}

// The picture
// ----------------------------------------------------------------------------------------------------------

UiRect* MapUI::MapImageRect() const {
    return mapImage ? mapImage->Get<UiRect>() : nullptr;
}

// Pointer input and pings
// ----------------------------------------------------------------------------------------------

bool MapUI::IsPointerInsideMapImage(Vec2 screenPosition) const {
    const UiRect* rect = MapImageRect();
    if (!rect || !rect->ContainsScreenPoint(screenPosition)) return false;
    // What lies in front of the map there, as a question that came up over it, takes the press, and the map does not:
    // the point is the map's where the frontmost element is the map's picture, within it or behind it.
    const Object* hit = Pointers::ElementAt(screenPosition);
    // When no element is reported at this point, the rectangle test above is enough.
    if (!hit) return true;
    for (const Object* above = hit; above; above = above->Parent())
        if (above == mapImage.Get()) return true;
    for (const Object* below = mapImage.Get(); below; below = below->Parent())
        if (below == hit) return true;
    return false;
}

bool MapUI::TryScreenPointToMapWorld(Vec2 screenPosition, Vec2& worldPoint) const {
    // Callers get a defined point, the origin, even when the conversion fails, but must go by the
    // result.
    worldPoint = Vec2(0);
    const UiRect* rect = MapImageRect();
    const CameraMovment* mover = CameraMovment::Instatnce.Get();
    const Camera* camera = mover ? mover->cameraMap.Get() : nullptr;
    if (!rect || !camera) return false;
    const Vec2 local = rect->ScreenToLocal(screenPosition);
    const Rect area = rect->Area();
    // A picture without width or height would divide by zero below.
    if (area.width <= 0.001f || area.height <= 0.001f) return false;
    // Gives the share of the picture's width and height, held to its edges. With an area starting
    // at -200 and 400 wide, a local x of 100 gives 0.75.
    float u = Clamp01((local.x - area.x) / area.width);
    float v = Clamp01((local.y - area.y) / area.height);
    if (const RawImage* picture = _mapRawImage.Get()) {
        const Rect& uv = picture->Uv();
        // The picture may show just a part of the camera's view. With uv.x 0.25 and a width of
        // 0.5, the 0.75 becomes 0.25 + 0.75 * 0.5 = 0.625; without this step clicks would drift as
        // soon as the map is zoomed.
        u = uv.x + u * uv.width;
        v = uv.y + v * uv.height;
    }
    worldPoint = camera->ViewportToWorld({u, v});
    return true;
}

void MapUI::ProcessLocalMarkerPointerInput() {
    if (IsGlobalMapOpen()) {
        // A press begun on the local page is forgotten, so that its release cannot count as a
        // click after returning from the world page.
        _mapMarkerMouseTracking = false;
        _mapMarkerTouchFingerId = -1;
        return;
    }
    const CameraMovment* mover = CameraMovment::Instatnce.Get();
    if (!MapImageRect() || !mover || !mover->cameraMap) return;
    if (Input::Touches().empty()) return ProcessLocalMarkerMouseInput();
    ProcessLocalMarkerTouchInput();
    // While fingers are down the mouse is not followed, and a mouse press under way is dropped
    // rather than completed later.
    _mapMarkerMouseTracking = false;
}

void MapUI::ProcessLocalMarkerTouchInput() {
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase == TouchPhase::Began) {
            // A finger that lands outside the picture is not followed, even if it slides onto it
            // afterwards.
            if (!IsPointerInsideMapImage(touch.position)) continue;
            // One finger is followed at a time; another that lands on the map takes over, with its
            // own position and start time.
            _mapMarkerTouchFingerId = touch.fingerId;
            _mapMarkerPointerDownPosition = touch.position;
            _mapPressPingFired = false;
            _mapPressStartTime = Time::UnscaledNow();
            continue;
        }
        if (touch.fingerId != _mapMarkerTouchFingerId) continue;
        if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
            TryFireMapPingOnHold(touch.position);
            continue;
        }
        // The finger is released whether its touch ended or was cancelled, but a cancelled touch
        // makes no click.
        _mapMarkerTouchFingerId = -1;
        // Three outcomes exclude one another: a hold has already pinged, a longer move was a drag,
        // and what remains is a click.
        if (touch.phase == TouchPhase::Ended && !_mapPressPingFired &&
            glm::distance(touch.position, _mapMarkerPointerDownPosition) <= MapMarkerClickDistanceThreshold) {
            TryHandleLocalMarkerClick(touch.position);
        }
    }
}

void MapUI::ProcessLocalMarkerMouseInput() {
    const Vec2 mouse = Input::MousePosition();
    // The right button pings on the press itself, while the left one waits for the release or the
    // hold to tell a click from a ping.
    if (Input::WentDown(MouseButton::Right) && IsPointerInsideMapImage(mouse)) return PlaceMapPing(mouse);
    if (Input::WentDown(MouseButton::Left)) {
        // Without tracking, a release over the map after a press elsewhere does nothing.
        if (!IsPointerInsideMapImage(mouse)) return;
        _mapMarkerMouseTracking = true;
        _mapMarkerPointerDownPosition = mouse;
        _mapPressPingFired = false;
        _mapPressStartTime = Time::UnscaledNow();
        return;
    }
    if (Input::WentUp(MouseButton::Left) && _mapMarkerMouseTracking) {
        _mapMarkerMouseTracking = false;
        if (!_mapPressPingFired &&
            glm::distance(mouse, _mapMarkerPointerDownPosition) <= MapMarkerClickDistanceThreshold) {
            TryHandleLocalMarkerClick(mouse);
        }
        return;
    }
    // Reached on frames between press and release, which is where a long press is noticed.
    if (_mapMarkerMouseTracking && Input::IsHeld(MouseButton::Left)) TryFireMapPingOnHold(mouse);
}

void MapUI::TryFireMapPingOnHold(Vec2 current) {
    if (_mapPressPingFired || Time::UnscaledNow() - _mapPressStartTime < MapPingHoldSeconds) return;
    // Compares the present position with the press. A pointer that wandered off and came back
    // within the threshold can still ping.
    if (glm::distance(current, _mapMarkerPointerDownPosition) > MapMarkerClickDistanceThreshold) return;
    // Set before the ping is placed, so a press makes one attempt even if PlaceMapPing finds no
    // world point, and its release is no longer a click.
    _mapPressPingFired = true;
    PlaceMapPing(current);
}

void MapUI::PlaceMapPing(Vec2 screenPosition) {
    Vec2 world;
    if (!TryScreenPointToMapWorld(screenPosition, world)) return;
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const PlayerView* view = registry ? registry->LocalView() : nullptr;
    if (!view) return;
    std::string sender = registry->NickName();
    // The nickname comes first; if it is blank, the name shown on the player's view is used.
    if (IsBlank(sender) && view->nameText) sender = view->nameText->Text();
    if (MarkerManager* markers = MarkerManager::Instance.Get()) {
        // The player's own marker appears at once, without waiting for the server, and also when
        // there is no connection.
        markers->UpsertPingMarker(sender, LocalSceneIndex(), Vec3(world, 0));
    }
    if (TcpGameClient* client = TcpGameClient::Connected()) {
        // The request carries just the point. The scene and the sender's name, which other clients
        // need, arrive with the notification.
        client->SendPacket(MapPingRequest::kId, MessageCodec::Pack(MapPingRequest{.x = world.x, .y = world.y}));
    }
}

void MapUI::OnMapPingReceived(const MapPingNotification& msg) {
    if (!PlayerClientRegistry::LocalPlayerView()) return;
    // A ping from another scene is dropped, because its coordinates would point at an unrelated
    // place on this map.
    if (msg.sceneId != LocalSceneIndex()) return;
    if (MarkerManager* markers = MarkerManager::Instance.Get()) {
        markers->UpsertPingMarker(msg.senderName, msg.sceneId, Vec3(msg.x, msg.y, 0));
    }
}

}  // namespace cinder
