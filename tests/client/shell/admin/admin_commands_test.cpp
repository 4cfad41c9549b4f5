/*
 * Sends administrator commands from the real client to the local test server and compares three
 * things: the answer, the server's own record of the character, and what the client comes to know.
 * SetUp enters the world and registers routes that collect answers and count anti-bot checks;
 * Command then sends one action and waits for the next answer. Server state can be read as soon as
 * the answer is in, while the client's copy is waited for with RunUntil.
 */
#include <optional>
#include <set>

#include "client/net/message_routes.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/session/administration.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/administrators.h"
#include "tools/standin/features/belongings.h"

namespace cinder {
namespace {

constexpr const char* kRefusal = "Команда недоступна на локальном сервере.";

/// The administrator in the first camp, with the answers to his commands and the checks that come to him.
class AdminCommands : public Play {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld(std::string(standin::kAdministratorName)));
        // The routes are added after the world is entered and capture the fixture, whose `results`
        // and `challenges` they fill for the rest of the test.
        auto& routes = Service<MessageRoutes>();
        routes.Add<AdminActionResultMsg>([this](const AdminActionResultMsg& result) { results.push_back(result); });
        routes.Add<AntiBotChallengeMsg>([this](const AntiBotChallengeMsg&) { ++challenges; });
    }

    /// Sends the command and returns its answer.
    std::optional<AdminActionResultMsg> Command(AdminActionId action, int32_t intArg = 0, int32_t level = 0) {
        // Answers are told apart by count alone: whichever arrives after this point is taken as
        // the reply, so commands have to be sent one at a time. After 3 s without one the result
        // is empty.
        const size_t before = results.size();
        TcpGameClient::Instatnce->SendAdminAction(action, intArg, level);
        if (!RunUntil([&] { return results.size() > before; }, 3s)) return std::nullopt;
        return results.back();
    }

    // Looked up afresh on each call, so after a reconnect it gives the character of the connection
    // the server holds then.
    standin::Character& Administrator() { return *server.Client().character; }

    std::vector<AdminActionResultMsg> results;
    int challenges = 0;
};

TEST_F(AdminCommands, AMillionComesIntoThePurseAndWipingEmptiesIt) {
    Administrator().money = 250;
    const auto given = Command(AdminActionId::GiveMillion);
    ASSERT_TRUE(given);
    EXPECT_EQ(given->state, 1);
    EXPECT_EQ(Administrator().money, 1'000'250);
    // The server's sum is already right here; the client's purse follows with a later message,
    // hence the wait.
    EXPECT_TRUE(RunUntil([] { return PlayerClientRegistry::Instance->Mony() == 1'000'250; }, 2s));

    // A full purse stays full rather than wrapping round to a debt.
    Administrator().money = std::numeric_limits<int32_t>::max() - 5;
    // The purse is 5 short of 2,147,483,647, so adding 1,000,000 has to stop at the limit.
    ASSERT_TRUE(Command(AdminActionId::GiveMillion));
    EXPECT_EQ(Administrator().money, std::numeric_limits<int32_t>::max());

    const auto wiped = Command(AdminActionId::WipeMoney);
    ASSERT_TRUE(wiped);
    EXPECT_EQ(wiped->state, 1);
    EXPECT_EQ(Administrator().money, 0);
    EXPECT_TRUE(RunUntil([] { return PlayerClientRegistry::Instance->Mony() == 0; }, 2s));
}

// The panel shows infinite ammunition off once the connection ends, and the server has it off too: the first press
// after a reconnect switches it on.
TEST_F(AdminCommands, InfiniteAmmunitionEndsWithTheConnectionOnBothSides) {
    const auto on = Command(AdminActionId::ToggleInfiniteAmmo);
    ASSERT_TRUE(on);
    EXPECT_EQ(on->state, 1);
    ASSERT_TRUE(CutAndReconnect());
    EXPECT_FALSE(standin::SwitchesOf(Administrator()).infiniteAmmo);
    // Had the server kept the switch on, this press would turn it off and answer 0.
    const auto again = Command(AdminActionId::ToggleInfiniteAmmo);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->state, 1);
}

TEST_F(AdminCommands, TheAntiBotCommandPutsTheCheckToTheAdministratorHimself) {
    const auto sent = Command(AdminActionId::AntiBotCheck);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->state, 1);
    EXPECT_TRUE(RunUntil([&] { return challenges == 1; }, 2s));
}

TEST_F(AdminCommands, TheCatalogueGivesTheItemAtItsLevelOrSaysWhyNot) {
    const ItemDef* wood = standin::ItemNamed(server, "Древесина");
    const ItemDef* knife = standin::ItemNamed(server, "Нож");
    ASSERT_TRUE(wood && knife);
    const auto count = [&](const std::string& name, int32_t level) {
        int32_t found = 0;
        for (const standin::StoredSlot& slot : standin::BelongingsOf(Administrator()).inventory) {
            // Name and level must both match, and amounts are summed, so wood that joins an
            // existing stack still counts as one more.
            if (slot.item == name && slot.level == level) found += slot.amount;
        }
        return found;
    };
    const int32_t woodBefore = count(wood->itemName, 0);
    EXPECT_EQ(Command(AdminActionId::GiveSummaryItem, wood->id, 0)->state, 1);
    EXPECT_EQ(count(wood->itemName, 0), woodBefore + 1);
    EXPECT_EQ(Command(AdminActionId::GiveSummaryItem, knife->id, 7)->state, 1);
    EXPECT_EQ(count(knife->itemName, 7), 1) << "the upgrade comes with it";

    EXPECT_EQ(Command(AdminActionId::GiveSummaryItem, -42, 0)->state, 0);
    // Every slot now holds one piece of wood, which leaves no place for a knife.
    for (standin::StoredSlot& slot : standin::BelongingsOf(Administrator()).inventory) slot = {"Древесина", 1};
    const auto full = Command(AdminActionId::GiveSummaryItem, knife->id, 3);
    EXPECT_EQ(full->state, 0);
    EXPECT_EQ(full->message, "Сумка полна.");
}

// Every command either does what it says or says plainly that it was not done: none claims a success it did not have.
TEST_F(AdminCommands, EveryCommandHasAnEffectOrAnHonestRefusal) {
    const std::set<AdminActionId> refused{
        AdminActionId::SpeedPlus,       AdminActionId::SpeedMinus,    AdminActionId::CompleteTrackedMission,
        AdminActionId::RareChestRandom, AdminActionId::RareChestHere, AdminActionId::StoryStepBack,
        AdminActionId::SpawnRadioHere};
    // The loop covers the codes from 1 to that of StoryTestStop; an action numbered above it would
    // go unchecked.
    for (int code = 1; code <= static_cast<int>(AdminActionId::StoryTestStop); ++code) {
        const auto action = static_cast<AdminActionId>(code);
        SCOPED_TRACE(code);
        const auto answer = Command(action);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->actionId, action);
        // A bare "command N done" tells nothing of the effect, so it is not accepted for any code.
        EXPECT_NE(answer->message, "Команда " + std::to_string(code) + " выполнена.");
        if (refused.contains(action)) {
            EXPECT_EQ(answer->state, 0);
            EXPECT_EQ(answer->message, kRefusal);
        } else {
            EXPECT_NE(answer->message, kRefusal);
        }
    }
}

}  // namespace
}  // namespace cinder
