#pragma once

#include "engine/ui/core/ui_component.h"

namespace cinder {

/// On phones and small landscape displays, scales a sheet so that it just fits its parent, less a margin.
class JournalViewportScale final : public UiComponent {
public:
    static void Describe(TypeBuilder<JournalViewportScale>& type);

private:
    void OnEnable() override;
    void OnLateFrame() override { Fit(); }
    void OnDisable() override { Owner().SetLocalScale(_authoredScale); }

    void Fit();
    float Factor(const UiRect& area, float canvasScale) const;

    float _edgeMargin = 8;  // Screen pixels.
    Vec3 _authoredScale{1};
};

}  // namespace cinder
