#pragma once

#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class TcpGameClient;
class Template;
struct PoisonPuddleSpawnMsg;

/// Draws the poison and acid puddles that the server reports, until they dry up or the scene changes.
class PoisonPuddleClient final : public Component {
public:
    static constexpr std::string_view PrefabPath = "Prefabs/Объекты/Ядовитая лужа";
    static constexpr Color AcidTint{0.85f, 1, 0.2f, 0.85f};
    static constexpr uint8_t AcidKind = 1;

    /// Makes the persistent object "[PoisonPuddleClient]" unless there is one.
    static void Bootstrap();

    void OnSpawn(const PoisonPuddleSpawnMsg& msg);

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    void Resubscribe(TcpGameClient* client);
    void ClearPuddles();

    Ref<TcpGameClient> _subscribed;
    Subscription _spawn;
    Asset<Template> _prefab;
    bool _prefabLoaded = false;
    std::vector<Ref<Object>> _alive;
};

}  // namespace cinder
