/*
 * Registers WorldText with an application, so that its scenes can use the component.
 */
#include "engine/text/install.h"

#include "engine/scene/application.h"
#include "engine/scene/types/type_builder.h"
#include "engine/text/world_text.h"

namespace cinder {

void InstallText(Application& app) {
    app.RegisterComponents<WorldText>();
}

}  // namespace cinder
