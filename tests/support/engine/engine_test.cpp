#include "tests/support/engine/engine_test.h"

#include <thread>

#include <gmock/gmock.h>

#include "base/math.h"

namespace cinder {

EngineTest::~EngineTest() {
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty()) << "Errors were logged";
}

void EngineTest::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        // Some work is finished only by the main thread, so frames go on while the clock stands still.
        while (!app.Pending().IsIdle()) {
            std::this_thread::sleep_for(200us);
            if (!app.Pending().IsIdle()) app.RunFrame();
        }
        clock->Advance(kFrame);
        app.RunFrame();
    }
}

void EngineTest::RunFor(Seconds span) {
    RunFrames(RoundToInt(span / kFrame));
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, Seconds limit) {
    for (const Seconds end = clock->Elapsed() + limit; !condition(); RunFrames()) {
        if (clock->Elapsed() >= end) return false;
    }
    return true;
}

}  // namespace cinder
