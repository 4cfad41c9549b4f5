#include <string>

#include "client/progression/summary/summary_ui.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/platform/platform.h"
#include "engine/scene/service.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

/// Until the greetings of the server have faded.
constexpr Seconds kGreetings = 13s;

/// The journal's summary, drawn on a desktop and again on a phone.
class SummaryGallery : public Gallery {
protected:
    /// A phone held sideways: controls sized for a finger.
    void OnPhone() {
        Service<Platform>().isMobile = true;
        player.Resize(960, 440);
    }

    void ShowBestiary();
    void ShowItems();
    void ShowGuides();
};

void SummaryGallery::ShowBestiary() {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    player.Click("JournalButton").Click("JournalTabs/Svodca");
    player.WaitFor("NpcCardTemplate");
    RunFor(1s);
    Picture();
    player.Fill("BestiarySearch", "медв");
    Picture("search");
    player.Fill("BestiarySearch", "").Click("BestiaryBosses");
    RunFor(1s);
    Picture("bosses");
}

void SummaryGallery::ShowItems() {
    ASSERT_NO_FATAL_FAILURE(EnterWorld("Смотритель"));
    RunFor(kGreetings);
    player.Click("JournalButton").Click("JournalTabs/Svodca").Click("SummaryItemsTab");
    player.WaitFor("ItemCardTemplate");
    Picture();
}

void SummaryGallery::ShowGuides() {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    player.Click("JournalButton").Click("JournalTabs/Svodca").Click("SummaryRulesTab");
    Picture();
}

TEST_P(SummaryGallery, SummaryBestiary) {
    ShowBestiary();
}

TEST_P(SummaryGallery, SummaryBestiaryPhone) {
    OnPhone();
    ShowBestiary();
}

TEST_P(SummaryGallery, SummaryItems) {
    ShowItems();
}

TEST_P(SummaryGallery, SummaryItemsPhone) {
    OnPhone();
    ShowItems();
}

TEST_P(SummaryGallery, SummaryGuides) {
    ShowGuides();
}

TEST_P(SummaryGallery, SummaryGuidesPhone) {
    OnPhone();
    ShowGuides();
}

// The catalogue gives its administrator a bandage. The server names it in the language that he reads, and the notice
// names it in the other once he changes his.
TEST_P(SummaryGallery, SummaryItemGiven) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld("Смотритель"));
    RunFor(kGreetings);
    player.Click("JournalButton").Click("JournalTabs/Svodca").Click("SummaryItemsTab");
    player.WaitFor("ItemCardTemplate");
    const bool ru = GetParam() == LocalizationManager::BaseLanguage;
    player.Fill("ItemsSearch", ru ? "Бинт" : "Bandage");
    RunFrames(2);
    const std::string_view given = ru ? "Выдано: Бинт." : "Given: Bandage.";
    ASSERT_TRUE(player.Click("Action").WaitFor(given).Sees(given));
    player.Fill("ItemsSearch", "");  // What the player typed is in his language alone.
    Picture();
}

INSTANTIATE_TEST_SUITE_P(, SummaryGallery,
                         testing::Values(LocalizationManager::BaseLanguage, LocalizationManager::kEnglish),
                         [](const auto& language) { return std::string(language.param); });

}  // namespace
}  // namespace cinder
