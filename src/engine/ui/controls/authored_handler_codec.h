#pragma once

#include <string>
#include <utility>

#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/control_event.h"

namespace cinder {

/// Calls separated by ';', each "[path:]Type.Method[(argument)]" or "path:SetActive(flag)".
template <>
struct FieldCodec<AuthoredHandlers> {
    static void Read(const Json& data, AuthoredHandlers& handlers, const FieldContext& context);
    static void Remap(AuthoredHandlers& handlers, const CloneMap& map);
};

/// Describes the authored handlers of `event` as a field.
template <class T, class... Value>
void DescribeEvent(TypeBuilder<T>& type, std::string name, ControlEvent<Value...> T::* event) {
    type.Field(
        std::move(name), [event](const T& self) { return (self.*event).authored; },
        [event](T& self, AuthoredHandlers handlers) { (self.*event).authored = std::move(handlers); });
}

}  // namespace cinder
