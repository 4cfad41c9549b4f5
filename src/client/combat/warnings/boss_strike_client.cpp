/*
 * Shows a telegraph on the ground for each boss strike the server warns of, and an explosion with
 * sound when the telegraph runs out. Each frame the component compares the current network client
 * with the one it listens to and moves its subscription when they differ. Running telegraphs are
 * kept in a list, so that a change of the active scene can destroy them before they land. The
 * explosion itself is taken from the red barrel's prefab at the first strike.
 */
#include "client/combat/warnings/boss_strike_client.h"

#include <algorithm>

#include "base/log.h"
#include "client/combat/barrels/barrel_view.h"
#include "client/combat/feedback/destroy_after_animation.h"
#include "client/combat/warnings/bomber_telegraph.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/audio/volumes.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/templates/template.h"
#include "shared/protocol/messages/world/npc.h"

namespace cinder {

void BossStrikeClient::Bootstrap() {
    EnsurePersistentInstance<BossStrikeClient>("[BossStrikeClient]");
}

void BossStrikeClient::OnEnable() {
    // A strike pending at a change of scene never lands.
    Listen(Scenes::OnActiveChanged(), [this](const Ref<Scene>&, const Ref<Scene>&) { ForgetPending(); });
}

void BossStrikeClient::OnDisable() {
    _warning.Cancel();
    // Forgetting the client makes the first frame after re-enabling see a difference and subscribe
    // again.
    _subscribed = nullptr;
}

void BossStrikeClient::OnFrame() {
    TcpGameClient* current = TcpGameClient::Instatnce.Get();
    if (current != _subscribed.Get()) Resubscribe(current);
}

void BossStrikeClient::Resubscribe(TcpGameClient* client) {
    _warning.Cancel();
    _subscribed = client;
    if (client) _warning = client->OnBossStrikeWarning.Subscribe(*this, &BossStrikeClient::OnWarning);
}

void BossStrikeClient::ForgetPending() {
    for (const Ref<BomberTelegraph>& telegraph : _alive) {
        if (telegraph) telegraph->Owner().Destroy();
    }
    _alive.clear();
}

void BossStrikeClient::OnWarning(const BossStrikeWarningMsg& msg) {
    const Vec3 position(msg.x, msg.y, 0);
    BomberTelegraph& telegraph = BomberTelegraph::Create();
    // The telegraph calls back later, when this component may be gone; the Ref then tests false
    // and nothing explodes.
    const Ref<BossStrikeClient> self(this);
    telegraph.PlayAt(position, msg.radius, msg.delay, [self, position] {
        if (self) self->PlayExplosion(position);
    });
    // Finished telegraphs are dropped as each new one comes, so the list doesn't grow with the
    // number of strikes.
    std::erase_if(_alive, [](const Ref<BomberTelegraph>& alive) { return !alive; });
    _alive.emplace_back(&telegraph);
}

void BossStrikeClient::PlayExplosion(Vec3 position) {
    LoadFx();
    if (_explosionPrefab) {
        DestroyAfterAnimation::EnsureOn(_explosionPrefab->Instantiate(position));
    }
    if (_explosionSound) {
        AudioSource::PlayAtPoint(_explosionSound, Vec2(position), _explosionVolume * SfxVolume::SavedVolume());
    }
}

void BossStrikeClient::LoadFx() {
    // The flag is set before the load, so a missing barrel is looked up and logged once, not at
    // each strike.
    if (std::exchange(_fxLoaded, true)) return;
    const auto barrel = Resources::Probe<Template>(ExplosionSourcePath);
    if (!barrel) {
        Log::Warning(
            "[BossStrikeClient] Нет Resources/Prefabs/Объекты/Красная бочка — удары босса без эффекта взрыва.");
        return;
    }
    if (const BarrelView* view = barrel->Root().Get<BarrelView>()) {
        _explosionPrefab = view->explosionPrefab;
        _explosionSound = view->explosionSound;
        _explosionVolume = view->explosionVolume;
    }
}

}  // namespace cinder
