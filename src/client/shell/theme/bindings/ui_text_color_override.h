#pragma once

#include "base/color.h"
#include "engine/scene/component.h"

namespace cinder {

class Label;

/// Holds a label's own colour while it shows the player's text colour.
class UiTextColorOverride final : public Component {
public:
    static void Describe(TypeBuilder<UiTextColorOverride>& type);

    /// The label keeps its alpha.
    void Apply(Label& label, Color color);
    void Restore();
    /// The label's own colour. One that other code wrote over the override is its own from then on.
    Color SourceColor(Color current) const;

private:
    void OnEnable() override;

    bool _applied = false;
    Color _originalColor;
    Color _appliedColor;
};

}  // namespace cinder
