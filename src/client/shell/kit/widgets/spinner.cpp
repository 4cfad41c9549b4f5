/*
 * Tints the children each frame so that a single bright one travels round.
 */
#include "client/shell/kit/widgets/spinner.h"

#include "engine/scene/time.h"
#include "engine/ui/graphics/graphic.h"

namespace cinder {

void Spinner::OnFrame() {
    constexpr double kStepsPerSecond = 6;
    constexpr Color kDimmed = colors::kWhite.WithAlpha(0.25f);

    // With 8 children, step 13 lights index 5, and a round takes 8 / 6, about 1.33 seconds.
    const int64_t step = FloorToInt<int64_t>(Time::UnscaledNow() * kStepsPerSecond);
    for (int index = 0; index < Owner().ChildCount(); ++index) {
        Owner().Child(index).Require<Graphic>().SetTint(step % Owner().ChildCount() == index ? colors::kWhite
                                                                                             : kDimmed);
    }
}

}  // namespace cinder
