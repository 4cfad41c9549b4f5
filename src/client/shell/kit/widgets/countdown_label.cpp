/*
 * Rewrites a label from a countdown: at once on Start, then in OnFrame only when the whole second
 * has changed.
 */
#include "client/shell/kit/widgets/countdown_label.h"

#include "engine/ui/graphics/label.h"

namespace cinder {

void CountdownLabel::Start(Seconds span, Wording wording) {
    _countdown = Countdown(span);
    _wording = std::move(wording);
    Show(_countdown.SecondsLeft());
}

void CountdownLabel::OnFrame() {
    if (!IsRunning()) return;

    const int64_t seconds = _countdown.SecondsLeft();
    if (seconds != _shown) Show(seconds);
    if (seconds > 0) return;
    // Stopped before raising, so that a listener can call Start again without having it undone.
    Stop();
    OnFinished.Raise();
}

void CountdownLabel::Show(int64_t seconds) {
    _shown = seconds;
    Owner().Require<Label>().SetText(_wording(seconds));
}

}  // namespace cinder
