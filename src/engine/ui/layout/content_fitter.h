#pragma once

#include "engine/ui/core/ui_component.h"

namespace cinder {

enum class FitAxes { None, Width, Height, Both };

/// Gives its rectangle the size that its label or layout group prefers, growing away from the pivot.
class ContentFitter final : public UiComponent {
public:
    static void Describe(TypeBuilder<ContentFitter>& type);

    FitAxes Axes() const { return _axes; }
    void SetAxes(FitAxes axes);
    bool Fits(Axis axis) const {
        return _axes == FitAxes::Both || _axes == (axis == kAxisX ? FitAxes::Width : FitAxes::Height);
    }

private:
    void OnEnable() override;
    void OnDisable() override;

    FitAxes _axes = FitAxes::Height;
};

}  // namespace cinder
