#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphics/label.h"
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

    /// Has the server put him in `scene`, and waits until he stands there.
    void GoTo(int32_t scene) {
        server.MoveTo(server.Client(), scene);
        ASSERT_TRUE(RunUntil([scene] { return Scenes::Active().BuildIndex() == scene && HasLocalPlayer(); }, 30s));
        RunFor(1s);
    }

    /// He walks up to the camp character `id` and presses Talk; the window opens and the first line types out.
    void TalkTo(CharacterID id) {
        ASSERT_NO_FATAL_FAILURE(WalkUpTo(id));
        Press("TalkButton");
        ASSERT_TRUE(RunUntil([&] { return player.Finds("DialogueWindow"); }));
        RunFor(2s);
    }
    /// The answers that the dialogue offers, from the top.
    std::vector<std::string> Answers() {
        std::vector<std::string> captions;
        for (const Object& button : player.Find("DialogueOptionsScroll/Viewport/Content").Children()) {
            if (button.IsActive()) captions.push_back(button.FindInChildren<Label>()->Text());
        }
        return captions;
    }
    /// Clicks the answer whose caption holds `caption`.
    void Answer(std::string_view caption) {
        for (Object& button : player.Find("DialogueOptionsScroll/Viewport/Content").Children()) {
            if (button.IsActive() && button.FindInChildren<Label>()->Text().find(caption) != std::string::npos) {
                const std::string address = "DialogueOptionsScroll/Viewport/Content/" + button.Name();
                player.ScrollTo(address);
                Press(address);
                RunFor(1s);
                return;
            }
        }
        FAIL() << "no answer " << caption << " among " << testing::PrintToString(Answers());
    }
};

}  // namespace cinder
