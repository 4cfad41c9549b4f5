#include "client/combat/peaceful/peaceful_npc_spawner.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "base/log.h"
#include "base/math.h"
#include "base/text.h"
#include "client/combat/npcs/remote_npc_prefabs.h"
#include "client/combat/peaceful/npc_kvest.h"
#include "client/combat/peaceful/peaceful_npc_mark.h"
#include "client/combat/seasonal/seasonal_npc_rig.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/maps_outlet.h"
#include "client/outlets/missions_outlet.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/world/server_scene_snapshot_target.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

using cinder::CharacterID;

struct Slot {
    Ref<PeacefulNpcSpawner> instance;
};

/// The prefixes of the events' characters, in the order in which they are tried.
constexpr std::string_view kSeasonPrefixes[] = {"Valentine", "WomensDay", "Cosmonautics", "SpringLabor",
                                                "RussiaDay", "Kupala",    "CatsDay",      "Knowledge",
                                                "Halloween", "UnityDay",  "Christmas"};
/// The scene of the New Year event's camp, where the storekeeper dresses for the season.
constexpr int kNewYearCampScene = 40;

int32_t RigIndexOfRole(std::string_view role) {
    if (role == "Chief") return 0;
    if (role == "Trader") return 1;
    if (role == "Conductor") return 2;
    if (role == "Gatekeeper") return 9;
    if (role == "Returner") return 4;
    return 3;
}

/// A dialogue with this NPC, if one is open, ends: it is no longer there to talk to.
void DetachDialogueIfTalkingTo(const Object& object) {
    MissionsOutlet& missions = Service<MissionsOutlet>();
    if (!missions.HasDialogueWindow()) return;
    const Object* npc = missions.DialogueNpc();
    if (npc && (npc == &object || npc->IsWithin(object))) missions.SetDialogueNpc(nullptr);
}

/// The quest NPCs of a scene: those that an entry of the server claimed, by the entry's id, and the authored ones that
/// are free to be claimed, by their character, the shown ones first.
struct SceneNpcs {
    std::unordered_map<int32_t, Ref<PeacefulNpcMark>> marked;
    std::map<CharacterID, std::deque<Ref<NPC_Kvest>>> free;
};

SceneNpcs GatherNpcs(Scene& scene) {
    SceneNpcs npcs;
    std::vector<NPC_Kvest*> free;
    scene.VisitObjects(Include::Inactive, [&](Object& object) {
        for (NPC_Kvest* npc : object.GetAll<NPC_Kvest>()) {
            if (PeacefulNpcMark* mark = npc->Owner().Get<PeacefulNpcMark>()) {
                npcs.marked[mark->entryId] = mark;
            } else {
                free.push_back(npc);
            }
        }
        return false;
    });
    std::ranges::stable_partition(free, [](const NPC_Kvest* npc) { return npc->Owner().IsActive(); });
    for (NPC_Kvest* npc : free) npcs.free[npc->CharacterID].emplace_back(npc);
    return npcs;
}

/// The NPC that the entry claimed at an earlier snapshot, if it is still there.
NPC_Kvest* ClaimedBy(const SceneNpcs& npcs, int32_t entryId) {
    const auto known = npcs.marked.find(entryId);
    if (known == npcs.marked.end() || !known->second) return nullptr;
    Object& owner = known->second->Owner();
    if (NPC_Kvest* npc = owner.Get<NPC_Kvest>()) return npc;
    return owner.FindInChildren<NPC_Kvest>(Include::Inactive);
}

/// The first free authored NPC of the character, marked as the entry's from now on, with the way it was authored to
/// face.
NPC_Kvest* ClaimFree(SceneNpcs& npcs, CharacterID cid, int32_t entryId) {
    std::deque<Ref<NPC_Kvest>>& queue = npcs.free[cid];
    NPC_Kvest* npc = nullptr;
    while (!queue.empty() && !npc) {
        npc = queue.front().Get();
        queue.pop_front();
    }
    if (!npc) return nullptr;
    PeacefulNpcMark& mark = npc->Owner().Add<PeacefulNpcMark>();
    mark.entryId = entryId;
    mark.fromScene = true;
    mark.authoredFacing = Sign(npc->Owner().LocalScale().x);
    return npc;
}

/// What the snapshot no longer lists goes: an authored NPC is hidden as it was authored, ready to be matched again,
/// and a spawned one is destroyed. The authored ones that nobody claimed are hidden.
void PutAwayUnlisted(const SceneNpcs& npcs, const std::set<int32_t>& listed) {
    for (const auto& [entryId, mark] : npcs.marked) {
        if (listed.contains(entryId) || !mark) continue;
        Object& object = mark->Owner();
        DetachDialogueIfTalkingTo(object);
        if (mark->fromScene) {
            Vec3 scale = object.LocalScale();
            scale.x = mark->authoredFacing * std::abs(scale.x);
            object.SetLocalScale(scale);
            mark->DestroyNow();
            object.SetActive(false);
        } else {
            object.Destroy();
        }
    }
    for (const auto& [cid, queue] : npcs.free) {
        for (const Ref<NPC_Kvest>& npc : queue) {
            if (!npc) continue;
            DetachDialogueIfTalkingTo(npc->Owner());
            npc->Owner().SetActive(false);
        }
    }
}

