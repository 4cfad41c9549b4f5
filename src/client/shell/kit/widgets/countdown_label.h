#pragma once

#include <functional>
#include <string>

#include "client/shell/kit/countdown.h"
#include "engine/scene/component.h"

namespace cinder {

/// Counts down in the label beside it. Time passes while it is hidden too.
class CountdownLabel final : public Component {
public:
    using Wording = std::function<std::string(int64_t secondsLeft)>;

    void Start(Seconds span, Wording wording = FormatCountdown);
    /// Leaves the label as it is.
    void Stop() { _wording = nullptr; }
    bool IsRunning() const { return _wording != nullptr; }

    /// Raised once, when the label has shown 0.
    Signal<> OnFinished;

private:
    void OnFrame() override;

    void Show(int64_t seconds);

    Countdown _countdown;
    Wording _wording;
    int64_t _shown = 0;
};

}  // namespace cinder
