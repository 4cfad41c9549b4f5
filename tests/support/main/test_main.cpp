#include <cstdlib>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    // Tests never open a window or a sound device of the machine that runs them.
    setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/1);
    setenv("ALSOFT_DRIVERS", "null", /*overwrite=*/1);
    // Nor do they depend on its language, or reach its secret service.
    setenv("LC_ALL", "C", /*overwrite=*/1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", /*overwrite=*/1);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
