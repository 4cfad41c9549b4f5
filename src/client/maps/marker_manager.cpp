/*
 * Creates, names, styles, moves and removes the marker objects on the map, and finds the boss or
 * player marker nearest to a point. Markers are kept in tables by id or by sender name, with a
 * separate list for those that follow a scene object. The upsert methods look for a live marker
 * first, create one under the shared root if needed, and then bring its position and texts up to
 * date. Table entries may outlive their objects, so lookups treat an empty reference like a
 * missing entry. The frame callbacks expire pings and move the followers' markers.
 */
#include "client/maps/marker_manager.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/text.h"
#include "client/maps/camera_movment.h"
#include "client/maps/local_map_marker_info.h"
#include "client/maps/map_symbols.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/sorting/sorting_layers.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/text/world_text.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr std::string_view kMiniMapLayer = "MiniMap";
// A lower limit: ConfigureMapMarkerRenderers raises smaller orders to this and keeps larger ones.
constexpr int kMarkerSortingOrder = 1000;
// Text factor for capture points and fishing spots; pings use the smaller one below.
constexpr float kCaptureTextFactor = 2;
constexpr float kPingTextFactor = 1.5f;

bool Alive(const Ref<Object>& marker) {
    return static_cast<bool>(marker);
}

// Gives null both for an unknown key and for an entry whose object has been destroyed, so callers
// need one check for the two cases.
template <class Key>
Object* Live(const std::map<Key, Ref<Object>>& table, Key key) {
    const auto found = table.find(key);
    return found == table.end() ? nullptr : found->second.Get();
}

// Destroys the object, if it still exists, and drops the entry in either case. An unknown key is
// ignored.
void Forget(std::map<int32_t, Ref<Object>>& table, int32_t key) {
    const auto found = table.find(key);
    if (found == table.end()) return;
    if (Object* marker = found->second.Get()) marker->Destroy();
    table.erase(found);
}

// Depth is left out and the result stays squared, so callers must compare it with a squared
// radius. An offset of (3, 4) gives 25, which just meets a radius of 5.
float PlanarDistanceSqr(const Object& marker, Vec2 point) {
    const Vec2 offset = marker.Position2D() - point;
    return glm::dot(offset, offset);
}

MarkerLabel* FirstActiveLabel(const Object& marker) {
    return marker.FindInChildren<MarkerLabel>();
}

// In the default rounding mode a half goes to the even neighbour: 16.5 becomes 16 and 19.5 becomes
// 20.
int RoundHalfEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

void MarkerOffset::Describe(TypeBuilder<MarkerOffset>& type) {
    type.Field("offset", &MarkerOffset::offset);
}

void MarkerManager::OnCreate() {
    // MapUI reaches the markers through this pointer and copes with its being empty.
    Instance = this;
    // A ping's name is made of a text and its sender's name, so it is made again in the new language.
    LocalizationManager::OnLanguageChanged().Subscribe(*this, [this] {
        // Sender names are the table's keys, so the titles can be rebuilt without storing any
        // further text. Entries whose marker is gone are passed over.
        for (const auto& [sender, entry] : pingMarkers) {
            if (Object* marker = entry.marker.Get()) TitlePingMarker(sender, *marker);
        }
    });
}

void MarkerManager::OnStart() {
    GetMarkersRoot();
}

// Sprites
// --------------------------------------------------------------------------------------------------------------

Asset<Sprite> MarkerManager::markerSprite() {
    return MapSymbols::Get(MapSymbol::Party);
}

Asset<Sprite> MarkerManager::bossMarkerSprite() {
    return MapSymbols::Get(MapSymbol::Boss);
}

Asset<Sprite> MarkerManager::capturePointMarkerSprite() {
    return MapSymbols::Get(MapSymbol::Capture);
}

// The template has no influence; each one gets the party symbol.
Asset<Sprite> MarkerManager::ResolveMarkerSprite(const Asset<Template>&) {
    return markerSprite();
}

// Falls back to the party symbol when there is no boss symbol, so a boss still gets an icon.
Asset<Sprite> MarkerManager::ResolveBossMarkerSprite() {
    Asset<Sprite> sprite = bossMarkerSprite();
    return sprite ? sprite : markerSprite();
}

Asset<Sprite> MarkerManager::ResolveCapturePointMarkerSprite() {
    Asset<Sprite> sprite = capturePointMarkerSprite();
    return sprite ? sprite : markerSprite();
}

// Making markers
// -------------------------------------------------------------------------------------------------------

