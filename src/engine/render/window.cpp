#include "engine/render/window.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <SDL.h>
#include <dlfcn.h>
#include <fmt/format.h>
#include <link.h>
#include <stdlib.h>

#include "base/log.h"
#include "engine/render/gl/device.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/texture.h"

namespace cinder {
namespace {

constexpr Vec2i kSmallestWindow{640, 360};
/// About what compiling the shaders and drawing with them first take from the heap of the thread that does it.
constexpr size_t kPreparingHeap = size_t{12} << 20;

[[noreturn]] void Fail(std::string_view problem) {
    throw DisplayError(fmt::format("{}: {}", problem, SDL_GetError()));
}

/// Left to itself, SDL would fall back to a driver that shows nothing.
const char* DesktopDrivers() {
    return SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11";
}

/// The files of the shared libraries that the process has loaded.
std::set<std::string> LoadedLibraries() {
    std::set<std::string> files;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* found) {
            if (library->dlpi_name && *library->dlpi_name) {
                static_cast<std::set<std::string>*>(found)->emplace(library->dlpi_name);
            }
            return 0;
        },
        &files);
    return files;
}

/// Keeps loaded until the process ends the libraries that making a graphics context loads: the graphics library and
/// the driver it chose. Were the driver unloaded with the last context, it would take with it the only pointers to
/// what it allocated as it started, and the next context would load it and allocate all that again.
class GraphicsLibraries {
public:
    GraphicsLibraries() : _before(LoadedLibraries()) {}

    /// Once the context is made.
    void Keep() const {
        for (const std::string& file : LoadedLibraries()) {
            if (!_before.contains(file)) {
                static_cast<void>(dlopen(file.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE));
            }
        }
    }

private:
    std::set<std::string> _before;
};

/// Keeps SDL's video system running.
class VideoSystem {
public:
    explicit VideoSystem(bool needsDisplay) {
        // Mesa's drivers, the software renderer among them, take the graphics calls on a thread of their own when
        // asked: the vertices of a frame are then worked on and sorted into the rasteriser's bins there, while this
        // thread goes on painting the rest. A choice in the environment stands.
        setenv("mesa_glthread", "true", 0);
        // The environment overrides this hint.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, needsDisplay ? DesktopDrivers() : "offscreen");
        // Headless there is no event pump to turn an interrupt into a request to quit.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, needsDisplay ? "0" : "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("No X11 or Wayland display can be opened");
    }
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;
    ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

/// The room that the main display leaves for windows, beside its panels and docks; none when it cannot be told.
std::optional<SDL_Rect> DesktopRoom() {
    SDL_Rect room{};
    if (SDL_GetDisplayUsableBounds(0, &room) != 0 || room.w < 1 || room.h < 1) return std::nullopt;
    return room;
}

/// In points; without a size, one that suits the main display.
SDL_Window* CreateWindow(const std::string& title, std::optional<Vec2i> size, bool shown) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    // As a target texture's: the still world's depth tells figures where its scenery stands in front of them.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | (shown ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN);
    Vec2i place(SDL_WINDOWPOS_CENTERED);
    if (!size) {
        const std::optional<SDL_Rect> room = DesktopRoom();
        // The first window fills the room: a window manager maximizes it, and without one it is made as large.
        size = room ? Vec2i(room->w, room->h) : Window::kDefaultSize;
        if (room) place = {room->x, room->y};
        if (shown) flags |= SDL_WINDOW_MAXIMIZED;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), place.x, place.y, size->x, size->y, flags);
    if (!window) Fail("No window with OpenGL ES 3.0 can be opened");
    return window;
}

SDL_GLContext CreateContext(SDL_Window* window) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) Fail("OpenGL ES 3.0 is not available");
    return context;
}

/// A thread's heap grows a page at a time otherwise, with a call to the system for each page, as the shader compiler
/// asks it for some ten megabytes in small pieces. Taken in large pieces first and given back, the memory stays ready
/// for the heap without being touched.
void GrowThreadHeap(size_t bytes) {
    // Below the size that the allocator maps on its own rather than taking from the heap.
    constexpr size_t kPiece = size_t{96} << 10;
    std::vector<std::unique_ptr<std::byte[]>> pieces(bytes / kPiece);
    for (auto& piece : pieces) piece = std::make_unique_for_overwrite<std::byte[]>(kPiece);
}

