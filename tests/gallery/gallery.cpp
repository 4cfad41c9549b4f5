#include "tests/gallery/gallery.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/localization/localization_manager.h"
#include "client/startup/loading/token_store.h"
#include "engine/platform/platform.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls/control.h"
#include "tools/drive/sight.h"

namespace cinder {

INSTANTIATE_TEST_SUITE_P(, Gallery, testing::Values(LocalizationManager::BaseLanguage, LocalizationManager::kEnglish),
                         [](const auto& language) { return std::string(language.param); });

namespace {

/// The screen that GALLERY_SCREEN asks for, such as "1920x1080"; otherwise the one that windows are authored for.
std::optional<Vec2i> AskedScreen() {
    const char* asked = std::getenv("GALLERY_SCREEN");
    Vec2i size;
    if (!asked || std::sscanf(asked, "%dx%d", &size.x, &size.y) != 2 || size.x <= 0 || size.y <= 0) return {};
    return size;
}

/// Whether GALLERY_PHONE asks for every window as a phone shows it.
bool AskedPhone() {
    const char* asked = std::getenv("GALLERY_PHONE");
    return asked && std::string_view(asked) == "1";
}

}  // namespace

Gallery::Gallery() {
    Service<Platform>().language = GetParam();
    if (AskedPhone()) Service<Platform>().isMobile = true;
}

std::string Gallery::InPictureLanguage(std::string_view markup, std::span<const SampleWords> words) const {
    std::string text(markup);
    if (GetParam() == LocalizationManager::BaseLanguage) return text;
    for (const auto& [ru, en] : words) {
        const std::string from = fmt::format("\"{}\"", ru), to = fmt::format("\"{}\"", en);
        EXPECT_NE(text.find(from), std::string::npos) << "the sample has no caption " << from;
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

void Gallery::Picture(std::string_view view) {
    const std::string_view test = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string name = fmt::format("{}{}{}", test.substr(0, test.find('/')), view.empty() ? "" : "-", view);
    if (const auto screen = AskedScreen()) {
        player.Resize(screen->x, screen->y);
        name += fmt::format("@{}x{}", screen->x, screen->y);
    }
    if (AskedPhone()) name += "@phone";
    const auto file = drive::Session::BuildFolder() / "gallery/windows" / fmt::format("{}.{}.png", name, GetParam());
    player.Wait(0.5s).Shot(file);  // Long enough for a window to fade in.
    std::cout << file.string() << '\n';
    for (const std::string& fault : drive::FindTextFaults()) ADD_FAILURE() << file.filename().string() << ": " << fault;
    for (const std::string& fault : drive::FindOverlaps()) ADD_FAILURE() << file.filename().string() << ": " << fault;
    if (Service<Platform>().isMobile) {
        for (const std::string& fault : drive::FindSmallControls(Control::kFingerSide)) {
            ADD_FAILURE() << file.filename().string() << ": " << fault;
        }
    }
}

void Gallery::EnterWorld(std::string_view character) {
    const auto press = [&](const drive::Place& place) {
        if (Service<Platform>().isMobile)
            player.Tap(place);
        else
            player.Click(place);
    };
    TokenStore::Save(server.TokenFor(std::string(character)));
    RunFrames(2);
    for (const char* part : {"Agreements/License", "Agreements/Privacy", "Agreements/Accept"}) press(part);
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == "Menu_Online_1"; }, 30s));
    press(std::string(character));
    press("PlayButton");
    ASSERT_TRUE(RunUntil([] { return MenuGameOnline::Instance && HasLocalPlayer(); }, 60s));
}

}  // namespace cinder
