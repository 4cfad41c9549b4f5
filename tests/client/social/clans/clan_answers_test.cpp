// What the stand-in answers about clans, read by a client in English.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/social/clan.h"
#include "tests/support/common/cyrillic.h"
#include "tests/support/common/temporary_folder.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/stand_in.h"

namespace cinder {
namespace {

constexpr int32_t kForest = 3;

class ClanAnswers : public testing::Test {
protected:
    ClanAnswers() {
        Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack);
        LocalizationManager::Bootstrap();
        LocalizationManager::SetLanguage("en");
        server.emplace(standin::Options{.clock = clock, .dataFolder = folder.Path()});
    }

    /// One of two players, whose names are Latin so that any Russian left in an answer is the server's.
    standin::Peer& Player(const std::string& name) {
        standin::Peer& player = server->AddBot(name, kForest, standin::EntryOf(*server, kForest));
        // Each reply type keeps its sentence in Error or Info, so each needs its own reader. The
        // tap runs for every message sent to the player, and those of other types leave nothing in
        // the list.
        player.tap = [this](MessageId id, PayloadView payload) {
            Keep<CreateClanResponse>(id, payload, [](const auto& reply) { return reply.Error; });
            Keep<DeleteClanResponse>(id, payload, [](const auto& reply) { return reply.Error; });
            Keep<JoinClanResponse>(id, payload, [](const auto& reply) { return reply.Info; });
            Keep<ClanDonationResponse>(id, payload, [](const auto& reply) { return reply.Info; });
            Keep<ClanPrivilegeResponse>(id, payload, [](const auto& reply) { return reply.Info; });
            Keep<ClanInviteResponse>(id, payload, [](const auto& reply) { return reply.Info; });
            Keep<ClanInviteDecisionResponse>(id, payload, [](const auto& reply) { return reply.Info; });
            Keep<ClanKickResponse>(id, payload, [](const auto& reply) { return reply.Info; });
            // A panel's answer ends in its notice, after its last "|".
            Keep<ClanSkillUpResponse>(id, payload, [](const auto& reply) {
                // An Info of "a|b|Done" gives "Done", and one without a bar is kept whole.
                const size_t last = reply.Info.rfind('|');
                return last == std::string::npos ? reply.Info : reply.Info.substr(last + 1);
            });
            // These carry a sentence only where they have nothing to list.
            Keep<ClanRequestsResponse>(id, payload, [](const auto& reply) { return reply.Info; });
            Keep<ClanMembersResponse>(id, payload, [](const auto& reply) { return reply.Info; });
            Keep<ClanInfoResponse>(id, payload, [](const auto& reply) { return reply.Info; });
            if (id == ClanMissionListResponse::kId) {
                // Rows are parted by bars and fields by commas: "A,1|B,2" adds "A" and "B". One
                // answer may thus add several sentences, which is why the test asks for the
                // missions after the loop that counts one for each request.
                for (const std::string& row : Split(MessageCodec::Unpack<ClanMissionListResponse>(payload).Info, '|'))
                    said.push_back(Split(row, ',').at(0));
            }
        };
        return player;
    }

    // The reply type cannot be deduced from a lambda, so callers name it. A message with another
    // id is passed over before it is unpacked.
    template <class Reply>
    void Keep(MessageId id, PayloadView payload, const std::function<std::string(const Reply&)>& text) {
        if (id != Reply::kId) return;
        const std::string sentence = text(MessageCodec::Unpack<Reply>(payload));
        // A reply without a sentence adds nothing, so a request that succeeds silently does not
        // disturb the count.
        if (!sentence.empty()) said.push_back(sentence);
    }

