// "Base" in the editor: the ground cover painted on a copy of the shelter or the clan territory goes onto the
// account's real base through the stand-in's "maps/base_terrain.php", in the game location's own cells.

#include <fmt/format.h>

#include "base/json.h"
#include "base/pattern.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/startup/loading/token_store.h"
#include "engine/input/key_code.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/session/administration.h"
#include "tests/support/editor/editor_play.h"
#include "tools/standin/features/clans.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/shared_web.h"

namespace cinder {
namespace {

constexpr std::string_view kScript = "maps/base_terrain.php";
constexpr int32_t kClanBase = 39;

class BaseTerrain : public EditorPlay {
protected:
    void SetUp() override {
        TokenStore::Save(server.TokenFor("Путник"));
        ASSERT_TRUE(OpenEditor());
    }

    const standin::Account& Account() { return *server.accounts.FindByToken(server.TokenFor("Путник")); }
    static Vec2 CellOnScreen(int x, int y) {
        return OnScreen(Editor().Catalog().CornerToWorld(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    }
    /// Paints the cells with the terrain of that name, one by one, and leaves paint mode.
    void Paint(std::string_view terrain, std::initializer_list<Vec2i> cells) {
        player.Press(KeyCode::B);
        player.Click(fmt::format("ItemsContent/{}", terrain)).Click("TabsContent/Кисть 1");
        for (const Vec2i& cell : cells) player.Tap(CellOnScreen(cell.x, cell.y));
        player.Press(KeyCode::B);
    }
    std::vector<standin::WebRequest> Sent() { return server.web.Received(kScript); }
    void PressBase() { player.Click("MapEditorWorkspace/Compare/Base"); }
};

TEST_F(BaseTerrain, PaintedCellsGoOntoTheShelterInTheLocationsGridAndCanBeTakenOffAgain) {
    ASSERT_TRUE(Editor().OpenLocationNow("Home"));
    Paint("Трава", {{5, 5}, {6, 5}, {7, 5}});
    Paint("Вода", {{-5, -5}, {-4, -5}});
    PressBase();
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Клеток: 5, из них воды: 2."); }));
    EXPECT_TRUE(player.Sees("Поставить покрытие на убежище персонажа «Путник»?"));
    EXPECT_FALSE(player.Sees("Прежнее покрытие базы заменится."));
    EXPECT_FALSE(player.Sees("Снять покрытие"));
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0]["action"], "prepare");

    Answer("Поставить");
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Покрытие поставлено на убежище (5 клеток)."); }));
    ASSERT_EQ(Sent().size(), 2u);
    const standin::WebRequest install = Sent()[1];
    EXPECT_EQ(install["action"], "install");
    EXPECT_EQ(install["target"], "home");
    EXPECT_EQ(install["character_name"], "Путник");
    // The cells are the build grid's, which begins at the world's corner: the map's middle is the cell at the
    // shelter's middle. The map names its covers in the order of the rows.
    EXPECT_EQ(install["terrain"], R"({"terrains":["Вода","Трава"],"water":[1,0],)"
                                  R"("cells":[4898,-4860,0,4899,-4860,0,4908,-4850,1,4909,-4850,1,4910,-4850,1]})");
    Answer("Ок");

