#pragma once

#include <functional>
#include <optional>

#include "engine/scene/component.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

class Label;

/// Reports which line of a label was clicked. Lines are those between line feeds, from 0, however they wrap.
class TextLineClickHandler final : public Component, public ClickHandler {
public:
    /// Also makes the label a target of pointers.
    static TextLineClickHandler& Attach(Label& label, std::function<void(int line)> onLineClicked);

    void OnPointerClick(const PointerEvent& event) override;

private:
    std::optional<int> LineAt(Vec2 screenPoint) const;

    std::function<void(int line)> _onLineClicked;
};

}  // namespace cinder
