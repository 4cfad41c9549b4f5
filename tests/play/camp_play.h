#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "shared/catalogs/missions/character_id.h"
#include "tests/play/screen.h"

namespace cinder {

/// A long play among the camps: the texts that the game shows in the screen's language, the server's moves between
/// locations, and talks with the camps' people.
class CampPlay : public AreaPlay {
protected:
    bool English() const { return GetParam().language == "en"; }
    /// The text that the game shows in the screen's language.
    std::string_view Say(std::string_view russian, std::string_view english) const {
        return English() ? english : russian;
    }

    /// `Play::TalkTo`, with a tap on Talk on a phone.
    void TalkTo(CharacterID id) {
        ASSERT_NO_FATAL_FAILURE(WalkUpTo(id));
        Press("TalkButton");
        ASSERT_TRUE(RunUntil([&] { return player.Finds("DialogueWindow"); }));
        RunFor(2s);
    }
    /// Presses the answer whose caption holds `caption`, and lets a second pass.
    void Answer(std::string_view caption) {
        const std::string address = ScrollToAnswer(caption);
        ASSERT_FALSE(address.empty()) << "no answer " << caption << " among " << testing::PrintToString(Answers());
        Press(address);
        RunFor(1s);
    }
    /// Carries a tile of the shop into a cart: dragged with the mouse, or by a finger held on it.
    void IntoCart(const std::string& tile, const std::string& cart) {
        if (GetParam().touch) {
            player.Touch(0, tile).Wait(400ms).Touch(0, cart).Wait(100ms).Lift(0);
            RunFrames(3);
        } else {
            player.Drag(tile, cart);
        }
    }
};

}  // namespace cinder
