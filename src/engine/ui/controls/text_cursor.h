#pragma once

#include <vector>

#include "engine/ui/graphics/graphic.h"

namespace cinder {

class Label;

/// Draws the caret, or the selection, over the label that is its parent.
class TextCursor final : public Graphic {
public:
    TextCursor() { SetHitTarget(false); }

    /// The label's cursor, made on first use.
    static TextCursor& Of(Label& label);

    /// Marks the characters from `start` to `end`; where the two are equal, shows a caret.
    void Show(const Label& label, size_t start, size_t end, Color color);

private:
    void BuildMesh(UiMesh& mesh) override;

    std::vector<Rect> _boxes;
};

}  // namespace cinder
