// Stashes, chests and recyclers that a player builds in his shelter, against the stand-in: they stand, open, keep what
// is put into them and stand again when he comes back.

#include "tools/standin/features/placed_containers.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "client/building/grid/grid_client.h"
#include "client/building/stations/workbench_client_registry.h"
#include "client/building/stations/workbench_view.h"
#include "client/items/containers/corpse_slot_ui.h"
#include "client/items/containers/recycle_panel_ui.h"
#include "client/items/containers/recycler_client_registry.h"
#include "client/items/containers/recycler_view.h"
#include "client/items/containers/storage_client_registry.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/containers/storage_view.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "shared/protocol/messages/economy/barter_trader.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/items/storage.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/features/turrets.h"

namespace cinder {
namespace {

constexpr int32_t kCamp = 10;
constexpr int32_t kHome = 23;

/// A player in his shelter, who builds there from his bag.
class ShelterContainers : public Play {
protected:
    /// His own shelter, as the stand-in keeps it apart from everyone else's.
    int32_t OwnShelter() { return standin::ShelterOf(server.Client().character->id); }
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        GoTo(kHome);
    }
    /// Places the build as the install of its item does, beside him.
    bool Build(const char* item, Vec2 offset) {
        return standin::PlaceBuild(server, server.Client(), {.pos = Here() + offset, .isBuild = true}, item);
    }
    static size_t Storages() {
        return StorageClientRegistry::Instance ? StorageClientRegistry::Instance->Views().size() : 0;
    }
    static StorageView* StorageShown(int32_t id) {
        StorageView* view = nullptr;
        return StorageClientRegistry::Instance && StorageClientRegistry::Instance->TryGet(id, view) ? view : nullptr;
    }
    static RecyclerView* RecyclerShown(int32_t id) {
        RecyclerView* view = nullptr;
        return RecyclerClientRegistry::Instance && RecyclerClientRegistry::Instance->TryGet(id, view) ? view : nullptr;
    }
    standin::PlacedStorage& Placed(size_t index) { return standin::PlacedStoragesIn(server, OwnShelter()).at(index); }
    /// Clicks a world object a little above its foot.
    void ClickInTheWorld(const Object& object) {
        player.Click(Camera::Main()->WorldToScreen(object.Position2D() + Vec2(0, 0.3f)));
        RunFrames(3);
    }
    void CloseEverything() {
        for (int i = 0; i < 2; ++i) {
            player.Press(KeyCode::Escape);
            RunFrames(3);
        }
    }
    int32_t InTheBag(std::string_view item) {
        int32_t count = 0;
        for (const auto& slot : standin::BelongingsOf(*server.Client().character).inventory)
            count += slot.item == item ? slot.amount : 0;
        return count;
    }
    /// A stranger in the shelter, and what the server tells him.
    standin::Peer& Stranger() {
        standin::Peer& stranger = server.AddBot("Ворон", OwnShelter(), Here() + Vec2(0, 1));
        stranger.tap = [this](MessageId id, PayloadView payload) {
            if (id == StorageActionResponseMsg::kId) {
                refusals.push_back(MessageCodec::Unpack<StorageActionResponseMsg>(payload).error);
            } else if (id == RecyclerActionResponseMsg::kId) {
                refusals.push_back(MessageCodec::Unpack<RecyclerActionResponseMsg>(payload).error);
            } else if (id == StorageContentsMsg::kId) {
                strangerSaw.push_back(MessageCodec::Unpack<StorageContentsMsg>(payload).storageId);
            } else if (id == PlacedBuildCountsResponseMsg::kId) {
                strangersCounts = MessageCodec::Unpack<PlacedBuildCountsResponseMsg>(payload);
            }
        };
        return stranger;
    }
    std::vector<std::string> refusals;
    std::vector<int32_t> strangerSaw;
    PlacedBuildCountsResponseMsg strangersCounts;
};

TEST_F(ShelterContainers, AStashAndAChestStandOpenAndKeepWhatIsPutInThemWhenHeComesBack) {
    ASSERT_TRUE(Build("Личный ящик", {1.5f, 0}));
    ASSERT_TRUE(Build("Общий ящик", {-1.5f, 0}));
    EXPECT_FALSE(Build("Переработчик", {1.5f, 0})) << "a second build on the stash's cell";
    ASSERT_TRUE(RunUntil([] { return Storages() == 2; }, 3s));
    const int32_t stash = Placed(0).id;
    const int32_t chest = Placed(1).id;
    StorageView& stashView = *StorageShown(stash);
    EXPECT_FALSE(stashView.AccessPublic);
    EXPECT_TRUE(StorageShown(chest)->AccessPublic);
    EXPECT_TRUE(stashView.IsOwner());
    EXPECT_EQ(stashView.ItemName, "Личный ящик");
    EXPECT_EQ(standin::BuildsOwnedIn(server, OwnShelter(), server.Client().character->id), 2)
        << "the shelter's capacity counts them";

    // A new one stands at level 0: four cells open.
    ClickInTheWorld(stashView.Owner());
    StoragePanelUI& panel = *StoragePanelUI::Instance;
    ASSERT_TRUE(panel.IsVisible());
    EXPECT_EQ(panel.OpenedStorageId(), stash);
    ASSERT_TRUE(RunUntil([&] { return panel.Slots().at(4)->IsLocked(); }, 2s));
    EXPECT_FALSE(panel.Slots().at(3)->IsLocked());
    player.Drag("InventoryWindow/Slot1", "StorageSlots/Slot2");
    ASSERT_TRUE(RunUntil([&] { return panel.Slots().at(2)->ItemId() == "Топор"; }, 2s));
    EXPECT_EQ(Placed(0).chest.slots.at(2).item, "Топор");
    CloseEverything();

    GoTo(kCamp);
    EXPECT_EQ(Storages(), 0u);
    GoTo(kHome);
    ASSERT_TRUE(RunUntil([] { return Storages() == 2; }, 5s)) << "they were lost with the change of location";
    ClickInTheWorld(StorageShown(stash)->Owner());
    EXPECT_TRUE(RunUntil([&] { return panel.Slots().at(2)->ItemId() == "Топор"; }, 2s));
}

// A build of any kind keeps its cells from every other kind, as the client's grid marks each one taken: no chest or
// recycler stands on a turret's, workbench's, bonfire's or medical centre's cell, nor those on a chest's, and neither a
// chest nor a turret moves onto another's.
TEST_F(ShelterContainers, NoBuildOfAnyKindStandsOrMovesOnAnothersCell) {
    const std::vector<std::pair<const char*, Vec2>> standing = {
        {"Личный ящик", {3, 0}}, {"Турель", {-3, 0}}, {"Верстак", {0, 2}}, {"Костёр", {0, -2}}, {"Медпункт", {-3, 2}}};
    for (const auto& [item, offset] : standing) ASSERT_TRUE(Build(item, offset)) << item;
    RunFor(1s);
    for (const auto& [first, offset] : standing) {
        EXPECT_TRUE(GridClient::Instance->IsCellOccupied(GridClient::Instance->WorldToGrid(Here() + offset)))
            << "the preview refuses the cell of the " << first;
        for (const char* second : {"Общий ящик", "Переработчик", "Турель", "Костёр", "Верстак", "Забор"})
            EXPECT_FALSE(Build(second, offset)) << second << " on the cell of the " << first;
    }
    EXPECT_EQ(standin::BuildsOwnedIn(server, OwnShelter(), server.Client().character->id), 5);
    EXPECT_TRUE(RunUntil([this] { return player.Sees("Здесь уже стоит постройка."); }, 3s));

    const standin::PlacedStorage stash = Placed(0);
    const AllyNpcState turret = standin::TurretsIn(server, OwnShelter()).at(0);
    const auto move = [&](BuildPickupKind kind, int32_t id, Vec2 to) {
        TcpGameClient::Connected()->Send(BuildMoveRequestMsg{.kind = kind, .objectId = id, .x = to.x, .y = to.y});
        RunFor(0.5s);
    };
    move(BuildPickupKind::Storage, stash.id, turret.pos);
    EXPECT_EQ(Placed(0).pos, stash.pos) << "the stash onto the turret";
    move(BuildPickupKind::AllyTurret, turret.id, stash.pos);
    EXPECT_EQ(standin::TurretsIn(server, OwnShelter()).at(0).pos, turret.pos) << "the turret onto the stash";
    move(BuildPickupKind::AllyTurret, turret.id, Here() + Vec2(-3, -2));
    EXPECT_EQ(standin::TurretsIn(server, OwnShelter()).at(0).pos, Here() + Vec2(-3, -2)) << "onto a free cell it moves";

    // The workbench moves as well, where its move came to nothing; a move of a build that is gone says so.
    const WorkbenchView& bench = *WorkbenchClientRegistry::Instance->Views().begin()->second;
    move(BuildPickupKind::Workbench, bench.Id, Here() + Vec2(3, -2));
    EXPECT_TRUE(RunUntil([&] { return glm::distance(bench.Owner().Position2D(), Here() + Vec2(3, -2)) < 0.01f; }, 3s))
        << "the workbench stayed";
    // Once the notices of his arrival have gone.
    RunFor(8s);
    move(BuildPickupKind::Fence, 4242, Here() + Vec2(3, 2));
    EXPECT_TRUE(RunUntil([this] { return player.Sees("Этой постройки здесь уже нет."); }, 3s));
}

// Clearing all of his builds takes away every kind that he placed, wherever it stands: the bonfire, the workbench, the
// first aid post, the stash and the recycler, as the fences and turrets; but a chest or recycler that holds anything
// stays, and he is told so in his language, since clearing it would destroy what he put into it.
TEST_F(ShelterContainers, ClearingAllHisBuildsTakesEveryKindButAContainerThatHoldsAnything) {
    LocalizationManager::SetLanguage("en");
    for (const auto& [item, offset] : std::vector<std::pair<const char*, Vec2>>{{"Костёр", {0, -2}},
                                                                                {"Верстак", {0, 2}},
                                                                                {"Медпункт", {-3, 2}},
                                                                                {"Личный ящик", {3, 0}},
                                                                                {"Общий ящик", {-3, 0}},
                                                                                {"Переработчик", {3, 2}}})
        ASSERT_TRUE(Build(item, offset)) << item;
    standin::PlacedStoragesIn(server, OwnShelter()).at(1).chest.slots.at(0) = {.item = "Бинт", .amount = 2};
    ASSERT_TRUE(RunUntil([] { return Storages() == 2; }, 3s));
    const int32_t chest = Placed(1).id;

    server.Deliver(server.Client(), MessageId::ClearOwnedBuildsRequest);
    EXPECT_EQ(standin::BuildsOwnedIn(server, OwnShelter(), server.Client().character->id), 1)
        << "the chest that holds bandages";
    ASSERT_EQ(standin::PlacedStoragesIn(server, OwnShelter()).size(), 1u);
    EXPECT_EQ(Placed(0).id, chest);
    EXPECT_EQ(Placed(0).chest.slots.at(0).amount, 2);
    EXPECT_TRUE(RunUntil([chest] { return Storages() == 1 && StorageShown(chest); }, 3s)) << "the stash left the world";
    EXPECT_TRUE(RunUntil([this] { return player.Sees("stayed where they are"); }, 3s));
}

TEST_F(ShelterContainers, AStashIsItsOwnersAloneAChestEveryonesAndOnlyAnEmptyOneGoesBackIntoTheBag) {
    ASSERT_TRUE(Build("Личный ящик", {1.5f, 0}));
    ASSERT_TRUE(Build("Общий ящик", {-1.5f, 0}));
    const int32_t stash = Placed(0).id;
    const int32_t chest = Placed(1).id;
    standin::Peer& stranger = Stranger();
    auto& strangersBag = standin::BelongingsOf(*stranger.character).inventory;
    strangersBag.at(0) = {.item = "Бинт", .amount = 2};

    server.Deliver(stranger, StorageOpenRequestMsg{.storageId = stash});
    server.Deliver(stranger, StorageDepositRequestMsg{
                                 .storageId = stash, .fromSlotId = 0, .item = "Бинт", .amount = 2, .toSlotIndex = 0});
    EXPECT_THAT(refusals, testing::ElementsAre("Это чужой тайник.", "Это чужой тайник."));
    EXPECT_TRUE(Placed(0).chest.slots.at(0).IsEmpty());
    EXPECT_EQ(strangersBag.at(0).amount, 2);

    server.Deliver(stranger, StorageOpenRequestMsg{.storageId = chest});
    server.Deliver(stranger, StorageDepositRequestMsg{
                                 .storageId = chest, .fromSlotId = 0, .item = "Бинт", .amount = 2, .toSlotIndex = 0});
    EXPECT_EQ(refusals.size(), 2u);
    EXPECT_EQ(Placed(1).chest.slots.at(0).item, "Бинт");
    EXPECT_THAT(strangerSaw, testing::Each(chest));
    EXPECT_FALSE(strangerSaw.empty());

    // Nobody takes another's build, and its owner takes back only what holds nothing.
    server.Deliver(stranger, BuildPickupRequestMsg{.kind = BuildPickupKind::Storage, .objectId = stash});
    server.Deliver(server.Client(), BuildPickupRequestMsg{.kind = BuildPickupKind::Storage, .objectId = chest});
    EXPECT_EQ(standin::PlacedStoragesIn(server, OwnShelter()).size(), 2u);
    EXPECT_TRUE(RunUntil([this] { return player.Sees("Сначала заберите всё, что в нём лежит."); }, 3s));
    // His own count as his.
    ASSERT_TRUE(standin::PlaceBuild(server, stranger, {.pos = Here() + Vec2(0, -1.5f), .isBuild = true}, "Общий ящик"));
    server.Deliver(stranger, MessageId::PlacedBuildCountsRequest);
    EXPECT_EQ(strangersCounts.storages, 1);
    EXPECT_EQ(strangersCounts.recyclers, 0);

    const int32_t before = InTheBag("Личный ящик");
    server.Deliver(server.Client(), BuildPickupRequestMsg{.kind = BuildPickupKind::Storage, .objectId = stash});
    EXPECT_EQ(InTheBag("Личный ящик"), before + 1);
    EXPECT_TRUE(RunUntil([&] { return !StorageShown(stash) && StorageShown(chest); }, 3s));
}

// Departs from the storage panel's rule that a refusal leaves it showing what it last showed: a stash that will not
// open for him closes again, where it stood open as an empty chest of 24 open slots whose every button the server
// refused, and so does the bag that opened with it, which stood open beside nothing.
TEST_F(ShelterContainers, AnothersStashClosesAgainAtOnceAndSaysWhyInHisLanguage) {
    LocalizationManager::SetLanguage("en");
    standin::Peer& stranger = Stranger();
    ASSERT_TRUE(standin::PlaceBuild(server, stranger, {.pos = Here() + Vec2(1.5f, 0), .isBuild = true}, "Личный ящик"));
    const int32_t stash = Placed(0).id;
    ASSERT_TRUE(RunUntil([&] { return StorageShown(stash); }, 3s));
    // Once the notices of his arrival have gone.
    RunFor(8s);

    ClickInTheWorld(StorageShown(stash)->Owner());
    EXPECT_TRUE(RunUntil([this] { return player.Sees("This stash is someone else's."); }, 3s));
    EXPECT_FALSE(StoragePanelUI::Instance->IsVisible());
    EXPECT_EQ(StoragePanelUI::Instance->OpenedStorageId(), -1);
    EXPECT_FALSE(InventoryUI::Instance->IsOpen()) << "the bag that opened with the stash stayed open";
}

// A shared chest and a recycler take the three cells that their long bodies stand on, turned with them when mirrored,
// so that no other build stands inside one of them where only its middle cell was taken.
TEST_F(ShelterContainers, AChestAndARecyclerTakeTheCellsTheirBodiesStandOn) {
    const GridClient& grid = *GridClient::Instance;
    const GridCell here = grid.WorldToGrid(Here());
    const auto at = [&](int32_t dx, int32_t dy) { return grid.GridToWorld(here + GridCell(dx, dy)); };
    const auto build = [&](const char* item, Vec2 pos, bool flipX = false) {
        return standin::PlaceBuild(server, server.Client(), {.pos = pos, .isBuild = true, .flipX = flipX}, item);
    };
    ASSERT_TRUE(build("Общий ящик", at(2, 0)));
    EXPECT_FALSE(build("Турель", at(2, 1))) << "at one end of the chest";
    EXPECT_FALSE(build("Костёр", at(2, -1))) << "at its other end";
    ASSERT_TRUE(RunUntil([] { return Storages() == 1; }, 3s));
    for (const int32_t dy : {-1, 0, 1}) EXPECT_TRUE(grid.IsCellOccupied(here + GridCell(2, dy))) << dy;

    ASSERT_TRUE(build("Переработчик", at(-2, 0), true));
    EXPECT_FALSE(build("Турель", at(-1, 0))) << "at one end of the mirrored recycler";
    EXPECT_TRUE(build("Турель", at(-2, 1))) << "beside its middle";
}

// The cells hold the bare id of the build on them, and build mode finds a build's cells by it, so every build of a
// scene has an id of its own whatever its kind: each kind counted from one of its own, and his first fence, bonfire,
// first aid post and workbench all marked their cells 1.
TEST_F(ShelterContainers, EveryKindOfBuildMarksItsCellsWithAnIdOfItsOwn) {
    const GridClient& grid = *GridClient::Instance;
    const GridCell here = grid.WorldToGrid(Here());
    const std::vector<const char*> kinds = {"Забор",   "Костёр",      "Турель",      "Медпункт",
                                            "Верстак", "Личный ящик", "Переработчик"};
    for (size_t k = 0; k < kinds.size(); ++k) {
        const GridCell cell = here + GridCell(3 * static_cast<int32_t>(k % 4) - 4, 4 * static_cast<int32_t>(k / 4) - 2);
        ASSERT_TRUE(
            standin::PlaceBuild(server, server.Client(), {.pos = grid.GridToWorld(cell), .isBuild = true}, kinds[k]))
            << kinds[k];
    }
    const auto ids = [&] {
        std::set<int32_t> marked;
        for (const auto& [cell, id] : grid.clientOccupiedCells) marked.insert(id);
        return marked;
    };
    EXPECT_TRUE(RunUntil([&] { return ids().size() == kinds.size(); }, 3s)) << ids().size();
}

// A chest that stands in front of him grows see-through while he stands behind it, as the buildings of a camp do, and
// whole again once it stands elsewhere: the fading looked for a picture on the chest's own object, which holds only
// its shape, and so never faded one.
TEST_F(ShelterContainers, AChestInFrontOfHimFadesWhileHeStandsBehindIt) {
    ASSERT_TRUE(Build("Общий ящик", {0, -0.6f}));
    ASSERT_TRUE(RunUntil([] { return Storages() == 1; }, 3s));
    const int32_t chest = Placed(0).id;
    const auto alpha = [&] {
        return StorageShown(chest)->Owner().FindDeep("Image")->Require<SpriteRenderer>().GetColor().a;
    };
    EXPECT_TRUE(RunUntil([&] { return alpha() < 0.3f; }, 2s)) << alpha();
    const Vec2 away = Here() + Vec2(3, 0);
    server.Deliver(server.Client(),
                   BuildMoveRequestMsg{.kind = BuildPickupKind::Storage, .objectId = chest, .x = away.x, .y = away.y});
    EXPECT_TRUE(RunUntil([&] { return alpha() == 1.0f; }, 3s)) << alpha();
}

TEST_F(ShelterContainers, HeMovesAndNamesHisStashAndItKeepsBothWhenHeComesBack) {
    ASSERT_TRUE(Build("Личный ящик", {1.5f, 0}));
    ASSERT_TRUE(Build("Общий ящик", {-1.5f, 0}));
    const int32_t stash = Placed(0).id;
    ASSERT_TRUE(RunUntil([] { return Storages() == 2; }, 3s));
    const Vec2 to = Here() + Vec2(0, 1.5f);
    const auto move = [&](standin::Peer& who, Vec2 at) {
        server.Deliver(who,
                       BuildMoveRequestMsg{.kind = BuildPickupKind::Storage, .objectId = stash, .x = at.x, .y = at.y});
    };
    move(Stranger(), to);
    move(server.Client(), Placed(1).pos);
    EXPECT_EQ(Placed(0).pos, Here() + Vec2(1.5f, 0)) << "a stranger's move, or one onto the chest";
    EXPECT_TRUE(RunUntil([this] { return player.Sees("Здесь уже стоит постройка."); }, 3s));
    move(server.Client(), to);
    EXPECT_TRUE(RunUntil([&] { return glm::distance(StorageShown(stash)->Owner().Position2D(), to) < 0.01f; }, 3s));

    server.Deliver(server.Client(), StorageRenameRequestMsg{.storageId = stash, .label = "  Запасы  "});
    EXPECT_TRUE(RunUntil([&] { return StorageShown(stash)->Label() == "Запасы"; }, 3s));
    GoTo(kCamp);
    GoTo(kHome);
    ASSERT_TRUE(RunUntil([&] { return StorageShown(stash) && StorageShown(stash)->Label() == "Запасы"; }, 5s));
    EXPECT_LT(glm::distance(StorageShown(stash)->Owner().Position2D(), to), 0.01f);
}

// What his own stashes and chests hold counts for his crafting, and a craft takes from them what the bag lacks.
TEST_F(ShelterContainers, HisCraftingCountsAndTakesWhatHisStashHolds) {
    ASSERT_TRUE(Build("Личный ящик", {1.5f, 0}));
    standin::Belongings& belongings = standin::BelongingsOf(*server.Client().character);
    for (const SlotType type : {SlotType::Inventory, SlotType::Sklad}) {
        auto& list = *belongings.List(type);
        for (int32_t id = 0; id < std::ssize(list); ++id) {
            if (list[id].item != "Древесина") continue;
            list[id] = {};
            standin::SendSlotState(server.Client(), type, id);
        }
    }
    Placed(0).chest.slots.at(0) = {.item = "Древесина", .amount = 12};
    InventoryUI::RequestStorageCraftTotals();
    ASSERT_TRUE(RunUntil([] { return InventoryUI::Instance->GetCraftItemCount("Древесина") == 12; }, 3s));

    // A bonfire asks for ten logs.
    const int32_t bonfires = InTheBag("Костёр");
    server.Deliver(server.Client(), BarterRequest{.itemName = "Костёр", .amount = 1});
    EXPECT_EQ(InTheBag("Костёр"), bonfires + 1);
    EXPECT_EQ(Placed(0).chest.slots.at(0).amount, 2);
    EXPECT_TRUE(RunUntil([] { return InventoryUI::Instance->GetCraftItemCount("Древесина") == 2; }, 3s))
        << "the count was not told again";
    server.Deliver(server.Client(), BarterRequest{.itemName = "Костёр", .amount = 1});
    EXPECT_EQ(InTheBag("Костёр"), bonfires + 1) << "two logs are not enough";
}

TEST_F(ShelterContainers, HisRecyclerStandsOpensForHimAloneAndRecyclesWhatHePutsIn) {
    ASSERT_TRUE(Build("Переработчик", {1.5f, 0}));
    const int32_t id = standin::PlacedRecyclersIn(server, OwnShelter()).at(0).id;
    ASSERT_TRUE(RunUntil([&] { return RecyclerShown(id) != nullptr; }, 3s));
    EXPECT_TRUE(RecyclerShown(id)->IsOwner());

    ClickInTheWorld(RecyclerShown(id)->Owner());
    RecyclePanelUI& panel = *RecyclePanelUI::Instance;
    ASSERT_TRUE(panel.IsVisible());
    EXPECT_EQ(panel.OpenedRecyclerId(), id);
    auto& bag = standin::BelongingsOf(*server.Client().character).inventory;
    bag.at(30) = {.item = "Турель", .amount = 2};
    bag.at(31) = {.item = "Канистра бензина", .amount = 1};
    for (const int32_t slot : {30, 31}) standin::SendSlotState(server.Client(), SlotType::Inventory, slot);
    RunFrames(3);
    for (const int32_t slot : {30, 31})
        panel.OnDropFromInventory(InventoryUI::Instance->GetSlotListByType(SlotType::Inventory)->at(slot), -1);
    ASSERT_TRUE(RunUntil([&] { return panel.Inputs().at(0)->Amount() == 2 && panel.FuelSlotUi()->HasItem(); }, 2s));

    // Each round takes one of the input and gives back half of what it was made of, at level 0.
    ASSERT_TRUE(RunUntil([&] { return panel.Inputs().at(0)->Amount() == 1; }, 6s));
    const standin::Recycler& recycler = standin::PlacedRecyclersIn(server, OwnShelter()).at(0).recycler;
    std::vector<std::string> returned;
    for (const auto& cell : recycler.outputs) {
        if (!cell.IsEmpty()) returned.push_back(fmt::format("{} {}", cell.item, cell.amount));
    }
    EXPECT_EQ(returned.size(), 2u) << "the turret's two materials";

    refusals.clear();
    server.Deliver(Stranger(), RecyclerOpenRequestMsg{.recyclerId = id});
    EXPECT_THAT(refusals, testing::ElementsAre("Это не ваш станок."));

    CloseEverything();
    GoTo(kCamp);
    EXPECT_FALSE(RecyclerShown(id));
    GoTo(kHome);
    EXPECT_TRUE(RunUntil([&] { return RecyclerShown(id) != nullptr; }, 5s))
        << "it was lost with the change of location";
}

}  // namespace
}  // namespace cinder