/// False when the display has no such mode.
bool EnterExclusiveMode(SDL_Window* window, Vec2i size) {
    const SDL_DisplayMode wanted{.format = 0, .w = size.x, .h = size.y, .refresh_rate = 0, .driverdata = nullptr};
    SDL_DisplayMode closest{};
    return SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(window), &wanted, &closest) &&
           SDL_SetWindowDisplayMode(window, &closest) == 0 &&
           SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
}

/// Covers the display: a window manager does so for a full-screen window, and without one the window is made as large.
void FillDisplay(SDL_Window* window) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) == 0) {
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
    }
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace

/// In the order in which the parts depend on each other.
struct Window::Native {
    Native(const std::string& title, std::optional<Vec2i> size, bool shown,
           const std::filesystem::path& compiledShaders)
        : video(shown),
          window(CreateWindow(title, size, shown), SDL_DestroyWindow),
          context(CreateContext(window.get()), SDL_GL_DeleteContext) {
        libraries.Keep();
        if (!compiledShaders.empty()) device.KeepProgramsIn(compiledShaders);
    }
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;
    ~Native() { static_cast<void>(TakeContextBack()); }

    /// Lends the context to a thread of its own, which prepares `shader` on it.
    void StartPreparing(Asset<Shader> shader) {
        if (preparing || SDL_GL_MakeCurrent(window.get(), nullptr) != 0) return;
        prepared = {
            .shader = std::move(shader),
            // Sizes and filters as those of most pages of sprites, and of the glyph page: drivers tell them apart.
            .pixelArt = Texture::Create("Prepared pixel art", 3, 3, {.filter = TextureFilter::Point}),
            .smooth = Texture::Create("Prepared picture", 4, 4, {.filter = TextureFilter::Bilinear})};
        // A thread of SDL's, which frees what SDL keeps for it.
        preparing = SDL_CreateThread(&Native::Prepare, "Shaders", this);
        if (!preparing) {
            prepared = {};
            SDL_GL_MakeCurrent(window.get(), context.get());
        }
    }

    /// Waits for the preparing thread, if there is one, and makes the context current here again.
    bool TakeContextBack() {
        if (!preparing) return true;
        SDL_WaitThread(std::exchange(preparing, nullptr), nullptr);
        prepared = {};
        return SDL_GL_MakeCurrent(window.get(), context.get()) == 0;
    }

    static int Prepare(void* native) {
        auto& self = *static_cast<Native*>(native);
        if (SDL_GL_MakeCurrent(self.window.get(), self.context.get()) != 0) {
            Log::Warning("[Render] Shaders are compiled as they are first drawn: {}", SDL_GetError());
            return 0;
        }
        GrowThreadHeap(kPreparingHeap);
        try {
            self.device.Prepare(*self.prepared.shader, *self.prepared.pixelArt, *self.prepared.smooth);
        } catch (const std::exception& error) {
            Log::Warning("[Render] Shaders are compiled as they are first drawn: {}", error.what());
        }
        SDL_GL_MakeCurrent(self.window.get(), nullptr);
        return 0;
    }

    GraphicsLibraries libraries;
    VideoSystem video;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window;
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context;
    gl::Device device;
    /// What the preparing thread uses, while it runs.
    struct Prepared {
        Asset<Shader> shader;
        Asset<Texture> pixelArt;
        Asset<Texture> smooth;
    } prepared;
    SDL_Thread* preparing = nullptr;
};

Window::Window() = default;
Window::~Window() = default;

void Window::Open(const std::string& title) {
    _native.reset();
    _native =
        std::make_unique<Native>(title, _sizeWasSet ? std::optional(_size) : std::nullopt, true, _compiledShaders);
    _isOpen = true;
    SDL_SetWindowMinimumSize(_native->window.get(), kSmallestWindow.x, kSmallestWindow.y);
    // The frame cap paces the game, and may be set above the display's rate.
    SDL_GL_SetSwapInterval(0);
    if (_mode != WindowMode::Windowed) SetResolution(_size, _mode);
    ReadSize();
    // Now, so that the driver works while the sound device opens and the rest of the start-up runs.
    _native->StartPreparing(Material::Unlit()->GetShader());
}

