/*
 * Checks how item definitions and assets are joined, looked up and shown. The first test mounts
 * text definitions and XML assets, runs frames so that they load, and then looks items up by name
 * and by id. The second needs no content: it hands definitions straight to the formatter and
 * compares the text.
 */
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/catalog/item_stats_formatter.h"
#include "tests/support/net/net_test.h"

namespace cinder {
namespace {

TEST_F(Net, ItemAssetsGetTheirDefinitionsAndAreFoundByKey) {
    // Id 1 is defined twice, and the later entry is expected to win. Id 0 has both a definition
    // and an asset, yet its name must find nothing.
    Mount({{EntryKind::Text, "items", "", R"({"items": [{"id": 1, "itemName": "Старый"}, {"id": 0, "itemName": "Ноль"},
                                                       {"id": 1, "itemName": "Бинт", "hel": 25}]})"},
           {EntryKind::Xml, "Items/Assets/A", "", R"(<item id="1" icon="Items/Icons/Бинт"/>)"},
           {EntryKind::Xml, "Items/Assets/B", "", R"(<item id="0"/>)"}});
    RunFrames();

    const ItemAsset bandage = client->GetItem("Бинт");
    ASSERT_TRUE(bandage);
    EXPECT_EQ(bandage->itemInfo.hel, 25);
    EXPECT_EQ(bandage, ClientItemsBootstrap::GetItemById(1));
    EXPECT_EQ(bandage, client->GetItemBoezopas("Бинт"));
    EXPECT_FALSE(client->GetItem("бинт") || client->GetItem("Ноль") || client->GetItem(""));

    // Asset B is found by its asset name. Its new itemName works at once, though the by-name index
    // still holds one entry.
    client->GetItem("B")->itemName = "Новый";
    EXPECT_TRUE(client->GetItem("Новый"));
    EXPECT_EQ(ClientItemsBootstrap::ByName().size(), 1);
}

TEST_F(Net, ItemCardListsOnlyTheFiguresThatAreSet) {
    const ItemDef shotgun{.description = "Старое ружьё.",
                          .itemType = ItemTypeOnline::Wepon,
                          .itemRarity = ItemRarity::Legendary,
                          .ammoNames = {"12-калибр"},
                          .damage = 30,
                          .dist_damage = true};
    EXPECT_EQ(ItemStatsFormatter::Build(shotgun), "stat.damage: 30\nstat.targets: 5\n\nСтарое ружьё.");
    EXPECT_EQ(ItemStatsFormatter::Build({.moveSpeed = 1, .bikeSpeed = 7}), "stat.speed: 1\nstat.speed: 7");
    // Growth of 0.0005 rounds to 0 without decimals and is left out, while 12 - 10 = 2 is shown.
    EXPECT_EQ(ItemStatsFormatter::WithGrowth(10, 10.0005f, "0"), "+10");
    EXPECT_EQ(ItemStatsFormatter::WithGrowth(10, 12, "0"), "+10 + 2");
}

}  // namespace
}  // namespace cinder
