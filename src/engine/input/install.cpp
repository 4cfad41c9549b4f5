/*
 * Connects input to the application: its signals drive focus, pause and quitting, and a system in
 * the Input phase feeds it.
 */
#include "engine/input/install.h"

#include "engine/input/desktop_events.h"
#include "engine/input/input_state.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"

namespace cinder {

void InstallInput(Application& app) {
    InputState& input = Service<InputState>();
    input.FocusChanged.Subscribe(app, &Application::SetFocus);
    input.PauseChanged.Subscribe(app, &Application::SetPaused);
    input.QuitRequested.Subscribe(app, &Application::RequestQuit);
    app.AddSystem(FramePhase::Input, [&input, &desktop = Service<DesktopEvents>()] {
        // Pumping first lets this frame take in what the desktop has just reported.
        desktop.Pump(input);
        input.BeginFrame(Time::UnscaledNow());
    });
}

}  // namespace cinder
