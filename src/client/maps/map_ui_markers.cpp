// The map window's markers: the local player, his group, the graves, the bosses alive in the scene and the quest and
// camp characters, refreshed while a map is on screen.

#include <cmath>
#include <utility>

#include "base/text.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/combat/npcs/remote_npc_prefabs.h"
#include "client/combat/peaceful/npc_kvest.h"
#include "client/maps/grave_marker_tracker.h"
#include "client/maps/local_map_marker_info.h"
#include "client/maps/map_player_location.h"
#include "client/maps/map_symbols.h"
#include "client/maps/map_ui.h"
#include "client/maps/marker_manager.h"
#include "client/maps/npc_map_service.h"
#include "client/outlets/missions_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localized.h"
#include "client/shell/localization/naming.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/routine.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

/// Where the bosses' templates lie, which hold their descriptions.
constexpr std::string_view kBossTemplates = "Prefabs/Мобы/Боссы";
/// How far above a boss or a quest NPC its marker stands.
constexpr float kMarkerLift = 2.5f;

// The pointer leads into the registry's own table, so it is meant for use at once and not for
// keeping. Null means that the connection has no public information.
const PlayerPublicInfoState* PublicInfoOf(const PlayerClientRegistry& registry, int32_t connectionId) {
    const auto found = registry.PublicInfo().find(connectionId);
    return found == registry.PublicInfo().end() ? nullptr : &found->second;
}

/// "Могила 1:02": the title, the whole minutes and the seconds.
std::string GraveLabel(std::string_view title, int minutes, int seconds) {
    return fmt::format("{0} {1}:{2:02}", title, minutes, seconds);
}

}  // namespace

// The players
// ---------------------------------------------------------------------------------------------------------------

void MapUI::RefreshLocalPlayerMarker() {
    MarkerManager* markers = MarkerManager::Instance.Get();
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // Without the manager or the registry the markers are left as they are; the marker is taken
    // away only when the registry is there and has no local input.
    if (!markers || !registry) return;
    const Component* input = registry->LocalInput();
    if (!input) {
        markers->RemoveLocalPlayerMarker();
        return;
    }
    // The name is worked out only while the map is open and is passed empty otherwise. A blank
    // nickname falls back to the text on the player's plate.
    std::string name;
    if (IsOpen()) {
        name = registry->NickName();
        if (IsBlank(name) && registry->LocalView() && registry->LocalView()->nameText) {
            name = registry->LocalView()->nameText->Text();
        }
    }
    markers->UpsertLocalPlayerMarker(input->Owner().Position(), name);
}

void MapUI::RefreshGroupPlayerMarkers() {
    MarkerManager* markers = MarkerManager::Instance.Get();
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!markers || !registry) return;
    const PlayerPublicInfoState* own = PublicInfoOf(*registry, registry->LocalConnectionId);
    // The group in the player's public information comes first. If that is missing or 0, the
    // registry's own group number is used, and 0 from both means no group.
    const int32_t group = own && own->groupId != 0 ? own->groupId : registry->groupId;
    _groupMarkerKeepBuffer.clear();
    if (group == 0) {
        // An empty list to keep removes all the markers held by id, which clears the former
        // companions after the player leaves his group.
        markers->RemoveIdsNotIn({});
        return;
    }
    for (const auto& [id, ref] : registry->Views()) {
        const PlayerView* view = ref.Get();
        // The local player is left out by connection id and again by view, since he has a marker
        // of his own.
        if (id == registry->LocalConnectionId || !view || view == registry->LocalView()) continue;
        // The view's group is believed first, and a 0 there sends the question on to the member's
        // public information. A member is shown only if the number that results equals the
        // player's own.
        int32_t memberGroup = view->GroupId();
        if (memberGroup == 0) {
            const PlayerPublicInfoState* info = PublicInfoOf(*registry, id);
            memberGroup = info ? info->groupId : 0;
        }
        if (memberGroup != group) continue;
        // The conversion gives each connection id a distinct key, negative ids included: -1
        // becomes 4294967295. The same key must go into the list to keep, or the marker would be
        // removed at the end of this call.
        const auto key = static_cast<uint32_t>(id);
        _groupMarkerKeepBuffer.push_back(key);
        const std::string name = view->nameText ? view->nameText->Text() : view->Owner().Name();
        // A known marker is moved and renamed in place, so it is not created anew at each refresh.
        if (markers->HasId(key)) {
            markers->UpdateById(key, view->Owner().Position());
            markers->SetNameById(key, name);
        } else {
            markers->FollowById(key, view->Owner().Position(), name);
        }
    }
    // A player who left the group, or whose view is gone, was not added above and loses his marker
    // here.
    markers->RemoveIdsNotIn(_groupMarkerKeepBuffer);
}

