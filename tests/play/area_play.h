#pragma once

#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "client/combat/peaceful/npc_kvest.h"
#include "client/player/player_client_registry.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/missions/character_id.h"
#include "tests/play/journey_play.h"
#include "tools/drive/sight.h"

namespace cinder {

/// The language and the screen that a long play of one area of the game runs in.
struct Setting {
    std::string_view language;
    int width;
    int height;
};

inline void PrintTo(const Setting& setting, std::ostream* out) {
    *out << setting.language << "@" << setting.width << "x" << setting.height;
}

/// The settings that each area is played in: both languages, on the usual screen and on a large one.
inline const Setting kSettings[] = {{"ru", 1280, 720}, {"en", 1920, 1080}};

/// A long play of one area of the game, as a player goes through it by the windows, in the setting's language and on
/// its screen. Each step's screen is judged as a player sees it: no label cut short or showing a raw key, and no two
/// controls over each other. With JOURNEY_PICTURES set, each step also leaves a picture under journey/ in the test's
/// folder, numbered in order.
class AreaPlay : public JourneyPlay, public testing::WithParamInterface<Setting> {
protected:
    void SetUp() override {
        JourneyPlay::SetUp();
        player.Resize(GetParam().width, GetParam().height);
    }

    bool English() const { return GetParam().language == "en"; }
    /// The text that the game shows in the setting's language.
    std::string_view Say(std::string_view russian, std::string_view english) const {
        return English() ? english : russian;
    }
    /// Switches the game to the setting's language once he is in the world, as the journal's settings do.
    void SpeakTheSettingsLanguage() {
        LocalizationManager::SetLanguage(std::string(GetParam().language));
        RunFrames(2);
    }

    void Look(std::string_view step) {
        for (const std::string& fault : drive::FindTextFaults()) ADD_FAILURE() << step << ": " << fault;
        for (const std::string& fault : drive::FindOverlaps()) ADD_FAILURE() << step << ": " << fault;
        if (!std::getenv("JOURNEY_PICTURES")) return;
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        player.Shot(
            fmt::format("journey/{}@{}/{:02}-{}.png", test.test_suite_name(), GetParam().language, ++_shots, step));
    }

    /// Has the server put him in `scene`, and waits until he stands there.
    void GoTo(int32_t scene) {
        server.MoveTo(server.Client(), scene);
        ASSERT_TRUE(RunUntil([scene] { return Scenes::Active().BuildIndex() == scene && HasLocalPlayer(); }, 30s));
        RunFor(1s);
    }

    /// The camp character `id` of the location he stands in, or null.
    static Object* CampCharacter(CharacterID id) {
        Object* found = nullptr;
        Scenes::Active().VisitObjects(Include::ActiveOnly, [&](Object& object) {
            if (const NPC_Kvest* npc = object.Get<NPC_Kvest>(); npc && npc->CharacterID == id) found = &object;
            return found != nullptr;
        });
        return found;
    }
    /// He walks up to the camp character `id` and presses Talk; the window opens and the first line types out.
    void TalkTo(CharacterID id) {
        Object* npc = CampCharacter(id);
        ASSERT_NE(npc, nullptr) << NameOf(id);
        StandAt(npc->Position2D() + Vec2(0.3f, 0));
        ASSERT_TRUE(RunUntil([&] { return player.Finds("TalkButton"); }, 5s));
        player.Click("TalkButton");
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
                player.ScrollTo(address).Click(address);
                RunFor(1s);
                return;
            }
        }
        FAIL() << "no answer " << caption << " among " << testing::PrintToString(Answers());
    }

private:
    int _shots = 0;
};

}  // namespace cinder
