/*
 * Checks the shipped item table against the catalogs and texts that refer to it. SetUp loads the
 * table from the main pack; the first test then collects names and ids from loot, missions and
 * rewards and looks each one up. The second walks every item for its pictures, sound and
 * translations, and the last compares the Russian and English texts, using the two name matchers
 * to decide whether a line mentions an item or a camp. A name misspelt in a catalog therefore
 * fails here with the name in the message.
 */
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/json_value.h"
#include "base/text.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/resources/sprite.h"
#include "shared/catalogs/loot/chance_loot_tables.h"
#include "shared/catalogs/loot/fixed_loot_tables.h"
#include "shared/catalogs/loot/resource_crate_loot_tables.h"
#include "shared/catalogs/missions/camp_side_missions.h"
#include "shared/catalogs/missions/mission_catalog.h"
#include "shared/catalogs/missions/seasonal_quests.h"
#include "shared/catalogs/progression/reputation_catalog.h"
#include "shared/catalogs/rewards/battle_pass_catalog.h"
#include "shared/catalogs/rewards/new_year_shop_catalog.h"
#include "shared/catalogs/rewards/reward_calendars.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

class ItemTable : public EngineTest {
protected:
    void SetUp() override {
        // The pack has to be mounted before the items are loaded, and a failed mount ends SetUp
        // before an empty table can be synced.
        ASSERT_TRUE(Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack));
        ClientItemsBootstrap::SyncById(Resources::LoadAll<ItemScriptblObjectsOnline>(DefaultItemsResourcesFolder));
    }
};

/// What loot, missions and rewards hand out or ask for, by name.
std::set<std::string> NamedItems() {
    // A set, because the same item is named by many tables and needs only one lookup.
    std::set<std::string> names;
    const auto slots = [&](const std::vector<CorpseLootSlot>& loot) {
        for (const CorpseLootSlot& slot : loot) names.insert(slot.item);
    };
    for (const std::string& location : ResourceCrateLootTables::CrateLocations()) {
        for (const auto& entry : ResourceCrateLootTables::Get(location)) names.insert(entry.Item);
        slots(LocationLootTables::Roll(location));
    }
    // Kinds are tried by plain number, and TryGetMeatDrop returns nothing for a kind that has no
    // meat.
    for (int32_t kind = 0; kind <= 200; ++kind) {
        slots(NpcLootTables::Roll(kind));
        if (auto meat = ChanceLootTables::TryGetMeatDrop(kind)) names.insert(meat->item);
    }
    slots(ChanceLootTables::WorldBossDrop());
    for (const std::string_view ammo : ChanceLootTables::SpecAmmoNames()) names.emplace(ammo);

    for (const Mission& mission : MissionCatalog::Defs()) {
        for (const Nagrada& reward : mission.nagrada) {
            for (const Item& item : reward.item) names.insert(item.name_item);
        }
        if (auto item = CampSideMissions::TryGetTurnInItem(mission.missionId)) names.insert(item->name_item);
    }
    for (const auto& def : CampSideMissions::All()) {
        // Target is taken as an item name only for missions of the Item kind; for the others it
        // would fail the lookup.
        if (def.Type == CampSideMissions::Kind::Item) names.insert(def.Target);
    }
    for (const auto& story : SeasonalQuests::Stories()) {
        names.insert(story.Item);
        names.insert(story.ReturnItem);
    }
    for (int32_t day = 1; day <= 400; ++day) {
        for (const DailyRewardItem& item : DailyRewardCatalog::ItemsForDay(day)) names.insert(item.ItemName);
    }
    // Entries that name no item leave an empty string here, which would otherwise be looked up and
    // fail.
    names.erase("");
    return names;
}

