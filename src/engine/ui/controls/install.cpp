/*
 * Registers the control components and their template elements, then adds a system that runs the
 * event system in the Events phase.
 */
#include "engine/ui/controls/install.h"

#include "engine/scene/application.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/control_elements.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/scrollbar.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/pointer_relay.h"

namespace cinder {

void InstallControls(Application& app) {
    app.RegisterComponents<Button, Dropdown, InputField, PointerRelay, Scrollbar, ScrollView, Slider, Toggle>();
    RegisterControlElements();
    // The service is looked up once, here, and held by reference, so it has to outlive the added
    // system.
    app.AddSystem(FramePhase::Events, [&events = Service<EventSystem>()] { events.RunFrame(); });
}

}  // namespace cinder
