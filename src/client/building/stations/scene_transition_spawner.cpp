/*
 * Makes a scene's transition zones match the list that the server sends for it. OnSnapshot keeps
 * the newest list as pending, and it is applied once that scene is loaded and its content is
 * there; scene loads and ready content each trigger another try. Apply pairs an entry with the
 * zone already marked with its id, else adopts the nearest authored zone, else creates one. The
 * SceneTransitionMark on a zone remembers the id, the shift applied, the authored size and the map
 * marker, so a repeated list updates zones instead of duplicating them. EnsureInstance must be
 * called to create the spawner and attach it to the client.
 */
#include "client/building/stations/scene_transition_spawner.h"

#include <map>
#include <set>

#include "client/maps/local_map_marker_info.h"
#include "client/maps/map_symbols.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/maps_outlet.h"
#include "client/outlets/missions_outlet.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/world/interaction/perehod_scens.h"
#include "client/world/interaction/world_interaction_anchor.h"
#include "client/world/seasonal/seasonal_remote_scene_loader.h"
#include "client/world/world_layers.h"
#include "engine/assets/resources.h"
#include "engine/physics/colliders.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// Compared with squared lengths, so it stands for a distance of 0.001.
constexpr float kSameSpot = 0.000001f;

float SquaredLength(Vec2 v) {
    return glm::dot(v, v);
}

}  // namespace

// The mark

void SceneTransitionMark::Describe(TypeBuilder<SceneTransitionMark>& type) {
    type.Field("zoneId", &SceneTransitionMark::zoneId);
    type.Field("fromScene", &SceneTransitionMark::fromScene);
}

void SceneTransitionMark::OnEnable() {
    // The map marker is an object of its own and not a child of the zone, so it has to be switched
    // along with the zone here and in OnDisable.
    if (exitMarker) exitMarker->Owner().SetActive(true);
}

void SceneTransitionMark::OnDisable() {
    if (exitMarker) exitMarker->Owner().SetActive(false);
}

void SceneTransitionMark::OnDestroy() {
    // For the same reason it would stay on the map if it were not destroyed with the mark.
    if (exitMarker) exitMarker->Owner().Destroy();
}

// Finding the scene

Scene* ServerSceneSnapshotTarget::TryFind(int32_t sceneId) {
    Scene& active = Scenes::Active();
    // The active scene is preferred when several loaded scenes share the build index; after it the
    // search runs from the end of the list.
    if (active.IsLoaded() && active.BuildIndex() == sceneId) return &active;
    const std::vector<Ref<Scene>> all = Scenes::All();
    for (auto at = all.rbegin(); at != all.rend(); ++at) {
        if (*at && (*at)->IsLoaded() && (*at)->BuildIndex() == sceneId) return at->Get();
    }
    return nullptr;
}

// The spawner

void SceneTransitionSpawner::EnsureInstance() {
    if (!Instance) {
        Object& holder = Object::CreatePersistent("SceneTransitionSpawner");
        holder.Add<SceneTransitionSpawner>();
    }
    // Done on every call, not just the first, so that a client that has been replaced since is
    // picked up. Instance is tested again because it is the new component's OnCreate that sets it.
    if (Instance) Instance->Subscribe();
}

void SceneTransitionSpawner::OnCreate() {
    // A second spawner removes itself before it listens to anything, so no list is handled twice.
    if (Instance && Instance != this) {
        Owner().Destroy();
        return;
    }
    Instance = *this;
    // The scene and its content can become ready at different times, and either event may be the
    // one that lets the pending list through.
    Listen(Scenes::OnLoaded(), [this](const Ref<Scene>&, LoadMode) { TryApplyPending(); });
    Listen(SeasonalRemoteSceneLoader::ContentReady(), [this](const Ref<Scene>& scene) {
        if (scene) OnContentReady(*scene);
    });
    // The exits' names on the map are written again in the new language.
    Listen(LocalizationManager::OnLanguageChanged(), [] {
        for (const Ref<Scene>& scene : Scenes::All()) {
            if (!scene) continue;
            for (const Object& root : scene->Roots()) {
                // Inactive objects are included, so a hidden exit has its new name by the time it
                // is shown again.
                for (SceneTransitionMark* mark : root.FindAllInChildren<SceneTransitionMark>(Include::Inactive)) {
                    NameExitMarker(*mark);
                }
            }
        }
    });
}

