#pragma once

#include "base/ref.h"
#include "base/signal.h"
#include "engine/scene/component.h"

namespace cinder {

class Object;

/// Shows the boat button while the server says that the local player stands near water.
class BoatButtonController final : public Component {
public:
    static void Describe(TypeBuilder<BoatButtonController>& type);

    static bool NearWater() { return _nearWater; }
    static void SetNearWater(bool value);
    static Signal<bool>& OnChanged();

    Ref<Object> boatButton;

private:
    void OnEnable() override;
    void Apply(bool near);

    static inline bool _nearWater = false;
};

}  // namespace cinder