std::string Window::GraphicsDeviceName() const {
    return _isOpen ? Claim().device.RendererName() : std::string();
}

bool Window::IsVisible() const {
    return _isOpen && (SDL_GetWindowFlags(_native->window.get()) & SDL_WINDOW_MINIMIZED) == 0;
}

Vec2i Window::NativeSize() const {
    SDL_DisplayMode desktop{};
    if (!_isOpen || SDL_GetDesktopDisplayMode(0, &desktop) != 0) return _size;
    return {RoundToInt(desktop.w * _pixelsPerPoint), RoundToInt(desktop.h * _pixelsPerPoint)};
}

void Window::SetResolution(Vec2i size, WindowMode mode) {
    size = glm::max(size, Vec2i(1));
    _mode = mode;
    _sizeWasSet = true;
    _windowedSize = size;
    if (!_isOpen) {
        _size = size;
        return;
    }

    SDL_Window* window = _native->window.get();
    switch (mode) {
        case WindowMode::ExclusiveFullScreen:
            if (EnterExclusiveMode(window, size)) break;
            Log::Warning("[Render] The display has no {}x{} mode: {}", size.x, size.y, SDL_GetError());
            [[fallthrough]];
        case WindowMode::FullScreenWindow: FillDisplay(window); break;
        case WindowMode::MaximizedWindow:
            SDL_SetWindowFullscreen(window, 0);
            // Sized first, so that it goes back to that size when the player or the desktop makes it a window again:
            // the first window opens maximized over the whole room.
            if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0) SDL_RestoreWindow(window);
            SDL_SetWindowSize(window, RoundToInt(size.x / _pixelsPerPoint), RoundToInt(size.y / _pixelsPerPoint));
            SDL_MaximizeWindow(window);
            break;
        case WindowMode::Windowed:
            SDL_SetWindowFullscreen(window, 0);
            SDL_RestoreWindow(window);
            SDL_SetWindowSize(window, RoundToInt(size.x / _pixelsPerPoint), RoundToInt(size.y / _pixelsPerPoint));
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            break;
    }
}

void Window::ReadSize() {
    if (!_isOpen) return;
    Vec2i pixels(0);
    Vec2i points(0);
    SDL_GL_GetDrawableSize(_native->window.get(), &pixels.x, &pixels.y);
    SDL_GetWindowSize(_native->window.get(), &points.x, &points.y);
    if (pixels.x < 1 || pixels.y < 1 || points.x < 1) return;
    _pixelsPerPoint = static_cast<float>(pixels.x) / static_cast<float>(points.x);
    FollowDesktop(pixels, (SDL_GetWindowFlags(_native->window.get()) & SDL_WINDOW_MAXIMIZED) != 0);
}

void Window::FollowDesktop(Vec2i size, bool maximized) {
    _size = size;
    if (_mode != WindowMode::Windowed && _mode != WindowMode::MaximizedWindow) return;
    _mode = maximized ? WindowMode::MaximizedWindow : WindowMode::Windowed;
    if (!maximized) _windowedSize = size;
}

gl::Device& Window::Device() {
    if (!_native) _native = std::make_unique<Native>("", Vec2i(1), false, _compiledShaders);
    return Claim().device;
}

void Window::Present() {
    if (_isOpen) SDL_GL_SwapWindow(Claim().window.get());
}

Window::Native& Window::Claim() const {
    if (!_native->TakeContextBack()) Fail("The graphics context cannot be made current again");
    return *_native;
}

void Window::WaitForNextFrame() {
    using namespace std::chrono;
    if (_targetFrameRate <= 0) return;
    // Counting from the last due time keeps the rate exact; a late frame is not made up for.
    _nextFrame = std::max(_nextFrame + nanoseconds(1s) / _targetFrameRate, steady_clock::now());
    std::this_thread::sleep_until(_nextFrame);
}

}  // namespace cinder
