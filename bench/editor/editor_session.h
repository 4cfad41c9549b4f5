/*
 * Drives a client session from the start menu into the map editor, then steps it a frame at a time
 * for benchmarks. Construction returns only once the editor's controller exists, and throws
 * otherwise. Each later frame advances the client and overwrites one offscreen target, which can
 * be read back as a bitmap.
 */
#pragma once

#include <chrono>
#include <functional>
#include <stdexcept>

#include <GLES3/gl3.h>

#include "client/startup/menu/agreement_consent.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/resources/texture.h"
#include "engine/render/window.h"
#include "engine/scene/service.h"
#include "tools/drive/player.h"
#include "tools/drive/session.h"

namespace cinder {

/// The map editor opened from the start menu, each frame drawn into a target of the window's size.
class EditorSession {
public:
    EditorSession() : _screen(Texture::CreateTarget("Screen", Window::kDefaultSize.x, Window::kDefaultSize.y)) {
        using namespace std::chrono_literals;
        AgreementConsent::Acknowledge();
        _session.RunFrames(2);
        _player.Click("MainMenu/MapEditorButton");
        if (!_session.RunUntil([] { return MapEditorController::Instance.Get() != nullptr; }, 60s))
            throw std::runtime_error("The editor did not open");
        _session.RunFor(6s);
    }

    // Looked up anew at each call; the constructor has waited for the instance to be non-null, and
    // nothing here checks it again.
    MapEditorController& Controller() { return *MapEditorController::Instance; }
    drive::Session& Session() { return _session; }
    const Texture& Screen() const { return *_screen; }

    /// One frame and its drawing, in milliseconds.
    double Frame() {
        const auto start = std::chrono::steady_clock::now();
        DrawFrame();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    void DrawFrame() {
        _session.Client().RunFrame();
        Service<RenderPipeline>().DrawScreen(*_screen);
        // Blocks until GL has completed the frame, so that `Frame` times the rendering as well as
        // the issuing of its commands.
        glFinish();
    }
    /// What the last frame drew.
    Bitmap Picture() { return Service<RenderPipeline>().ReadBack(*_screen); }

private:
    // Declared first, as members are initialized in this order: `_player` binds to it, and
    // `_screen` is created after it and destroyed before it.
    drive::Session _session;
    drive::Player _player{_session};
    Asset<Texture> _screen;
};

}  // namespace cinder
