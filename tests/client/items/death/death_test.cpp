#include "base/log.h"
#include "client/combat/attack/attack_ui.h"
#include "client/items/death/death_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/death_screen_outlet.h"
#include "client/outlets/modes_outlet.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/core/ui_rect.h"
#include "shared/protocol/message_codec.h"
#include "shared/protocol/messages/modes/defense_capture.h"
#include "shared/protocol/messages/session/scene_change.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// The game's interface with a connection to the stand-in.
class Death : public Play {
protected:
    // The client exists only after its root is instantiated, and DeathUi is fetched after the
    // canvas is opened. Keep this order when adding steps.
    void SetUp() override {
        RunFrames(2);
        Instantiate(TcpGameClient::kRootTemplate);
        TcpGameClient& client = *TcpGameClient::Instatnce;
        client.Connect(client.networkAddress, client.port, 3s);
        ASSERT_TRUE(RunUntil([&] { return client.IsConnected(); }));
        player.Open("CanvasOnline");
        ui = DeathUi::Instance.Get();
        ASSERT_TRUE(ui);
    }
    // Runs two frames so that a request just made can arrive, then counts those received so far in
    // the test.
    size_t Respawns() {
        RunFrames(2);
        return server.Received(MessageId::DeatchSceneMsg).size();
    }
    std::string Timer() { return player.Read("RespawnTimer"); }
    Rect Sheet() { return player.Find("DeathSheet").Require<UiRect>().ScreenArea(); }

    DeathUi* ui = nullptr;
};

TEST_F(Death, ThePanelCountsDownAndOnlyThenSendsTheRespawn) {
    ui->deatch_paneL(61, "Волк", nullptr, "attack.items_kept_safe");
    RunFrames();
    EXPECT_TRUE(Service<DeathScreenOutlet>().IsShown());
    EXPECT_EQ(player.Read("DeathExperience"), "Потеряно опыта: 61");
    EXPECT_EQ(player.Read("DeathCause"), "Вас убил: Волк");
    EXPECT_FALSE(player.Finds("DeathItems"));
    EXPECT_FALSE(player.Finds("Respawn"));
    const Rect sheet = Sheet();

    // Starts with the text already on show, so that `back()` has something to return on the first
    // pass.
    std::vector<std::string> shown{Timer()};
    // The limit of 400 frames turns a countdown that never ends into a failed comparison instead
    // of an endless loop.
    for (int frame = 0; frame < 400 && !player.Finds("Respawn"); ++frame) {
        RunFrames();
        // A text is noted only when it changes, so the many frames within one second leave a
        // single entry.
        if (shown.back() != Timer()) shown.push_back(Timer());
        if (frame == 50) ui->ConfirmRespawn();  // Too early: nothing goes out.
    }
    // Five seconds read 5, 4, 3, 2, 1 and then the text that the player may respawn; a zero is
    // never shown. The sequence also shows that the early confirmation did not disturb the count.
    EXPECT_EQ(shown, (std::vector<std::string>{"Возрождение через 5 с", "Возрождение через 4 с",
                                               "Возрождение через 3 с", "Возрождение через 2 с",
                                               "Возрождение через 1 с", "Можно возродиться в лагере"}));
    EXPECT_EQ(Respawns(), 0u);
    EXPECT_EQ(Sheet(), sheet) << "the sheet stays where it was when the button comes";

    player.Click("Respawn");
    ASSERT_EQ(Respawns(), 1u);
    // The request carries no data; its kind alone tells the server what is wanted.
    EXPECT_TRUE(server.Received(MessageId::DeatchSceneMsg)[0].payload.empty());
    EXPECT_FALSE(player.Finds("DeathPanel"));
    EXPECT_FALSE(Service<DeathScreenOutlet>().IsShown());
}

TEST_F(Death, TheCauseAndTheLossesAreToldAsTheServerNamesThem) {
    ui->respawnDelaySeconds = 1;
    // Each argument reaches a part of its own: no experience lost hides that line, the cause for
    // drowning gets its own sentence instead of "killed by", and the function supplies the list of
    // items.
    ui->deatch_paneL(
        0, std::string(DeathUi::DrownedCause), [] { return std::string("Топор\nБинт"); }, "attack.items_lost_pvp");
    RunFrames();
    EXPECT_FALSE(player.Finds("DeathExperience"));
    EXPECT_EQ(player.Read("DeathCause"), "Вы утонули");
    EXPECT_EQ(player.Read("DeathItemsList"), "Топор\nБинт");
    EXPECT_EQ(player.Read("DeathItemsReason"), "Потеряны вещи:");
    EXPECT_EQ(Timer(), "Возрождение через 1 с");
    RunFor(1100ms);
    EXPECT_TRUE(player.Finds("Respawn"));
}

