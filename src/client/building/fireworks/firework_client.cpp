/*
 * Runs a persistent service that turns launch messages into firework objects. `OnFrame` compares
 * the current network client with the one subscribed to and moves the subscription when they
 * differ, so the service may exist before the client does. `OnLaunch` creates a show and remembers
 * it, and a change of the active scene destroys those remembered.
 */
#include "client/building/fireworks/firework_client.h"

#include "base/log.h"
#include "client/building/fireworks/firework_placeable.h"
#include "client/net/tcp_game_client.h"
#include "engine/assets/resources.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/templates/template.h"
#include "shared/protocol/messages/world/npc.h"

namespace cinder {

void FireworkClient::Bootstrap() {
    if (_instance) return;
    Object::CreatePersistent("[FireworkClient]").Add<FireworkClient>();
}

void FireworkClient::OnCreate() {
    // A second copy removes itself and leaves `_instance` to the first.
    if (_instance && _instance.Get() != this) {
        Owner().Destroy();
        return;
    }
    _instance = *this;
}

void FireworkClient::OnDestroy() {
    _launches.Cancel();
    _sceneChanges.Cancel();
    ReleaseInstance(_instance, *this);
}

void FireworkClient::OnEnable() {
    _sceneChanges = Scenes::OnActiveChanged().Subscribe(*this, [this] { DestroyShows(); });
}

void FireworkClient::OnDisable() {
    _launches.Cancel();
    _sceneChanges.Cancel();
    // Forgetting the client makes `OnFrame` see a difference once the service is enabled again,
    // and so subscribe anew.
    _subscribed = {};
}

void FireworkClient::OnFrame() {
    TcpGameClient* current = TcpGameClient::Instatnce.Get();
    if (current == _subscribed.Get()) return;
    _launches.Cancel();
    _subscribed = current ? Ref<TcpGameClient>(*current) : Ref<TcpGameClient>();
    if (current) _launches = current->OnFireworkLaunch.Subscribe(*this, &FireworkClient::OnLaunch);
}

void FireworkClient::OnLaunch(const FireworkLaunchMsg& msg) {
    if (!_prefabLoaded) {
        // Set before the probe, so a missing prefab is looked up and warned about once, not at
        // each launch.
        _prefabLoaded = true;
        _prefab = Resources::Probe<Template>(PrefabPath);
        if (!_prefab)
            Log::Warning("[FireworkClient] Нет префаба Resources/Prefabs/Фейерверк — салют без спрайта ракеты.");
    }
    Object& show = _prefab ? _prefab->Instantiate(Vec3(msg.x, msg.y, 0)) : Object::Create("Фейерверк");
    if (!_prefab) show.SetPosition(Vec3(msg.x, msg.y, 0));
    // The seed goes in right after creation, because `FireworkPlaceable::OnStart` picks a random
    // one if none is there.
    show.Require<FireworkPlaceable>().Init(msg.seed);
    // Finished shows destroy themselves; dropping their dead references here keeps the list from
    // growing with every launch.
    std::erase_if(_alive, [](const Ref<Object>& alive) { return !alive; });
    _alive.emplace_back(show);
}

std::vector<Object*> FireworkClient::Shows() const {
    std::vector<Object*> shows;
    for (const Ref<Object>& show : _alive) {
        if (show) shows.push_back(show.Get());
    }
    return shows;
}

void FireworkClient::DestroyShows() {
    for (const Ref<Object>& show : _alive) {
        if (show) show->Destroy();
    }
    _alive.clear();
}

}  // namespace cinder