Object& MarkerManager::GetMarkersRoot() {
    // The root is cached, then looked up by name, and created if neither gives one. If the cached
    // object is destroyed, the next call goes through the same steps again.
    if (_markersRoot) return *_markersRoot;
    if (Object* found = Scenes::FindObject(MarkersRootName)) {
        _markersRoot = found;
    } else {
        _markersRoot = &Object::Create(std::string(MarkersRootName));
    }
    return *_markersRoot;
}

// Instantiates the given template, or builds the marker from RuntimeTemplate when there is none.
// The second path returns null if a part is missing, so callers must check the result before
// storing it.
Object* MarkerManager::CreateMarker(Vec3 startPos, const Asset<Template>& prefab, const Asset<Sprite>& overrideSprite) {
    Object& root = GetMarkersRoot();
    if (prefab) {
        Object& marker = prefab->Instantiate(startPos, Quat(), &root);
        // GetMarkerInfo looks through the whole tree, so a template that carries its info on a
        // child doesn't get a second one here.
        if (!GetMarkerInfo(marker)) marker.Add<LocalMapMarkerInfo>();
        ApplyMarkerSprite(&marker, overrideSprite);
        // No colour is passed, so the other sprites keep the template's colours; the line after
        // this one turns just the icon white.
        ConfigureMapMarkerRenderers(marker, std::nullopt);
        ApplyMarkerColor(&marker, colors::kWhite);
        return &marker;
    }
    Object* made = nullptr;
    // A missing part costs this one marker and an error in the log. It doesn't spread to the
    // caller as an exception.
    try {
        made = &UiPrefabLibrary::Create(RuntimeTemplate, &root);
    } catch (const MissingPart& fault) {
        Log::Error("{} {}", LogPrefix, fault.what());
        return nullptr;
    }
    made->SetPosition(startPos);
    if (overrideSprite) {
        // Inactive parts are searched too, because the marker is not switched on until the end of
        // the method.
        if (auto* renderer = made->FindInChildren<SpriteRenderer>(Include::Inactive))
            renderer->SetSprite(overrideSprite);
    }
    if (!GetMarkerInfo(*made)) made->Add<LocalMapMarkerInfo>();
    made->SetActive(true);
    return made;
}

// The marker template comes from the window, so nothing can be made before the window exists.
// Callers store nothing on null, which lets a later upsert try again.
Object* MarkerManager::CreateWindowMarker(Vec3 startPos, const Asset<Sprite>& overrideSprite) {
    if (!LocalMapMarkerInfo::window) return nullptr;
    return CreateMarker(startPos, LocalMapMarkerInfo::window->MarkerPrefab(), overrideSprite);
}

// Styling
// --------------------------------------------------------------------------------------------------------------

LocalMapMarkerInfo* MarkerManager::GetMarkerInfo(const Object& marker) {
    return marker.FindInChildren<LocalMapMarkerInfo>(Include::Inactive);
}

// Takes the first text that isn't blank from an active label, then from a world text, and ends
// with the object's own name.
std::string MarkerManager::GetMarkerName(const Object& marker) {
    if (const MarkerLabel* label = FirstActiveLabel(marker)) {
        std::string name = label->GetName();
        if (!IsBlank(name)) return name;
    }
    if (const WorldText* text = marker.FindInChildren<WorldText>(); text && !IsBlank(text->Text())) return text->Text();
    return marker.Name();
}

// A marker may have an info, a label or both, and each gets the name. Blank names are passed on as
// well, which clears the shown text; callers that want to keep the object's name check for that
// themselves.
void MarkerManager::SetMarkerDisplayName(Object& marker, std::string_view nickname) {
    if (LocalMapMarkerInfo* info = GetMarkerInfo(marker)) info->SetMarkerName(nickname);
    if (MarkerLabel* label = marker.FindInChildren<MarkerLabel>(Include::Inactive)) label->SetName(nickname);
}

// The marker's info gets the first chance to set the icon. The renderer search is for markers
// without an info, or whose info declines. An empty sprite leaves the present icon in place.
void MarkerManager::ApplyMarkerSprite(Object* marker, const Asset<Sprite>& sprite) {
    if (!marker || !sprite) return;
    if (LocalMapMarkerInfo* info = GetMarkerInfo(*marker); info && info->TrySetMarkerIconSprite(sprite)) return;
    if (SpriteRenderer* renderer = FindMarkerSpriteRenderer(*marker)) renderer->SetSprite(sprite);
}

// Colours the icon alone, in the same order of attempts as ApplyMarkerSprite.
void MarkerManager::ApplyMarkerColor(Object* marker, Color color) {
    if (!marker) return;
    if (LocalMapMarkerInfo* info = GetMarkerInfo(*marker); info && info->TrySetMarkerIconColor(color)) return;
    if (SpriteRenderer* renderer = FindMarkerSpriteRenderer(*marker)) renderer->SetColor(color);
}

