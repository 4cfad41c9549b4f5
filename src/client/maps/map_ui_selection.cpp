// A click on the local map selects the nearest marker, bosses before group mates before all others, and shows what
// it is in the information panel.

#include "base/log.h"
#include "base/text.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/maps/camera_movment.h"
#include "client/maps/location_names.h"
#include "client/maps/map_symbols.h"
#include "client/maps/map_ui.h"
#include "client/maps/marker_manager.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/naming.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"

namespace cinder {
namespace {

/// Without the map's camera, and without the picture's rectangle, in world units.
constexpr float kPickRadiusWithoutCamera = 22;
constexpr float kPickRadiusWithoutPicture = 10;
/// A click picks a marker within this share of an icon's width of its point.
constexpr float kPickIconShare = 0.6f;
// The outline renderer is given this order within the icon's sorting layer.
constexpr int kOutlineSortingOrder = 119;
// Applied to the icon's own local scale, so an icon scaled to 0.4 gets an outline scaled to 0.6.
constexpr float kOutlineScale = 1.5f;

}  // namespace

// True means the click hit a marker. With the global map open, or with a point that can't be
// turned into map coordinates, it returns false and leaves the selection and panel as they were. A
// click that lands on the map but hits nothing also returns false, after clearing the selection
// and hiding the panel.
bool MapUI::TryHandleLocalMarkerClick(Vec2 screenPosition) {
    Vec2 point;
    if (IsGlobalMapOpen() || !TryScreenPointToMapWorld(screenPosition, point)) return false;
    const float radius = GetLocalMarkerPickRadius();
    // Without a manager the boss and player searches are skipped, and the click can still reach
    // the markers that LocalMapMarkerInfo finds itself.
    if (const MarkerManager* markers = MarkerManager::Instance.Get()) {
        int32_t bossId = 0;
        std::string bossName;
        Vec3 at;
        if (markers->TryFindBossMarker(point, radius, bossId, bossName, at)) {
            SelectDynamicMarker(bossId, at);
            // The marker bears the name in the player's language; the boss's template is found by the server's.
            if (const NpcClientRegistry* npcs = NpcClientRegistry::Instance.Get()) {
                // If no state carries this id, bossName keeps the text read from the marker, and
                // the panel is filled from that.
                for (const BossMarkerViewState& boss : npcs->GetBossMarkerStates()) {
                    if (boss.id == bossId) bossName = boss.displayName;
                }
            }
            ShowPresetMarkerInfo(bossName);
            return true;
        }
        std::string playerName;
        Object* marker = nullptr;
        if (markers->TryFindPlayerMarker(point, radius, playerName, at, marker) && marker) {
            // WasPlayerMarkerJustClicked compares this number with the current frame, so the note
            // lapses by itself on the next frame.
            _playerMarkerClickFrame = Time::FrameCount();
            SelectPlayerMarker(*marker);
            ShowPlayerMarkerInfo(playerName);
            return true;
        }
    }
    LocalMapMarkerInfo* nearest = nullptr;
    if (LocalMapMarkerInfo::TryGetNearestMarker(point, radius, nearest) && nearest) {
        SelectLocalMarker(*nearest);
        nearest->ShowInfo();
        // When ShowInfo has left plain text on record, the record is changed to point at the
        // marker itself. RedisplayMarkerInfo then asks the marker for its text again after a
        // language change instead of repeating the old strings.
        if (_shownInfo.kind == ShownMarkerInfo::Kind::Text) {
            _shownInfo.kind = ShownMarkerInfo::Kind::Marker;
            _shownInfo.marker = nearest;
        }
        return true;
    }
    ClearSelectedMapMarker();
    HideMapMarkerInfo();
    return false;
}

// The radius follows the size an icon has in the world at the current view. An icon 10 wide and 8
// high gives 0.6 * 10 = 6. The fixed radii stand in when the camera or the picture's rectangle is
// absent.
float MapUI::GetLocalMarkerPickRadius() const {
    const CameraMovment* mover = CameraMovment::Instatnce.Get();
    const Camera* camera = mover ? mover->cameraMap.Get() : nullptr;
    if (!camera) return kPickRadiusWithoutCamera;
    const UiRect* rect = _mapImageRect.Get();
    if (!rect) return kPickRadiusWithoutPicture;
    const RawImage* picture = _mapRawImage.Get();
    // A missing picture counts as one that shows its whole texture, which is the rectangle from
    // 0,0 with size 1,1.
    const Vec2 size = MapSymbols::WorldSize(*camera, *rect, picture ? picture->Uv() : Rect{0, 0, 1, 1});
    return kPickIconShare * std::max(size.x, size.y);
}

// Moves the highlight from the previous boss to this one. Clicking the same boss again skips the
// reset and just configures its marker anew.
void MapUI::SelectDynamicMarker(int32_t bossId, Vec3 /*markerPosition*/) {
    if (LocalMapMarkerInfo* local = _selectedLocalMarker.Get()) local->SetSelected(false);
    _selectedLocalMarker = nullptr;
    const MarkerManager* markers = MarkerManager::Instance.Get();
    Object* marker = nullptr;
    // Id 0 stands for no selected boss. The lookup can also fail because the old marker has since
    // been removed, and then there is nothing to reset.
    if (markers && _selectedDynamicBossMarkerId != 0 && _selectedDynamicBossMarkerId != bossId &&
        markers->TryGetBossMarkerObject(_selectedDynamicBossMarkerId, marker)) {
        ConfigureBossMarkerObject(marker, false, std::nullopt);
    }
    if (markers && markers->TryGetBossMarkerObject(bossId, marker)) {
        ConfigureBossMarkerObject(marker, true, GetBossDescriptionFromPrefab(GetMarkerDisplayName(marker)));
    }
    _selectedDynamicBossMarkerId = bossId;
}

// A second click on the selected marker changes nothing here. For a new one the clearing must come
// before the assignment, because ClearSelectedMapMarker empties _selectedPlayerMarker.
void MapUI::SelectPlayerMarker(Object& marker) {
    if (_selectedPlayerMarker.Get() == &marker) return;
    ClearSelectedMapMarker();
    _selectedPlayerMarker = marker;
    // This also adds a LocalMapMarkerInfo if the marker has none, so it has to run before the
    // lookup on the next line.
    EnsurePlayerMarkerOutline(marker);
    if (LocalMapMarkerInfo* info = marker.Get<LocalMapMarkerInfo>()) info->SetSelected(true);
}

// Clears first for the same reason as SelectPlayerMarker: clearing afterwards would switch off and
// forget the marker just chosen.
void MapUI::SelectLocalMarker(LocalMapMarkerInfo& marker) {
    if (_selectedLocalMarker.Get() == &marker) return;
    ClearSelectedMapMarker();
    _selectedLocalMarker = marker;
    marker.SetSelected(true);
}

// Builds the outline once per marker and keeps it in the marker's info; later calls return early.
// With neither sprite available nothing is stored, so the next selection tries again.
void MapUI::EnsurePlayerMarkerOutline(Object& marker) {
    auto* info = marker.Get<LocalMapMarkerInfo>();
    if (!info) info = &marker.Add<LocalMapMarkerInfo>();
    if (info->selectedMarkerOutline) return;
    const Asset<Sprite>& sprite = markerOutlineSprite ? markerOutlineSprite : markerSprite;
    if (!sprite) return;
    Object& outline = Object::Create("SelectionOutline", &marker);
    // The outline starts hidden, as building it is separate from selecting the marker.
    outline.SetActive(false);
    outline.SetLocalPosition(Vec3(0));
    outline.SetLayer(marker.Layer());
    auto& renderer = outline.Add<SpriteRenderer>(sprite);
    renderer.SetColor(colors::kWhite);
    renderer.SetSortingOrder(kOutlineSortingOrder);
    // The outline takes over the icon's sorting layer and scale, so it is drawn in the same layer
    // and grows with the icon.
    if (const SpriteRenderer* icon = MarkerManager::FindMarkerSpriteRenderer(marker)) {
        renderer.SetSortingLayerId(icon->SortingLayerId());
        outline.SetLocalScale(icon->Owner().LocalScale() * kOutlineScale);
    }
    info->selectedMarkerOutline = outline;
}

void MapUI::ClearSelectedPlayerMarker() {
    if (Object* marker = _selectedPlayerMarker.Get()) {
        if (LocalMapMarkerInfo* info = marker->Get<LocalMapMarkerInfo>()) info->SetSelected(false);
    }
    _selectedPlayerMarker = nullptr;
}

// Resets the player, local and boss selections together. Each part tolerates a marker that has
// already been destroyed.
void MapUI::ClearSelectedMapMarker() {
    ClearSelectedPlayerMarker();
    if (LocalMapMarkerInfo* local = _selectedLocalMarker.Get()) local->SetSelected(false);
    _selectedLocalMarker = nullptr;
    Object* marker = nullptr;
    if (const MarkerManager* markers = MarkerManager::Instance.Get();
        markers && _selectedDynamicBossMarkerId != 0 &&
        markers->TryGetBossMarkerObject(_selectedDynamicBossMarkerId, marker)) {
        ConfigureBossMarkerObject(marker, false, std::nullopt);
    }
    // Reset even when the boss's marker is gone, so a stale id can't be taken for a selection
    // later.
    _selectedDynamicBossMarkerId = 0;
}

// The null check matters: with nothing selected, the stored reference also yields null, and a null
// argument would otherwise count as selected.
bool MapUI::IsLocalMarkerSelected(const LocalMapMarkerInfo* marker) const {
    return marker && _selectedLocalMarker.Get() == marker;
}

// A marker whose data changed may refill the panel just while it is the selected one, so updates
// to others don't replace what the player is reading.
void MapUI::RefreshSelectedLocalMarkerInfo(LocalMapMarkerInfo& marker) {
    if (IsLocalMarkerSelected(&marker)) marker.ShowInfo();
}

bool MapUI::WasPlayerMarkerJustClicked() const {
    return Time::FrameCount() == _playerMarkerClickFrame;
}

// The information of markers
// -----------------------------------------------------------------------------------------------

std::string MapUI::BuildFullMarkerInfoText(std::string_view title, std::string_view region,
                                           std::string_view description) {
    // Title "Wolf", region "North" and description "Fast" give "Wolf", "North", an empty line,
    // then "Fast". Without a description the text ends after the region, and with both title and
    // region blank the description stands alone.
    if (IsBlank(title) && IsBlank(region)) return std::string(description);
    if (IsBlank(description)) return fmt::format("{}\n{}", title, region);
    return fmt::format("{}\n{}\n\n{}", title, region, description);
}

std::string MapUI::GetCurrentRegionDisplayName() const {
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    const Scene* scene = view ? view->Owner().GetScene() : nullptr;
    const std::string_view key = scene ? LocationNames::KeyForScene(scene->BuildIndex()) : std::string_view();
    // No local player, no scene and a scene without a key all end at the text for an unknown
    // region.
    return L::T(key.empty() ? "location.unknown_region" : key);
}

// Prefers the text of a label that isn't blank, then the object's own name; a null marker gives an
// empty string.
std::string MapUI::GetMarkerDisplayName(const Object* markerObject) {
    if (!markerObject) return {};
    if (const auto* label = markerObject->FindInChildren<MarkerLabel>(); label && !IsBlank(label->GetName())) {
        return label->GetName();
    }
    return markerObject->Name();
}

void MapUI::ShowMapMarkerInfo(std::string_view title, std::string_view region, std::string_view description) {
    if (!mapMarkerInfoPanel && !unifiedMapInfoPanel) {
        Log::Warning("[MapUI] marker info skipped title='{}': mapMarkerInfoPanel == null", title);
        return;
    }
    // Keeps the region as it was passed, even when blank. The current region's name is filled in
    // below for display, so a redisplay looks it up again in the new language.
    _shownInfo = {.kind = ShownMarkerInfo::Kind::Text,
                  .title = std::string(title),
                  .region = std::string(region),
                  .description = std::string(description)};
    _markerInfoLanguage = std::string(LocalizationManager::CurrentLanguage());
    const std::string shownRegion =
        IsBlank(region) ? L::T("map.region_prefix", GetCurrentRegionDisplayName()) : std::string(region);
    if (Label* text = mapMarkerFullText.Get()) {
        text->SetText(BuildFullMarkerInfoText(title, shownRegion, description));
    } else {
        Log::Info("MapMarkerInfoPanel не содержит Text для отображения информации.");
    }
    if (mapMarkerInfoPanel) mapMarkerInfoPanel->SetActive(true);
    ShowUnifiedInfo(false);
}

void MapUI::ShowPlayerMarkerInfo(std::string_view playerName) {
    const std::string name = IsBlank(playerName) ? L::T("map.default_player_name") : std::string(playerName);
    if (!mapMarkerInfoPanel && !unifiedMapInfoPanel) return;
    // Stores the name as received, not the default put in for a blank one, so that the default is
    // translated again by RedisplayMarkerInfo.
    _shownInfo = {.kind = ShownMarkerInfo::Kind::Player, .title = std::string(playerName)};
    _markerInfoLanguage = std::string(LocalizationManager::CurrentLanguage());
    if (Label* text = mapMarkerFullText.Get()) text->SetText(name);
    if (mapMarkerInfoPanel) mapMarkerInfoPanel->SetActive(true);
    ShowUnifiedInfo(false);
}

void MapUI::ShowPresetMarkerInfo(std::string_view markerName) {
    const std::string name = IsBlank(markerName) ? L::T("location.unknown_marker") : Trim(markerName);
    ShowMapMarkerInfo(NpcNaming::GetDisplayName(name), "", GetBossDescriptionFromPrefab(name));
    // ShowMapMarkerInfo has just recorded finished text. Replacing that with the marker's name
    // lets a redisplay derive the display name and description afresh.
    _shownInfo = {.kind = ShownMarkerInfo::Kind::Preset, .title = std::string(markerName)};
}

void MapUI::HideMapMarkerInfo() {
    if (mapMarkerInfoPanel) mapMarkerInfoPanel->SetActive(false);
    // The unified panel stays open while it is showing information for the global map.
    if (!_showingGlobalInfo) HideUnifiedInfo();
    _shownInfo = {};
    ClearSelectedMapMarker();
}

void MapUI::RedisplayMarkerInfo() {
    // The panel holds texts made in the language that was chosen when it was filled.
    _markerInfoLanguage = std::string(LocalizationManager::CurrentLanguage());
    // A copy is needed because the Show methods take views of these strings and assign _shownInfo
    // while they run; views into _shownInfo itself would change under them.
    ShownMarkerInfo shown = _shownInfo;
    switch (shown.kind) {
        case ShownMarkerInfo::Kind::None: return;
        case ShownMarkerInfo::Kind::Text: return ShowMapMarkerInfo(shown.title, shown.region, shown.description);
        case ShownMarkerInfo::Kind::Player: return ShowPlayerMarkerInfo(shown.title);
        case ShownMarkerInfo::Kind::Preset: return ShowPresetMarkerInfo(shown.title);
        case ShownMarkerInfo::Kind::Marker:
            if (LocalMapMarkerInfo* marker = shown.marker.Get()) {
                marker->ShowInfo();
                // ShowInfo can put another kind on record, so the link to the marker is set again
                // for the next language change.
                _shownInfo.kind = ShownMarkerInfo::Kind::Marker;
                _shownInfo.marker = shown.marker;
            }
            return;
    }
}

}  // namespace cinder
