#pragma once

#include "engine/scene/component.h"

namespace cinder {

/// Reaches the web host once when it starts, and only notes in the log whether it answered.
class SecureHTTPSLoader final : public Component {
private:
    void OnStart() override;
};

}  // namespace cinder