void MarkerManager::ConfigureMapMarkerRenderers(Object& marker, std::optional<Color> color) {
    // The local player's marker takes this every frame, so the tree is walked in place rather than gathered.
    const std::optional<int> layer = Layers::Find(kMiniMapLayer);
    const bool sortingLayer = SortingLayers::Find(kMiniMapLayer).has_value();
    marker.VisitTree(Include::Inactive, [&](Object& each) {
        if (layer) each.SetLayer(*layer);
        for (Component& component : each.Components()) {
            if (auto* renderer = CastTo<SpriteRenderer>(&component)) {
                if (sortingLayer) renderer->SetSortingLayer(kMiniMapLayer);
                // An order of 5 becomes 1000, while 1200 stays 1200.
                renderer->SetSortingOrder(std::max(renderer->SortingOrder(), kMarkerSortingOrder));
                // Inactive objects keep their colour even though their layer and order are set.
                // Without a colour argument no sprite is recoloured.
                if (color && each.IsActive()) renderer->SetColor(*color);
            } else if (auto* canvas = CastTo<Canvas>(&component)) {
                canvas->SetOverrideSorting(true);
                // The name is compared first so that a string isn't built again on each frame for
                // a canvas that is already in place.
                if (sortingLayer && canvas->SortingLayerName() != kMiniMapLayer) {
                    canvas->SetSortingLayerName(std::string(kMiniMapLayer));
                }
                canvas->SetSortingOrder(std::max(canvas->SortingOrder(), kMarkerSortingOrder));
            }
        }
        return false;
    });
}

// Multiplies the sizes the text has now, so it must run once per marker. Callers invoke it right
// after creation; a second call with factor 2 would leave the text four times as large.
void MarkerManager::EnlargeCaptureMarkerText(Object& marker, float factor) {
    if (const LocalMapMarkerInfo* info = GetMarkerInfo(marker); info && info->markerNameText) {
        Label& text = *info->markerNameText;
        TextStyle style = text.Style();
        // The text box itself doesn't grow, so the larger text is kept on one line and allowed to
        // run past its edges.
        style.wrap = false;
        style.overflow = TextOverflow::Visible;
        // Text that fits itself to its box is governed by its limits, so both are scaled: 10 to 20
        // becomes 20 to 40 with factor 2. Other text has its one size scaled.
        if (style.bestFit) {
            style.maxSize = static_cast<float>(RoundHalfEven(style.maxSize * factor));
            style.minSize = static_cast<float>(RoundHalfEven(style.minSize * factor));
        } else {
            style.size = static_cast<float>(RoundHalfEven(style.size * factor));
        }
        style.fontStyle = FontStyle::Bold;
        text.SetStyle(style);
    }
    if (WorldText* mesh = marker.FindInChildren<WorldText>(Include::Inactive)) {
        mesh->SetCharacterSize(mesh->CharacterSize() * factor);
        TextStyle style = mesh->Style();
        style.fontStyle = FontStyle::Bold;
        mesh->SetStyle(style);
    }
}

// Searches from the most certain source to the least: the renderer named by the info, an icon
// child, the marker's own renderer, then the first renderer that isn't part of an outline. Null
// means that the marker has no sprite renderer at all.
SpriteRenderer* MarkerManager::FindMarkerSpriteRenderer(const Object& marker) {
    const LocalMapMarkerInfo* info = GetMarkerInfo(marker);
    if (info && info->markerIconRenderer) return info->markerIconRenderer.Get();
    // The templates' icon child, under each of the names it has had.
    for (const std::string_view name : {"Icon", "Иконка", "Иокнка"}) {
        for (Object& child : marker.Children()) {
            if (child.Name() != name) continue;
            if (auto* own = child.Get<SpriteRenderer>()) return own;
            // An icon child may be a mere holder, so the renderer is also looked for beneath it,
            // inactive objects included.
            for (Object& below : child.Children()) {
                if (auto* renderer = below.FindInChildren<SpriteRenderer>(Include::Inactive)) return renderer;
            }
            // Just the first child of this name is examined. If it yields nothing, the search goes
            // on with the next name.
            break;
        }
    }
    if (auto* own = marker.Get<SpriteRenderer>()) return own;
    const Object* outline = info ? info->selectedMarkerOutline.Get() : nullptr;
    const auto all = marker.FindAllInChildren<SpriteRenderer>(Include::Inactive);
    for (SpriteRenderer* renderer : all) {
        const Object& owner = renderer->Owner();
        if (owner.Name() == "Обводка" || owner.Name() == "CapturePointOutline") continue;
        bool underOutline = false;
        // Climbs from the renderer to the top, so parts nested inside the selection outline are
        // caught too. With no outline the comparison is against null, which the loop never
        // reaches, and nothing is excluded.
        for (const Object* up = &owner; up && !underOutline; up = up->Parent()) underOutline = up == outline;
        if (!underOutline) return renderer;
    }
    // When outlines are all there is, the first of them is better than nothing.
    return all.empty() ? nullptr : all.front();
}