    // A second character, and the cover already there: a choice, the warning and the button that takes it off.
    server.accounts.AddCharacter(Account(), "Второй");
    PressBase();
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Чьё убежище?"); }));
    EXPECT_TRUE(player.Sees("Путник — покрытие уже есть"));
    EXPECT_TRUE(player.Sees("Второй"));
    Answer("Путник — покрытие уже есть");
    EXPECT_TRUE(player.Sees("Прежнее покрытие базы заменится."));
    Answer("Снять покрытие");
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Покрытие с базы снято. Зайдите на убежище"); }));
    const standin::WebRequest remove = Sent().back();
    EXPECT_EQ(remove["action"], "remove");
    EXPECT_FALSE(remove.fields.contains("terrain"));
    EXPECT_TRUE(standin::HomeCoverOf(server, server.accounts.CharactersOf(Account())[0]->id).empty());
}

TEST_F(BaseTerrain, OtherMapsUnpaintedCopiesAndRefusalsSendNothingOrSayWhy) {
    Paint("Трава", {{0, 0}});
    PressBase();
    EXPECT_TRUE(player.Sees("Покрытие ставится на базу только с карты убежища или клановой территории."));
    Answer("Понятно");

    // The refusal's way to the shelter, followed word for word.
    player.Click("TopBar/Maps").Click("MapFiles/Column/Page/Row/Locations");
    player.ScrollTo("Личное убежище").Click("Личное убежище");
    Answer("Не сохранять");
    ASSERT_TRUE(RunUntil([] { return Editor().Map().baseLocation == "Home"; }));
    PressBase();
    EXPECT_TRUE(player.Sees("Раскрасьте кистью хотя бы одну клетку — на базу ставится только покрытие"));
    EXPECT_FALSE(Editor().Ui()->ModalOpen());
    EXPECT_TRUE(Sent().empty());

    Paint("Трава", {{1, 1}});
    server.State<standin::SharedWebFaults>().refusal = "Сервис на обслуживании";
    PressBase();
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Сервис на обслуживании"); }));
    EXPECT_TRUE(player.Sees("Не получилось"));
}

/// The same editor for a player who reads English.
class BaseTerrainInEnglish : public BaseTerrain {
protected:
    BaseTerrainInEnglish() { Service<Preferences>().SetString(LocalizationManager::LanguagePrefsKey, "en"); }
};

TEST_F(BaseTerrainInEnglish, TheRefusalNamesTheBasesAsTheListOfGameLocationsShowsThem) {
    PressBase();
    const std::string refusal = L::T("mapbase.not_base");
    ASSERT_TRUE(player.Sees(refusal));
    const auto way = Pattern(R"re("Maps → Game locations → ([^"]+)" \(or "([^"]+)"\))re").Find(refusal);
    ASSERT_TRUE(way) << refusal;
    const std::string shelter = way->Group(1).value_or(""), clan = way->Group(2).value_or("");
    Answer(L::T("mapbase.understood"));

    // Both names stand in the list, and the first one opens the shelter.
    player.Click("TopBar/Maps").Click("MapFiles/Column/Page/Row/Locations");
    player.ScrollTo(clan);
    EXPECT_TRUE(player.Finds(clan)) << clan;
    player.ScrollTo(shelter).Click(shelter);
    ASSERT_TRUE(RunUntil([] { return Editor().Map().baseLocation == "Home"; }));
}

TEST_F(BaseTerrain, OnlyAClanLeaderPutsCoverOnTheClanTerritory) {
    ASSERT_TRUE(Editor().OpenLocationNow("ClanBase"));
    Paint("Трава", {{0, 0}, {1, 0}});
    PressBase();
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Ни один персонаж аккаунта не лидер клана."); }));
    Answer("Ок");

    // The leader of the clan that stands from the first start.
    standin::Character& raven = server.accounts.AddCharacter(Account(), "Ворон");
    raven.State<standin::ClanMembership>().clan = "Северяне";
    PressBase();
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Поставить покрытие на территорию клана «Северяне»?"); }));
    Answer("Поставить");
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Покрытие поставлено на клановую территорию (2 клеток)."); }));
    EXPECT_EQ(Sent().back()["target"], "clan");
    EXPECT_EQ(Sent().back()["character_name"], "Ворон");

    // The cell by the map's fire is the build grid's cell by the territory's own fire, and its leader is told of it
    // when he enters.
    standin::Peer& inside = server.AddBot("Ворон", kClanBase, standin::EntryOf(server, kClanBase));
    std::vector<BaseTerrainStateMsg> told;
    inside.tap = [&](MessageId id, PayloadView payload) {
        if (id == BaseTerrainStateMsg::kId) told.push_back(MessageCodec::Unpack<BaseTerrainStateMsg>(payload));
    };
    server.Deliver(inside, BaseTerrainRequestMsg{});
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].locationKey, "ClanBase");
    EXPECT_EQ(told[0].cellX, (std::vector<int32_t>{16445, 16446}));
    EXPECT_EQ(told[0].cellY, (std::vector<int32_t>{-16365, -16365}));
}

}  // namespace
}  // namespace cinder
