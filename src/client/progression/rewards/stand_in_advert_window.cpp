#include "client/progression/rewards/stand_in_advert_window.h"

#include <cmath>
#include <utility>

#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void StandInAdvertWindow::Describe(TypeBuilder<StandInAdvertWindow>& type) {
    type.Method("Close", &StandInAdvertWindow::Close);
}

void StandInAdvertWindow::Play(RewardedAdvertEvents events, StandInAdvertScript script) {
    _events = std::move(events);
    _script = script;
    _countdown = Owner().GetOrAdd<JournalWindowControls>().Part<Label>("Countdown");
    StartRoutine([this]() -> Routine {
        co_await NextFrame();
        if (_script.failShowing) {
            // Copied out first, since `_events` belongs to the window that the next line destroys.
            const auto failed = _events.failedToShow;
            Owner().Destroy();
            if (failed) failed();
            co_return;
        }
        _startedAt = Time::RealNow();
        _playing = true;
        if (const auto shown = _events.shown) shown();
    });
}

bool StandInAdvertWindow::HasEarnedReward() const {
    return _playing && Time::RealNow() - _startedAt >= _script.watchSeconds;
}

void StandInAdvertWindow::OnFrame() {
    if (!_playing || !_countdown) return;
    // Rounded up, so zero appears only when the reward is earned: with 5 seconds to watch and 1.2
    // gone, 3.8 are left and 4 is shown.
    const int left = static_cast<int>(std::ceil(std::max(0.0, _script.watchSeconds - (Time::RealNow() - _startedAt))));
    if (left == _shownSeconds) return;
    _shownSeconds = left;
    if (left > 0) {
        LocalizedText::Show(*_countdown, [left] { return L::T("advert.countdown", left); });
    } else {
        LocalizedText::Bind(*_countdown, "advert.reward_earned");
    }
}

void StandInAdvertWindow::Close() {
    if (!_playing) return;
    // Taken before `_playing` is cleared, as HasEarnedReward is false without it; the cleared flag
    // then stops a second Close.
    const bool earned = HasEarnedReward();
    _playing = false;
    // The handlers may destroy the advert, and with it this window, so they run on copies.
    const RewardedAdvertEvents events = _events;
    Owner().Destroy();
    if (earned && events.rewarded) events.rewarded();
    if (events.dismissed) events.dismissed();
}

}  // namespace cinder