    Application app;
    std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    const TemporaryFolder folder;
    std::optional<standin::StandIn> server;
    std::vector<std::string> said;
};

TEST_F(ClanAnswers, EveryRefusalAndNoticeReadsInEnglish) {
    standin::Peer& vera = Player("Vera");
    standin::Peer& oleg = Player("Oleg");
    vera.character->money = 0;
    // The later gift is 1'999'000'000, so founding the clan may cost him at most 1'000'000 or the
    // gift could not be paid.
    oleg.character->money = 2'000'000'000;
    oleg.character->level = 10;
    // Deliver is expected to answer before it returns: the loop below counts sentences right after
    // each call, with no frames run or time passed.
    const auto ask = [&](standin::Peer& player, const auto& request) { server->Deliver(player, request); };
    // Each request is answered with a sentence.
    const std::vector<std::function<void()>> asked{
        // Outside a clan.
        [&] { ask(vera, CreateClanMsg{.Name = "Wolf"}); },
        [&] { ask(vera, CreateClanMsg{.Name = "Северяне"}); },
        [&] { ask(vera, CreateClanMsg{.Name = "Hunters"}); },
        [&] {
            // The same clan is asked for a second time with only the level changed. Her money is
            // still 0, so founding is refused again.
            vera.character->level = 10;
            ask(vera, CreateClanMsg{.Name = "Hunters"});
        },
        [&] { server->Deliver(vera, MessageId(DeleteClanMsg::kId)); },
        [&] { ask(vera, JoinClanMsg{.Name = "Nobody"}); },
        [&] { ask(vera, JoinClanMsg{.Name = "Северяне"}); },
        [&] { server->Deliver(vera, MessageId(ClanRequestsMsg::kId)); },
        [&] { ask(vera, ClanPrivilegeMsg{.NamePlayer = "Oleg", .Privilege = "Officer"}); },
        [&] { ask(vera, ClanInviteRequest{.InviteeName = "Oleg"}); },
        [&] { ask(vera, ClanInviteDecisionMsg{.ClanName = "Nobody"}); },
        [&] { ask(vera, ClanKickMsg{.MemberName = "Oleg"}); },
        [&] { ask(vera, ClanDonationMsg{.Amount = 10}); },
        [&] { ask(vera, ClanSkillUpMsg{.SkillKey = "health"}); },
        [&] { ask(vera, ClanMembersMsg{.Name = "Nobody"}); },
        [&] { ask(vera, ClanInfoMsg{.Name = "Nobody"}); },
        // A clan of his own, empty of gold and then rich.
        [&] {
            // Two requests make one step because the first succeeds without a sentence. The second
            // comes from a player who already leads a clan and gives the refusal that is counted.
            ask(oleg, CreateClanMsg{.Name = "Wolves"});
            ask(oleg, CreateClanMsg{.Name = "Wolves2"});
        },
        [&] { ask(oleg, ClanSkillUpMsg{.SkillKey = "health"}); },
        [&] { ask(oleg, ClanSkillUpMsg{.SkillKey = "terr_enter"}); },
        [&] { ask(oleg, ClanSkillUpMsg{.SkillKey = "tele_goto:0"}); },
        [&] { ask(oleg, ClanSkillUpMsg{.SkillKey = "unknown"}); },
        [&] { ask(oleg, ClanInviteRequest{.InviteeName = "Vera"}); },
        [&] { ask(vera, ClanInviteDecisionMsg{.ClanName = "Wolves", .Accept = true}); },
        [&] { ask(vera, JoinClanMsg{.Name = "Wolves"}); },
        [&] { ask(vera, ClanInviteDecisionMsg{.ClanName = "Wolves", .Accept = true}); },
        [&] { ask(oleg, ClanInviteRequest{.InviteeName = "Vera"}); },
        [&] { ask(oleg, ClanPrivilegeMsg{.NamePlayer = "Vera", .Privilege = "Officer"}); },
        [&] { ask(vera, ClanPrivilegeMsg{.NamePlayer = "Oleg", .Privilege = "Player"}); },
        [&] { ask(oleg, ClanDonationMsg{.Amount = 1'999'000'000}); },
        [&] { ask(oleg, ClanSkillUpMsg{.SkillKey = "health"}); },
        [&] { ask(oleg, ClanSkillUpMsg{.SkillKey = "terr_buy:territory"}); },
        [&] { ask(oleg, ClanSkillUpMsg{.SkillKey = "terr_expand"}); },
        [&] { ask(oleg, ClanSkillUpMsg{.SkillKey = "tele_buy"}); },
        [&] { ask(oleg, ClanSkillUpMsg{.SkillKey = "buff_up:exp"}); },
        [&] { ask(oleg, ClanSkillUpMsg{.SkillKey = "buff_buy:exp"}); },
        [&] { ask(oleg, ClanKickMsg{.MemberName = "Vera"}); },
    };
    // The steps build on one another, such as an invitation before its acceptance, so their order
    // matters. After step 0 there must be one sentence, after step 1 two. The first miss ends the
    // test, since every later count would be off as well.
    for (size_t each = 0; each < asked.size(); ++each) {
        asked[each]();
        ASSERT_EQ(said.size(), each + 1) << "request " << each << " had no sentence for an answer";
    }
    server->Deliver(oleg, MessageId(ClanMissionListMsg::kId));
    // Makes sure that the mission list added at least one name; an empty answer would otherwise
    // pass the check below unseen.
    ASSERT_GT(said.size(), asked.size());
    for (const std::string& sentence : said) {
        // A sentence for which the client has no translation would keep its Russian letters here.
        // The message prints it before and after translation, to show which one it was.
        EXPECT_FALSE(HasCyrillic(L::Srv(sentence))) << sentence << " -> " << L::Srv(sentence);
    }
}

}  // namespace
}  // namespace cinder
