#include "tools/drive/address.h"

#include <array>
#include <functional>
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

/// Calls `visit` for each active object below one of `scopes`, or for all of them without any, in tree order.
void VisitBelow(const Objects& scopes, const std::function<void(Object&)>& visit) {
    const auto each = [&](Object& object) {
        visit(object);
        return false;
    };
    if (scopes.empty()) Scenes::VisitObjects(Include::ActiveOnly, each);
    const Object* searched = nullptr;
    for (const Object* scope : scopes) {
        if (searched && scope->IsWithin(*searched)) continue;
        searched = scope;
        for (const Object& child : scope->Children()) child.VisitTree(Include::ActiveOnly, each);
    }
}

/// What one step of an address picks: the objects of that name, then those that a described field of that name points
/// to, then those whose label reads so, each in tree order.
class Step {
public:
    explicit Step(std::string_view step) : _index(TakeIndex(step)), _step(step), _dot(step.find('.')) {}

    void Look(Object& object, const Label* label) {
        if (object.Name() == _step) _byName.push_back(&object);
        if (_dot != std::string_view::npos) {
            const Component* component = object.Get(_step.substr(0, _dot));
            Object* target = component ? ReferencedObject(*component, _step.substr(_dot + 1)) : nullptr;
            if (target && target->IsActive()) _byField.push_back(target);
        }
        if (label && label->IsEnabled() && TrimView(label->PlainText()) == _step) _byText.push_back(&object);
    }

    Objects Found() const {
        Objects found = _byName;
        found.insert(found.end(), _byField.begin(), _byField.end());
        found.insert(found.end(), _byText.begin(), _byText.end());
        if (!_index) return found;
        return *_index < found.size() ? Objects{found[*_index]} : Objects();
    }

private:
    std::optional<size_t> _index;
    std::string_view _step;
    size_t _dot;
    Objects _byName;
    Objects _byField;
    Objects _byText;
};

/// Matches the steps in one walk over what lies below `scopes`.
void MatchSteps(const Objects& scopes, std::span<Step> steps) {
    VisitBelow(scopes, [&](Object& object) {
        const auto* label = object.Get<Label>();
        for (Step& step : steps) step.Look(object, label);
    });
}

Objects Match(const Objects& scopes, std::string_view address) {
    // A text or a name may itself hold a slash: the whole address is looked for first, and its first step in the same
    // walk.
    const size_t slash = address.find('/');
    if (slash == std::string_view::npos) {
        Step whole(address);
        MatchSteps(scopes, {&whole, 1});
        return whole.Found();
    }
    std::array steps{Step(address), Step(address.substr(0, slash))};
    MatchSteps(scopes, steps);
    if (Objects found = steps[0].Found(); !found.empty()) return found;
    const Objects inner = steps[1].Found();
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