// The local player
// -----------------------------------------------------------------------------------------------------

void MarkerManager::UpsertLocalPlayerMarker(Vec3 pos, std::string_view nickname) {
    // Creates the marker on the first call, or after the old one was destroyed, and otherwise
    // updates it in place.
    if (!localPlayerMarker) {
        Object* made = CreateWindowMarker(pos, MapSymbols::Get(MapSymbol::Self));
        if (!made) return;
        // This looks at the marker object itself, whereas CreateMarker is content with an info on
        // a child. MapUI reads the info from the object itself when it selects a player marker.
        if (!made->Get<LocalMapMarkerInfo>()) made->Add<LocalMapMarkerInfo>();
        localPlayerMarker = made;
    }
    Object& marker = *localPlayerMarker;
    marker.SetPosition(pos);
    ApplyMarkerSprite(&marker, MapSymbols::Get(MapSymbol::Self));
    ConfigureMapMarkerRenderers(marker, colors::kWhite);
    ApplyMarkerColor(&marker, colors::kWhite);
    // A blank nickname leaves the object's name alone, so GetMarkerName still has something to
    // fall back on.
    if (!IsBlank(nickname)) marker.SetName(std::string(nickname));
    SetMarkerDisplayName(marker, nickname);
}

void MarkerManager::RemoveLocalPlayerMarker() {
    if (Object* marker = localPlayerMarker.Get()) marker->Destroy();
    localPlayerMarker = nullptr;
}

// Group mates
// ----------------------------------------------------------------------------------------------------------

void MarkerManager::FollowById(uint32_t netId, Vec3 startPos, std::string_view nickname) {
    // An id that is already followed keeps its marker; the position and nickname of the repeated
    // call are ignored. UpdateById and SetNameById make later changes.
    if (idMarkers.contains(netId)) return;
    Object* marker = CreateWindowMarker(startPos, markerSprite());
    if (!marker) return;
    idMarkers[netId] = marker;
    if (!GetMarkerInfo(*marker)) marker->Add<LocalMapMarkerInfo>();
    std::string name(nickname);
    if (name.empty()) {
        // SetNameById may have run before the marker existed. The name it stored is used when this
        // call brings none.
        if (const auto known = idNames.find(netId); known != idNames.end()) name = known->second;
    }
    // The marker stays in the table without a name, and SetNameById can supply one later.
    if (name.empty()) return;
    idNames[netId] = name;
    marker->SetName(name);
    SetMarkerDisplayName(*marker, name);
}

void MarkerManager::UpdateById(uint32_t netId, Vec3 pos) {
    if (Object* marker = Live(idMarkers, netId)) marker->SetPosition(pos);
}

// The name is stored even if no marker exists yet, so FollowById can pick it up. An empty name
// doesn't erase a known one.
void MarkerManager::SetNameById(uint32_t netId, std::string_view nickname) {
    if (nickname.empty()) return;
    idNames[netId] = std::string(nickname);
    if (Object* marker = Live(idMarkers, netId)) {
        marker->SetName(std::string(nickname));
        SetMarkerDisplayName(*marker, nickname);
    }
}

// Forgets the name along with the marker, so following the same id again needs the name to be
// supplied anew.
void MarkerManager::UnfollowById(uint32_t netId) {
    Log::Info("[MarkerManager] UnfollowById playerMarker id={0}", netId);
    if (Object* marker = Live(idMarkers, netId)) marker->Destroy();
    idMarkers.erase(netId);
    idNames.erase(netId);
}

// Collects first and removes afterwards, since UnfollowById erases from the table being walked. An
// empty list removes all group mates.
void MarkerManager::RemoveIdsNotIn(std::span<const uint32_t> keep) {
    std::vector<uint32_t> gone;
    for (const auto& [id, marker] : idMarkers) {
        if (std::ranges::find(keep, id) == keep.end()) gone.push_back(id);
    }
    for (const uint32_t id : gone) UnfollowById(id);
}

Object* MarkerManager::GroupMarker(uint32_t netId) const {
    return Live(idMarkers, netId);
}

// Bosses
// ---------------------------------------------------------------------------------------------------------------

