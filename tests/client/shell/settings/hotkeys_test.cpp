#include <set>
#include <string>

#include "client/items/inventory/inventory_ui.h"
#include "client/shell/hud/hud_customizable.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/settings/keys/key_bindings.h"
#include "engine/scene/scenes.h"
#include "tests/client/shell/settings/world_play.h"

namespace cinder {
namespace {

using KeyBindings::Action;

class Hotkeys : public WorldPlay {
protected:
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

    KeyBindings::Set(Action::Inventory, KeyCode::J);
    player.Press(KeyCode::J);
    EXPECT_TRUE(RunUntil(InventoryIsOpen, 2s));
    EXPECT_FALSE(JournalIsOpen());
}

TEST_F(Hotkeys, EveryHudButtonThatAKeyPressesCanBeFound) {
    LogIn();
    RunFrames(2);
    std::set<std::string> ids;
    for (const Ref<HudCustomizable>& element : Scenes::FindComponents<HudCustomizable>(Include::Inactive)) {
        ids.insert(element->id);
    }
    for (const std::string_view id : {"7", "8", "11", "15", "16", "17", "18", "21", "23", "24", "25", "27"}) {
        EXPECT_TRUE(ids.contains(std::string(id))) << id;
    }
}

}  // namespace
}  // namespace cinder
