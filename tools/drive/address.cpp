#include "tools/drive/address.h"

#include <optional>
#include <span>
#include <string>

#include <fmt/format.h>

#include "base/parse.h"
#include "base/text.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "engine/scene/types/described.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/graphics/label.h"
#include "tools/drive/sight.h"

namespace cinder::drive {
namespace {

using Objects = std::vector<Object*>;

std::optional<Vec2> ParsePoint(std::string_view text) {
    const auto numbers = Split(text, ',');
    if (numbers.size() != 2) return std::nullopt;
    const auto x = ParseFloat(numbers[0]);
    const auto y = ParseFloat(numbers[1]);
    return x && y ? std::optional(Vec2(*x, *y)) : std::nullopt;
}

/// Removes a trailing "[2]" and gives its number.
std::optional<size_t> TakeIndex(std::string_view& step) {
    const size_t open = step.rfind('[');
    if (open == std::string_view::npos || open == 0 || !step.ends_with(']')) return std::nullopt;
    const auto index = ParseInteger<size_t>(step.substr(open + 1, step.size() - open - 2), IntegerSyntax::DigitsOnly);
    if (index) step = step.substr(0, open);
    return index;
}

/// The active objects below one of `scopes`, or all of them without any.
Objects ObjectsBelow(const Objects& scopes) {
    Objects found;
    const auto add = [&](Object& object) {
        found.push_back(&object);
        return false;
    };
    if (scopes.empty()) Scenes::VisitObjects(Include::ActiveOnly, add);
    const Object* searched = nullptr;
    for (const Object* scope : scopes) {
        if (searched && scope->IsWithin(*searched)) continue;
        searched = scope;
        for (const Object& child : scope->Children()) child.VisitTree(Include::ActiveOnly, add);
    }
    return found;
}

void AddByField(const Objects& candidates, std::string_view step, Objects& found) {
    const size_t dot = step.find('.');
    if (dot == std::string_view::npos) return;
    for (const Object* object : candidates) {
        const Component* component = object->Get(step.substr(0, dot));
        Object* target = component ? ReferencedObject(*component, step.substr(dot + 1)) : nullptr;
        if (target && target->IsActive()) found.push_back(target);
    }
}

Objects MatchStep(const Objects& scopes, std::string_view step) {
    const auto index = TakeIndex(step);
    const Objects candidates = ObjectsBelow(scopes);
    Objects found;
    std::ranges::copy_if(candidates, std::back_inserter(found),
                         [&](const Object* object) { return object->Name() == step; });
    AddByField(candidates, step, found);
    std::ranges::copy_if(candidates, std::back_inserter(found), [&](const Object* object) {
        const auto* label = object->Get<Label>();
        return label && label->IsEnabled() && TrimView(label->PlainText()) == step;
    });
    if (!index) return found;
    return *index < found.size() ? Objects{found[*index]} : Objects();
}

Objects Match(const Objects& scopes, std::string_view address) {
    // A text or a name may itself hold a slash.
    Objects found = MatchStep(scopes, address);
    const size_t slash = address.find('/');
    if (!found.empty() || slash == std::string_view::npos) return found;
    const Objects inner = MatchStep(scopes, address.substr(0, slash));
    return inner.empty() ? inner : Match(inner, address.substr(slash + 1));
}

}  // namespace

std::vector<Object*> FindObjects(std::string_view address) {
    UpdateCanvases();
    return Match({}, address);
}

Result<Vec2> FindPoint(std::string_view address) {
    constexpr std::string_view kWorld = "world:";
    if (const auto point = address.starts_with(kWorld) ? ParsePoint(address.substr(kWorld.size())) : std::nullopt) {
        if (!Camera::Main()) return Fail("there is no main camera");
        return Camera::Main()->WorldToScreen(*point);
    }
    if (const auto pixel = ParsePoint(address)) return Vec2(pixel->x, Screen::Size().y - pixel->y);

    std::optional<std::string> firstObstacle;
    for (const Object* object : FindObjects(address)) {
        const auto point = ReachablePoint(*object);
        if (point) return *point;
        if (!firstObstacle) firstObstacle = point.error();
    }
    return Fail(firstObstacle.value_or(fmt::format("nothing active is called \"{}\"", address)));
}

}  // namespace cinder::drive
