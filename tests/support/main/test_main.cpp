#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <unistd.h>

namespace {

std::string NameOf(const testing::TestInfo& test) {
    return std::string(test.test_suite_name()) + "." + test.name();
}

/// Prints what a test recorded with `RecordProperty` in one plain line as it ends, so that the figures of a long run
/// stay in its log.
class FigurePrinter : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& test) override {
        const testing::TestResult& result = *test.result();
        if (result.test_property_count() == 0) return;
        std::string line = "[ FIGURES  ] " + NameOf(test);
        for (int index = 0; index < result.test_property_count(); ++index) {
            const testing::TestProperty& figure = result.GetTestProperty(index);
            line += std::string(" ") + figure.key() + "=" + figure.value();
        }
        std::printf("%s\n", line.c_str());
    }
};

/// Ends the process, naming the test, once a test has run longer than its limit: without it a test that never ends
/// holds up the whole run and leaves no word of where.
class TimeLimit : public testing::EmptyTestEventListener {
public:
    explicit TimeLimit(std::chrono::seconds limit) : _limit(limit), _thread([this] { Watch(); }) {}
    TimeLimit(const TimeLimit&) = delete;
    TimeLimit& operator=(const TimeLimit&) = delete;
    ~TimeLimit() override {
        {
            const std::scoped_lock lock(_mutex);
            _ending = true;
        }
        _changed.notify_all();
        _thread.join();
    }

private:
    struct Running {
        std::string name;
        std::chrono::steady_clock::time_point due;
    };

    void OnTestStart(const testing::TestInfo& test) override {
        {
            const std::scoped_lock lock(_mutex);
            _running = Running{NameOf(test), std::chrono::steady_clock::now() + _limit};
        }
        _changed.notify_all();
    }

    void OnTestEnd(const testing::TestInfo&) override {
        const std::scoped_lock lock(_mutex);
        _running.reset();
    }

    void Watch() {
        std::unique_lock lock(_mutex);
        while (!_ending) {
            if (!_running) {
                _changed.wait(lock);
            } else if (_changed.wait_until(lock, _running->due) == std::cv_status::timeout && _running &&
                       std::chrono::steady_clock::now() >= _running->due) {
                std::fflush(stdout);
                std::fprintf(stderr, "[ TIMEOUT  ] %s ran longer than %lld s\n", _running->name.c_str(),
                             static_cast<long long>(_limit.count()));
                _exit(EXIT_FAILURE);
            }
        }
    }

    const std::chrono::seconds _limit;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::optional<Running> _running;
    bool _ending = false;
    std::thread _thread;  ///< Last, as it uses the rest.
};

}  // namespace

int main(int argc, char** argv) {
    // Tests never open a window or a sound device of the machine that runs them.
    setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/1);
    setenv("ALSOFT_DRIVERS", "null", /*overwrite=*/1);
    // Nor do they depend on its language, or reach its secret service.
    setenv("LC_ALL", "C", /*overwrite=*/1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", /*overwrite=*/1);
    // What a test prints reaches the log a line at a time, even when the test is stopped before it ends.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    testing::InitGoogleMock(&argc, argv);

    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    // The listeners are GoogleTest's to delete, which it does as the process ends, however it ends: a test that
    // calls exit(), as a death test's child may, ends the process before main would take back one it had lent.
    listeners.Append(new FigurePrinter);
    // CINDER_TEST_LIMIT=SECONDS: how long one test may run.
    if (const char* seconds = std::getenv("CINDER_TEST_LIMIT"); seconds && std::atoi(seconds) > 0) {
        listeners.Append(new TimeLimit(std::chrono::seconds(std::atoi(seconds))));
    }
    return RUN_ALL_TESTS();
}
