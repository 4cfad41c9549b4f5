// The connection is cut at a seeded moment of a journey through the login, a scene change and a transfer, or of a
// dungeon's entry, a ranked match of one against one and a trade with another player. Whatever the moment, the client
// ends in its location with its server, or in the start menu with a message, never behind a panel, and the things it
// shows in the carried slots are the server's, none twice and none lost.

#include <map>
#include <random>
#include <string>

#include <fmt/format.h>

#include "client/economy/shop/trade_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/modes/dungeons/dungeon_room_views.h"
#include "client/modes/dungeons/dungeon_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/loading_screen_outlet.h"
#include "engine/input/key_code.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "shared/protocol/messages/economy/trade.h"
#include "tests/sturdy/seeds.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/dungeons.h"

namespace cinder {
namespace {

constexpr int32_t kNearScene = 4;   ///< On the same game server.
constexpr int32_t kFarScene = 5;    ///< On a game server of its own.
constexpr Seconds kJourney = 0.8s;  ///< A little longer than the journey takes uncut.
/// A lost connection is retried for a minute before the client gives up, and the last try may take a little longer.
constexpr Seconds kSettling = 75s;

class ConnectionCut : public Play, public testing::WithParamInterface<int> {
protected:
    ConnectionCut() : _random(GetParam()) {}

    /// Cuts every connection once the seeded moment of the next `journey` comes: each is closed, or every game server
    /// stops for a while.
    void ScheduleCut(Seconds journey = kJourney) {
        const Seconds at{std::uniform_real_distribution<double>(0, journey.count())(_random)};
        const bool stop = std::bernoulli_distribution(0.5)(_random);
        const Seconds outage{std::uniform_real_distribution<double>(0.1, 8)(_random)};
        server.After(at, [this, at, stop, outage] {
            cuts++;
            cutAt = server.Now();
            RecordProperty("cutAtSeconds", fmt::format("{:.2f}", at.count()));
            RecordProperty("outageSeconds", fmt::format("{:.2f}", stop ? outage.count() : 0.0));
            if (!stop) {
                for (standin::Peer* peer : server.Players()) {
                    if (!peer->IsBot()) peer->Close();
                }
                return;
            }
            for (standin::GameServer& one : server.GameServers()) one.Stop();
            server.After(outage, [this] {
                for (standin::GameServer& one : server.GameServers()) one.Resume();
            });
        });
    }

    /// Goes through the login, a scene change and a transfer, as far as the cut lets it.
    void Journey() {
        if (!ReachCharacterMenu()) return;
        ScheduleCut();
        player.Click("Путник").Click("PlayButton");
        if (!Reaches(3)) return;
        for (const int32_t scene : {kNearScene, kFarScene}) {
            TcpGameClient::Instatnce->SendMapScene(scene);
            if (!Reaches(scene)) return;
        }
    }

    /// Whether the client arrives in that scene, before the cut has left it settled elsewhere: waiting on after that
    /// would count the wait as the time the cut took to settle.
    bool Reaches(int32_t scene) {
        static_cast<void>(RunUntil([&] { return Arrived(scene) || (cuts > 0 && Settled()); }, 30s));
        return Arrived(scene);
    }

    static bool Arrived(int32_t scene) {
        return HasLocalPlayer() && Scenes::Active().BuildIndex() == scene && !Service<LoadingScreenOutlet>().IsShown();
    }

    bool Settled() {
        if (Service<LoadingScreenOutlet>().IsShown()) return false;
        // In a location, only with its server: one left without a connection that nothing restores is stuck too.
        if (HasLocalPlayer() && !TcpGameClient::Instatnce->IsSceneTransitionInProgress())
            return TcpGameClient::Instatnce->CurrentConnectionId() > 0;
        // The menus before the world: the start menu itself, or the sign-in and character menus over it.
        return !HasLocalPlayer() && player.Finds("Information/Ok");
    }

