#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json_value.h"
#include "base/math.h"
#include "base/ref.h"
#include "base/signal.h"

namespace cinder {

class Component;
class Object;

/// A call that a template binds to a control: "ItemInfoPopup.Close", "JournalUI.OpenTab(Mission)" or
/// "MenuSettings:SetActive(false)".
struct AuthoredHandler {
    /// The component's type. Empty for `SetActive` on the object itself.
    std::string type;
    std::string method;
    /// Without one, the method gets the control's new value.
    std::optional<std::string> argument;
    /// The object that was named, if any; otherwise the component nearest to the control is meant.
    std::optional<Ref<Object>> object;
    bool enabled = true;

    /// The component that the call of this control would reach now. Null when there is none.
    Component* Target(const Object& control) const;
};

/// The handlers that a template gave a control. A copy of the control has them too.
struct AuthoredHandlers {
    std::vector<AuthoredHandler> list;

    /// Whether one of them names this method, switched off or not.
    bool Names(std::string_view method) const;
    void SwitchOff(std::string_view method);
    /// Skips a handler whose target does not exist.
    void Call(const Object& control, const Json& value) const;
};

/// What a control reports: first to its authored handlers, then to those that code subscribed. `Clear` and
/// `Unsubscribe` concern only the latter.
template <class... Value>
class ControlEvent : public Signal<Value...> {
public:
    AuthoredHandlers authored;

    /// Removes the handlers of both kinds.
    void Reset() {
        authored.list.clear();
        this->Clear();
    }

    void Raise(const Object& control, const Value&... value) const {
        if (!authored.list.empty()) authored.Call(control, AsArgument(value...));
        Signal<Value...>::Raise(value...);
    }

private:
    static Json AsArgument(const auto&... value) { return Json(value...); }
    static Json AsArgument(const Vec2& value) { return Json::Array{value.x, value.y}; }
};

}  // namespace cinder
