#pragma once

#include <functional>
#include <string>

#include "base/math.h"
#include "engine/render/resources/texture.h"
#include "engine/render/window.h"
#include "tools/drive/player.h"
#include "tools/drive/session.h"

namespace cinder {

/// Who comes into the world, and on what.
struct Visit {
    std::string character;
    bool phone = false;
    Vec2i size = Window::kDefaultSize;
    /// Whether he has learnt the keys and answered the tutorial, so that neither the hint of the keys nor the
    /// tutorial's question is over the world and the HUD.
    bool knowsTheGame = false;
    /// What else must hold before the world is taken as reached.
    std::function<bool()> ready;
};

/// The whole client, signed in and standing where its character entered, drawing each frame into a target of the
/// screen's size. It throws when the client does not get where a benchmark needs it.
class SignedInWorld {
public:
    explicit SignedInWorld(const Visit& visit);

    standin::StandIn& Server() { return _session.Server(); }
    drive::Player& Player() { return _player; }
    void RunFrames(int frames) { _session.RunFrames(frames); }
    void RunFor(Seconds span) { _session.RunFor(span); }
    /// Runs frames until `condition` holds, for a minute at the most.
    void Wait(const std::function<bool()>& condition);

    /// One frame, drawn into the screen's target and ended as the game's swap ends it.
    void DrawFrame();
    const Texture& Screen() const { return *_screen; }
    /// What the last frame drew.
    Bitmap Picture();

private:
    drive::Session _session;
    drive::Player _player{_session};
    Asset<Texture> _screen;
};

}  // namespace cinder