void SceneTransitionSpawner::OnContentReady(Scene& scene) {
    // A list meant for another scene stays pending.
    if (!_pending || _pending->sceneId != scene.BuildIndex()) return;
    // Moved out before it is applied, so a later event does not apply the same list again.
    const SceneTransitionSnapshotMsg msg = *std::exchange(_pending, std::nullopt);
    Apply(scene, msg);
}

void SceneTransitionSpawner::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void SceneTransitionSpawner::Subscribe() {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    // The same client is not subscribed to twice; a new one first replaces the subscription to the
    // old.
    if (!client || client == _client.Get()) return;
    if (_client) _client->OnSceneTransitionSnapshot.Unsubscribe(*this);
    client->OnSceneTransitionSnapshot.Subscribe(*this, &SceneTransitionSpawner::OnSnapshot);
    _client = *client;
}

void SceneTransitionSpawner::OnSnapshot(const SceneTransitionSnapshotMsg& msg) {
    // Guidance across scenes knows the exits even while the scene still loads.
    Service<MissionsOutlet>().UpdateRuntimeTransitions(msg.sceneId, msg.zones);
    // Replaces a list that is still waiting, whichever scene that was for; only the newest is
    // kept.
    _pending = msg;
    TryApplyPending();
}

void SceneTransitionSpawner::TryApplyPending() {
    if (!_pending) return;
    Scene* scene = ServerSceneSnapshotTarget::TryFind(_pending->sceneId);
    // Waits for the scene's content, because the authored zones may come with it. Applied earlier,
    // entries would find nothing to adopt and would get created zones instead.
    if (!scene || !SeasonalRemoteSceneLoader::HasContent(*scene)) return;
    const SceneTransitionSnapshotMsg msg = *std::exchange(_pending, std::nullopt);
    Apply(*scene, msg);
}

void SceneTransitionSpawner::Apply(Scene& scene, const SceneTransitionSnapshotMsg& msg) {
    int layer = 0;
    std::map<int32_t, SceneTransitionMark*> marked;
    std::vector<PerehodScens*> free;
    for (const Object& root : scene.Roots()) {
        for (PerehodScens* zone : root.FindAllInChildren<PerehodScens>(Include::Inactive)) {
            // The last zone found gives the layer for created ones; a scene without zones leaves
            // it at 0.
            layer = zone->Owner().Layer();
            // Zones with a mark were placed by an earlier list; the others are authored ones that
            // are free to be adopted.
            if (SceneTransitionMark* mark = zone->Owner().Get<SceneTransitionMark>()) {
                marked[mark->zoneId] = mark;
            } else {
                free.push_back(zone);
            }
        }
    }
    const std::vector<PerehodScens*> authored = free;

    std::set<int32_t> seen;
    for (const SceneTransitionEntry& entry : msg.zones) {
        PerehodScens* zone = nullptr;
        if (const auto found = marked.find(entry.id); found != marked.end() && found->second) {
            zone = found->second->Owner().Get<PerehodScens>();
        }
        if (!zone) {
            // TakeNearestTemplate also removes the zone from the free list, so two entries cannot
            // adopt the same one.
            zone = TakeNearestTemplate(free, entry);
            if (zone) {
                SceneTransitionMark& mark = zone->Owner().Add<SceneTransitionMark>();
                // The mark must be there before Place and UpdateExitMarker run, as both read it
                // from the zone.
                mark.zoneId = entry.id;
                mark.fromScene = true;
            } else {
                zone = &CreateZone(scene, entry, layer);
            }
        }
        seen.insert(entry.id);
        Place(*zone, entry);
        UpdateExitMarker(*zone, entry);
    }

    for (const auto& [id, mark] : marked) {
        // Zones whose id is still listed have been updated above; the rest of the loop retires the
        // others.
        if (!mark || seen.contains(id)) continue;
        Object& object = mark->Owner();
        object.SetActive(false);
        // A created zone has no authored form to return to, so it is destroyed; an adopted one is
        // only hidden and restored.
        if (!mark->fromScene) {
            object.Destroy();
            continue;
        }
        // An adopted zone goes back to where and how large it was authored before it forgets being moved, so that a
        // later list that adopts it again does not move and scale it twice.
        object.SetPosition(object.Position() - Vec3(mark->appliedOffset, 0));
        if (auto* box = object.Get<BoxCollider>(); box && mark->hasOriginalSize) box->SetSize(mark->originalSize);
        // Its OnDestroy takes the map marker away as well, and without a mark the zone counts as
        // free for the next list.
        mark->Destroy();
    }
    // Authored zones that no entry claimed are switched off, so the scene offers only the exits
    // that the server lists. Place switches one on again if a later list adopts it.
    for (PerehodScens* zone : free) zone->Owner().SetActive(false);
}

