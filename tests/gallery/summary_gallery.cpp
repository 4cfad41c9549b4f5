#include "client/progression/summary/summary_ui.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

/// Until the greetings of the server have faded.
constexpr Seconds kGreetings = 13s;

TEST_P(Gallery, SummaryBestiary) {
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

TEST_P(Gallery, SummaryItems) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld("Смотритель"));
    RunFor(kGreetings);
    player.Click("JournalButton").Click("JournalTabs/Svodca").Click("SummaryItemsTab");
    player.WaitFor("ItemCardTemplate");
    Picture();
}

TEST_P(Gallery, SummaryGuides) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    player.Click("JournalButton").Click("JournalTabs/Svodca").Click("SummaryRulesTab");
    Picture();
}

}  // namespace
}  // namespace cinder
