#pragma once

#include <optional>
#include <vector>

#include "base/rect.h"
#include "engine/scene/component.h"
#include "engine/ui/core/canvas_scaler.h"

namespace cinder {

class Toggle;

/// Fits the content of a root canvas into the part of the screen that no notch covers, and blacks out the rest.
class JournalScreenFit final : public Component {
public:
    static void Describe(TypeBuilder<JournalScreenFit>& type);

    /// Only children of this object are moved.
    void SetContentRoots(std::vector<Ref<UiRect>> roots);
    /// The player's switch. Without the masks, the content takes the whole screen.
    void SetCutoutMask(bool visible);

private:
    struct Anchors {
        Ref<UiRect> rect;
        Vec2 min;
        Vec2 max;
    };

    /// What a fit overwrites.
    struct Authored {
        Ref<CanvasScaler> scaler;
        Vec2 reference;
        ScreenMatch match = ScreenMatch::Expand;
        std::vector<Anchors> anchors;
    };

    struct Display {
        Vec2 size;
        Rect safeArea;

        bool operator==(const Display&) const = default;
    };

    void OnEnable() override;
    void OnFrame() override { Refresh(); }
    void OnDisable() override { Restore(); }

    void Refresh();
    std::optional<Authored> Capture() const;
    /// `area` is in fractions of the screen.
    void Fit(const Rect& area);
    void PlaceMasks(const Rect& area);
    void Restore();

    std::vector<Ref<UiRect>> _contentRoots;
    Ref<Toggle> _cutoutMaskToggle;
    std::vector<Ref<UiRect>> _cutoutMasks;  // Left, right, bottom, top.

    bool _showCutoutMask = true;
    std::optional<Authored> _authored;
    std::optional<Display> _fittedTo;
};

}  // namespace cinder