TEST_F(Death, ADeathWhoseCauseTheServerLeavesUnnamedTellsNoCause) {
    for (const char* language : {"ru", "en"}) {
        LocalizationManager::SetLanguage(language);
        // A cause made of spaces counts as unnamed, just like an empty one. Both are tried in both
        // languages, while the line for the lost experience must remain.
        for (const char* cause : {"", "  "}) {
            ui->deatch_paneL(10, cause, nullptr, {});
            RunFrames();
            EXPECT_FALSE(player.Finds("DeathCause")) << language << " '" << cause << "'";
            EXPECT_TRUE(player.Finds("DeathExperience"));
        }
    }
    LocalizationManager::SetLanguage("ru");
}

TEST_F(Death, DeathClosesTheBagAndNamesACreatureInThePlayersLanguage) {
    InventoryUI& inventory = *InventoryUI::Instance;
    inventory.EnsureInventoryOpen();
    RunFrames();
    // The bag has to be open first, or its being shut after the death would show nothing.
    ASSERT_TRUE(inventory.InventoryItem()->IsActive());

    LocalizationManager::SetLanguage("en");
    ui->deatch_paneL(10, "Волк", nullptr, {});
    RunFrames();
    EXPECT_EQ(player.Read("DeathCause"), "You were killed by Wolf");
    EXPECT_FALSE(inventory.InventoryItem()->IsActive());

    ui->deatch_paneL(10, "Путник", nullptr, {});  // A player keeps the name he chose.
    RunFrames();
    EXPECT_EQ(player.Read("DeathCause"), "You were killed by Путник");
    LocalizationManager::SetLanguage("ru");
}

TEST_F(Death, TheBagStaysShutWhileThePanelStandsAndOpensAgainAfterTheRespawn) {
    InventoryUI& inventory = *InventoryUI::Instance;
    ui->respawnDelaySeconds = 1;
    ui->deatch_paneL(10, "Волк", nullptr, {});
    RunFrames();
    inventory.buttonInventoryToogle();  // The bag's key or its button while dead.
    RunFrames();
    EXPECT_FALSE(inventory.IsOpen());

    ASSERT_TRUE(RunUntil([&] { return player.Finds("Respawn"); }, 5s));
    // Called directly, without a click, once the button shows that the delay is over. The bag
    // opens again as soon as the sheet is gone.
    ui->ConfirmRespawn();
    ASSERT_FALSE(DeathUi::IsShown());
    inventory.buttonInventoryToogle();
    RunFrames();
    EXPECT_TRUE(inventory.IsOpen());
}

TEST_F(Death, TheLostItemsAreNamedFromTheCatalogInThePlayersLanguage) {
    ASSERT_TRUE(AttackUI::Instance());
    LocalizationManager::SetLanguage("en");
    // A list means that these items were lost, and no list means that the player kept them. The
    // third name is not in the catalog, so it is shown just as it was sent.
    AttackUI::Instance()->TrgDeatch_1("Волк", std::vector<std::string>{"Бинт", "Обрез", "Неведомая штука"}, false);
    RunFrames();
    EXPECT_EQ(player.Read("DeathItemsList"), "Bandage\nSawn-off shotgun\nНеведомая штука");
    EXPECT_EQ(player.Read("DeathItemsReason"), "Items lost:");
    // The open sheet follows the language the player changes to.
    LocalizationManager::SetLanguage("ru");
    // Read without running a frame in between: the open sheet is rewritten during the change of
    // language itself.
    EXPECT_EQ(player.Read("DeathItemsList"), "Бинт\nОбрез\nНеведомая штука");
    EXPECT_EQ(player.Read("DeathItemsReason"), "Потеряны вещи:");
    AttackUI::Instance()->TrgDeatch_1("Волк", std::vector<std::string>{"Бинт"}, false);
    RunFrames();
    EXPECT_EQ(player.Read("DeathItemsList"), "Бинт");
    AttackUI::Instance()->TrgDeatch_1("Волк", std::nullopt, false);
    // Without a list the items disappear from the sheet, but the line about them stays and now
    // says that they were kept.
    RunFrames();
    EXPECT_FALSE(player.Finds("DeathItems"));
    EXPECT_EQ(player.Read("DeathItemsReason"), "Вещи остались при вас");
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(player.Read("DeathItemsReason"), "You kept your items");
    LocalizationManager::SetLanguage("ru");
}

