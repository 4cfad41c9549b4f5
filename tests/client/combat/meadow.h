#pragma once

#include <string>
#include <utility>
#include <vector>

#include "client/combat/npcs/npc_client_registry.h"
#include "client/net/tcp_game_client.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/core/canvas.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/support/play/play.h"

namespace cinder {

/// An empty meadow seen by a camera at the origin, 15 units high, whose creatures the server lists.
class Meadow : public Play {
protected:
    /// Clears the scene for the meadow and returns a HUD of its own, a canvas for what a test shows there.
    Object& LayOutTheMeadow() {
        RunFrames();
        for (Object& top : Scenes::Active().Roots()) top.SetActive(false);
        client = Object::Create("Client").Add<TcpGameClient>();
        Object::Create("Registry").Add<NpcClientRegistry>();
        Object& eye = Object::Create("Eye");
        eye.SetTag(std::string(Camera::kMainTag));
        eye.SetPosition(Vec3(0, 0, -10));
        eye.Add<Camera>().SetSize(7.5f);
        Object& hud = Object::Create("Hud");
        hud.Add<Canvas>();
        return hud;
    }

    /// The server's full list of the meadow's creatures.
    void Full(std::vector<NpcState> items) {
        client->OnNpcFullSnapshot.Raise(NpcFullSnapshotMsg{.serverTime = 100, .items = std::move(items)});
        RunFrames(2);
    }

    Ref<TcpGameClient> client;
};

}  // namespace cinder