    int cuts = 0;
    Seconds cutAt{};

private:
    std::mt19937 _random;
};

TEST_P(ConnectionCut, EndsInTheWorldOrInTheStartMenuWithAMessage) {
    server.AddGameServer({kFarScene});
    Journey();
    EXPECT_TRUE(RunUntil([&] { return cuts > 0 && Settled(); }, 120s))
        << "scene " << Scenes::Active().Name() << ", panel " << Service<LoadingScreenOutlet>().IsShown();
    // Nothing waits longer than the tries of a lost connection: no panel, nor a location without its server.
    EXPECT_LE((server.Now() - cutAt).count(), kSettling.count());
    RecordProperty("settledAfterSeconds", fmt::format("{:.2f}", (server.Now() - cutAt).count()));
}

INSTANTIATE_TEST_SUITE_P(Seeded, ConnectionCut, testing::Range(0, SeedCount(3)));

constexpr int32_t kDungeonScene = 22;
constexpr int32_t kArenaScene = 18;
constexpr int32_t kBandagesSlot = 7;
constexpr int32_t kBandagesGiven = 8;

/// The journeys of the world's modes and of a trade, each cut at a seeded moment.
class JourneyCut : public ConnectionCut {
protected:
    /// Item name to amount over the carried slots, as the stand-in keeps them.
    std::map<std::string, int32_t> ServerCarried() {
        std::map<std::string, int32_t> carried;
        for (const standin::StoredSlot& slot : standin::BelongingsOf(*Character()).inventory) {
            if (!slot.IsEmpty()) carried[slot.item] += slot.amount;
        }
        return carried;
    }

    standin::Character* Character() { return server.accounts.FindCharacter("Путник"); }

    /// The carried slots on screen hold just what the stand-in holds in each, once the client is in the world.
    void ExpectTheServersItems() {
        if (!HasLocalPlayer() || !InventoryUI::Instance) return;
        RunFor(2s);  // The slot states that the server sent on the way in.
        const std::vector<standin::StoredSlot>& kept = standin::BelongingsOf(*Character()).inventory;
        const std::vector<SlotCanvas*>& shown = InventoryUI::Instance->CarriedSlots();
        for (size_t index = 0; index < std::max(kept.size(), shown.size()); ++index) {
            const SlotCanvas* slot = index < shown.size() ? shown[index] : nullptr;
            const bool showsOne = slot && !slot->isEmpty && slot->item();
            const std::string shownItem = showsOne ? slot->item()->itemInfo.itemName : "";
            const int32_t shownAmount = showsOne ? slot->slotAmount : 0;
            const bool keeps = index < kept.size() && !kept[index].IsEmpty();
            EXPECT_EQ(shownItem, keeps ? kept[index].item : "") << "slot " << index;
            if (keeps) EXPECT_EQ(shownAmount, kept[index].amount) << "slot " << index << ", " << shownItem;
        }
    }

    /// Neither the trade nor the dungeon's window waits over a world whose server knows nothing of them.
    void ExpectNoStuckPanel() {
        RunFor(20s);  // Longer than any countdown of a trade.
        if (!HasLocalPlayer()) return;
        if (TradeUI::Instance) EXPECT_FALSE(TradeUI::Instance->tradePanel->IsActive() && !IsTradeOpenOnTheServer());
        // A floor's window left open may be closed, or its floor entered again: it does not wait for a lost reply.
        if (DungeonUI::Instance && DungeonUI::Instance->IsOpen())
            EXPECT_TRUE(DungeonUI::Instance->playButton->IsInteractable()) << "the dungeon's window waits";
    }

    /// Whether the connection on which the trade began is still the player's: a new one knows nothing of it.
    bool IsTradeOpenOnTheServer() {
        for (standin::Peer* peer : server.Players()) {
            if (!peer->IsBot() && peer->Id() == tradePeer) return true;
        }
        return false;
    }

    void Settle() {
        EXPECT_TRUE(RunUntil([&] { return cuts > 0 && Settled(); }, 120s))
            << "scene " << Scenes::Active().Name() << ", panel " << Service<LoadingScreenOutlet>().IsShown();
        EXPECT_LE((server.Now() - cutAt).count(), kSettling.count());
        RecordProperty("settledAfterSeconds", fmt::format("{:.2f}", (server.Now() - cutAt).count()));
    }

