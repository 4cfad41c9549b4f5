#pragma once

#include <string_view>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Label;

/// Marks the title of a board's panel, so that code can name the board.
class RatingPanelTitle final : public Component {
public:
    /// The name of a title's object where a panel has no marked one.
    static constexpr std::string_view RatingTitleObjectName = "Оглавление Text";

    static void Describe(TypeBuilder<RatingPanelTitle>& type);

    /// The marked label, else the label on its own object.
    cinder::Label* Label();

    /// Gives the panel's title the text of a key, which it follows when the language changes.
    static void UpdatePanelTitle(Object& panel, std::string_view titleKey);

    Ref<cinder::Label> label;
};

}  // namespace cinder