void MarkerManager::UpsertBossMarker(int32_t bossId, Vec3 pos, std::string_view nickname,
                                     const Asset<Template>& prefab) {
    // A boss may bring its own template, and then the marker can be made without the window.
    // Otherwise the window's template is used. An existing marker keeps the template it was made
    // from.
    Object* marker = Live(bossMarkers, bossId);
    if (!marker) {
        if (prefab) {
            marker = CreateMarker(pos, prefab, ResolveBossMarkerSprite());
        } else {
            marker = CreateWindowMarker(pos, ResolveBossMarkerSprite());
        }
        if (!marker) return;
        bossMarkers[bossId] = marker;
    }
    marker->SetPosition(pos);
    // Applied on updates too, so that a marker made earlier takes up the current boss symbol.
    ApplyMarkerSprite(marker, ResolveBossMarkerSprite());
    if (!IsBlank(nickname)) marker->SetName(std::string(nickname));
    SetMarkerDisplayName(*marker, nickname);
}

void MarkerManager::RemoveBossMarker(int32_t bossId) {
    Forget(bossMarkers, bossId);
}

// The ids are gathered before removal because erasing during the loop would invalidate its
// iterator. An empty set clears all bosses.
void MarkerManager::RemoveBossMarkersNotIn(const std::set<int32_t>& keep) {
    std::vector<int32_t> gone;
    for (const auto& [id, marker] : bossMarkers) {
        if (!keep.contains(id)) gone.push_back(id);
    }
    for (const int32_t id : gone) RemoveBossMarker(id);
}

// On failure marker is set to null rather than left as it was, so an old pointer in the caller's
// variable can't be mistaken for a result.
bool MarkerManager::TryGetBossMarkerObject(int32_t bossId, Object*& marker) const {
    marker = Live(bossMarkers, bossId);
    return marker != nullptr;
}

// Capture points and fishing spots
// -------------------------------------------------------------------------------------

bool MarkerManager::UpsertCapturePointMarker(uint32_t pointMarkerId, Vec3 pos, std::string_view nickname,
                                             Color markerColor) {
    // The result is true just for a call that made a new marker. False covers both an ordinary
    // update and a marker that couldn't be made.
    if (!LocalMapMarkerInfo::window) return false;
    Object* marker = Live(capturePointMarkers, pointMarkerId);
    const bool created = marker == nullptr;
    if (created) {
        marker = CreateWindowMarker(pos, ResolveCapturePointMarkerSprite());
        if (!marker) return false;
        capturePointMarkers[pointMarkerId] = marker;
        // On its runtime path CreateMarker sets the first renderer it finds, while this goes
        // through the marker's info to the icon.
        ApplyMarkerSprite(marker, ResolveCapturePointMarkerSprite());
        // Here the colour reaches all active sprites of the new marker. Updates further down
        // recolour the icon alone.
        ConfigureMapMarkerRenderers(*marker, markerColor);
        EnlargeCaptureMarkerText(*marker, kCaptureTextFactor);
    }
    marker->SetPosition(pos);
    ApplyMarkerColor(marker, markerColor);
    if (!IsBlank(nickname)) marker->SetName(std::string(nickname));
    SetMarkerDisplayName(*marker, nickname);
    return created;
}

void MarkerManager::RemoveCapturePointMarker(uint32_t pointMarkerId) {
    if (Object* marker = Live(capturePointMarkers, pointMarkerId)) marker->Destroy();
    // Erases the entry even when its object is already gone, and does nothing for an unknown id.
    capturePointMarkers.erase(pointMarkerId);
}

bool MarkerManager::HasCapturePointMarker(uint32_t pointMarkerId) const {
    return Live(capturePointMarkers, pointMarkerId) != nullptr;
}

bool MarkerManager::TryGetCapturePointMarkerObject(uint32_t pointMarkerId, Object*& marker) const {
    marker = Live(capturePointMarkers, pointMarkerId);
    return marker != nullptr;
}

bool MarkerManager::UpsertFishingMarker(uint32_t id, Vec3 pos, std::string_view title, std::string_view description,
                                        Color color) {
    if (!LocalMapMarkerInfo::window) return false;
    // Follows the pattern of UpsertCapturePointMarker, including the meaning of the result: true
    // when the marker was created by this call.
    Object* marker = Live(fishingMarkers, id);
    const bool created = marker == nullptr;
    if (created) {
        marker = CreateWindowMarker(pos, MapSymbols::Get(MapSymbol::Fishing));
        if (!marker) return false;
        fishingMarkers[id] = marker;
        ApplyMarkerSprite(marker, MapSymbols::Get(MapSymbol::Fishing));
        ConfigureMapMarkerRenderers(*marker, color);
        EnlargeCaptureMarkerText(*marker, kCaptureTextFactor);
    }
    marker->SetPosition(pos);
    ApplyMarkerColor(marker, color);
    SetMarkerDisplayName(*marker, title);
    // Title and description are handed over on each call, so the information keeps up with the
    // spot as its texts change.
    if (LocalMapMarkerInfo* info = GetMarkerInfo(*marker)) info->SetInfo(title, "", description);
    return created;
}