/// Mirrors an NPC as the server lists it where it was spawned, the server mirrors it or it is not the scene's own. An
/// authored NPC that the server does not mirror faces as it was authored, whatever an earlier snapshot said.
void FaceAsListed(Object& object, const PeacefulNpcEntry& entry, bool spawned) {
    const PeacefulNpcMark* mark = object.Get<PeacefulNpcMark>();
    Vec3 scale = object.LocalScale();
    if (spawned || entry.flipX || (mark && !mark->fromScene)) {
        scale.x = entry.flipX ? -std::abs(scale.x) : std::abs(scale.x);
    } else if (mark) {
        scale.x = mark->authoredFacing * std::abs(scale.x);
    }
    object.SetLocalScale(scale);
}

/// Keeps the board with an NPC's name readable however the NPC faces. A name that the server gives a seasonal NPC
/// stands as it is, untranslated.
void ShowNameBoard(NPC_Kvest& npc, Canvas& canvas, bool serverNameStands) {
    if (serverNameStands) {
        if (Label* label = canvas.Owner().FindInChildren<Label>(Include::Inactive)) {
            if (LocalizedText* localized = label->Owner().Get<LocalizedText>()) localized->SetEnabled(false);
        }
        npc.name_nps_translations.clear();
    }
    Object& board = canvas.Owner();
    Vec3 boardScale = board.LocalScale();
    if (board.LocalToWorldVector(Vec3(1, 0, 0)).x < 0) boardScale.x = -boardScale.x;
    if (board.LocalToWorldVector(Vec3(0, 1, 0)).y < 0) boardScale.y = -boardScale.y;
    board.SetLocalScale(boardScale);
}

}  // namespace

PeacefulNpcSpawner* PeacefulNpcSpawner::Instance() {
    return Service<Slot>().instance.Get();
}

void PeacefulNpcSpawner::EnsureInstance() {
    if (!Instance()) Object::CreatePersistent("PeacefulNpcSpawner").Add<PeacefulNpcSpawner>();
    if (PeacefulNpcSpawner* spawner = Instance()) spawner->Subscribe();
}

void PeacefulNpcSpawner::OnCreate() {
    ClaimInstance(Service<Slot>().instance, *this);
}

void PeacefulNpcSpawner::OnEnable() {
    if (Instance() != this) return;
    Listen(Scenes::OnLoaded(), [this](const Ref<Scene>&, LoadMode) { TryApplyPending(); });
}

void PeacefulNpcSpawner::OnDestroy() {
    _snapshots.Cancel();
    _client = nullptr;
    if (Instance() == this) Service<Slot>().instance = nullptr;
}

void PeacefulNpcSpawner::Subscribe() {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client || client == _client.Get()) return;
    _snapshots.Cancel();
    _snapshots = client->OnPeacefulNpcSnapshot.Subscribe(*this, &PeacefulNpcSpawner::OnSnapshot);
    _client = client;
}

void PeacefulNpcSpawner::OnSnapshot(const PeacefulNpcSnapshotMsg& snapshot) {
    _pending = snapshot;
    TryApplyPending();
}

void PeacefulNpcSpawner::TryApplyPending() {
    if (!_pending) return;
    Scene* scene = ServerSceneSnapshotTarget::TryFind(_pending->sceneId);
    if (!scene) return;
    if (RemoteNpcPrefabs::Ready(RemoteNpcPrefabs::Common)) {
        const PeacefulNpcSnapshotMsg snapshot = std::move(*_pending);
        _pending.reset();
        Apply(*scene, snapshot);
        return;
    }
    if (_waitingForCommon) return;
    _waitingForCommon = true;
    const Ref<PeacefulNpcSpawner> self(this);
    const Ref<TcpGameClient> client = _client;
    RemoteNpcPrefabs::Request(std::string(RemoteNpcPrefabs::Common), [self, client](bool loaded) {
        if (!self) return;
        self->_waitingForCommon = false;
        if (loaded && client && self->_client.Get() == client.Get()) self->TryApplyPending();
    });
}

void PeacefulNpcSpawner::Apply(Scene& scene, const PeacefulNpcSnapshotMsg& snapshot) {
    SceneNpcs npcs = GatherNpcs(scene);
    std::set<int32_t> listed;
    for (const PeacefulNpcEntry& entry : snapshot.npcs) {
        const std::optional<CharacterID> cid = ParseCharacterID(entry.characterId);
        if (!cid) {
            Log::Warning("[PeacefulNpc] Неизвестный CharacterID '{}' (id={}) — клиент старее сервера?",
                         entry.characterId, entry.id);
            continue;
        }
        NPC_Kvest* npc = ClaimedBy(npcs, entry.id);
        if (!npc) npc = ClaimFree(npcs, *cid, entry.id);
        bool spawned = false;
        if (!npc) {
            npc = SpawnFromPrefab(scene, entry);
            spawned = npc != nullptr;
        }
        if (!npc) continue;
        listed.insert(entry.id);
        Place(*npc, entry, *cid, spawned);
    }
    PutAwayUnlisted(npcs, listed);
    Service<MapsOutlet>().InvalidateQuestNpcCache();
}