// Graves
// ---------------------------------------------------------------------------------------------------------------

void MapUI::RefreshGraveMarkers() {
    MarkerManager* markers = MarkerManager::Instance.Get();
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    if (!markers || !view) return;
    const Scene* scene = view->Owner().GetScene();
    const int32_t sceneIndex = scene ? scene->BuildIndex() : -1;
    _graveMarkerKeep.clear();
    const auto countdown = [](const GraveMarkerTracker::Grave& grave) {
        // Rounded up before it is split, so that 61.2 seconds become 62 and read 1:02. A grave
        // with 0.4 seconds left still shows 0:01, and 0:00 appears only when no time remains.
        const int left = static_cast<int>(std::ceil(GraveMarkerTracker::SecondsLeft(grave)));
        return std::pair(left / 60, left % 60);
    };
    for (const GraveMarkerTracker::Grave& grave : GraveMarkerTracker::Graves()) {
        // Graves of other scenes are skipped and so not kept; their markers go at the end of this
        // call and come back when the player returns to that scene, if the grave is still listed.
        if (grave.sceneIndex != sceneIndex) continue;
        const auto [minutes, seconds] = countdown(grave);
        const std::string title = L::T("map.grave_title");
        const std::string description = L::T("map.grave_description", minutes, fmt::format("{:02}", seconds));
        markers->UpsertGraveMarker(grave.id, grave.pos, {}, title, description, GraveLabel(title, minutes, seconds));
        _graveMarkerKeep.insert(grave.id);
    }
    // An ally's grave is kept by the complement of its id, apart from an own grave of the same id.
    for (const GraveMarkerTracker::Grave& grave : GraveMarkerTracker::AllyGraves()) {
        if (grave.sceneIndex != sceneIndex) continue;
        const auto [minutes, seconds] = countdown(grave);
        // An ally's name may be absent; the title and the description are then built with an empty
        // one.
        const std::string owner = grave.ownerName.value_or("");
        const std::string title = L::T("map.ally_grave_title", owner);
        const std::string description =
            L::T("map.ally_grave_description", owner, minutes, fmt::format("{:02}", seconds));
        // The marker and the set to keep must use the same complement. With the plain id in the
        // set, the marker just placed would be removed at the end of the call.
        markers->UpsertGraveMarker(~grave.id, grave.pos, {}, title, description, GraveLabel(title, minutes, seconds));
        _graveMarkerKeep.insert(~grave.id);
    }
    markers->RemoveGraveMarkersNotIn(&_graveMarkerKeep);
}

// Bosses
// ---------------------------------------------------------------------------------------------------------------

void MapUI::RefreshBossMarkers() {
    MarkerManager* markers = MarkerManager::Instance.Get();
    if (!markers) return;
    const NpcClientRegistry* npcs = NpcClientRegistry::Instance.Get();
    // Without a registry nothing is known about bosses, so their markers go, and ClearBossMarkers
    // closes the information window as well.
    if (!npcs) return ClearBossMarkers();
    _bossKeepBuffer.clear();
    for (const BossMarkerViewState& boss : npcs->GetBossMarkerStates()) {
        // A dead boss is not added to the set, so the removal at the end of this call takes his
        // marker away.
        if (!boss.alive) continue;
        // The marker stands above the boss on the map's plane, with z fixed at 0: a boss at height
        // 10 has his marker at 12.5.
        _bossKeepBuffer.insert(boss.id);
        // Named in the player's language, as his plate names him; the server sends the Russian name.
        markers->UpsertBossMarker(boss.id, Vec3(boss.pos.x, boss.pos.y + kMarkerLift, 0),
                                  NpcNaming::GetDisplayName(boss.displayName));
        Object* marker = nullptr;
        // Selection, description and icon are applied again at each refresh, so a new or rebuilt
        // marker gets them too. The description is looked up by the name as the server sent it,
        // since the templates are compared with that name and not with the translated one.
        if (markers->TryGetBossMarkerObject(boss.id, marker) && marker) {
            ConfigureBossMarkerObject(marker, boss.id == _selectedDynamicBossMarkerId,
                                      GetBossDescriptionFromPrefab(boss.displayName));
        }
    }
    markers->RemoveBossMarkersNotIn(_bossKeepBuffer);
}