void MarkerManager::RemoveFishingMarker(uint32_t id) {
    if (Object* marker = Live(fishingMarkers, id)) marker->Destroy();
    fishingMarkers.erase(id);
}

bool MarkerManager::HasFishingMarker(uint32_t id) const {
    return Live(fishingMarkers, id) != nullptr;
}

// Graves
// ---------------------------------------------------------------------------------------------------------------

void MarkerManager::UpsertGraveMarker(int32_t graveId, Vec3 pos, const Asset<Sprite>& /*sprite*/,
                                      std::string_view title, std::string_view description, std::string_view label) {
    Object* marker = Live(graveMarkers, graveId);
    if (!marker) {
        marker = CreateWindowMarker(pos, MapSymbols::Get(MapSymbol::Grave));
        if (!marker) return;
        graveMarkers[graveId] = marker;
        // A label remembered from an earlier marker would match below and end the method before
        // the new marker got its text.
        graveLabels.erase(graveId);
        if (!GetMarkerInfo(*marker)) marker->Add<LocalMapMarkerInfo>();
        ConfigureMapMarkerRenderers(*marker, colors::kWhite);
        ApplyMarkerColor(marker, colors::kWhite);
        SetMarkerDisplayName(*marker, title);
    }
    marker->SetPosition(pos);
    // Comes before the comparison of labels, so a changed description arrives even when the label
    // stays the same.
    if (LocalMapMarkerInfo* info = GetMarkerInfo(*marker)) info->SetInfo(title, "", description);
    // The label is what stands on the map and the title is what the information holds. With title
    // "Grave" and an empty label, both read "Grave".
    const std::string shown(label.empty() ? title : label);
    // Spares the label a rewrite while its text is unchanged. A new marker has no record here, so
    // its first call goes through.
    if (const auto last = graveLabels.find(graveId); last != graveLabels.end() && last->second == shown) return;
    graveLabels[graveId] = shown;
    SetMarkerDisplayName(*marker, shown);
}

// A null set means that no grave is to be kept. Entries whose object has been destroyed go as
// well, even if their id is in the set.
void MarkerManager::RemoveGraveMarkersNotIn(const std::set<int32_t>* keep) {
    if (graveMarkers.empty()) return;
    std::vector<int32_t> gone;
    for (const auto& [id, marker] : graveMarkers) {
        if (!keep || !keep->contains(id) || !Alive(marker)) gone.push_back(id);
    }
    for (const int32_t id : gone) {
        Forget(graveMarkers, id);
        // The label record must go with the marker; the two tables share their ids.
        graveLabels.erase(id);
    }
}

Object* MarkerManager::GraveMarker(int32_t graveId) const {
    return Live(graveMarkers, graveId);
}

// Pings
// ----------------------------------------------------------------------------------------------------------------

void MarkerManager::UpsertPingMarker(std::string_view senderName, int32_t sceneId, Vec3 pos) {
    // The sender's name is the key, so a blank one can't be stored. Each sender has one ping at
    // most.
    if (IsBlank(senderName) || !LocalMapMarkerInfo::window) return;
    auto found = pingMarkers.find(senderName);
    // Also true for an entry whose marker was destroyed; insert_or_assign then replaces the whole
    // entry. The zero time written there is overwritten a few lines below, before anything reads
    // it.
    if (found == pingMarkers.end() || !found->second.marker) {
        Object* marker = CreateWindowMarker(pos, MapSymbols::Get(MapSymbol::Ping));
        if (!marker) return;
        if (!GetMarkerInfo(*marker)) marker->Add<LocalMapMarkerInfo>();
        ConfigureMapMarkerRenderers(*marker, colors::kWhite);
        ApplyMarkerColor(marker, colors::kWhite);
        EnlargeCaptureMarkerText(*marker, kPingTextFactor);
        found = pingMarkers.insert_or_assign(std::string(senderName), PingEntry{marker, sceneId, 0}).first;
    }
    PingEntry& entry = found->second;
    entry.sceneId = sceneId;
    // A repeated ping moves the sender's marker and starts its lifetime over. UpdatePingMarkers
    // reads the same clock.
    entry.expireAt = Time::UnscaledNow() + PingLifetimeSeconds;
    Object& marker = *entry.marker;
    marker.SetPosition(pos);
    TitlePingMarker(senderName, marker);
}

