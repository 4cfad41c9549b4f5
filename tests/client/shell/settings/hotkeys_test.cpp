/*
 * Plays a logged-in player who presses keys and checks what opens on screen. One test follows a
 * rebinding through to the windows, one collects the ids of the HUD elements in the scenes, and
 * one goes to a camp for keys that depend on the surroundings. Windows are awaited with RunUntil,
 * so the checks do not rest on a fixed number of frames.
 */
#include <set>
#include <string>

#include "client/building/home/go_to_location_ui.h"
#include "client/building/home/home_location_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/outlets/building_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/hud_customizable.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/settings/keys/key_bindings.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "tests/client/shell/settings/world_play.h"

namespace cinder {
namespace {

using KeyBindings::Action;

class Hotkeys : public WorldPlay {
protected:
    // Asks for the instance first, so it answers false while no journal exists. Being static, it
    // can be handed to RunUntil without a lambda.
    static bool JournalIsOpen() { return JournalUI::Instance && JournalUI::Instance->IsOpen(); }
    static bool InventoryIsOpen() { return InventoryUI::Instance && InventoryUI::Instance->IsOpen(); }
};

TEST_F(Hotkeys, KeysPressTheirHudButtonsAndFollowARebinding) {
    LogIn();
    player.Press(KeyCode::J);
    EXPECT_TRUE(RunUntil(JournalIsOpen, 2s));
    player.Press(KeyCode::I);  // Only the journal's own key serves while it is open.
    EXPECT_FALSE(InventoryIsOpen());
    player.Press(KeyCode::J);
    EXPECT_TRUE(RunUntil([] { return !JournalIsOpen(); }, 2s));

    // J was the journal's key until here. Giving it to the inventory takes it from the journal, so
    // the same press now opens the other window and leaves the journal shut.
    KeyBindings::Set(Action::Inventory, KeyCode::J);
    player.Press(KeyCode::J);
    EXPECT_TRUE(RunUntil(InventoryIsOpen, 2s));
    EXPECT_FALSE(JournalIsOpen());
}

TEST_F(Hotkeys, EveryHudButtonThatAKeyPressesCanBeFound) {
    LogIn();
    RunFrames(2);
    std::set<std::string> ids;
    // Inactive elements count too: a button may be hidden at login and still has to exist under
    // its id.
    for (const Ref<HudCustomizable>& element : Scenes::FindComponents<HudCustomizable>(Include::Inactive)) {
        ids.insert(element->id);
    }
    for (const std::string_view id :
         {"7", "8", "11", "12", "15", "16", "17", "18", "21", "22", "23", "24", "25", "26", "27"}) {
        EXPECT_TRUE(ids.contains(std::string(id))) << id;
    }
}

TEST_F(Hotkeys, TheContextKeysWorkTheButtonsOfTheFeaturesBehindThem) {
    constexpr int32_t kCamp = 10;
    LogIn();
    // A fatal assertion inside a helper ends only the helper; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(GoTo(kCamp));

    // H: the home shelter's window, from a safe camp.
    ASSERT_TRUE(RunUntil([&] { return player.Finds("HomeButton"); }, 5s));
    player.Press(KeyCode::H);
    // The state is awaited before the sheet is looked for, since it need not be there on the frame
    // of the key press.
    ASSERT_TRUE(RunUntil([] { return HomeLocationUI::Instance->State().has_value(); }, 5s));
    ASSERT_TRUE(player.Finds("HomeSheet"));
    player.Press(KeyCode::H);
    ASSERT_TRUE(RunUntil([&] { return !player.Finds("HomeSheet"); }, 2s));

    // F: the conversation with the camp's trader.
    ASSERT_NO_FATAL_FAILURE(WalkUpTo(CharacterID::Trader));
    player.Press(KeyCode::F);
    ASSERT_TRUE(RunUntil([&] { return player.Finds("DialogueWindow"); }, 2s));
    player.Click("DialogueClose");
    ASSERT_TRUE(RunUntil([&] { return !player.Finds("DialogueWindow"); }, 2s));

    // T: the confirmation of the way out, once the player stands in a zone that he arrived in.
    PlayerClientRegistry::Instance->LocalInput()->nameScene = "Лес";
    // The target is set directly instead of by walking into a zone; the travel button then has to
    // appear before T is pressed.
    Service<BuildingOutlet>().SetTravelTarget(3, {1, 2});
    ASSERT_TRUE(RunUntil([&] { return player.Finds("TravelButton"); }, 2s));
    player.Press(KeyCode::T);
    EXPECT_TRUE(RunUntil([] { return GoToLocationUI::Instance->IsConfirmationOpen(); }, 2s));
}

}  // namespace
}  // namespace cinder