void MapUI::ClearBossMarkers() {
    // The emptied set is passed as the list to keep, so no boss marker survives the call.
    _bossKeepBuffer.clear();
    if (MarkerManager* markers = MarkerManager::Instance.Get()) markers->RemoveBossMarkersNotIn(_bossKeepBuffer);
    HideMapMarkerInfo();
}

void MapUI::ConfigureBossMarkerObject(Object* markerObject, bool selected,
                                      std::optional<std::string_view> description) {
    if (!markerObject) return;
    if (LocalMapMarkerInfo* info = markerObject->Get<LocalMapMarkerInfo>()) {
        // A missing or blank description leaves the text that the marker already has, so it is not
        // wiped by a call that has nothing to say.
        if (description && !IsBlank(*description)) info->markerDescription = std::string(*description);
        info->SetSelected(selected);
    }
    // The general marker sprite stands in when no boss sprite is set. With neither, the marker
    // keeps the picture it came with.
    const Asset<Sprite>& icon = bossMarkerSprite ? bossMarkerSprite : markerSprite;
    if (!icon) return;
    if (SpriteRenderer* renderer = MarkerManager::FindMarkerSpriteRenderer(*markerObject)) renderer->SetSprite(icon);
}

// Reduces a name to its letters and digits in lower case, so "Big-Boss 2" and "bigboss2" compare
// equal. It works on code points and not on bytes, because the names may be Cyrillic.
std::string MapUI::NormalizeMarkerLookupName(std::string_view value) {
    std::string normalized;
    if (IsBlank(value)) return normalized;
    for (size_t at = 0; at < value.size();) {
        // NextCodePoint moves the position on, which is why the loop has no step of its own.
        const char32_t character = ToLower(NextCodePoint(value, at));
        if (IsLetterOrDigit(character)) AppendCodePoint(normalized, character);
    }
    return normalized;
}

std::string MapUI::GetBossDescriptionFromPrefab(std::string_view bossName) {
    if (IsBlank(bossName)) return L::T("map.no_marker_info");
    // A name that led to no template is cached as well, with the text for missing information. The
    // templates are therefore searched once per name while the cache stands.
    if (const auto cached = _bossDescriptionCacheByName.find(bossName); cached != _bossDescriptionCacheByName.end()) {
        return L::T(cached->second);
    }
    // The server's name picks one of the templates that the folder lists, and is never made into a path itself.
    const std::vector<Asset<Template>> bosses = RemoteNpcPrefabs::LoadAll(kBossTemplates);
    const Template* found = nullptr;
    for (const Asset<Template>& each : bosses) {
        // An exact name is preferred to a loose one. If several templates share the exact name,
        // the last is taken; in the loose search below, the first match ends the loop.
        if (each && each->Name() == bossName) found = each.get();
    }
    if (!found) {
        const std::string wanted = NormalizeMarkerLookupName(bossName);
        for (const Asset<Template>& each : bosses) {
            if (each && NormalizeMarkerLookupName(each->Name()) == wanted) {
                found = each.get();
                break;
            }
        }
    }
    std::string description = "map.no_marker_info";
    if (found) {
        const Object& root = found->Root();
        const NpcView* view = root.Get<NpcView>();
        // The view may sit on a child of the template's root, inactive ones included, so the
        // children are searched when the root has none.
        if (!view) view = root.FindInChildren<NpcView>(Include::Inactive);
        if (view && !IsBlank(view->description)) description = Trim(view->description);
    }
    // Kept as authored, a text key, so that it is said in the language of each call.
    _bossDescriptionCacheByName.emplace(std::string(bossName), description);
    return L::T(description);
}

// Quest and camp characters
// ---------------------------------------------------------------------------------------------------------------

