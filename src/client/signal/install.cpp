/*
 * Registers the lamp's component with the application and makes `OnSignal` of the current
 * `SignalLampUI` instance the target of a message route.
 */
#include "client/signal/install.h"

#include "client/net/message_routes.h"
#include "client/signal/signal_lamp_ui.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/progression/rank_reputation.h"

namespace cinder {

void InstallSignal(Application& app) {
    app.RegisterComponents<SignalLampUI>();
    Service<MessageRoutes>().To(SignalLampUI::Instance, &SignalLampUI::OnSignal);
}

}  // namespace cinder
