#include <cmath>

#include "client/outlets/maps_outlet.h"
#include "client/outlets/social_outlet.h"
#include "shared/protocol/codec_error.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/player/player_state.h"
#include "shared/protocol/messages/session/handshake.h"
#include "shared/protocol/messages/social/group.h"
#include "tests/client/player/players_test.h"

namespace cinder {
namespace {

using testing::ElementsAre;

// Reduces the server's arrivals to their ids and keeps their order, so that a test can look for
// neighbours.
std::vector<MessageId> Ids(const standin::StandIn& server) {
    std::vector<MessageId> ids;
    for (const auto& arrival : server.AllReceived()) ids.push_back(arrival.id);
    return ids;
}

TEST_F(Players, LoginLoadsTheLocationAndAsksForTheWorldOneKindPerFrame) {
    EnterWorld();
    const std::vector<MessageId> ids = Ids(server);
    const auto from = std::ranges::find(ids, MessageId::OwnerCoreRequest);
    ASSERT_NE(from, ids.end());
    EXPECT_EQ(*(from + 1), MessageId::PlayerSnapshotRequest);
    // Missions and chat are matched without regard to order, so this list merely leaves out input
    // and pings. The world requests further down have to match in order.
    std::vector<MessageId> after;
    for (auto it = from + 2; it != ids.end(); ++it) {
        if (*it != MessageId::PlayerInput && *it != MessageId::Ping) after.push_back(*it);
    }
    EXPECT_THAT(after, testing::IsSupersetOf({MessageId::MissionSnapshotRequest}));
    EXPECT_EQ(std::ranges::count(after, MessageId::ChatHistoryRequest), 4) << "one for each channel";
    // The vehicle and fence requests reuse their snapshots' ids; without a radio window there is no radio request.
    const std::vector<MessageId> world{MessageId::BikeFullSnapshotMsg,
                                       MessageId::NpcSnapshotRequestMsg,
                                       MessageId::NpcCompanionSnapshotRequestMsg,
                                       MessageId::CorpseSnapshotRequest,
                                       MessageId::BushSnapshotRequest,
                                       MessageId::FenceFullSnapshotMsg,
                                       MessageId::BonfireSnapshotRequest,
                                       MessageId::AllyNpcSnapshotRequestMsg};
    // Comparing the whole list with the expected one catches a request that is missing, sent twice
    // or out of turn.
    std::vector<MessageId> seen;
    std::vector<double> times;
    for (const auto& arrival : server.AllReceived()) {
        if (std::ranges::find(world, arrival.id) != world.end()) {
            seen.push_back(arrival.id);
            times.push_back(arrival.time.count());
        }
    }
    EXPECT_EQ(seen, world);
    // Two requests sent in the same frame would carry the same time, so the times have to grow
    // strictly.
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GT(times[i], times[i - 1]) << "one request per frame";
    EXPECT_EQ(panel.text, "");
    EXPECT_EQ(registry->nickName, kName);
    EXPECT_EQ(registry->LocalView()->Owner().Name(), fmt::format("Player_{}_#{}", kName, server.Client().Id()));
    EXPECT_TRUE(registry->LocalView()->IsLocal());
    EXPECT_EQ(Scenes::Active().BuildIndex(), kScene);
}

// The channel band is an optional tail of the login reply. Three words leave it out and give the
// text for all channels, a fourth word of 10 gives "10+", and a fifth of 20 gives "10-20".
TEST_F(Players, LoginOkCarriesTheChannelBandWhenItIsThere) {
    struct Case {
        std::vector<int32_t> words;
        std::string shown;
    };
    for (const auto& [words, shown] :
         std::vector<Case>{{{1, 3, 57}, "ping.channel_all"}, {{1, 3, 57, 10}, "10+"}, {{1, 3, 57, 10, 20}, "10-20"}}) {
        Payload payload;
        for (const int32_t word : words) {
            // Packs each word by hand with its low byte first, so 57 becomes the bytes 57, 0, 0,
            // 0. Writing the words one by one lets the payload end after the third, fourth or
            // fifth.
            for (int shift = 0; shift < 32; shift += 8) payload.push_back(static_cast<uint8_t>(word >> shift));
        }
        registry->DispatchOnMainThread(MessageId::LoginOk, payload);
        EXPECT_EQ(PlayerClientRegistry::GetChannelRangeDisplay(), shown);
    }
}

TEST_F(Players, NoticesGoToTheHudUnlessTheyAreSpawnProtectionOrAdrenaline) {
    const auto notify = [&](std::string text) {
        registry->DispatchOnMainThread(MessageId::Notification, MessageCodec::Pack(NotificationMsg{.text = text}));
    };
    // A protection text counts down only if a number follows the prefix. The 5 is taken as it is
    // and " +7 " gives 7 despite the blanks and the sign, while "x" and a missing number are
    // dropped and do not turn up as plain notices either.
    notify("__SPAWN_PROTECTION__:5");
    notify("__SPAWN_PROTECTION__:x");
    notify("__SPAWN_PROTECTION__: +7 ");
    notify("__SPAWN_PROTECTION__:");
    // Both adrenaline texts are kept from the HUD's notices, with or without the second number.
    notify("__SKILL_ADRENALINE__:20:5");
    notify("__SKILL_ADRENALINE__:20");
    notify("Привет");
    EXPECT_THAT(notices.countdowns, ElementsAre(5, 7));
    EXPECT_THAT(notices.notices, ElementsAre("Привет"));
}

// Keeps the vitals as copies in order of arrival, since a string_view does not own its text.
struct GroupRecord final : SocialOutlet {
    void HandleGroupVitals(std::string_view text) override { vitals.emplace_back(text); }
    std::vector<std::string> vitals;
};

struct PingRecord final : MapsOutlet {
    void OnMapPingReceived(const MapPingNotification& ping) override { senders.push_back(ping.senderName); }
    std::vector<std::string> senders;
};

TEST_F(Players, GroupVitalsAndMapPingsReachTheirWindowsInTheOrderTheyCame) {
    EnterWorld();
    // The recorders are provided after the login, so their lists hold what arrives from here on.
    GroupRecord& group = ProvideService<SocialOutlet, GroupRecord>();
    PingRecord& map = ProvideService<MapsOutlet, PingRecord>();
    // The ping is sent between two vitals of the same member, so the test also shows that a
    // message of another kind does not disturb their order.
    server.Client().Send(GroupMemberVitalsNotification{.vitalsText = "Лиса:40:100"});
    server.Client().Send(MapPingNotification{.senderName = "Лиса", .sceneId = kScene, .x = 3, .y = 4});
    server.Client().Send(GroupMemberVitalsNotification{.vitalsText = "Лиса:35:100"});
    RunFrames(3);
    EXPECT_THAT(group.vitals, ElementsAre("Лиса:40:100", "Лиса:35:100"));
    EXPECT_THAT(map.senders, ElementsAre("Лиса"));
}

/// The registry's tables, fed by hand.
class PlayerTables : public Players {
protected:
    // No value packs a snapshot whose list is missing, which is a different case from a snapshot
    // with an empty list.
    void Full(std::optional<std::vector<PlayerStateNet>> items, double serverTime = 10) {
        Dispatch(PlayerFullSnapshotMsg{.items = std::move(items), .serverTime = serverTime});
    }
    void Delta(std::vector<PlayerStateNet> items, double serverTime) {
        Dispatch(PlayerDeltaMsg{.items = std::move(items), .serverTime = serverTime});
    }
    // Takes the message type from the record itself and sends it through the codec, so decoding is
    // part of each test. The frame afterwards lets the registry's changes settle before the test
    // looks.
    template <class Record>
    void Dispatch(const Record& record) {
        registry->DispatchOnMainThread(Record::kId, MessageCodec::Pack(record));
        RunFrames();
    }
    static PlayerStateNet Alive(int32_t id, float x = 0) { return {.connectionId = id, .x = x, .alive = true}; }
    static PlayerStateNet Gone(int32_t id) { return {.connectionId = id, .alive = false}; }
    // Ids come in the order in which the registry visits its views. ElementsAre checks that order
    // too.
    std::vector<int32_t> Listed() const {
        std::vector<int32_t> ids;
        registry->ForEachView([&](int32_t id, PlayerView&) { ids.push_back(id); });
        return ids;
    }
};

TEST_F(PlayerTables, AFullSnapshotKeepsOnlyTheLivingItLists) {
    Full(std::vector{Alive(1), Alive(2), Alive(3)});
    // The second snapshot replaces the first: player 1 stays and moves to x = 4, player 2 goes
    // because it is not alive, and player 3 goes because it is not listed.
    Full(std::vector{Alive(1, 4), Gone(2)});
    EXPECT_THAT(Listed(), ElementsAre(1));
    EXPECT_FLOAT_EQ(registry->GetPlayerView(1)->Owner().Position2D().x, 4);

    registry->LocalConnectionId = 1;
    // A snapshot without a list clears the table and also resets the player's own connection id to
    // 0.
    Full(std::nullopt);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(registry->LocalConnectionId, 0);
}

TEST_F(PlayerTables, AnEntryFromBeforeAPlayerLeftDoesNotBringItBack) {
    // The departure at 100.0 is remembered even though player 5 had no view. The entry from 99.5
    // is older and is ignored, while the one from 100.5 is newer and brings the player in.
    Delta({Gone(5)}, 100.0);
    Delta({Alive(5)}, 99.5);
    EXPECT_TRUE(Listed().empty());
    Delta({Alive(5)}, 100.5);
    EXPECT_THAT(Listed(), ElementsAre(5));
}

TEST_F(PlayerTables, NewViewsStartWithWhatIsKnownOfThePlayer) {
    // The public info arrives before any view exists and has to be kept until the snapshot creates
    // one. Player 8 has no info, so its object is named Unknown.
    Dispatch(PlayerPublicInfoSnapshotMsg{
        .items = std::vector{PlayerPublicInfoState{.connectionId = 7, .groupId = 4, .displayName = "Вася"}}});
    Full(std::vector{Alive(7), Alive(8)});
    EXPECT_EQ(registry->GetPlayerView(7)->Owner().Name(), "Player_Вася_#7");
    EXPECT_EQ(registry->GetPlayerView(8)->Owner().Name(), "Player_Unknown_#8");

    registry->LocalConnectionId = 7;
    EXPECT_EQ(registry->groupId, 0) << "a snapshot leaves the player's own group alone";
    // Unlike the snapshot, a delta for the player's own id is copied into the registry's group and
    // clan fields. The local id has to be set first for the entry to count as the player's own.
    Dispatch(PlayerPublicInfoDeltaMsg{
        .items = std::vector{PlayerPublicInfoState{.connectionId = 7, .groupId = 4, .clan_name = "Волки"}}});
    EXPECT_EQ(registry->groupId, 4);
    EXPECT_EQ(registry->clan_name, "Волки");
}

TEST_F(PlayerTables, AnUnknownTemplateFallsBackToTheDefault) {
    PlayerStateNet odd = Alive(3);
    odd.viewPrefabName = "Нет такого";
    Full(std::vector{odd});
    // Repeats player 3 and adds player 4 under the same unknown name, so the fallback is tried
    // with a view already standing and once more for a new one.
    Full(std::vector{odd, [] {
                         PlayerStateNet other = Alive(4);
                         other.viewPrefabName = "Нет такого";
                         return other;
                     }()});
    EXPECT_THAT(Listed(), ElementsAre(3, 4));
}

// The offset is local time minus server time, so 100 and 10 give 90. The next sample asks for
// 90.5; the drift of 0.5 is blended in at 2%, which gives 90.01, and Sample returns false. The
// third asks for 91.51, a drift of 1.5, which counts as a jump: the offset is replaced whole and
// Sample returns true.
TEST(SnapshotClock, BlendsSmallDriftsAndReplacesJumps) {
    SnapshotClock clock;
    clock.Sample(100, 10);
    EXPECT_DOUBLE_EQ(clock.Offset(), 90);
    EXPECT_FALSE(clock.Sample(100.5, 10));
    EXPECT_DOUBLE_EQ(clock.Offset(), 90.01);
    EXPECT_TRUE(clock.Sample(101.51, 10));
    EXPECT_DOUBLE_EQ(clock.Offset(), 91.51);

    // A broken server's time is passed over, and the next true one is blended in as before.
    for (const double broken : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_FALSE(clock.Sample(101.51, broken)) << broken;
        EXPECT_DOUBLE_EQ(clock.Offset(), 91.51) << broken;
    }
    // This sample asks for 92.01, again 0.5 away, and 2% of that leads to 91.52.
    EXPECT_FALSE(clock.Sample(102.01, 10));
    EXPECT_DOUBLE_EQ(clock.Offset(), 91.52);

    // A time that is not a number must not become the first offset, because every later blend with
    // it would stay not a number. The next sample counts as the first and is taken whole.
    SnapshotClock unsynced;
    unsynced.Sample(100, std::nan(""));
    unsynced.Sample(100, 10);
    EXPECT_DOUBLE_EQ(unsynced.Offset(), 90);
}

TEST_F(Players, OwnerValuesShowAsThePlayerReadsThem) {
    struct Case {
        int32_t money;
        std::string text;
    };
    // Amounts below a million are written out with separators, larger ones shortened to m or b.
    // The unit is chosen before rounding, so 999,999,999 still counts in millions and rounds up to
    // "1000m".
    for (const auto& [money, text] : std::vector<Case>{{999'999, "999,999"},
                                                       {1'000'000, "1m"},
                                                       {1'500'000, "1.5m"},
                                                       {999'999'999, "1000m"},
                                                       {2'000'000'000, "2b"}}) {
        EXPECT_EQ(PlayerClientRegistry::FormatMoney(money), text) << money;
    }
    OwnerCoreState state{.connectionId = 3, .login = "Лиса", .defenseUnlockedFloor = 25};
    registry->DispatchOnMainThread(MessageId::OwnerCoreSnapshot, MessageCodec::Pack(OwnerCoreSnapshotMsg{state}));
    // The message says 25 but the registry holds 17, so the floor is limited when it is taken
    // over.
    EXPECT_EQ(registry->defenseUnlockedFloor, 17);
    EXPECT_EQ(registry->LocalConnectionId, 3);
    registry->DispatchOnMainThread(MessageId::OwnerVitalsDelta,
                                   MessageCodec::Pack(OwnerVitalsDeltaMsg{.healch = 37.5f, .maxHealth = 100}));
    EXPECT_FLOAT_EQ(registry->healch, 37.5f);
    EXPECT_FLOAT_EQ(registry->maxHealth, 100);
    // A broken server's figures are shown without overflowing; one that is not a number drops its message (this
    // departs from taking it as it came).
    EXPECT_THROW(registry->DispatchOnMainThread(MessageId::OwnerVitalsDelta,
                                                MessageCodec::Pack(OwnerVitalsDeltaMsg{.healch = NAN, .maxHealth = 5})),
                 CodecError);
    // The 5 was a valid figure in itself, yet the earlier 100 stays: the message is taken whole or
    // not at all.
    EXPECT_FLOAT_EQ(registry->maxHealth, 100);
    registry->DispatchOnMainThread(MessageId::OwnerVitalsDelta,
                                   MessageCodec::Pack(OwnerVitalsDeltaMsg{.healch = 0, .maxHealth = 1e30f}));
    EXPECT_FLOAT_EQ(registry->maxHealth, 1e30f);
}

TEST_F(Players, PowerSumsTheSkillLevelsAndASumPastTheLargestNumberCountsAsNone) {
    struct Case {
        int32_t health, damage, clanHealth, clanRegen;
        int32_t power;
    };
    constexpr int32_t kMost = INT32_MAX;
    // Levels below zero count as 0, so the second row gives 0 + 4 + 0 + 1 = 5. The sum wraps at 32
    // bits and a negative result counts as 0: the largest number plus 1 turns negative and gives
    // 0. In the last row 3 plus twice the largest number is 2^32 + 1, which wraps round to 1.
    for (const auto& [health, damage, clanHealth, clanRegen, power] : std::vector<Case>{{3, 4, 2, 1, 10},
                                                                                        {-5, 4, -1, 1, 5},
                                                                                        {kMost, 0, 0, 0, kMost},
                                                                                        {kMost, 1, 0, 0, 0},
                                                                                        {3, 0, kMost, kMost, 1}}) {
        const OwnerCoreState state{.connectionId = 3,
                                   .healthSkill = health,
                                   .damageSkill = damage,
                                   .clanHealthSkill = clanHealth,
                                   .clanRegenSkill = clanRegen};
        registry->DispatchOnMainThread(MessageId::OwnerCoreSnapshot, MessageCodec::Pack(OwnerCoreSnapshotMsg{state}));
        EXPECT_EQ(registry->CalculatePlayerPower(), power) << health << " " << damage << " " << clanHealth;
    }
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

// Packs a login reply for the given connection and location without setting a channel band.
Payload LoginOkFor(int32_t connectionId, int32_t scene) {
    return MessageCodec::Pack(LoginOk{.MyConnectionId = connectionId, .IdScene = scene, .ServerVersion = 57});
}

TEST_F(Players, WithoutTheConnectionALoginLoadsByItselfAndKeepsWhatIsKnownOfThePlayers) {
    registry->DispatchOnMainThread(
        MessageId::PlayerPublicInfoSnapshot,
        MessageCodec::Pack(PlayerPublicInfoSnapshotMsg{
            .items = std::vector{PlayerPublicInfoState{.connectionId = 7, .displayName = "Вася"}}}));
    // The connection has to be gone at once, not at the end of a frame, so that the static
    // instance is already empty when the login is handled.
    client->DestroyNow();
    ASSERT_FALSE(TcpGameClient::Instatnce);
    registry->DispatchOnMainThread(MessageId::LoginOk, LoginOkFor(4, kScene));
    // The id is taken over while the login is handled, before the location has loaded.
    EXPECT_EQ(registry->LocalConnectionId, 4);
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().BuildIndex() == kScene; }));
    EXPECT_TRUE(registry->PublicInfo().contains(7)) << "a player seen again starts with his name";
}

TEST_F(Players, OnlyTheNewestLoginLoadBringsUpItsLocation) {
    Scenes::Define({"1", 1, [](Object&, float&) -> Routine { co_return; }});
    // No frame runs between the three logins, so each load is overtaken while it is pending. The
    // first and last ask for the same location, which tells a newest-wins rule from one that
    // merely compares scene indexes.
    registry->DispatchOnMainThread(MessageId::LoginOk, LoginOkFor(4, 1));
    registry->DispatchOnMainThread(MessageId::LoginOk, LoginOkFor(4, kScene));
    registry->DispatchOnMainThread(MessageId::LoginOk, LoginOkFor(4, 1));
    EXPECT_TRUE(PlayerClientRegistry::IsPersistentLoadPendingForScene(1));

    ASSERT_TRUE(RunUntil([] { return !PlayerClientRegistry::IsPersistentLoadInProgress(); }));
    // Leaves time for the overtaken loads to clear away their scenes after the last load has
    // finished.
    RunFrames(5);
    EXPECT_EQ(Scenes::Active().BuildIndex(), 1);
    std::vector<int> loaded;
    for (const Ref<Scene>& scene : Scenes::All()) {
        if (scene->IsLoaded()) loaded.push_back(scene->BuildIndex());
    }
    // The overtaken load for the other location took its scene away; the first one's copy went as a duplicate.
    EXPECT_EQ(std::ranges::count(loaded, 1), 1);
    EXPECT_EQ(std::ranges::count(loaded, kScene), 0);
    EXPECT_EQ(registry->LocalConnectionId, 4);
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

TEST_F(Players, APlayerLeftOutOfTheSnapshotAsksForItAgainEveryThreeSeconds) {
    EnterWorld();
    // From here on the snapshot request goes unanswered, so the player stays missing and the
    // registry has to keep asking.
    server.Replace(MessageId::PlayerSnapshotRequest);
    server.ForgetReceived();
    const int32_t self = server.Client().Id();
    // This entry for the player's own id does not say that he is alive, and his view is taken
    // away.
    registry->DispatchOnMainThread(MessageId::PlayerDelta,
                                   MessageCodec::Pack(PlayerDeltaMsg{
                                       .items = std::vector{PlayerStateNet{.connectionId = self}}, .serverTime = 50}));
    RunFor(7s);
    // Seven seconds hold three requests: one at the start, one after about three seconds and one
    // after about six.
    EXPECT_EQ(server.Received(MessageId::PlayerSnapshotRequest).size(), 3u);
    EXPECT_EQ(registry->LocalView(), nullptr);
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

TEST_F(Players, ALocationThatCannotBeHadSaysSo) {
    // No location has this index, and none of the menus that come before the first.
    registry->DispatchOnMainThread(MessageId::LoginOk, LoginOkFor(4, 1));
    ASSERT_TRUE(RunUntil([] { return !PlayerClientRegistry::IsPersistentLoadInProgress(); }));
    EXPECT_EQ(panel.information, "login.location_load_failed");
    EXPECT_EQ(Scenes::Active().BuildIndex(), 0);
    // Matches the whole list, so the failed load has to log exactly one error.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::HasSubstr("Invalid scene index 1")));
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

TEST_F(Players, AServerSentSceneChangeBuildsTheWorldAgain) {
    // The fixture has no scene for index 1, and without one the move would end as a failed load.
    Scenes::Define({"1", 1, [](Object&, float&) -> Routine { co_return; }});
    EnterWorld();
    server.ForgetReceived();
    server.MoveTo(server.Client(), 1, {4, 2});
    // Waits for both, because the new scene being active does not yet mean that the player has a
    // view in it.
    ASSERT_TRUE(RunUntil([&] { return Scenes::Active().BuildIndex() == 1 && registry->LocalView(); }));
    // The requests follow one per frame after the view appears. The extra time lets the last of
    // them arrive and would also show one sent twice.
    RunFor(0.5s);

    EXPECT_EQ(registry->LocalConnectionId, server.Client().Id()) << "the change keeps the connection id";
    EXPECT_FLOAT_EQ(registry->LocalView()->Owner().Position2D().x, 4);
    EXPECT_EQ(server.Received(MessageId::OwnerCoreRequest).size(), 1u);
    EXPECT_EQ(server.Received(MessageId::MissionSnapshotRequest).size(), 1u);
    // This is the last request in the order of the world requests, so its arrival shows that the
    // run was gone through to its end.
    EXPECT_EQ(server.Received(MessageId::AllyNpcSnapshotRequestMsg).size(), 1u);
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

TEST_F(Players, ATruncatedDeltaIsLoggedAndTheNextMessageStillApplies) {
    Payload broken = MessageCodec::Pack(
        PlayerDeltaMsg{.items = std::vector{PlayerStateNet{.connectionId = 9, .alive = true}}, .serverTime = 1});
    // Half of the bytes are cut off, so the list breaks off while it is being decoded.
    broken.resize(broken.size() / 2);
    // Queued messages are handled in the frame, where a decoding error is logged and the queue
    // goes on. A direct dispatch would throw it at the caller instead.
    registry->EnqueueMessage(MessageId::PlayerDelta, broken);
    // Player 9 has no view at this point, since the broken delta was not applied. The light delta
    // finds nobody to change and must pass without an error.
    registry->EnqueueMessage(MessageId::PlayerLightDelta, MessageCodec::Pack(PlayerLightDeltaMsg{.connectionId = 9}));
    registry->EnqueueMessage(
        MessageId::PlayerDelta,
        MessageCodec::Pack(
            PlayerDeltaMsg{.items = std::vector{PlayerStateNet{.connectionId = 9, .alive = true}}, .serverTime = 2}));
    RunFrames();
    EXPECT_NE(registry->GetPlayerView(9), nullptr);
    // One error in all, for the broken delta; the two messages behind it add none.
    EXPECT_EQ(log.TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace cinder
