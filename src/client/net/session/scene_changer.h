#pragma once

#include <cstdint>
#include <optional>

#include "base/ref.h"
#include "engine/scene/routines/routine_set.h"
#include "shared/protocol/message_id.h"

namespace cinder {

struct ClientParts;
class Scene;

/// Asks the server for another location, and swaps the scenes behind the loading panel when it agrees.
class SceneChanger {
public:
    explicit SceneChanger(ClientParts& parts) : _parts(parts) {}

    static Scene* FindLoadedSceneByBuildIndex(int buildIndex);

    /// `way` is the id of one of the three travel requests.
    void Request(MessageId way, int32_t idScene);
    /// The server has answered, with anything. Returns whether a request was waiting for that.
    bool EndWait();

    void OnOrder(int32_t idScene);
    void Force(int32_t idScene);
    void Abandon();

    bool IsChanging() const { return _target.has_value(); }
    std::optional<int32_t> Target() const { return _target; }

private:
    Routine ChangeSceneRoutine(int32_t idScene);

    ClientParts& _parts;
    bool _awaitingSceneChangeConfirm = false;
    /// Changes to different scenes run side by side; the first to end clears this for all.
    std::optional<int32_t> _target;
    RoutineHandle _panelTimeout;
    RoutineSet _routines;
};

}  // namespace cinder
