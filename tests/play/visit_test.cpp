// A second player on one server: a device whose saved sign-in this server does not know signs in anew as a guest,
// makes a character, meets the shelter's owner in the camp, chats, groups and trades with him, and visits his shelter,
// where the shared chest is open to him and the owner's stash and recycler are not; then the owner visits his.

#include <string>
#include <string_view>

#include "client/building/home/home_location_ui.h"
#include "client/economy/shop/trade_ui.h"
#include "client/items/containers/recycler_client_registry.h"
#include "client/items/containers/recycler_view.h"
#include "client/items/containers/storage_client_registry.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/containers/storage_view.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/social/groups/groups_ui.h"
#include "client/startup/loading/token_store.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/social/chat.h"
#include "shared/protocol/messages/social/group.h"
#include "tests/play/camp_play.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/placed_containers.h"
#include "tools/standin/peer.h"

namespace cinder {
namespace {

constexpr int32_t kCamp = 10;
constexpr int32_t kHome = 23;
constexpr std::string_view kGuest = "Heron";
constexpr std::string_view kOwner = "Смотритель";

class Visit : public CampPlay {
protected:
    Visit() {
        Service<Preferences>().SetInt(fmt::format("hint_pc_move_done_{}", kGuest), 1);
        Service<Preferences>().SetInt(fmt::format("tutorial_done_{}", kGuest), 1);
    }
    bool Shown(std::string_view address) { return player.Finds(address) && player.Find(address).IsActive(); }
    /// A press a little above the foot of a thing of the world.
    void PressInTheWorld(Vec2 at) {
        Press(Camera::Main()->WorldToScreen(at + Vec2(0, 0.3f)));
        RunFrames(3);
    }
    static const PlayerView* FigureOf(std::string_view plate) {
        for (const auto& [id, ref] : PlayerView::ById()) {
            if (ref && !ref->IsLocal() && ref->nameText && ref->nameText->Text() == plate) return ref.Get();
        }
        return nullptr;
    }
    static StorageView* Storage(int32_t id) {
        StorageView* view = nullptr;
        return StorageClientRegistry::Instance && StorageClientRegistry::Instance->TryGet(id, view) ? view : nullptr;
    }
    static RecyclerView* Recycler(int32_t id) {
        RecyclerView* view = nullptr;
        return RecyclerClientRegistry::Instance && RecyclerClientRegistry::Instance->TryGet(id, view) ? view : nullptr;
    }
};

TEST_P(Visit, AGuestOfAnotherDeviceSignsInAnewAndVisitsTheOwnersShelterWhoseStashAndRecyclerStayHis) {
    // The copy of another device's data: its token means nothing here. The redirect leaves him in the sign-in, where
    // a guest account of his own takes him to the character menu with the connection standing.
    TokenStore::Save("a1b2c3d4e5f60718293a4b5c6d7e8f90");
    RunFrames(2);
    AcceptTerms();
    ASSERT_TRUE(
        player.WaitFor(Say("Недействительный токен. Войдите снова.", "Invalid token. Please sign in again."), 30s)
            .Sees(Say("Недействительный токен. Войдите снова.", "Invalid token. Please sign in again.")));
    Press("Information/Ok");
    Press("GuestButton");
    Press("GuestPlay");
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == "Menu_Online_1"; }, 30s));
    ASSERT_TRUE(RunUntil([] { return TcpGameClient::Instatnce && TcpGameClient::Instatnce->IsConnected(); }, 10s));
    RunFor(4s);
    EXPECT_FALSE(player.Sees(Say("Нет соединения", "Disconnected")));
    Press("Лимит персонажей");
    Enter("appearancePanel/NameInput", kGuest);
    Press("appearancePanel/ConfirmButton");
    Press("CreateConfirm/Confirm");
    const std::string created =
        fmt::format("{}", Say("Персонаж «Heron» создан.", "The character \"Heron\" was created."));
    ASSERT_TRUE(player.WaitFor(created, 10s).Sees(created));
    Press("Information/Ok");
    Press(std::string(kGuest));
    Press("PlayButton");
    ASSERT_TRUE(RunUntil(HasLocalPlayer, 30s));
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    server.MoveTo(server.Client(), kCamp);
    ASSERT_TRUE(SettleIn(kCamp));

    // The shelter's owner, an administrator, whose plate reads as his title, greets him in the camp's chat.
    standin::Peer& owner = server.AddBot(std::string(kOwner), kCamp, Here() + Vec2(2, 0));
    Press("ChatButton");
    server.Deliver(owner, ChatSendMsg{.Channel = ChatChannel::Location, .Text = "Заходи ко мне в убежище"});
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Заходи ко мне в убежище"); }, 3s));
    Press("ChatInput");
    player.Type("On my way");
    Press("ChatSend");
    ASSERT_TRUE(RunUntil([&] { return player.Sees("On my way"); }, 3s));
    Look("chat");
    Press("ChatButton");

    // He asks him into his group, and the guest takes it from its card.
    server.Deliver(owner, InviteToGroupRequest{.inviteeName = std::string(kGuest)});
    const std::string card = fmt::format("ClanInviteStack/GroupInvite_{}", kOwner);
    ASSERT_TRUE(RunUntil([&] { return Shown(card); }, 5s));
    Look("group-invite");
    Press(card + "/Accept");
    ASSERT_TRUE(RunUntil([] { return GroupsUi::Instance->CurrentGroupMemberCount() == 2; }, 5s));
    if (RunUntil([&] { return player.Finds("JournalInformation"); }, 3s)) Press("JournalInformation/Ok");

    // The owner's menu, opened from his figure, is his by name, and so is the trade that it offers.
    const std::string title = Say("АДМИНИСТРАТОР", "ADMINISTRATOR").data();
    const PlayerView* figure = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (figure = FigureOf(title)) != nullptr; }, 5s));
    RunFor(0.4s);
    Press(Camera::Main()->WorldToScreen(figure->Owner().Position2D()));
    ASSERT_TRUE(RunUntil([&] { return Shown("ContextTrade"); }, 3s));
    EXPECT_EQ(player.Read("ContextPlayerName"), kOwner);
    Look("owners-menu");
    Press("ContextTrade");
    TradeUI& trade = *TradeUI::Instance;
    ASSERT_TRUE(RunUntil([&] { return trade.IsEditing(); }, 5s));
    EXPECT_EQ(player.Read("TradePartnerName"), kOwner);
    Look("trade");
    Press("TradeReady");
    ASSERT_TRUE(RunUntil([&] { return trade.State() && trade.State()->phase == TradePhase::Locked; }, 10s));
    Press("TradeConfirm");
    ASSERT_TRUE(RunUntil([&] { return !trade.IsTrading(); }, 10s));
    ASSERT_TRUE(RunUntil(Playing, 3s));

    // The owner goes home to his builds, and a territory of his own lets the guest in: to his group mate, as his
    // guest, where the owner's territory is fenced and not his own.
    server.Deliver(owner, HomeUpgradeRequestMsg{.kind = HomeUpgradeKind::Territory});
    server.MoveTo(owner, kHome, standin::EntryOf(server, kHome) + Vec2(0, 2.5f));
    const Vec2 entry = standin::EntryOf(server, kHome);
    ASSERT_TRUE(standin::PlaceBuild(server, owner, {.pos = entry + Vec2(-1.5f, 0), .isBuild = true}, "Общий ящик"));
    ASSERT_TRUE(standin::PlaceBuild(server, owner, {.pos = entry + Vec2(1.5f, 0), .isBuild = true}, "Личный ящик"));
    ASSERT_TRUE(standin::PlaceBuild(server, owner, {.pos = entry + Vec2(0, -1.5f), .isBuild = true}, "Переработчик"));
    const int32_t ownersShelter = standin::ShelterOf(owner.character->id);
    const auto& storages = standin::PlacedStoragesIn(server, ownersShelter);
    ASSERT_EQ(storages.size(), 2u);
    const int32_t chest = storages[0].id;
    const int32_t stash = storages[1].id;
    const int32_t recycler = standin::PlacedRecyclersIn(server, ownersShelter).at(0).id;
    server.Client().character->money += 1000;
    ASSERT_NO_FATAL_FAILURE(BuyTheTerritoryAndEnter(kHome));
    EXPECT_EQ(server.Client().character->scene, ownersShelter);
    ASSERT_TRUE(RunUntil([&] { return Storage(chest) && Storage(stash) && Recycler(recycler); }, 5s));
    RunFor(6s);  // The notices of his arrival go.
    Look("shelter");

    // The shared chest takes what he puts in and gives it back.
    auto& bag = standin::BelongingsOf(*server.Client().character).inventory;
    bag[30] = {.item = "Бинт", .amount = 3};
    standin::SendSlotState(server.Client(), SlotType::Inventory, 30);
    PressInTheWorld(Storage(chest)->Owner().Position2D());
    const StoragePanelUI& panel = *StoragePanelUI::Instance;
    ASSERT_TRUE(RunUntil([&] { return panel.IsVisible() && panel.OpenedStorageId() == chest; }, 3s));
    player.Drag("InventoryWindow/Slot30", "StorageSlots/Slot0");
    ASSERT_TRUE(RunUntil([&] { return storages[0].chest.slots.at(0).item == "Бинт"; }, 3s));
    EXPECT_TRUE(bag[30].IsEmpty());
    Look("chest-holds-his-bandages");
    Press("TakeAll");
    ASSERT_TRUE(RunUntil([&] { return storages[0].chest.slots.at(0).IsEmpty(); }, 3s));
    Press("CloseStorage");
    if (player.Finds("InventoryWindow/Close")) Press("InventoryWindow/Close");
    RunFor(3s);

    // The owner's stash will not open for him: it says so, and closes again.
    PressInTheWorld(Storage(stash)->Owner().Position2D());
    const std::string foreign = Say("Это чужой тайник.", "This stash is someone else's.").data();
    ASSERT_TRUE(RunUntil([&] { return player.Sees(foreign); }, 3s));
    EXPECT_FALSE(panel.IsVisible());
    Look("stash-refused");
    if (player.Finds("InventoryWindow/Close")) Press("InventoryWindow/Close");
    RunFor(3s);

    // Nor does the recycler.
    PressInTheWorld(Recycler(recycler)->Owner().Position2D());
    const std::string notYours = Say("Это не ваш станок переработки", "This is not your recycler").data();
    ASSERT_TRUE(RunUntil([&] { return player.Sees(notYours); }, 3s));
    Look("recycler-refused");
    RunFor(3s);

    // He leaves for the camp, where the window has his own shelter again, with none of the owner's builds.
    Press("HomeButton");
    Press("HomeExit");
    ASSERT_TRUE(SettleIn(kCamp));
    ASSERT_TRUE(RunUntil([] { return HomeLocationUI::Instance->State()->usedObjects == 0; }, 5s));

    // Then the other way round: the owner has gone out to the camp, the guest goes into his own shelter, and the owner
    // comes in to him.
    server.MoveTo(owner, kCamp, Here() + Vec2(2, 0));
    Press("HomeButton");
    Press("HomeEnter");
    ASSERT_TRUE(SettleIn(kHome));
    EXPECT_EQ(server.Client().character->scene, standin::ShelterOf(server.Client().character->id));
    server.Deliver(owner, MessageId::HomeEnterRequest);
    ASSERT_TRUE(RunUntil([&] { return FigureOf(title) != nullptr; }, 5s)) << "the owner did not come in to him";
    EXPECT_EQ(owner.character->scene, server.Client().character->scene);
    EXPECT_FALSE(Storage(chest)) << "the owner's chest stands in the guest's shelter";
    Look("owner-comes-in");
}

INSTANTIATE_TEST_SUITE_P(, Visit, testing::Values(Screen{"en", 1280, 720}, Screen{"ru", 1280, 720}), ScreenName);

}  // namespace
}  // namespace cinder
