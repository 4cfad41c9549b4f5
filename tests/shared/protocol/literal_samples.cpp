/*
 * Pairs records with the exact bytes expected for them, so that a mistake made alike in packing
 * and in reading still shows. Is turns the record into a sample through SampleOf and the expected
 * text into a payload through Bytes; both are kept side by side and nothing is compared here.
 * LiteralSamples returns the pairs grouped by the rule they pin down, such as field order, absent
 * lists or left-out tails. The expected text is the fixed side, so a changed layout shows up as a
 * mismatch with it.
 */
#include <string>
#include <vector>

#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/protocol/messages/all.h"
#include "tests/shared/protocol/bytes.h"
#include "tests/shared/protocol/samples.h"

namespace cinder {
namespace {

// Fields that a caller does not set keep their defaults and still show in the bytes if the layout
// writes them. OwnerCoreSnapshotMsg{} is therefore a long run of zeros and -1 marks, while
// RespawnRequest{} writes nothing and expects an empty text.
LiteralSample Is(const auto& record, const std::string& bytes) {
    // In the expected text two hex digits are one byte, # marks a number that Bytes encodes
    // itself, an apostrophe starts plain text and *n repeats the piece before it. So 00*7 40 is
    // the double 2.0, lowest byte first. Text lengths count bytes, not characters: é is #2 C3 A9.
    // In AchievementSnapshotRequestMessage a length of 128 takes the two bytes 80 01, because each
    // byte holds seven bits, low ones first, and its top bit says that another byte follows.
    return {SampleOf(record), Bytes(bytes)};
}

// Only the name varies, so two calls show the rule for it: the catalog's name for kind 3 gives the
// single byte 00 and no text, while Abcd gives 01 #4 'Abcd. The bytes around it are the same in
// both samples. The kind here and the number passed to NameFor must agree, or the first sample no
// longer shows a name that matches its kind.
NpcSpawnMsg NpcNamed(std::string_view name) {
    // In the bytes, id 5 is followed by the position as the floats 1 and 2, a zero and kind 3.
    // After the name come alive as 01, hpMax 100 as 64 00 00 00 and hp 40 as 28 00 00 00. Armor 9
    // is in none of them, as this message does not send it.
    const NpcState npc{.id = 5,
                       .pos = {1, 2},
                       .kind = 3,
                       .displayName = std::string(name),
                       .alive = true,
                       .hpMax = 100,
                       .hp = 40,
                       .calm = true,
                       .level = 2,
                       .armor = 9};
    // One creature and a default serverTime: the bytes open with eight zeros for the time, and the
    // count #1 comes after it.
    return {.items = std::vector{npc}};
}

}  // namespace

// Parallel lists travel as rows. ReputationSnapshotMessage with {3, 5}, {10} and {} writes the
// count 2, then 03 with 10 and 0, then 05 with two zeros. In BaseTerrainStateMsg the 7 of {6, 7}
// is cut, since that group has one row. Some tails stand after the whole list: DungeonProgressMsg
// writes both entries, then 6 7 8 for the first and 9 0 0 for the second. A tail can also go as a
// whole: with its last text empty, WeaponAmmoDeltaMsg stops after #3 and drops the 4 too.
std::vector<LiteralSample> LiteralSamples() {
    using std::vector;
    // PlayerDeltaMsg writes the count, then serverTime, then the players, whereas NpcDeltaMsg
    // begins with the time. This player opens with connectionId as 07 00 00 00, then x and y as
    // the floats 00 00 80 3F and 00 00 00 40. The display name is in none of the bytes. An absent
    // list differs from an empty one: BonfireDeltaMsg without items is #-1 alone, its time left
    // out, while CompanionDeltaMsg with an empty list is #0 followed by the time.
    const PlayerStateNet player{.connectionId = 7, .x = 1, .y = 2, .alive = true, .facingSign = -1, .displayName = "x"};
    // The same grave goes into both lists of PlayerGravesMsg, which use different layouts: the
    // entry in the first list ends after the three zeros, the one in the second goes on with #2
    // 'me. Reading both lists with one layout would put the reader out of step.
    const PlayerGraveState grave{1, 2, "k", {0, 0}, 0, "me"};
    // CorpseTakeLootResponseMsg writes the item, amount 3, bagPrice 4 and then bagContents, so the
    // price comes before the contents, and bagOwnerId 12 is not sent. DungeonChestTakeResponse
    // takes the same structure but stops after item and amount. The numbers differ so that each
    // can be told apart in the bytes.
    const CorpseLootSlot loot{.item = "a", .amount = 3, .bagOwnerId = 12, .bagContents = "b", .bagPrice = 4};
    // Stands second in the equipment list, behind a slot of defaults. Its type and id come out
    // inside the list as #2 #9, but ammoUnder follows only in the tail, as #3 'a~1. That tail
    // counts one entry rather than two, since the first slot has no such text.
    const InventorySlotDto layered{.slotType = SlotType::Equipment, .slotId = 9, .ammoUnder = "a~1"};

    // clang-format off
    return {
        // Plain values, texts and structures.
        Is(RespawnRequest{}, ""),
        Is(OwnerVitalsDeltaMsg{50.5F, 100, 1.5F, 7}, "00 00 4A 42  00 00 C8 42  00 00 C0 3F  07 00 00 00"),
        Is(ChangeSceneMsgClient{3, {1.5F, -2}}, "03 00 00 00  00 00 C0 3F  00 00 00 C0"),
        Is(BuildMoveRequestMsg{BuildPickupKind::Storage, 9, 2, 0.5F}, "05  09 00 00 00  00 00 00 40  00 00 00 3F"),
        Is(DungeonRoomStateMsg{1, "", DungeonRoomState{9}}, "#1 #0 09"),
        Is(ProfilePinResponse{true, "é", -1, "", "p"}, "01  #2 C3 A9  FF*8  #0  #1 'p"),
        Is(MailSendResponseMsg{.code = "ok", .info = "abc"}, "02 00 00 00 6F 6B  03 00 00 00 61 62 63"),
        Is(NotificationMsg{.text = "Hi", .title = "unsent", .type = 3}, "02 00 00 00 48 69"),
        Is(HeadMessageMsg{1, std::nullopt}, "#1 FF FF FF FF"),
        Is(OwnerCoreSnapshotMsg{}, "#0 #-1 #0*48 #-1 #0 #-1 #0 #-1 00 #0 #-1*8"),
        Is(OwnerStatisticsSnapshotMsg{{.wolf = 1, .vip_bonus_items = 2}}, "#1 #0*30 #2"),
        Is(GetPlayerSkillsResponse{.skillPoints = 1, .supportTradeTier2Skill = 2}, "#0 #1 #0*29 #2"),
        Is(DonationPurchaseResponse{}, "00 #0*3"),
        Is(AdminDemoChunkMsg{"p", 1, 2, "", {7, 8}}, "#1 'p  #1 #0  #2 #0  #0  #2 07 08"),
        Is(AchievementSnapshotRequestMessage{0, "abc"}, "#0 03 'abc"),
        Is(AchievementSnapshotRequestMessage{0, std::string(128, 'a')}, "#0 80 01 'a*128"),
        Is(PvpForfeitMsg{1}, "01"),

        // Each field of its own value, so that two fields of one type cannot trade places unseen.
        Is(TimeOfDaySnapshotMsg{.gameSeconds = 30, .gameHours = 6, .intensity = 0.25F, .rain = true},
           "00 00 F0 41  00 00 C0 40  00 00 80 3E  01"),
        Is(RadioStationDeltaMsg{vector<RadioStationState>{{.matchId = 1,
                                                           .id = 2,
                                                           .pos = {0.5F, -2},
                                                           .health = 3,
                                                           .maxHealth = 4,
                                                           .sceneId = 5,
                                                           .ownerId = 6,
                                                           .phase = 1,
                                                           .wave = 7,
                                                           .maxWaves = 8,
                                                           .wavesRemaining = 9,
                                                           .enemiesAlive = 10,
                                                           .nextWaveSeconds = 11,
                                                           .cooldownSeconds = 12,
                                                           .dirty = true}}},
           "#1  #1 #2 00 00 00 3F 00 00 00 C0 #3 #4 #5 #6 01 07 08 09 #10 #11 #12 01"),
        Is(FenceDeltaMsg{vector<FenceState>{{.matchId = 1,
                                             .id = 2,
                                             .ownerConnId = 3,
                                             .pos = {0.5F, -2},
                                             .flipX = true,
                                             .groupId = 4,
                                             .health = 5,
                                             .maxHealth = 6,
                                             .dirty = true,
                                             .itemName = "i",
                                             .ownerClanName = "c"}}},
           "#1  #1 #2 #3 00 00 00 3F 00 00 00 C0 01 #4 #5 #6 01 #1 'i #1 'c"),
        Is(AllyNpcDeltaMsg{.serverTime = 2,
                           .items = vector<AllyNpcState>{{.id = 1,
                                                          .pos = {0.5F, -2},
                                                          .rot = 1.5F,
                                                          .alive = true,
                                                          .hp = 3,
                                                          .hpMax = 4,
                                                          .attackRange = 2,
                                                          .run = true,
                                                          .ownerConnId = 5,
                                                          .groupId = 6,
                                                          .displayName = "d",
                                                          .flipX = true,
                                                          .level = 7,
                                                          .ownerClanName = "c",
                                                          .isTurret = true}}},
           "00*7 40 #1  #1 00 00 00 3F 00 00 00 C0 00 00 C0 3F 01 #3 #4 00 00 00 40 01 00 #5 #6 #1 'd 01 #7 #1 'c 01"),
        Is(FriendDecisionResponse{.info = "i", .friendName = "fn", .accept = true}, "#1 'i #2 'fn 01"),
        Is(DuelEndedMsg{.winnerName = "w", .loserName = "lo"}, "#1 'w #2 'lo"),
        Is(ClanRequestDecisionMsg{.PlayerName = "p", .Accept = true, .ClanName = "cn"}, "#1 'p 01 #2 'cn"),
        Is(CreateClanResponse{.Ok = true, .Error = "e", .Name = "nm"}, "01 #1 'e #2 'nm"),
        Is(SellItemRequest{.slotType = SlotType::Sklad, .itemName = "a", .slotId = 2, .amount = 3}, "#1 #1 'a #2 #3"),
        Is(BarterRequest{.itemName = "a", .amount = 2, .workbenchId = 7}, "#1 'a #2 #7"),
        Is(RecyclerDepositRequestMsg{.recyclerId = 1,
                                     .fromSlotType = SlotType::Sklad,
                                     .fromSlotId = 2,
                                     .item = "a",
                                     .amount = 3,
                                     .sectionIndex = 4,
                                     .toFuel = true},
           "#1 #1 #2 #1 'a #3 #4 01"),
        Is(WorkbenchUpgradeResponseMsg{.ok = true, .message = "m", .workbenchId = 1, .newLevel = 2, .newMoney = 3},
           "01 #1 'm #1 #2 #3"),
        Is(DefenseMatchConfirmStatusMsg{.offerId = 1, .confirmedPlayers = 2, .needPlayers = 3, .secondsLeft = 4},
           "#1 #2 #3 #4"),
        Is(DefenseMatchOfferMsg{.offerId = 1, .acceptTimeoutSec = 2, .foundPlayers = 3, .needPlayers = 4},
           "#1 #2 #3 #4"),

        // A wire type unlike the field's.
        Is(PvpQueueStatusMsg{1, 200, PvpQueueMode::Team3v3, 6, 3}, "#1 #200 #2 #6 #3"),
        Is(BarrelDeltaMsg{vector<BarrelState>{{.id = 1, .kind = 300}}}, "#1  #1 #0*5 00 00 2C"),
        Is(MountBikeMessage{1, 4'294'967'295}, "#1 FF FF FF FF"),
        Is(BuyOrderListResponseMsg{{{.expiresAt = 1'700'000'000}}}, "#1  #0*6 00 00 00 40 FC 54 D9 41 #0*2  #0 00 #0*3"),

        // Lists, and where the server's time stands.
        Is(PlayerDeltaMsg{vector{player}, 2},
           "#1  00*7 40  07 00 00 00  00 00 80 3F  00 00 00 40  00 00 00 00  01  FF FF FF FF  00  00  FF  00 00 00 00"),
        Is(PlayerFullSnapshotMsg{}, "FF FF FF FF 00*8"),
        Is(NpcDeltaMsg{.serverTime = 2}, "00*7 40 #-1"),
        Is(CompanionDeltaMsg{.items = vector<CompanionState>(), .serverTime = 2}, "#0 00*7 40"),
        Is(BonfireDeltaMsg{.serverTime = 2}, "#-1"),
        Is(PlayerPublicInfoDeltaMsg{vector<PlayerPublicInfoState>{{.displayName = "n", .killerMark = true}}},
           "#1  #0*3 00 #0 #-1 #0 #1 'n 01"),
        Is(ApplyMultiDamageRequestMsg{vector{7, 9}}, "02 00 00 00  07 00 00 00  09 00 00 00"),
        Is(MissionListMessage{{}, 7}, "00 00 00 00  07 00 00 00"),
        Is(MissionRewardResultMessage{1, 2, 3, {{"a", 4}}, true, ""}, "#1 #2 #3  #1 #1 'a #4  01 #0"),
        Is(EmoteUnlocksMsg{1, true, {EmoteKind::Jump}, ""}, "#1 01 #1 03 #0"),
        Is(CaseListResponseMsg{{{1, "c", 2, {{"i", 3, 0}}}}}, "#1  #1 #1 'c #2  #1 #1 'i #3 #0"),
        Is(GroupToggleResponse{"", {std::nullopt, PlayerEquipmentData{.connectionId = 4}}, 5, GroupExpMode::Off},
           "#0 #2  00  01 #0*6 00 #4  #5 01 00"),
        Is(AntiBotChallengeMsg{1, 2, 3, vector(20, 7), 4, 5}, "#1 #2 #3 10 #7*16 #4 05"),
        Is(CharacterData{.ammunitions = vector<std::optional<AmmunitionsData>>(3)}, "#-1 #0*5 #3"),

        // Parallel lists are interleaved, and padded or cut.
        Is(ReputationSnapshotMessage{{3, 5}, {10}, {}}, "02 00 00 00  03 0A 00 00 00 00 00 00 00  05 00*8"),
        Is(ChatHistorySnapshotMsg{ChatChannel::Clan, {"a", "b", "c"}, {"x", "y"}, {1}},
           "02 #2  #1 'a #1 'x #1 #0  #1 'b #1 'y #0 #0"),
        Is(StorageLabelsMsg{{1, 2}, {"a"}}, "#2  #1 #1 'a  #2 #0"),
        Is(BaseTerrainStateMsg{"", 1, {"a", "b"}, {1}, {5}, {6, 7}, {1}}, "#0 #1  #2 #1 'a 01 #1 'b 00  #1 #5 #6 01"),

        // A second layout for one structure.
        Is(CorpseTakeLootResponseMsg{false, 4, "x", false, vector{loot}}, "00 #4 #1 'x 00  #1 #1 'a #3 #4 #1 'b"),
        Is(DungeonChestTakeResponse{true, "r", "", vector{loot}}, "01 #1 'r #0  #1 #1 'a #3"),
        Is(DungeonChestTakeResponse{}, "00 #0 #0 #0"),
        Is(PlayerGravesMsg{{grave}, {grave}}, "#1  #1 #2 #1 'k #0*3  #1  #1 #2 #1 'k #0*3 #2 'me"),

        // Fields that the writer leaves out.
        Is(NpcNamed(NpcCatalog::NameFor(3)),
           "00*8 #1  #5 00 00 80 3F 00 00 00 40 #0 #3  00  01 64 00 00 00 28 00 00 00 01 00 00 00 #2"),
        Is(NpcNamed("Abcd"),
           "00*8 #1  #5 00 00 80 3F 00 00 00 40 #0 #3  01 #4 'Abcd  01 64 00 00 00 28 00 00 00 01 00 00 00 #2"),
        Is(ReloadWeaponRequestMsg{}, ""),
        Is(WeaponAmmoDeltaMsg{SlotType::Sklad, 2, 3, "unsent", 4, ""}, "#1 #2 #3"),
        Is(WeaponAmmoDeltaMsg{SlotType::Sklad, 2, 3, "a", 4, "b"}, "#1 #2 #3 #1 'a #4 #1 'b"),
        Is(BattlePassPurchaseResultMessage{true, 1, "", 0}, "01 #1 #0"),
        Is(BattlePassPurchaseResultMessage{true, 1, "", 12}, "01 #1 #0 0C 00 00 00"),
        Is(DonationPurchaseRequest{2002, ""}, "D2 07 00 00"),
        Is(DonationPurchaseRequest{2002, std::string(64, 'a')}, "D2 07 00 00 #64 'a*64"),

        // Tails that complete a list.
        Is(PlayerPublicAppearanceDeltaMsg{}, "#-1"),
        Is(PlayerPublicAppearanceDeltaMsg{vector<PlayerPublicAppearanceState>{{.equipmentPaints = "1", .look = "L"}}},
           "#1  #0 #-1*12  #1 #1 'L  #1 #1 '1"),
        Is(InventoryFullStateMessage{.equipment = {{}, layered}}, "#0 #0 #2  00*41  #2 #9 00*33  #1 #2 #1 #3 'a~1"),
        Is(StorageContentsMsg{1, vector<StorageSlot>{{"a", 2, 3, 8}}, vector{4}}, "#1  #1 #1 'a #2 #3  #1 #4  #1 #8"),
        Is(BackpackContentsMsg{}, "#0*3 #-1 #0"),
        Is(TradeStateMsg{.timer = 12.5F, .myItems = {{.paintColor = 1}}, .partnerItems = {{.paintColor = 2}}},
           "#0 #0 00*6 29 40  #1 #0*3  #1 #0*3  #0*2 00*4  #1 #1  #1 #2"),
        Is(AuctionListResponseMsg{{{.paintColor = 99, .upgradeLevel = 2}}, 3}, "#1 00*36  #3 00 #0*3  #99 #2"),
        Is(DungeonProgressMsg{{{1, 2, 3, {"k"}, {{4, 5}}, 6, 7, 8}, {.dailyAttemptsLeft = 9}}},
           "#2  #1 #2 #3 #1 #1 'k #1 #4 #5  #0*5  #6 #7 #8  #9 #0 #0"),
        Is(DungeonProgressMsg{{{.keyChestCountPerFloor = {{5, 1}, {2, 3}}}}}, "#1  #0*4 #2 #5 #1 #2 #3  #0*3"),
    };
    // clang-format on
}

}  // namespace cinder
