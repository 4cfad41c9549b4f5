/*
 * Listens to an input field's submit event while enabled, and answers by moving the selection on.
 */
#include "client/shell/kit/widgets/next_field_on_enter.h"

#include "base/log.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/tab_order.h"

namespace cinder {

void NextFieldOnEnter::OnCreate() {
    _field = Owner().Get<InputField>();
    if (!_field) Log::Error("[NextFieldOnEnter] {} has no input field.", Owner().Path());
}

void NextFieldOnEnter::OnEnable() {
    if (_field) _field->OnSubmit.Subscribe(*this, &NextFieldOnEnter::MoveOn);
}

void NextFieldOnEnter::OnDisable() {
    if (_field) _field->OnSubmit.Unsubscribe(*this);
}

void NextFieldOnEnter::MoveOn(const std::string& /*text*/) {
    // The field needs no test here, because OnEnable subscribes this method only when there is
    // one.
    SelectNextControl(*_field, false);
}

}  // namespace cinder
