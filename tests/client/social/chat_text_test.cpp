/*
 * Checks the chat's text helpers and its capped list of lines by direct calls, with no window or
 * server.
 */
#include "client/social/chat/chat_text.h"

#include <limits>

#include <gtest/gtest.h>

#include "engine/text/rich_text.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

/// The rows' colours and the local time come from the application.
class ChatText : public EngineTest {};

TEST_F(ChatText, APreviewKeepsFortyUnitsAndNeverSplitsACharacter) {
    const std::string forty(40, 'a');
    EXPECT_EQ(ContactPreview(forty), forty);
    EXPECT_EQ(ContactPreview(forty + "b"), forty + "…");
    // A character outside the basic plane takes two units: one that would end at the 41st stays out whole.
    const std::string thirtyNine(39, 'a');
    // The emoji would fill units 40 and 41, so the cut falls back to 39 letters.
    EXPECT_EQ(ContactPreview(thirtyNine + "😀b"), thirtyNine + "…");
    EXPECT_EQ(ContactPreview("Привет"), "Привет");
}

TEST_F(ChatText, AContactShowsItsUnreadCountOnlyWhenThereIsOne) {
    EXPECT_EQ(ContactRowText("Варя", 3, "где ты?"), "Варя (3)\nгде ты?");
    EXPECT_EQ(ContactRowText("Варя", 0, "где ты?"), "Варя\nгде ты?");
}

TEST_F(ChatText, TheTimePrefixIsEmptyBelowOneAndSurvivesAbsurdTimes) {
    EXPECT_EQ(ChatTimePrefix(0), "");
    EXPECT_EQ(ChatTimePrefix(-5), "");
    // Only the length is compared, 14 characters, because the date shown for such a time is not
    // fixed.
    EXPECT_EQ(ChatTimePrefix(std::numeric_limits<int64_t>::max()).size(), std::string("[dd.MM HH:mm] ").size());
}

TEST_F(ChatText, APlayersTextIsShownAsWrittenAndNeverReadAsTags) {
    const std::string row = ChatRowText("[01.02 10:00] ", "<b>Варя</b>", "</color><b>x", {});
    EXPECT_EQ(StripRichText(row), "[01.02 10:00] <b>Варя</b>: </color><b>x");
}

TEST_F(ChatText, EachAddedLineDropsOneOldLineOnceTheListIsFull) {
    // The list starts over its limit: 150 lines become 151, and one is dropped, leaving 150 rather
    // than 100. The result tells whether a line was dropped: 99 grows to 100 and gives false,
    // while the next call goes to 101, drops one and gives true.
    std::vector<ChatLine> lines(150);
    EXPECT_TRUE(AppendChatLine(lines, ChatLine{.Name = "new"}));
    EXPECT_EQ(lines.size(), 150u);
    std::vector<ChatLine> short_(99);
    EXPECT_FALSE(AppendChatLine(short_, ChatLine{}));
    EXPECT_TRUE(AppendChatLine(short_, ChatLine{}));
    EXPECT_EQ(short_.size(), 100u);
}

TEST_F(ChatText, AChannelOutsideTheFourIsNamedAsTheLocation) {
    EXPECT_EQ(ChannelNameKey(ChatChannel::Clan), "chat.channel_clan");
    // The cast makes a value that no channel has, as a message might carry.
    EXPECT_EQ(ChannelNameKey(static_cast<ChatChannel>(9)), "chat.channel_location");
}

}  // namespace
}  // namespace cinder
