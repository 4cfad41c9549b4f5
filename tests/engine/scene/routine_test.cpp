/*
 * Drives routines, timers and background tasks frame by frame and checks when each resumes, ends
 * and releases what it holds. The fixture owns one object with a component that starts the
 * routines, and a counter that rises when a suspended routine is torn down. Time moves only
 * through RunFrames, RunFor or app.RunFrame, so each expectation holds for an exact point between
 * frames. The thread priority test needs no engine and stands outside the fixture.
 */
#include <thread>

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include "base/scope_exit.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/background_task.h"
#include "engine/scene/routines/thread_priority.h"
#include "engine/scene/time.h"
#include "tests/support/common/allocation_counter.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Runner final : Component {};

class Routines : public EngineTest {
protected:
    // The condition is never met, so the guard can run only when the suspended routine is
    // destroyed. A rise of cleanUps therefore proves both that the body had started and that it
    // was unwound.
    Routine WaitForever() {
        const ScopeExit cleanUp([this] { ++cleanUps; });
        co_await Until([] { return false; });
    }

    int cleanUps = 0;
    Ref<Runner> runner = Object::Create("runner").Add<Runner>();
};

RoutineOf<int> DoubleLater(int value) {
    co_await NextFrame();
    if (value < 0) throw std::runtime_error("negative");
    co_return 2 * value;
}

TEST_F(Routines, RunAtOnceNestAndPassOnResultsAndFailures) {
    std::vector<int> seen;
    const RoutineHandle handle = runner->StartRoutine([&]() -> Routine {
        seen.push_back(0);
        seen.push_back(co_await DoubleLater(4));
        co_await EndOfFrame();
        seen.push_back(static_cast<int>(Time::FrameCount()));
        seen.push_back(co_await DoubleLater(-1));
    });
    // Nothing has run a frame yet: the routine went up to its first wait inside StartRoutine.
    EXPECT_THAT(seen, ElementsAre(0));
    RunFrames(3);
    // The 8 is twice 4, and the 1 is the frame count read after EndOfFrame. The second nested call
    // throws, so it adds no element, ends the outer routine and leaves one logged error.
    EXPECT_THAT(seen, ElementsAre(0, 8, 1));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("negative")));
}

TEST_F(Routines, OnlyRealTimePassesWhileTheGameStandsStill) {
    Time::SetScale(0);
    // Empty until the wait returns, which tells a timeout (false) from a wait that is still going
    // on.
    std::optional<bool> met;
    const auto game = runner->StartRoutine([]() -> Routine { co_await Delay(1s); });
    const auto real = runner->StartRoutine([]() -> Routine { co_await RealDelay(1s); });
    runner->StartRoutine([&]() -> Routine { met = co_await Until([] { return false; }, 1s); });
    RunFor(0.98s);
    EXPECT_TRUE(real.IsRunning());
    RunFrames();
    EXPECT_FALSE(real.IsRunning());
    EXPECT_TRUE(game.IsRunning());
    EXPECT_EQ(met, false);
}

TEST_F(Routines, CleanUpHoweverTheyAreStopped) {
    runner->StartRoutine(WaitForever()).Stop();
    EXPECT_EQ(cleanUps, 1);

    runner->StartRoutine([this]() -> Routine { co_await WaitForever(); });
    // Disabling the component leaves its routines waiting; deactivating its object is what ends
    // them.
    runner->SetEnabled(false);
    EXPECT_EQ(cleanUps, 1);
    runner->Owner().SetActive(false);
    EXPECT_EQ(cleanUps, 2);

    runner->Owner().SetActive(true);
    runner->StartRoutine([this]() -> Routine {
        co_await NextFrame();
        // The routine destroys its own owner while running. The count of 3 shows that it still
        // enters the next wait and is unwound there.
        runner->Owner().DestroyNow();
        co_await WaitForever();
    });
    RunFrames();
    EXPECT_EQ(cleanUps, 3);
}

TEST_F(Routines, TimersOutlastInactivityButNotTheirOwner) {
    int ticks = 0;
    runner->Every(1s, 0.5s, [&] { ++ticks; });
    runner->Owner().SetActive(false);
    RunFor(2s);
    runner->Destroy();
    RunFor(2s);
    // Within the first two seconds the ticks fall at 1, 1.5 and 2 seconds; the two seconds after
    // Destroy add none.
    EXPECT_EQ(ticks, 3);
}

TEST_F(Routines, AwaitBackgroundWorkAndCancelItWhenStopped) {
    int result = 0;
    auto handle = runner->StartRoutine([&]() -> Routine {
        result = co_await BackgroundTask<int>([](std::stop_token) { return 7; });
        // Spins until a stop is requested, so Stop has to reach the worker through its token or
        // the thread would never finish.
        co_await BackgroundTask<int>([](std::stop_token stop) {
            while (!stop.stop_requested()) std::this_thread::yield();
            return 0;
        });
    });
    while (result == 0) app.RunFrame();
    EXPECT_FALSE(app.Pending().IsIdle());
    handle.Stop();
    RunFrames();
    EXPECT_EQ(result, 7);
}

TEST(ThreadPriority, ABackgroundThreadGoesToTheLowestPriorityAndTheOthersKeepTheirs) {
    // On Linux the nice value belongs to a thread, hence the thread id, and why the new thread
    // must read its own value before it ends.
    const auto own = [] { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); };
    const int before = own();
    int lowered = 0;
    std::thread([&] {
        RunBelowFrames();
        lowered = own();
    }).join();
    EXPECT_EQ(lowered, 19);
    EXPECT_EQ(own(), before);
}

TEST_F(Routines, ASteadyFrameAllocatesNothing) {
    struct Mover final : Component {
        void OnFrame() override { Owner().SetPosition(Owner().Position2D() + Vec2(Time::Delta())); }
    };
    runner->Owner().Add<Mover>();
    runner->StartRoutine(WaitForever());
    runner->Every(0s, 0s, [] {});
    Object::Create("doomed").Destroy(60s);
    // Lets buffers reach their working size, so that the count covers steady frames alone.
    RunFrames(3);
    EXPECT_EQ(CountAllocations([&] { RunFrames(3); }), 0);
}

}  // namespace
}  // namespace cinder