    int32_t tradePeer = -1;
};

TEST_P(JourneyCut, IntoADungeon) {
    ASSERT_TRUE(EnterTheWorld());
    server.Client().character->State<standin::DungeonRecord>().maxCompletedFloor[1] = 3;
    const auto before = ServerCarried();
    DungeonPortalView* portal = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (portal = Scenes::FindComponent<DungeonPortalView>()) != nullptr; }, 5s));
    StandAt(portal->Owner().Position2D() + Vec2{0, -0.8f});
    player.Press(KeyCode::E);
    ASSERT_TRUE(RunUntil([] { return DungeonUI::Instance->IsOpen(); }, 3s));
    player.Click("Floor4");
    ScheduleCut(3s);
    player.Click("DungeonPlay");
    static_cast<void>(Reaches(kDungeonScene));
    Settle();
    ExpectNoStuckPanel();
    ExpectTheServersItems();
    EXPECT_EQ(ServerCarried(), before);
}

TEST_P(JourneyCut, ThroughARankedMatchOfOneAgainstOne) {
    ASSERT_TRUE(EnterTheWorld());
    const auto before = ServerCarried();
    player.Click("ModesButton");
    RunFrames(2);
    player.Click("ModePvp").Click("ModeFormat0").Click("ModeLaunch");
    ScheduleCut(25s);  // From the search on: the offer, the arena and the result.
    const auto shown = [](std::string_view name) {
        const Object* found = Scenes::FindObject(name);
        return found && found->IsActive();
    };
    if (RunUntil([&] { return shown("PvpOffer") || (cuts > 0 && Settled()); }, 10s) && shown("PvpOffer")) {
        player.Click("PvpAccept");
        if (Reaches(kArenaScene)) {
            static_cast<void>(RunUntil([&] { return shown("PvpResult") || (cuts > 0 && Settled()); }, 40s));
            if (shown("PvpResult")) player.Click("PvpResultClose");
        }
    }
    Settle();
    ExpectNoStuckPanel();
    ExpectTheServersItems();
    EXPECT_EQ(ServerCarried(), before);
}

TEST_P(JourneyCut, ThroughATradeWithAnotherPlayer) {
    ASSERT_TRUE(EnterTheWorld());
    const auto before = ServerCarried();
    const std::string bandages = standin::BelongingsOf(*Character()).inventory.at(kBandagesSlot).item;
    ScheduleCut(12s);
    tradePeer = server.Client().Id();
    TcpGameClient::Connected()->SendTradeInvite("Прохожая");
    if (RunUntil([&] { return TradeUI::Instance->IsEditing() || (cuts > 0 && Settled()); }) &&
        TradeUI::Instance->IsEditing()) {
        if (player.Finds("TradeMine2")) player.Drag(fmt::format("InventoryWindow/Slot{}", kBandagesSlot), "TradeMine2");
        static_cast<void>(RunUntil([&] { return TradeUI::Instance->mySlots[2]->slotAmount == kBandagesGiven; }, 5s));
        if (player.Finds("TradeReady")) player.Click("TradeReady");
        static_cast<void>(RunUntil(
            [&] { return TradeUI::Instance->State() && TradeUI::Instance->State()->phase == TradePhase::Locked; },
            10s));
        if (TradeUI::Instance->IsTrading() && player.Finds("TradeConfirm")) player.Click("TradeConfirm");
        static_cast<void>(RunUntil([&] { return !TradeUI::Instance->IsTrading(); }, 10s));
    }
    Settle();
    ExpectNoStuckPanel();
    ExpectTheServersItems();
    // The trade went through whole, or not at all.
    auto traded = before;
    if ((traded[bandages] -= kBandagesGiven) == 0) traded.erase(bandages);
    traded["Тушёнка"] += 2;
    const auto after = ServerCarried();
    EXPECT_TRUE(after == before || after == traded);
    RecordProperty("traded", after == traded ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Seeded, JourneyCut, testing::Range(0, SeedCount(3)));

}  // namespace
}  // namespace cinder