// Kept apart from the upsert so that a change of language can renew the texts without touching
// position or lifetime.
void MarkerManager::TitlePingMarker(std::string_view senderName, Object& marker) {
    const std::string title = L::T("map.ping_title", senderName);
    SetMarkerDisplayName(marker, title);
    if (LocalMapMarkerInfo* info = GetMarkerInfo(marker)) {
        info->SetInfo(title, "", L::T("map.ping_description", senderName));
    }
}

void MarkerManager::RemovePingMarker(std::string_view senderName) {
    const auto found = pingMarkers.find(senderName);
    if (found == pingMarkers.end()) return;
    if (Object* marker = found->second.marker.Get()) marker->Destroy();
    pingMarkers.erase(found);
}

void MarkerManager::UpdatePingMarkers() {
    if (pingMarkers.empty()) return;
    const PlayerView* local = PlayerClientRegistry::LocalPlayerView();
    const Scene* scene = local ? local->Owner().GetScene() : nullptr;
    // With -1 the scene comparison is skipped, so pings don't vanish merely because the local
    // player has no view or scene at the moment.
    const int currentScene = scene ? scene->BuildIndex() : -1;
    const double now = Time::UnscaledNow();
    _pingRemoveBuffer.clear();
    for (const auto& [name, entry] : pingMarkers) {
        // A ping ends when the player is in another scene, when its marker is gone, or at the
        // moment its time is reached. An expiry of 30 is over at exactly 30.
        if ((currentScene >= 0 && currentScene != entry.sceneId) || !entry.marker || now >= entry.expireAt) {
            _pingRemoveBuffer.push_back(name);
        }
    }
    // Removal waits until the walk is over, because it erases from the same table.
    for (const std::string& name : _pingRemoveBuffer) RemovePingMarker(name);
}

Object* MarkerManager::PingMarker(std::string_view senderName) const {
    const auto found = pingMarkers.find(senderName);
    return found == pingMarkers.end() ? nullptr : found->second.marker.Get();
}

// Followers
// ------------------------------------------------------------------------------------------------------------

std::vector<MarkerManager::Follower>::iterator MarkerManager::FindFollower(const Object& target) {
    // A follower whose target was destroyed yields null and so can't match the address of a living
    // object.
    return std::ranges::find_if(followers, [&](const Follower& each) { return each.target.Get() == &target; });
}

// Returns the marker for the target, making one if there is none or if the old one was destroyed.
// Calling it again is the way to change the offset.
Object* MarkerManager::Follow(Object& target, const Asset<Template>& prefab, Vec3 offset) {
    auto found = FindFollower(target);
    if (found == followers.end() || !found->marker) {
        Object* marker = CreateMarker(target.Position() + offset, prefab, ResolveMarkerSprite(prefab));
        if (!marker) return nullptr;
        if (found == followers.end()) {
            followers.push_back({&target, marker});
            // push_back may move the vector's storage, so the iterator is taken afresh to point at
            // the new element.
            found = followers.end() - 1;
        } else {
            // The entry for this target is reused, which keeps one follower per target.
            found->marker = marker;
        }
    }
    Object& marker = *found->marker;
    auto* place = marker.Get<MarkerOffset>();
    // The offset lives on the marker, where OnLateFrame reads it for each new position.
    if (!place) place = &marker.Add<MarkerOffset>();
    place->offset = offset;
    return &marker;
}

Object* MarkerManager::FollowBoss(Object& target, Vec3 offset) {
    if (!LocalMapMarkerInfo::window) return nullptr;
    Object* marker = Follow(target, LocalMapMarkerInfo::window->MarkerPrefab(), offset);
    // Follow has given the marker the party symbol, which is replaced here. Its result may be
    // null, and ApplyMarkerSprite accepts that.
    ApplyMarkerSprite(marker, ResolveBossMarkerSprite());
    return marker;
}

void MarkerManager::SetName(Object& target, std::string_view nickname) {
    const auto found = FindFollower(target);
    // Names can be set just for a target that already has a live marker; the call is dropped
    // otherwise, and nothing is remembered for later.
    if (found == followers.end() || !found->marker) return;
    if (!IsBlank(nickname)) found->marker->SetName(std::string(nickname));
    SetMarkerDisplayName(*found->marker, nickname);
}

void MarkerManager::Unfollow(Object& target) {
    const auto found = FindFollower(target);
    if (found == followers.end()) return;
    if (Object* marker = found->marker.Get()) marker->Destroy();
    followers.erase(found);
}