TEST_F(Death, TheLogTellsTheDeathInItsOwnLanguageWhicheverThePlayerReads) {
    ASSERT_TRUE(AttackUI::Instance());
    std::vector<std::string> lines;
    // Collects the messages for as long as it is in scope, and the filter leaves out whatever else
    // is logged meanwhile.
    const Log::Hook hook([&](LogLevel, std::string_view message) {
        if (message.find("[AttackUI] Killed") != std::string_view::npos) lines.emplace_back(message);
    });
    for (const char* language : {"ru", "en"}) {
        LocalizationManager::SetLanguage(language);
        AttackUI::Instance()->TrgDeatch_1("Волк", std::nullopt, false);
        AttackUI::Instance()->TrgDeatch_1("Волк", std::vector<std::string>{"Бинт", "Обрез", "Неведомая штука"}, false);
        // A player's name is his own in every language.
        AttackUI::Instance()->TrgDeatch_1("Путник", std::nullopt, false);
    }
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_TRUE(lines[0].ends_with("[AttackUI] Killed by Wolf: 0 experience lost, no items lost (You kept your items)"))
        << lines[0];
    // An item that the catalog does not know keeps the server's key.
    EXPECT_NE(
        lines[1].find("Killed by Wolf: 0 experience lost, items lost: Bandage, Sawn-off shotgun, Неведомая штука ("),
        std::string::npos)
        << lines[1];
    EXPECT_NE(lines[2].find("Killed by Путник: "), std::string::npos) << lines[2];
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(lines[i + 3], lines[i]);
}

TEST_F(Death, WithoutAConnectionTheRespawnKeepsThePanelAndItsButton) {
    ui->respawnDelaySeconds = 0;
    ui->deatch_paneL(10, "Волк", nullptr, {});
    RunFor(1100ms);
    server.MainServer().Stop();
    // The client notices the loss some time after the server stops. A click before that would be
    // made on a connection that still counts as open.
    ASSERT_TRUE(RunUntil([] { return !TcpGameClient::Instatnce->IsConnected(); }));
    player.Click("Respawn");
    // The request could not go out, so the sheet and its button stay and the player is not left
    // dead without a way to respawn.
    EXPECT_TRUE(player.Finds("DeathPanel"));
    EXPECT_TRUE(player.Finds("Respawn"));
    EXPECT_EQ(server.Received(MessageId::DeatchSceneMsg).size(), 0u);
}

TEST_F(Death, NoPanelDuringAPvpMatch) {
    // Changes the answer to this one question and leaves the rest of the outlet as it is by
    // default.
    struct InMatch final : ModesOutlet {
        bool IsInPvpMatch() const override { return true; }
    };
    ProvideService<ModesOutlet, InMatch>();
    ui->deatch_paneL(10, "Игрок", nullptr, {});
    RunFrames();
    EXPECT_FALSE(player.Finds("DeathPanel"));
}

TEST(DefenseReward, TheServersRewardElseHalfOfWhatTheFightWasWorth) {
    // A reward above zero from the server is shown as it is, so 900 stays 900 whatever the damage
    // was. With a reward of 0 the client works out its own: 100 dealt, 50 received and wave 3 give
    // 566.
    const struct {
        int32_t dealt, received, wave, reward, shown;
    } cases[] = {
        {100, 50, 3, 0, 566},
        {10, 0, 0, 0, 1},
        {5000, 9000, 40, 900, 900},
        {0, 0, 0, -5, 0},
        {0, std::numeric_limits<int32_t>::max(), 1, 0, 0},  // Past the 32 bits the sum turns negative.
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeathUi::DefenseReward(c.dealt, c.received, c.wave, c.reward), c.shown)
            << c.dealt << " " << c.received;
    }
}

