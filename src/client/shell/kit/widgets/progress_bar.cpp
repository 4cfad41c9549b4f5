/*
 * Drives a bar's fill image and caption, with amounts turned into a fraction first.
 */
#include "client/shell/kit/widgets/progress_bar.h"

#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void ProgressBar::SetFraction(float fraction) {
    Fill().SetFillAmount(fraction);
}

void ProgressBar::SetValue(double value, double maximum) {
    // 30 of 120 gives 0.25; a maximum of 0 or less skips the division.
    SetFraction(maximum > 0 ? static_cast<float>(value / maximum) : 0);
}

void ProgressBar::SetText(std::string_view text) {
    Owner().Part<Label>("Label").SetText(text);
}

Image& ProgressBar::Fill() const {
    return Owner().Part<Image>("Fill");
}

}  // namespace cinder