void MarkerManager::UnfollowDestroyedTargets() {
    // Each marker is destroyed as its entry is dropped. Entries with a living target stay, even if
    // their own marker is gone, so that Follow can give them a new one.
    std::erase_if(followers, [](const Follower& each) {
        if (each.target) return false;
        if (Object* marker = each.marker.Get()) marker->Destroy();
        return true;
    });
}

void MarkerManager::OnFrame() {
    UpdatePingMarkers();
}

void MarkerManager::OnLateFrame() {
    for (const Follower& each : followers) {
        Object* target = each.target.Get();
        Object* marker = each.marker.Get();
        // An entry missing either side is skipped, not removed. A lost target is cleared by
        // UnfollowDestroyedTargets, a lost marker is replaced by Follow.
        if (!target || !marker) continue;
        const auto* place = marker->Get<MarkerOffset>();
        marker->SetPosition(target->Position() + (place ? place->offset : Vec3(0)));
    }
}

// Picks
// ----------------------------------------------------------------------------------------------------------------

bool MarkerManager::TryFindBossMarker(Vec2 worldPoint, float maxDistance, int32_t& bossId, std::string& bossName,
                                      Vec3& markerPosition) const {
    bossId = 0;
    bossName.clear();
    markerPosition = Vec3(0);
    // The search limit shrinks with each hit. With radius 5 it starts at 25; a marker 4 away
    // lowers it to 16, and one 3 away then wins with 9. A marker exactly on the radius counts, and
    // on a tie the higher id wins because the table is walked in ascending order.
    float best = maxDistance * maxDistance;
    const Object* found = nullptr;
    for (const auto& [id, ref] : bossMarkers) {
        const Object* marker = ref.Get();
        if (!marker) continue;
        const float d = PlanarDistanceSqr(*marker, worldPoint);
        if (d > best) continue;
        best = d;
        found = marker;
        bossId = id;
    }
    if (!found) return false;
    markerPosition = found->Position();
    const MarkerLabel* label = FirstActiveLabel(*found);
    // An active label's text is taken even if blank. GetMarkerName, with its further fallbacks, is
    // used when there is no such label.
    bossName = label ? label->GetName() : GetMarkerName(*found);
    return true;
}

bool MarkerManager::TryFindPlayerMarker(Vec2 worldPoint, float maxDistance, std::string& playerName,
                                        Vec3& markerPosition, Object*& markerObject) const {
    playerName.clear();
    markerPosition = Vec3(0);
    markerObject = nullptr;
    const float limit = maxDistance * maxDistance;
    // The same shrinking limit as in TryFindBossMarker, first over the group mates and then
    // against the local player's own marker.
    float best = limit;
    uint32_t foundId = 0;
    for (const auto& [id, ref] : idMarkers) {
        Object* marker = ref.Get();
        if (!marker) continue;
        const float d = PlanarDistanceSqr(*marker, worldPoint);
        if (d > best) continue;
        best = d;
        markerObject = marker;
        foundId = id;
    }
    if (markerObject) {
        // The name stored for the id is preferred to whatever the marker shows.
        const auto known = idNames.find(foundId);
        playerName = known != idNames.end() ? known->second : GetMarkerName(*markerObject);
    }
    // The own marker has to be at least as near as the best group mate, so it wins a tie. If no
    // mate was in reach, best still holds the full squared radius.
    if (Object* own = localPlayerMarker.Get(); own && PlanarDistanceSqr(*own, worldPoint) <= best) {
        markerObject = own;
        playerName = GetMarkerName(*own);
    }
    if (!markerObject) return false;
    markerPosition = markerObject->Position();
    return true;
}

// The rest
// -------------------------------------------------------------------------------------------------------------

void MarkerManager::SetScaleForAllMarkers(int /*legacyScale*/) {
    // The argument has no effect; the sizes are left to the camera's mover, and without one
    // nothing happens.
    if (CameraMovment* mover = CameraMovment::Instatnce.Get()) mover->FitMapMarkers();
}

// The count covers table entries, including those whose object is gone. A position of (1, 2.5, 0)
// is printed as (1.0, 2.5, 0.0), and an absent local marker as null.
std::string MarkerManager::DebugPlayerMarkerCount() const {
    std::string local = "null";
    if (const Object* own = localPlayerMarker.Get()) {
        const Vec3 at = own->Position();
        local = fmt::format("({:.1f}, {:.1f}, {:.1f})", at.x, at.y, at.z);
    }
    return fmt::format("idMarkers={} localPlayer={}", idMarkers.size(), local);
}

}  // namespace cinder
