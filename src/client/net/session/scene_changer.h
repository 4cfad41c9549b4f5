#pragma once

#include <cstdint>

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

    bool IsChanging() const { return sceneChangeInProgress; }
    /// -1 when no change is running.
    int32_t Target() const { return sceneChangeTargetScene; }

private:
    Routine ChangeSceneRoutine(int32_t idScene);
    void EndChange();

    ClientParts& _parts;
    bool _awaitingSceneChangeConfirm = false;
    /// Changes to different scenes run side by side; the first to end clears these for all.
    bool sceneChangeInProgress = false;
    int32_t sceneChangeTargetScene = -1;
    RoutineHandle _sceneLoadTimeoutRoutine;
    RoutineSet _routines;
};

}  // namespace cinder
