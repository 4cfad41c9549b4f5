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
    /// A login confirmation or a server transfer says anew where the player is: orders before it are past.
    void ForgetOrder() { _lastOrderedScene = -1; }
    void Force(int32_t idScene);
    void Abandon();

    bool IsChanging() const { return sceneChangeInProgress; }
    /// -1 when no change is running.
    int32_t Target() const { return sceneChangeTargetScene; }

private:
    Routine ChangeSceneRoutine(int32_t idScene);
    void EndChange();
    /// Once no change and no login load runs any more, takes the player to the scene that the server last ordered if
    /// he is not there: a login load that ends after a change can take him back to the scene it brought up.
    void KeepLastOrder();
    Routine KeepLastOrderRoutine();

    ClientParts& _parts;
    bool _awaitingSceneChangeConfirm = false;
    /// Changes to different scenes run side by side; the first to end clears these for all.
    bool sceneChangeInProgress = false;
    int32_t sceneChangeTargetScene = -1;
    RoutineHandle _sceneLoadTimeoutRoutine;
    int32_t _lastOrderedScene = -1;
    RoutineHandle _keepLastOrderRoutine;
    RoutineSet _routines;
};

}  // namespace cinder
