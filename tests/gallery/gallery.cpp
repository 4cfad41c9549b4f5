#include "tests/gallery/gallery.h"

#include <iostream>
#include <string>

#include <fmt/format.h>

#include "client/shell/localization/localization_manager.h"
#include "engine/platform/platform.h"
#include "tools/drive/sight.h"

namespace cinder {

INSTANTIATE_TEST_SUITE_P(, Gallery, testing::Values(LocalizationManager::BaseLanguage, LocalizationManager::kEnglish),
                         [](const auto& language) { return std::string(language.param); });

Gallery::Gallery() {
    Service<Platform>().language = GetParam();
}

void Gallery::Picture(std::string_view view) {
    const std::string_view test = testing::UnitTest::GetInstance()->current_test_info()->name();
    const auto file =
        drive::Session::BuildFolder() / "gallery/windows" /
        fmt::format("{}{}{}.{}.png", test.substr(0, test.find('/')), view.empty() ? "" : "-", view, GetParam());
    player.Wait(0.5s).Shot(file);  // Long enough for a window to fade in.
    std::cout << file.string() << '\n';
    for (const std::string& fault : drive::FindTextFaults()) ADD_FAILURE() << file.filename().string() << ": " << fault;
}

}  // namespace cinder
