#pragma once

#include <string>

#include "engine/scene/component.h"

namespace cinder {

class InputField;

/// Lets Enter in the input field of its object go on to the control after it, as Tab does, for a field of a form that
/// has more to fill in. The form's last field passes Enter to its confirming button instead.
class NextFieldOnEnter final : public Component {
private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void MoveOn(const std::string& text);

    Ref<InputField> _field;
};

}  // namespace cinder