TEST_F(ItemTable, HoldsEveryItemThatLootMissionsAndRewardsName) {
    const auto& byName = ClientItemsBootstrap::ByName();
    for (const std::string& name : NamedItems()) EXPECT_TRUE(byName.contains(name)) << name;

    // Battle pass levels and the daily rewards refer to items by number, so these are gathered
    // apart from the names and checked through GetItemById.
    std::set<int32_t> ids{kModogenItemId};
    for (int32_t month = 1; month <= 12; ++month) {
        for (const BattlePassLevelDef& level : BattlePassCatalog::LevelsForMonth(month)) {
            ids.insert({level.itemId, level.extraFreeItemId, level.extraPremiumItemId, level.premiumItemId});
        }
    }
    for (const DailyRewardItem& item : DailyRewardCatalog::ItemsForDay(7)) ids.insert(item.ItemId);
    // Reward fields that hold 0 are left out of the lookup.
    ids.erase(0);
    for (const int32_t id : ids) EXPECT_TRUE(ClientItemsBootstrap::GetItemById(id)) << id;

    for (const std::string_view name :
         {"Фейерверк", "Ключ от сундука", "Мазь от ожогов", "Бинт", "Хлеб", "Яблоко", "Ягоды", "Факел"}) {
        EXPECT_TRUE(NewYearShopCatalog::Contains(name));
        EXPECT_TRUE(byName.contains(name)) << name;
    }
}

TEST_F(ItemTable, CoversEveryKindAndRarityAndDrawsAndSoundsEachItem) {
    std::set<ItemTypeOnline> types;
    std::set<ItemRarity> rarities;
    for (const auto& [id, item] : ClientItemsBootstrap::ById()) {
        types.insert(item->itemInfo.itemType);
        rarities.insert(item->itemInfo.itemRarity);
        EXPECT_TRUE(item->icon.Get()) << id;
        // Every worn piece that an asset names is drawn.
        auto checkPiece = [&](std::string_view name, const auto& value) {
            // Fields hands over members of many types, so the type test is made at compile time
            // and only sprites are checked. An empty key means that the item names no such
            // picture, which is allowed; a key that is set must load.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, LazyAsset<Sprite>>) {
                if (!value.Key().empty()) EXPECT_TRUE(value.Get()) << id << " " << name;
            }
        };
        ItemScriptblObjectsOnline::Fields(checkPiece, *item);
        // A weapon is drawn in the hand as it is held, never as its icon, which would dwarf the figure.
        if (item->itemInfo.itemType == ItemTypeOnline::Wepon) EXPECT_TRUE(item->image_body_w.Get()) << id;
        EXPECT_FALSE(item->itemInfo.itemNameTranslations.empty()) << id;
        // Every gun is heard by a shot of its own, and every blade by its swing.
        if (item->itemInfo.itemType == ItemTypeOnline::Wepon) EXPECT_TRUE(item->audioClip.Get()) << id;
        // The rate is in shots a minute: a gun that rests longer than three seconds between shots seems to
        // ignore the attack key.
        if (item->itemInfo.dist_damage) EXPECT_GE(item->itemInfo.rateOfFire, 20) << id;
    }
    // The set counts distinct kinds, so with values running from 0 to EmoteToken each one needs at
    // least one item in the table. A kind added after EmoteToken needs this bound moved, and the
    // same holds for Legendary in the next line.
    EXPECT_EQ(types.size(), static_cast<size_t>(ItemTypeOnline::EmoteToken) + 1);
    EXPECT_EQ(rarities.size(), static_cast<size_t>(ItemRarity::Legendary) + 1);
}

/// Lower case, with "ё" read as "е", as the tables spell it either way.
std::u32string Plain(std::string_view text) {
    // In UTF-32 each Cyrillic letter is one element, so the callers can index, trim and compare
    // single letters.
    std::u32string plain = ToUtf32(ToLower(text));
    std::ranges::replace(plain, U'ё', U'е');
    return plain;
}

