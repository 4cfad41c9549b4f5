#include <cstdlib>
#include <string_view>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "bench/support/start_report.h"

namespace cinder {
namespace {

/// From nothing to a cleared frame in a bare window of `width` by `height` with a context of the game's kind, made by
/// SDL alone.
int OpenABareWindow(StartReport& report, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        report.Failed(SDL_GetError());
        return EXIT_FAILURE;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        report.Failed(SDL_GetError());
        return EXIT_FAILURE;
    }
    SDL_GL_SetSwapInterval(0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    report.Drawn();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace cinder

/// Run by the start benchmark alone: `bare_window --timed-start=bare PIPE WIDTH HEIGHT`.
int main(int argc, char** argv) {
    using namespace cinder;
    const std::string_view start = argc == 5 ? argv[1] : "";
    if (!start.starts_with(kTimedStart) || start.substr(kTimedStart.size()) != kBare) return EXIT_FAILURE;
    StartReport report(std::atoi(argv[2]));
    return OpenABareWindow(report, std::atoi(argv[3]), std::atoi(argv[4]));
}