void MapUI::RebuildQuestNpcCache() {
    _sceneQuestNpcs.clear();
    // The mark for "not built" is set first. If there is no player yet and the method returns
    // early, RefreshQuestMarkers finds no matching scene id and tries again at its next run.
    _cachedQuestSceneId = std::numeric_limits<int32_t>::min();
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    if (!PlayerClientRegistry::Instance || !view) return;
    const Scene* scene = view->Owner().GetScene();
    const int32_t sceneId = MapPlayerLocation::SceneId(scene);
    for (NPC_Kvest* npc : Scenes::FindComponents<NPC_Kvest>()) {
        // The search is not limited to one scene, so the characters found are narrowed down to
        // those in the player's own.
        if (scene && npc->Owner().GetScene() == scene) _sceneQuestNpcs.emplace_back(npc);
    }
    _cachedQuestSceneId = sceneId;
}

void MapUI::InvalidateQuestNpcCache() {
    // The list itself is not rebuilt here. The next RefreshQuestMarkers sees a scene id that
    // cannot match and rebuilds it then.
    _cachedQuestSceneId = std::numeric_limits<int32_t>::min();
    // True only while the global map is open on the very camp where the player stands. It is asked
    // now and again after the wait, since within that frame the map may be closed or another
    // location chosen.
    const auto showsThisCamp = [this] {
        Scene* scene = nullptr;
        int32_t sceneId = 0;
        return IsOpen() && IsGlobalMapOpen() && MapPlayerLocation::TryGet(scene, sceneId) && sceneId == idScens &&
               _showingPeacefulLocation;
    };
    if (!showsThisCamp()) return;
    // The camp's characters are read from the scene again a frame later, unless a newer change asks first.
    const int32_t revision = ++_peacefulInfoRevision;
    StartRoutine([this, revision, showsThisCamp]() -> Routine {
        co_await NextFrame();
        // With two changes in one frame the first routine holds, say, revision 7 and the second 8.
        // The field then reads 8, so only the second one fills the panel.
        if (_peacefulInfoRevision == revision && showsThisCamp()) PopulatePeacefulLocationUI();
    });
}

void MapUI::RefreshQuestMarkers() {
    MarkerManager* markers = MarkerManager::Instance.Get();
    const MissionsOutlet& missions = Service<MissionsOutlet>();
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    // If any of these is missing, the markers are cleared and not merely left, since there is
    // nothing to check them against.
    if (!markers || !missions.HasMissionsWindow() || !view) return ClearQuestMarkers();
    const Scene* scene = view->Owner().GetScene();
    const int32_t sceneId = MapPlayerLocation::SceneId(scene);
    if (sceneId != _cachedQuestSceneId) RebuildQuestNpcCache();
    _questKeepBuffer.clear();
    for (const Ref<NPC_Kvest>& ref : _sceneQuestNpcs) {
        NPC_Kvest* npc = ref.Get();
        // The cached list may hold characters that have since gone or moved to another scene. They
        // are passed over and not kept, so their markers are removed at the end.
        if (!npc || !scene || npc->Owner().GetScene() != scene) continue;
        const std::string_view key = NameOf(npc->CharacterID);
        const std::optional<QuestMarkerText> quest = missions.QuestMarkerInfo(key, sceneId);
        // A quest comes before a role: the role is asked for only if the character has no quest to
        // show here. With neither, he gets no marker.
        const std::optional<NpcMapService::Role> role = quest ? std::nullopt : NpcMapService::TryDescribe(*npc);
        if (!quest && !role) continue;
        Object& target = npc->Owner();
        _questKeepBuffer.insert(Ref<Object>(target));
        auto entry = _questNpcMarkers.find(Ref<Object>(target));
        // An entry can outlive its marker. The character is then followed anew, and the fresh
        // marker replaces the dead one under the same key.
        if (entry == _questNpcMarkers.end() || !entry->second) {
            Object* marker = markers->Follow(target, markerPrefab, Vec3(0, kMarkerLift, 0));
            if (!marker) continue;
            entry = _questNpcMarkers.insert_or_assign(Ref<Object>(target), Ref<Object>(marker)).first;
        }
        Object* marker = entry->second.Get();
        // Called even without a quest, with blank information, because it makes sure that the
        // marker carries a LocalMapMarkerInfo. The branch below relies on that and uses the
        // component without a test.
        ConfigureQuestMarkerObject(marker, quest.value_or(QuestMarkerText{}));
        if (!quest) {
            auto* info = marker->Get<LocalMapMarkerInfo>();
            info->SetInfo(Localized::PickFromJson(npc->name_nps, npc->name_nps_translations), "", role->description);
            info->TrySetMarkerIconSprite(MapSymbols::Get(role->symbol));
            info->TrySetMarkerIconColor(colors::kWhite);
        }
    }
    RemoveQuestMarkersNotIn(_questKeepBuffer);
}

