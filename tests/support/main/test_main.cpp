#include <cstdio>
#include <cstdlib>
#include <string>

#include <gmock/gmock.h>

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

}  // namespace

int main(int argc, char** argv) {
    // Tests never open a window or a sound device of the machine that runs them.
    setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/1);
    setenv("ALSOFT_DRIVERS", "null", /*overwrite=*/1);
    // Nor do they depend on its language, or reach its secret service.
    setenv("LC_ALL", "C", /*overwrite=*/1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", /*overwrite=*/1);
    testing::InitGoogleMock(&argc, argv);

    testing::UnitTest::GetInstance()->listeners().Append(new FigurePrinter);
    return RUN_ALL_TESTS();
}