NPC_Kvest* PeacefulNpcSpawner::SpawnFromPrefab(Scene& scene, const PeacefulNpcEntry& entry) {
    if (entry.prefab.empty()) {
        Log::Warning("[PeacefulNpc] id={} {}: на сцене нет такого НПС, а префаб сервер не указал", entry.id,
                     entry.characterId);
        return nullptr;
    }
    const Asset<Template> prefab = RemoteNpcPrefabs::Load(entry.prefab);
    if (!prefab) {
        Log::Warning("[PeacefulNpc] id={}: префаб '{}' не найден в Resources", entry.id, entry.prefab);
        return nullptr;
    }
    const Object& root = prefab->Root();
    Object& object = prefab->Instantiate(Vec3(entry.x, entry.y, root.LocalPosition().z), root.LocalRotation());
    object.SetName(prefab->Name() + " [сервер #" + std::to_string(entry.id) + "]");
    object.MoveToScene(scene);
    NPC_Kvest* npc = object.Get<NPC_Kvest>();
    if (!npc) npc = object.FindInChildren<NPC_Kvest>(Include::Inactive);
    if (!npc) {
        Log::Warning("[PeacefulNpc] id={}: в префабе '{}' нет NPC_Kvest", entry.id, entry.prefab);
        object.Destroy();
        return nullptr;
    }
    PeacefulNpcMark& mark = npc->Owner().Add<PeacefulNpcMark>();
    mark.entryId = entry.id;
    mark.fromScene = false;
    return npc;
}

void PeacefulNpcSpawner::Place(NPC_Kvest& npc, const PeacefulNpcEntry& entry, CharacterID cid, bool spawned) {
    Object& object = npc.Owner();
    object.SetPosition(Vec2(entry.x, entry.y));

    FaceAsListed(object, entry, spawned);

    if (!entry.name.empty()) {
        const bool changed = npc.CharacterID != cid;
        npc.name_nps = entry.name;
        if (changed) npc.name_nps_translations.clear();
    }
    npc.CharacterID = cid;
    if (!object.IsActiveSelf()) object.SetActive(true);

    const bool seasonal = ApplySeasonalAppearance(npc, cid);
    if (Canvas* canvas = npc.uiCanvas.Get()) ShowNameBoard(npc, *canvas, seasonal && !entry.name.empty());
    npc.RefreshOverheadName();
}

std::optional<PeacefulNpcSpawner::SeasonalLook> PeacefulNpcSpawner::SeasonalLookOf(CharacterID cid, int buildIndex) {
    switch (cid) {
        case CharacterID::Storekeeper:
            if (buildIndex == kNewYearCampScene) return SeasonalLook{"newyear", 3};
            return std::nullopt;
        case CharacterID::NewYearGatekeeper: return SeasonalLook{"newyear", 9};
        case CharacterID::NewYearChief: return SeasonalLook{"newyear", 0};
        case CharacterID::NewYearTrader: return SeasonalLook{"newyear", 1};
        case CharacterID::NewYearConductor: return SeasonalLook{"newyear", 2};
        case CharacterID::NewYearReturner: return SeasonalLook{"newyear", 4};
        default: break;
    }
    const std::string_view name = NameOf(cid);
    for (const std::string_view prefix : kSeasonPrefixes) {
        if (name.starts_with(prefix)) return SeasonalLook{ToLower(prefix), RigIndexOfRole(name.substr(prefix.size()))};
    }
    return std::nullopt;
}

bool PeacefulNpcSpawner::ApplySeasonalAppearance(NPC_Kvest& npc, CharacterID cid) {
    // The character's own scene: a snapshot is applied as soon as its scene has loaded, which may be before that
    // scene becomes the active one.
    const Scene* home = npc.Owner().GetScene();
    const std::optional<SeasonalLook> look =
        SeasonalLookOf(cid, home ? home->BuildIndex() : Scenes::Active().BuildIndex());
    if (!look) return false;
    const std::string pack = RemoteNpcPrefabs::PackForRig(look->season, look->index);
    if (RemoteNpcPrefabs::Ready(pack)) {
        SeasonalNpcRig::Install(npc.Owner(), look->season, look->index, false);
        return true;
    }
    const Ref<NPC_Kvest> target(&npc);
    const Ref<Scene> scene(npc.Owner().GetScene());
    RemoteNpcPrefabs::Request(pack, [target, cid, look = *look, scene](bool loaded) {
        if (!loaded || !target || !target->IsActiveAndEnabled() || target->CharacterID != cid) return;
        if (!scene || target->Owner().GetScene() != scene.Get()) return;
        SeasonalNpcRig::Install(target->Owner(), look.season, look.index, false);
    });
    return true;
}

}  // namespace cinder