// A defense ends in the player's death too, told before its result or after it: the death's sheet, taller and
// narrower, stood out above and below the result. It waits hidden, its countdown running, until the result is closed.
TEST_F(Death, TheDeathOfADefenseWaitsBehindItsResultUntilTheResultIsClosed) {
    // The two can arrive in either order, so both are tried, and the messages name the order that
    // failed.
    for (const bool deathFirst : {true, false}) {
        ui->respawnDelaySeconds = 1;
        if (deathFirst) ui->deatch_paneL(2, "Волк", nullptr, "attack.items_kept_safe");
        ui->DeatchPanelOborona(35, 132, 2, 12);
        if (!deathFirst) ui->deatch_paneL(2, "Волк", nullptr, "attack.items_kept_safe");
        // Longer than the delay of one second, so the countdown ends while the sheet is still
        // hidden.
        RunFor(1500ms);
        EXPECT_TRUE(player.Finds("DefenseResult")) << deathFirst;
        // The outlet reports the death as shown although the sheet is not in sight, so code that
        // asks it must not take the answer for visibility.
        EXPECT_TRUE(Service<DeathScreenOutlet>().IsShown()) << deathFirst;
        EXPECT_FALSE(player.Finds("DeathSheet")) << deathFirst;

        player.Click("DefenseClose");
        EXPECT_TRUE(player.Finds("DeathSheet")) << deathFirst;
        EXPECT_EQ(player.Read("DeathCause"), "Вас убил: Волк") << deathFirst;
        // The button is there at once after the result is closed, which proves that the time ran
        // on behind it.
        EXPECT_TRUE(player.Finds("Respawn")) << deathFirst;
        // Clears the death before the second round, which would otherwise begin with the sheet of
        // the first still open.
        ui->HideDeathPanel();
        RunFrames(2);
    }
}

TEST_F(Death, TheDefenseResultShowsTheGoldItRewardsAndItsDoubling) {
    // Records what the interface tells the outlet, so that the offered reward and the closing can
    // be checked afterwards.
    struct Adverts final : ModesOutlet {
        void PrepareForDefenseReward(int32_t reward) override { offered.push_back(reward); }
        void OnDefensePanelClosed() override { ++closed; }
        std::vector<int32_t> offered;
        int closed = 0;
    };
    Adverts& adverts = ProvideService<ModesOutlet, Adverts>();
    // The server's reward is 0, so the client's own figure is shown: the same 566 that the table
    // above expects for these numbers.
    ui->DeatchPanelOborona(100, 50, 3, 0);
    RunFrames();
    EXPECT_EQ(player.Read("DefenseWave"), "Оборона окончена! Вы продержались до волны 3");
    EXPECT_EQ(player.Read("DefenseDamage"), "Нанесено урона: 100   Получено урона: 50");
    EXPECT_EQ(player.Read("DefenseReward"), "Награда: 566 золота");
    EXPECT_EQ(adverts.offered, std::vector<int32_t>{566});

    // The connection's answer writes the doubled reward first, and the defense's advert then confirms it, each
    // following the language.
    TcpGameClient::Instatnce->HandleMessage(DefenseDoubleRewardResponseMsg::kId,
                                            MessageCodec::Pack(DefenseDoubleRewardResponseMsg{true}));
    RunFrames();
    // Twice 566 is 1132. Russian separates the thousands with a narrow no-break space and English
    // with a comma, so the number is formatted anew with the language.
    EXPECT_EQ(player.Read("DefenseReward"), "Награда (удвоена): 1\u202F132 золота");
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(player.Read("DefenseReward"), "Reward (doubled): 1,132 gold");
    LocalizationManager::SetLanguage("ru");

    // A second confirmation must not double again to 2264. This works because the stored reward
    // stays at the plain 566 and the doubling is applied to what is shown.
    ui->ShowDoubleRewardConfirmed();
    RunFrames();
    EXPECT_EQ(player.Read("DefenseReward"), "Награда (удвоена): 1\u202F132 золота");
    EXPECT_EQ(ui->nagradaOborona, 566);
    player.Click("DefenseClose");
    EXPECT_FALSE(player.Finds("DefenseResult"));
    // Closing clears the stored reward, so that nothing of this defense carries over, and tells
    // the outlet exactly once.
    EXPECT_EQ(ui->nagradaOborona, 0);
    EXPECT_EQ(adverts.closed, 1);
}

}  // namespace
}  // namespace cinder
