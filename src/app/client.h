#pragma once

#include "engine/scene/component.h"

namespace cinder {

/// Fills the client root with the registries and controllers that live as long as the connection's owner. They are
/// added by name, so one takes its place as soon as its folder registers the type.
class Client final : public Component {
private:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace cinder
