#pragma once

#include <vector>

#include "base/ref.h"
#include "base/signal.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Object;
class TcpGameClient;
class Template;
struct FireworkLaunchMsg;

/// Plays the shows of the fireworks that the server launches, wherever they go up, and takes them away with the scene.
class FireworkClient final : public Component {
public:
    static constexpr std::string_view PrefabPath = "Prefabs/Фейерверк";
    static inline Ref<FireworkClient> _instance;

    /// Makes the hidden service once the first scene has loaded.
    static void Bootstrap();
    void OnLaunch(const FireworkLaunchMsg& msg);
    /// The shows that run now.
    std::vector<Object*> Shows() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void DestroyShows();

    Ref<TcpGameClient> _subscribed;
    Subscription _launches;
    Subscription _sceneChanges;
    Asset<Template> _prefab;
    bool _prefabLoaded = false;
    std::vector<Ref<Object>> _alive;
};

}  // namespace cinder