void MapUI::ConfigureQuestMarkerObject(Object* markerObject, const QuestMarkerText& questInfo) {
    if (!markerObject) return;
    auto* info = markerObject->Get<LocalMapMarkerInfo>();
    if (!info) info = &markerObject->Add<LocalMapMarkerInfo>();
    // The description is shown only when the quest can be turned in or the player has the mission.
    // Otherwise the marker gives the title and region alone.
    const bool held = questInfo.missionId > 0 && Service<MissionsOutlet>().MissionState(questInfo.missionId);
    const std::string_view description = questInfo.isTurnIn || held ? questInfo.description : std::string_view();
    info->SetInfo(questInfo.title, questInfo.region, description);
    if (auto* label = markerObject->FindInChildren<MarkerLabel>(Include::Inactive)) label->SetName("");
    const Asset<Sprite> icon = MapSymbols::Get(questInfo.symbol);
    bool iconSet = false;
    if (icon) {
        // The information component is tried first. If it cannot set the icon, the marker's sprite
        // renderer is set directly further down; without an icon only the colour is touched.
        iconSet = info->TrySetMarkerIconSprite(icon);
        info->TrySetMarkerIconColor(colors::kWhite);
    } else {
        iconSet = info->TrySetMarkerIconColor(colors::kWhite);
    }
    if (!iconSet && icon) {
        if (SpriteRenderer* renderer = MarkerManager::FindMarkerSpriteRenderer(*markerObject)) {
            renderer->SetSprite(icon);
            renderer->SetColor(colors::kWhite);
        }
    }
    if (Object* outline = info->selectedMarkerOutline.Get()) {
        if (auto* renderer = outline->Get<SpriteRenderer>()) renderer->SetColor(colors::kWhite);
    }
}

void MapUI::RemoveQuestMarkersNotIn(const std::set<Ref<Object>>& keep) {
    MarkerManager* markers = MarkerManager::Instance.Get();
    // The targets to drop are collected first and erased in a second loop, since erasing from the
    // map while walking it would invalidate the walk.
    _questRemoveBuffer.clear();
    for (const auto& [target, marker] : _questNpcMarkers) {
        // An entry goes if its character is gone, its marker is gone, or the character was not
        // kept in this refresh.
        if (!target || !marker || !keep.contains(target)) _questRemoveBuffer.push_back(target);
    }
    bool targetGone = false;
    for (const Ref<Object>& target : _questRemoveBuffer) {
        // The key was copied from this same map just above, which is why the result is used
        // without a test against the end.
        const auto entry = _questNpcMarkers.find(target);
        if (Object* alive = target.Get()) {
            if (markers) markers->Unfollow(*alive);
        } else {
            // A quest NPC that is gone takes its marker with it, which nothing could reach to unfollow any more.
            if (Object* marker = entry->second.Get()) marker->Destroy();
            targetGone = true;
        }
        _questNpcMarkers.erase(entry);
    }
    // Done once after the loop, however many targets are gone, so that the manager drops its own
    // records of them.
    if (targetGone && markers) markers->UnfollowDestroyedTargets();
}

void MapUI::ClearQuestMarkers() {
    MarkerManager* markers = MarkerManager::Instance.Get();
    for (const auto& [target, marker] : _questNpcMarkers) {
        // A living character's marker is released through the manager, which finds it by its
        // target. One whose character is gone has no target left to name, so the marker is
        // destroyed directly.
        if (Object* alive = target.Get()) {
            if (markers) markers->Unfollow(*alive);
        } else if (Object* ghost = marker.Get()) {
            ghost->Destroy();
        }
    }
    // The cached list of characters stays, so a later refresh in the same scene can set the
    // markers again without a new search.
    _questNpcMarkers.clear();
    if (markers) markers->UnfollowDestroyedTargets();
}

}  // namespace cinder
