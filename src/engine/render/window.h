#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/math.h"
#include "engine/render/screen.h"

namespace cinder {

namespace gl {
class Device;
}

/// There is no display to open a window on, or no OpenGL ES 3.0. The text is one line, fit to show.
class DisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The service behind `Screen`: the desktop window and the graphics context. Until `Open` the game is headless:
/// the screen is only a size, and a hidden context is made if something is ever drawn.
class Window {
public:
    /// The size while headless, until one is set.
    static constexpr Vec2i kDefaultSize{1280, 720};

    Window();
    ~Window();

    /// Shows the window, from which on every frame is drawn, at the size that was set, else maximized over the room
    /// that the main display leaves it, so that the game fills the screen until the player sizes it. The shader that
    /// most things are drawn with is compiled on a thread of its own, which is lent the graphics context until the
    /// device is next used, so that the first frame need not wait for the driver. Call it before anything was drawn.
    /// Throws `DisplayError`.
    void Open(const std::string& title);
    bool IsOpen() const { return _isOpen; }
    /// The graphics device, as its driver names it; empty while no window is open.
    std::string GraphicsDeviceName() const;
    /// False while headless or minimized.
    bool IsVisible() const;

    /// In pixels, as of the start of the frame.
    Vec2i Size() const { return _size; }
    /// More than 1 on a dense display.
    float PixelsPerPoint() const { return _pixelsPerPoint; }
    Vec2i NativeSize() const;
    WindowMode Mode() const { return _mode; }
    std::optional<Vec2i> WindowedSize() const { return _windowedSize; }
    /// A window of its own goes back to `size` when it is maximized or fills the display.
    void SetResolution(Vec2i size, WindowMode mode);
    /// Takes over what the player or the desktop did to the window.
    void ReadSize();
    /// Takes over what the desktop made of a window that does not fill the display: now `size` pixels, maximized or a
    /// window of its own. A full-screen window keeps its mode, since the desktop only ever lays it over the display.
    void FollowDesktop(Vec2i size, bool maximized);

    /// Where the shaders that the driver compiled are kept for the next run, from the next context on. None keeps them
    /// nowhere, as at first.
    void KeepCompiledShadersIn(std::filesystem::path folder) { _compiledShaders = std::move(folder); }

    /// Throws `DisplayError` if the context cannot be made.
    gl::Device& Device();
    /// Shows what was drawn.
    void Present();

    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int rate) { _targetFrameRate = rate; }
    /// For the main loop: sleeps until the next frame is due, by the machine's real time.
    void WaitForNextFrame();

private:
    struct Native;

    /// The parts, with the graphics context current on this thread.
    Native& Claim() const;

    std::unique_ptr<Native> _native;
    std::filesystem::path _compiledShaders;
    bool _isOpen = false;
    Vec2i _size = kDefaultSize;
    bool _sizeWasSet = false;
    std::optional<Vec2i> _windowedSize;
    float _pixelsPerPoint = 1;
    WindowMode _mode = WindowMode::Windowed;
    int _targetFrameRate = 60;
    std::chrono::steady_clock::time_point _nextFrame;
};

}  // namespace cinder