PerehodScens* SceneTransitionSpawner::TakeNearestTemplate(std::vector<PerehodScens*>& free,
                                                          const SceneTransitionEntry& entry) {
    // An entry without an authored width describes no zone of the scene, so it goes straight to
    // CreateZone.
    if (entry.sceneW <= 0 || free.empty()) return nullptr;
    const Vec2 wanted{entry.sceneX, entry.sceneY};
    auto best = free.end();
    float bestDistance = 0;
    for (auto at = free.begin(); at != free.end(); ++at) {
        // Only a zone that leads to the same scene may be adopted, however near another one lies.
        if (!*at || (*at)->scenId != entry.toScene) continue;
        const float distance = SquaredLength((*at)->Owner().Position2D() - wanted);
        // Squared distances order the same way as real ones: zones 3 and 5 away compare as 9 and
        // 25. On a tie the first one found stays.
        if (best == free.end() || distance < bestDistance) {
            best = at;
            bestDistance = distance;
        }
    }
    if (best == free.end()) return nullptr;
    // Copied out before the erase, which makes the iterator invalid.
    PerehodScens* taken = *best;
    free.erase(best);
    return taken;
}

// Gives the zone its tag, layer, trigger and mark only; its position, size and destination are set
// by Place, which Apply calls next.
PerehodScens& SceneTransitionSpawner::CreateZone(Scene& scene, const SceneTransitionEntry& entry, int layer) {
    Object& object =
        Object::Create("Переход [сервер #" + std::to_string(entry.id) + "] → " + std::to_string(entry.toScene));
    object.SetTag(std::string(TransitionTag));
    object.SetLayer(layer);
    object.MoveToScene(scene);
    object.Add<BoxCollider>().SetTrigger(true);
    SceneTransitionMark& mark = object.Add<SceneTransitionMark>();
    mark.zoneId = entry.id;
    mark.fromScene = false;
    return object.Add<PerehodScens>();
}

void SceneTransitionSpawner::Place(PerehodScens& zone, const SceneTransitionEntry& entry) {
    Object& object = zone.Owner();
    // An adopted zone may have been switched off by an earlier list.
    if (!object.IsActiveSelf()) object.SetActive(true);
    zone.scenId = entry.toScene;
    // An empty name from the server leaves the one that the zone already has.
    if (!entry.name.empty()) zone.nameScene = entry.name;
    if (object.Tag() != TransitionTag) object.SetTag(std::string(TransitionTag));
    SceneTransitionMark* mark = object.Get<SceneTransitionMark>();
    BoxCollider* box = object.Get<BoxCollider>();
    if (!mark || !mark->fromScene) {
        // A created zone takes the server's position and size as they are.
        object.SetPosition(Vec3(entry.x, entry.y, 0));
        if (box) box->SetSize({entry.w, entry.h});
    } else {
        // How far the server has moved the zone from its authored place. Only the part not yet
        // applied is added: authored at 10 and sent as 12, it moves by 2; the same list again
        // moves it by 0; and 13 later moves it by 1 more.
        const Vec2 offset{entry.x - entry.sceneX, entry.y - entry.sceneY};
        if (SquaredLength(offset - mark->appliedOffset) > kSameSpot) {
            object.SetPosition(object.Position() + Vec3(offset - mark->appliedOffset, 0));
            mark->appliedOffset = offset;
        }
        if (box) {
            // Taken once, before the first resize, so that each scaling starts from the authored
            // size and repeated lists do not compound it.
            if (!mark->hasOriginalSize) {
                mark->originalSize = box->Size();
                mark->hasOriginalSize = true;
            }
            // The server's width relative to the authored one scales the collider: 6 over 3 gives
            // 2, so a box 1.5 wide becomes 3. Without an authored measure the factor is 1 and the
            // size stays.
            const float scaleX = entry.sceneW > 0 ? entry.w / entry.sceneW : 1;
            const float scaleY = entry.sceneH > 0 ? entry.h / entry.sceneH : 1;
            const Vec2 size{scaleX * mark->originalSize.x, scaleY * mark->originalSize.y};
            if (SquaredLength(size - box->Size()) > kSameSpot) box->SetSize(size);
        }
    }
    // Colliders keep their world shapes current, so a trigger test later in this frame sees the zone where it is now.
    WorldInteractionAnchor::Bind(zone);
}

