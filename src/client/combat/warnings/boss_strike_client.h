#pragma once

#include <string_view>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "base/signal.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class AudioClip;
class BomberTelegraph;
class TcpGameClient;
class Template;
struct BossStrikeWarningMsg;

/// Announces each boss strike on the ground and sets off the red barrel's explosion where it lands.
class BossStrikeClient final : public Component {
public:
    /// The red barrel, source of the explosion's effect and sound.
    static constexpr std::string_view ExplosionSourcePath = "Prefabs/Объекты/Красная бочка";

    /// Makes the persistent object "[BossStrikeClient]" unless there is one.
    static void Bootstrap();

    void OnWarning(const BossStrikeWarningMsg& msg);
    void PlayExplosion(Vec3 position);

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    void LoadFx();
    void Resubscribe(TcpGameClient* client);
    void ForgetPending();

    Ref<TcpGameClient> _subscribed;
    Subscription _warning;
    std::vector<Ref<BomberTelegraph>> _alive;
    bool _fxLoaded = false;
    Asset<Template> _explosionPrefab;
    Asset<AudioClip> _explosionSound;
    float _explosionVolume = 0.5f;
};

}  // namespace cinder
