/*
 * Turns the server's puddle messages into scene objects. OnFrame watches for a change of
 * connection and moves the subscription to the new one. OnSpawn makes an object per message and
 * hands it to a PoisonPuddleView, which ages and destroys it. The list of live puddles serves to
 * clear what is left when the active scene changes.
 */
#include "client/combat/puddles/poison_puddle_client.h"

#include <algorithm>
#include <optional>

#include "base/log.h"
#include "client/combat/puddles/poison_puddle_view.h"
#include "client/net/tcp_game_client.h"
#include "engine/assets/resources.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/templates/template.h"
#include "shared/protocol/messages/world/npc.h"

namespace cinder {

void PoisonPuddleClient::Bootstrap() {
    EnsurePersistentInstance<PoisonPuddleClient>("[PoisonPuddleClient]");
}

void PoisonPuddleClient::OnEnable() {
    Listen(Scenes::OnActiveChanged(), [this](const Ref<Scene>&, const Ref<Scene>&) { ClearPuddles(); });
}

void PoisonPuddleClient::OnDisable() {
    _spawn.Cancel();
    // Forgetting the client as well makes OnFrame see a difference after the next enabling, and so
    // subscribe again.
    _subscribed = nullptr;
}

void PoisonPuddleClient::OnFrame() {
    TcpGameClient* current = TcpGameClient::Instatnce.Get();
    if (current != _subscribed.Get()) Resubscribe(current);
}

void PoisonPuddleClient::Resubscribe(TcpGameClient* client) {
    _spawn.Cancel();
    _subscribed = client;
    if (client) _spawn = client->OnPoisonPuddleSpawn.Subscribe(*this, &PoisonPuddleClient::OnSpawn);
}

void PoisonPuddleClient::ClearPuddles() {
    for (const Ref<Object>& puddle : _alive) {
        if (puddle) puddle->Destroy();
    }
    _alive.clear();
}

void PoisonPuddleClient::OnSpawn(const PoisonPuddleSpawnMsg& msg) {
    // The flag is set before the lookup, so a missing template is searched for and warned about
    // once, not for each puddle.
    if (!std::exchange(_prefabLoaded, true)) {
        _prefab = Resources::Probe<Template>(PrefabPath);
        if (!_prefab) {
            Log::Warning(
                "[PoisonPuddleClient] Нет префаба Resources/Prefabs/Объекты/Ядовитая лужа — рисую запасную лужу.");
        }
    }
    Object& object = _prefab ? _prefab->Instantiate() : Object::Create("Ядовитая лужа");
    if (!_prefab) object.Add<SpriteRenderer>();
    object.SetPosition(Vec3(msg.x, msg.y, 0));
    // A view authored on the template keeps its own settings; an added one runs on the defaults.
    PoisonPuddleView* found = object.Get<PoisonPuddleView>();
    PoisonPuddleView& view = found ? *found : object.Add<PoisonPuddleView>();
    std::optional<Color> tint;
    if (msg.kind == AcidKind) {
        object.SetName("Кислотная лужа");
        tint = AcidTint;
    }
    view.Init(msg.radius, msg.lifetime, tint);
    // Views destroy their own objects when they dry up, so the dead references are dropped here,
    // before the list grows.
    std::erase_if(_alive, [](const Ref<Object>& puddle) { return !puddle; });
    _alive.emplace_back(object);
}

}  // namespace cinder