void SceneTransitionSpawner::UpdateExitMarker(PerehodScens& zone, const SceneTransitionEntry& entry) {
    SceneTransitionMark* mark = zone.Owner().Get<SceneTransitionMark>();
    if (!mark) return;
    // The marker is made once for a zone; later lists only move and rename it.
    if (!mark->exitMarker) {
        const Asset<Template> source = Resources::Probe<Template>(ExitMarkerTemplate);
        if (!source) return;
        Object& made = source->Instantiate();
        LocalMapMarkerInfo* info = made.Get<LocalMapMarkerInfo>();
        // A template without the marker component cannot be used, so the copy is removed at once
        // instead of being left in the scene.
        if (!info) {
            made.Destroy();
            return;
        }
        // Put into the zone's own scene, so that the two belong together when scenes change.
        if (Scene* scene = zone.Owner().GetScene()) made.MoveToScene(*scene);
        mark->exitMarker = *info;
        info->liveExit = true;
        info->SetSelected(false);
    }
    LocalMapMarkerInfo& marker = *mark->exitMarker;
    marker.Owner().SetPosition(Vec3(entry.x, entry.y, 0));
    const Scene* scene = zone.Owner().GetScene();
    marker.TrySetMarkerIconSprite(MapSymbols::Get(MapSymbols::ExitAt(scene ? scene->Name() : "", {entry.x, entry.y})));
    marker.TrySetMarkerIconColor({1, 1, 1, 1});
    // Destination and name are kept on the mark so that a change of language can rebuild the text
    // without the server's message.
    mark->toScene = entry.toScene;
    mark->targetName = entry.name;
    NameExitMarker(*mark);
    if (Label* name = marker.Owner().FindInChildren<Label>(Include::Inactive)) {
        // Only a canvas in world mode is changed; its own sorting on the player layer, at order
        // 1000, lets the name draw over lower orders there.
        if (Canvas* canvas = name->Owner().FindInParents<Canvas>(Include::Inactive);
            canvas && canvas->Mode() == CanvasMode::World) {
            canvas->SetOverrideSorting(true);
            canvas->SetSortingLayerName(std::string(WorldSorting::kPlayer));
            canvas->SetSortingOrder(1000);
        }
    }
}

void SceneTransitionSpawner::NameExitMarker(const SceneTransitionMark& mark) {
    if (!mark.exitMarker) return;
    LocalMapMarkerInfo& marker = *mark.exitMarker;
    const std::string key = Service<MapsOutlet>().LocationNameKeyForScene(mark.toScene);
    // The localized name of the destination goes first; the server's plain name serves when the
    // scene has no key.
    const std::string description = key.empty() ? mark.targetName : L::T(key);
    marker.SetInfo(L::T("dlgtag.transfer"), "", description);
    marker.SetMarkerName(description);
    // The template writes the name in the world under the icon, as the map's other markers are named, so that the
    // way to each neighbouring location can be read on the map without picking its arch first.
    if (MarkerLabel* label = marker.Owner().FindInChildren<MarkerLabel>(Include::Inactive)) label->SetName(description);
}

}  // namespace cinder
