/*
 * Uses a rename item in the world and follows the new name to everything that depends on it: the
 * web request, the notice to the game server, the use of the item and the preferences whose keys
 * contain the name. The panel asks the web script first, and only its consent leads to the rest.
 * The second test checks that a refusal or failure stops there, with the item unspent.
 */
#include "client/player/player_client_registry.h"
#include "client/startup/loading/token_store.h"
#include "client/startup/rename_player_panel.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

constexpr int32_t kRenameItemSlot = 23;

class RenameItem : public Play {
protected:
    // ASSERT_TRUE returns from the function it stands in, which is why this one returns void.
    void EnterWorld() {
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(RenamePlayerPanel::Instance);
    }
    // Opens the panel anew on each call, so a test can try several names in a row. The second that
    // follows covers the web reply and the messages sent after it.
    void RenameTo(std::string_view name) {
        RenamePlayerPanel::Instance->Show(SlotType::Inventory, kRenameItemSlot, 1);
        player.Fill("RenameInput", name).Click("RenameConfirm");
        RunFor(1s);
    }
    Preferences& prefs = Service<Preferences>();
};

TEST_F(RenameItem, ARenameMovesTheNameKeyedPreferencesTellsTheServerAndUsesTheItem) {
    // Stored under the old name before the world is entered. Pages 0 and 31 mark both ends of the
    // range that moves, and 32 is the first one outside it.
    prefs.SetString("SortLock_Путник_inv", "1,2");
    prefs.SetString("sklad_page_name_Путник_0", "Патроны");
    prefs.SetString("sklad_page_name_Путник_31", "Последняя");
    prefs.SetString("sklad_page_name_Путник_32", "Лишняя");
    prefs.SetInt("EducationAnswered_Путник", 1);
    EnterWorld();

    // Spaces alone are trimmed to an empty name, which the panel refuses without asking the
    // server.
    RenameTo("   ");
    EXPECT_EQ(player.Read("RenameStatus"), "Введите имя.");
    EXPECT_TRUE(server.web.Received("player/rename_player.php").empty());

    RenameTo(" Странник ");
    const auto request = server.web.Received("player/rename_player.php").at(0);
    EXPECT_EQ(request["currentName"], "Путник");
    EXPECT_EQ(request["newName"], "Странник");
    EXPECT_EQ(request["authToken"], *TokenStore::Load());
    EXPECT_FALSE(player.Finds("RenameWindow"));
    EXPECT_TRUE(player.Sees("Теперь вас зовут Странник"));
    EXPECT_EQ(PlayerClientRegistry::Instance->NickName(), "Странник");

    ASSERT_EQ(server.Received<PlayerRenameNotify>().size(), 1u);
    EXPECT_EQ(server.Received<PlayerRenameNotify>().at(0).newName, "Странник");
    const auto uses = server.Received<InventoryUseItemRequest>();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses.at(0).slotId, kRenameItemSlot);
    EXPECT_EQ(uses.at(0).amount, 1);

    EXPECT_EQ(prefs.GetString("SortLock_Странник_inv"), "1,2");
    EXPECT_EQ(prefs.GetString("sklad_page_name_Странник_0"), "Патроны");
    EXPECT_EQ(prefs.GetString("sklad_page_name_Странник_31"), "Последняя");
    EXPECT_FALSE(prefs.Has("sklad_page_name_Странник_32"));
    // Page 32 is neither copied nor removed, so it stays under the old name.
    EXPECT_TRUE(prefs.Has("sklad_page_name_Путник_32"));
    EXPECT_EQ(prefs.GetInt("EducationAnswered_Странник"), 1);
    EXPECT_FALSE(prefs.Has("SortLock_Путник_inv"));
    EXPECT_FALSE(prefs.Has("EducationAnswered_Путник"));
}

TEST_F(RenameItem, ARefusedOrFailedRenameKeepsTheItemAndThePanel) {
    EnterWorld();
    struct Case {
        standin::WebReply reply;
        std::string shown;
    };
    for (const auto& [reply, shown] : {
             // In turn: a refusal with its own message, one without, which gets the general text,
             // a body that is not JSON, and an HTTP failure.
             Case{{.body = R"({"status":"error","message":"Имя занято."})"}, "Имя занято."},
             {{.body = R"({"status":"error"})"}, "Не удалось сменить имя."},
             {{.body = "<html>"}, "Сервер прислал непонятный ответ."},
             {{.body = "", .status = 500}, "Нет связи с сервером. Попробуйте ещё раз."},
         }) {
        server.web.ReplyNext("player/rename_player.php", reply);
        RenameTo("Странник");
        EXPECT_EQ(player.Read("RenameStatus"), shown);
        // The button has to come back after each failure, or the player could not try again.
        EXPECT_TRUE(player.Find("RenameConfirm").Require<Button>().IsInteractable());
    }
    EXPECT_TRUE(server.Received<PlayerRenameNotify>().empty());
    EXPECT_TRUE(server.Received<InventoryUseItemRequest>().empty());
    EXPECT_EQ(PlayerClientRegistry::Instance->NickName(), "Путник");
}

}  // namespace
}  // namespace cinder
