/*
 * Turns the text of a field into a list of handlers, and redirects the objects they refer to when
 * a clone map is applied. `Read` splits the text into calls, `Parse` cuts each into object,
 * argument, type and method, and `Check` looks the names up, so that an unknown one throws on
 * reading.
 */
#include "engine/ui/controls/authored_handler_codec.h"

#include <fmt/format.h>

#include "base/text.h"
#include "engine/scene/application.h"

namespace cinder {
namespace {

void Check(const AuthoredHandler& handler, std::string_view text) {
    if (handler.type.empty()) {
        if (handler.method == "SetActive" && handler.object) return;
        throw FieldError(fmt::format("'{}' is neither Type.Method nor path:SetActive", text));
    }
    const ComponentType* type = App().FindComponentType(handler.type);
    if (!type) throw FieldError(fmt::format("there is no component type '{}'", handler.type));
    if (!type->FindMethod(handler.method)) {
        throw FieldError(fmt::format("{} describes no method '{}'", handler.type, handler.method));
    }
}

AuthoredHandler Parse(const std::string_view text, const FieldContext& context) {
    AuthoredHandler handler;
    std::string_view call = text;
    // An object's name may hold brackets and an argument may hold a colon, but only a name is followed by a method.
    const size_t colon = call.find(':');
    const size_t bracket = call.find('(');
    // In "Shop (2):SetActive(true)" the first ')' is at 7 and the colon at 8, so a path is read.
    // In "Bar.Set(a:b)" the colon at 9 lies between the brackets and stays in the argument.
    if (colon != std::string_view::npos && (colon < bracket || call.find(')') < colon)) {
        handler.object = detail::ReadTarget(call.substr(0, colon), context);
        call.remove_prefix(colon + 1);
    }
    // The argument is cut off before the dot is looked for, since it may hold a dot itself.
    // Without a ')' at the end, the '(' stays in the method's name.
    if (const size_t open = call.find('('); open != std::string_view::npos && call.ends_with(')')) {
        handler.argument = call.substr(open + 1, call.size() - open - 2);
        call = call.substr(0, open);
    }
    if (const size_t dot = call.find('.'); dot != std::string_view::npos) {
        handler.type = call.substr(0, dot);
        call.remove_prefix(dot + 1);
    }
    handler.method = call;
    Check(handler, text);
    return handler;
}

}  // namespace

void FieldCodec<AuthoredHandlers>::Read(const Json& data, AuthoredHandlers& handlers, const FieldContext& context) {
    // Data that is not a string leaves the list empty.
    handlers.list.clear();
    for (const std::string& call : Split(data.AsString().value_or(""), ';', {.dropEmpty = true, .trim = true})) {
        handlers.list.push_back(Parse(call, context));
    }
}

void FieldCodec<AuthoredHandlers>::Remap(AuthoredHandlers& handlers, const CloneMap& map) {
    for (AuthoredHandler& handler : handlers.list) RemapField(handler.object, map);
}

}  // namespace cinder
