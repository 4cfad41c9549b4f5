#pragma once

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "engine/scene/application.h"
#include "tests/support/common/log_capture.h"

namespace cinder {

/// A bare application on a simulated clock. An error in the log that the test did not take fails it.
class EngineTest : public testing::Test {
protected:
    static constexpr Seconds kFrame{1.0 / 50};

    ~EngineTest() override;

    /// Runs frames, each once no work is pending on other threads.
    void RunFrames(int count = 1);
    void RunFor(Seconds span);
    /// Runs frames until `condition` holds, and returns whether it did within `limit`.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, Seconds limit = 10s);

    LogCapture log;
    std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    Application app{clock};
};

}  // namespace cinder