/// Whether a Russian text names `name` in any of its case forms: the name's last vowel may change, and a short
/// ending may follow ("модоген", "модогенов"), but a longer word is another one ("мутагенная" is no "мутаген").
bool NamesInRussian(std::string_view text, std::string_view name) {
    constexpr std::u32string_view kEndings = U"аяоеьйиыуюмхв";
    const std::u32string plain = Plain(text);
    std::u32string stem = Plain(name);
    // "Ягоды" loses its last letter and becomes "ягод", which also finds "ягодами". Names of four
    // letters or fewer stay whole, as a shorter stem would turn up in unrelated words.
    if (stem.size() > 4 && kEndings.find(stem.back()) != std::u32string_view::npos) stem.pop_back();
    // Only names that were under four letters to begin with stop here, such as "Нож"; trimming
    // never leaves fewer than four.
    if (stem.size() < 4) return false;
    const auto isLetter = [](char32_t c) { return (c >= U'а' && c <= U'я') || c == U'ё' || (c >= U'a' && c <= U'z'); };
    for (size_t at = plain.find(stem); at != std::u32string::npos; at = plain.find(stem, at + 1)) {
        // A letter before the match means that the stem sits inside a longer word, so the search
        // goes on from the next position.
        if (at > 0 && isLetter(plain[at - 1])) continue;
        size_t end = at + stem.size();
        while (end < plain.size() && isLetter(plain[end])) ++end;
        // What follows the stem up to the end of the word. For "модогенов" it is "ов", two letters
        // that both occur in kEndings, so the name counts; for "мутагенная" it is "ная", and "н"
        // is not among them.
        const std::u32string_view rest = std::u32string_view(plain).substr(at + stem.size(), end - at - stem.size());
        if (rest.size() <= 3 &&
            std::ranges::all_of(rest, [&](char32_t c) { return kEndings.find(c) != std::u32string_view::npos; }))
            return true;
    }
    return false;
}

/// Whether an English text names `name`, in the singular or the plural ("Berries" is named by "berry bushes",
/// "Wolf" by "wolves").
bool NamesInEnglish(std::string_view text, std::string_view name) {
    // "Berries" is cut to "berr", which "berry" and "berries" both contain. The search is for a
    // plain substring, so unlike the Russian one it ignores word borders.
    std::string stem = ToLower(name);
    if (stem.ends_with("ies"))
        stem.resize(stem.size() - 3);
    else if (stem.ends_with('s'))
        stem.pop_back();
    const std::string lower = ToLower(text);
    // "wolf" gives "wol" + "ves"; the singular is still tried below when this form is absent.
    if (stem.ends_with('f') && Contains(lower, stem.substr(0, stem.size() - 1) + "ves")) return true;
    return Contains(lower, stem);
}

TEST_F(ItemTable, EnglishTextsNameItemsAndCampsAsTheCatalogsDo) {
    std::vector<std::pair<std::string, std::string>> names;  // Russian, English
    for (const auto& [id, item] : ClientItemsBootstrap::ById()) {
        const auto english = item->itemInfo.itemNameTranslations.find("en");
        if (english != item->itemInfo.itemNameTranslations.end())
            names.emplace_back(item->itemInfo.itemName, english->second);
    }
    for (const ReputationCatalog::Region& region : ReputationCatalog::Regions()) {
        // Here an English name is required of every region, while items without one are skipped
        // above.
        names.emplace_back(region.Name, region.NameTranslations.at("en"));
    }
    // Guards against a nearly empty list, with which the loops below would pass without comparing
    // much.
    ASSERT_GT(names.size(), 150u);

    const auto russian = Json::Parse(Resources::ReadText("Localization/ru").value());
    const auto english = Json::Parse(Resources::ReadText("Localization/en").value());
    ASSERT_TRUE(russian && english);
    int named = 0;
    for (const auto& [key, text] : russian->Members()) {
        // An English value that is not a string becomes empty text, so a line whose Russian side
        // names an item then fails the check.
        const std::string translated = (*english)[key].AsString().value_or("");
        for (const auto& [ru, en] : names) {
            // The Russian text decides which names a line has to contain; a name found only in the
            // English one is not an error.
            if (!NamesInRussian(text.AsString().value_or(""), ru)) continue;
            ++named;
            EXPECT_TRUE(NamesInEnglish(translated, en)) << key << ": \"" << translated << "\" should name " << en;
        }
    }
    // If the Russian matcher stopped recognising names, no comparison would run and the test would
    // pass; this count prevents that.
    EXPECT_GT(named, 20);
}

}  // namespace
}  // namespace cinder
