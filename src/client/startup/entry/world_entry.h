#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/routines/routine.h"

namespace cinder {

struct CharacterData;

/// The route server's answer about the server of one scene. What it leaves out keeps these defaults.
struct SceneRouteResponse {
    bool ok = false;
    bool allowConnect = true;
    std::string message;
    std::string gameHost;
    int32_t gamePort = 0;
    std::string serverId;  ///< Not acted on.
    /// Set here, not by the server: the request itself failed.
    bool networkError = false;
    /// Set here, not by the server: the key of a text of ours that stands in for `message`.
    std::string messageKey;

    static void Fields(auto& field, auto& self) {
        field("ok", self.ok);
        field("allowConnect", self.allowConnect);
        field("message", self.message);
        field("gameHost", self.gameHost);
        field("gamePort", self.gamePort);
        field("serverId", self.serverId);
    }
};

/// Takes a chosen character into the world: asks the route server which game server serves its scene, moves the
/// connection there and sends the login. The routines run on whichever component the caller starts them.
namespace WorldEntry {

/// Shows its progress and failures on the loading screen; the login's answer comes through the connection.
Routine EnterWorld(std::string nameUser, std::string token, int32_t preferredSceneId);
/// One query. Always ends with a reply, made up when the request failed.
RoutineOf<SceneRouteResponse> ResolveSceneRoute(int32_t sceneId);
std::string BuildSceneRouteUrl(int32_t sceneId);
/// 0 for a character without one.
int32_t ExtractSceneId(const CharacterData* character);

}  // namespace WorldEntry
}  // namespace cinder
