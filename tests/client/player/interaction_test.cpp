#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>

#include "client/combat/peaceful/npc_kvest.h"
#include "client/items/corpses/berry_bush_client_registry.h"
#include "client/items/corpses/bush_view.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/missions_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/view/effects/player_swim_visual.h"
#include "client/player/view/player_view.h"
#include "client/shell/localization/localization_manager.h"
#include "client/world/grids/client_grid_data.h"
#include "client/world/interaction/perehod_scens.h"
#include "client/world/interaction/world_interactable.h"
#include "client/world/interaction/world_interaction_anchor.h"
#include "client/world/overhead_spacing.h"
#include "client/world/world_layers.h"
#include "engine/audio/audio_source.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/sorting/sorting_layers.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "shared/grid/walk_grid.h"
#include "shared/protocol/message_codec.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/player/player_state.h"
#include "shared/protocol/messages/session/scene_change.h"
#include "tests/client/player/players_test.h"

namespace cinder {
namespace {

/// A world object of any kind, placed by the test.
struct Usable final : Component, IWorldInteractable {
    static void Describe(TypeBuilder<Usable>&) {}

    WorldObjectKind InteractableKind() const override { return kind; }
    int32_t InteractableId() const override { return id; }
    int32_t OwnerConnectionId() const override { return owner; }
    bool IsActive() const override { return burning; }
    bool HasBerries() const override { return berries; }
    void OnInteractButton() override { ++used; }
    void OnEnable() override { WorldInteractionAnchor::Bind(*this); }
    void OnDisable() override { WorldInteractionAnchor::Unbind(*this); }

    WorldObjectKind kind = WorldObjectKind::Bush;
    int32_t id = 7;
    int32_t owner = 0;
    bool burning = false;
    bool berries = true;
    int used = 0;
};

/// The dialogue window, as the scan tells it whom the player may talk to.
struct Dialogues final : MissionsOutlet {
    bool HasDialogueWindow() const override { return true; }
    void SetDialogueNpc(Object* npc) override { told.push_back(npc); }
    /// Only compared, never followed.
    std::vector<const Object*> told;
};

class Interaction : public Players {
protected:
    Interaction() { app.RegisterComponents<Usable, NPC_Kvest, BerryBushClientRegistry, BushView>(); }

    PlayerInputClient& Input() { return *registry->LocalInput(); }

    /// A usable object this far to the right of the player, found by a scan.
    Usable& Place(WorldObjectKind kind, float offset = 0.3f) {
        Object& object = Object::Create("Usable");
        object.SetPosition(registry->LocalView()->Owner().Position2D() + Vec2(offset, 0));
        Usable& usable = object.Add<Usable>();
        usable.kind = kind;
        RunFrames(2);
        Scan();
        return usable;
    }
    /// Long enough for the scan's own timer, which the frame step would run without a HUD.
    void Scan() {
        for (int frame = 0; frame < 10; ++frame) {
            RunFrames();
            Input().UpdateOverlapInteractions();
        }
    }
    /// A story character this far to the right of the player.
    Object& PlaceStoryCharacter(float offset = 0.4f) {
        Object& npc = Object::Create("Торговец");
        npc.SetTag("NPS");
        npc.SetPosition(registry->LocalView()->Owner().Position2D() + Vec2(offset, 0));
        npc.Add<NPC_Kvest>();
        return npc;
    }
    std::string PanelText() {
        const Label* text = Input().text_obisk.Get();
        return text ? std::string(text->Text()) : std::string();
    }
};

TEST_F(Interaction, StandingInATransitionTravelsOnceAndTheTravelWindowFollowsTheZone) {
    struct TravelWindow final : BuildingOutlet {
        void SetTravelTarget(int32_t sceneId, Vec2 position) override { target = {sceneId, position}; }
        void HideTravelPanel() override { ++hidden; }
        std::pair<int32_t, Vec2> target{-1, {}};
        int hidden = 0;
    };
    TravelWindow& travel = ProvideService<BuildingOutlet, TravelWindow>();
    EnterWorld();
    // Outside every zone, the next one entered takes the player.
    Scan();
    Object& zone = Object::Create("Переход");
    zone.SetTag("PerehodScen");
    zone.SetPosition(registry->LocalView()->Owner().Position2D());
    auto& point = zone.Add<PerehodScens>();
    point.nameScene = "Лес";
    point.scenId = kScene;
    point.scenPosition = {5, 6};
    Scan();
    EXPECT_EQ(travel.target, std::pair(kScene, Vec2(5, 6)));
    EXPECT_EQ(Input().nameScene, "Лес");
    Scan();
    const auto sent = server.Received<ChangeSceneMsg>();
    ASSERT_EQ(sent.size(), 1u) << "once for each entry into the zone";
    EXPECT_EQ(sent[0].idScene, kScene);
    EXPECT_EQ(travel.hidden, 1);

    zone.Destroy();
    Scan();
    EXPECT_EQ(travel.target, std::pair(0, Vec2()));
    EXPECT_EQ(Input().nameScene, "");
}

/// One who comes in within a transition point's reach, at its edge, as the ways between locations bring players, goes
/// through it only once he has walked clear of it and come back: a step that takes his figure just out of the reach and
/// in again, as it runs ahead of the server while he walks and settles back when he stops, leaves him where he is. This
/// departs from arming the point again at the first scan that finds him outside its reach, which sent a newcomer who
/// stepped away from where he came into the birch forest camp straight back into the forest.
TEST_F(Interaction, OneWhoComesInAtTheEdgeOfATransitionGoesThroughOnlyOnceHeHasWalkedClearOfIt) {
    EnterWorld();
    const Vec2 arrival = registry->LocalView()->Owner().Position2D();
    const float edge = Input().interactionScanRadius - 0.1f;
    Object& zone = Object::Create("Переход");
    zone.SetTag("PerehodScen");
    zone.Add<PerehodScens>().scenId = kScene;
    // He keeps still and the point moves, as it would seem to him if he stepped away from it and back.
    const auto standAway = [&](float step) {
        zone.SetPosition(arrival + Vec2(edge + step, 0));
        Scan();
    };
    standAway(0);
    for (const float step : {0.15f, 0.3f, 0.5f}) {
        standAway(step);
        standAway(0);
        EXPECT_TRUE(server.Received<ChangeSceneMsg>().empty()) << step << " out of the reach and back";
    }
    standAway(0.8f);
    standAway(0);
    EXPECT_EQ(server.Received<ChangeSceneMsg>().size(), 1u);
}

TEST_F(Interaction, TheDialogueWindowIsToldOfTheNearestStoryCharacter) {
    Dialogues& dialogues = ProvideService<MissionsOutlet, Dialogues>();
    EnterWorld();
    Object& trader = PlaceStoryCharacter();
    Scan();
    ASSERT_FALSE(dialogues.told.empty());
    EXPECT_EQ(dialogues.told.back(), &trader);

    trader.Destroy();
    dialogues.told.clear();
    Scan();
    ASSERT_FALSE(dialogues.told.empty());
    EXPECT_EQ(dialogues.told.back(), nullptr) << "nobody to talk to";
}

TEST_F(Interaction, ARiderStillMeetsStoryCharactersButUsesOnlyStations) {
    struct Riding final : VehicleOutlet {
        bool IsLocalPlayerMounted() const override { return true; }
    };
    ProvideService<VehicleOutlet, Riding>();
    Dialogues& dialogues = ProvideService<MissionsOutlet, Dialogues>();
    EnterWorld();
    Object& trader = PlaceStoryCharacter();
    Place(WorldObjectKind::Bush, 0.2f);
    ASSERT_FALSE(dialogues.told.empty());
    EXPECT_EQ(dialogues.told.back(), &trader);
    EXPECT_EQ(Input().CurrentInteractionObject(), nullptr) << "a bush is not picked from the saddle";

    Usable& chest = Place(WorldObjectKind::Storage, 0.3f);
    EXPECT_EQ(Input().CurrentInteractionObject(), &chest.Owner());
    EXPECT_EQ(dialogues.told.back(), &trader);
}

TEST_F(Interaction, GatheringBerriesCountsDownAndHarvestsOnce) {
    LocalizationManager::Bootstrap();
    LocalizationManager::SetLanguage("en");
    EnterWorld();
    // The harvest is the bushes' registry's to send, as in the client's root.
    Object::CreatePersistent("Bushes").Add<BerryBushClientRegistry>();
    Usable& bush = Place(WorldObjectKind::Bush);
    ASSERT_EQ(Input().CurrentInteractionObject(), &bush.Owner());
    EXPECT_TRUE(Input().CanInteractWithCurrentObject());
    EXPECT_FALSE(Input().CanPickupCurrentBuild());

    Input().TryInteractCurrentObject();
    EXPECT_TRUE(Input().isTimerRunning);
    EXPECT_TRUE(Input().panel_obisk->IsActiveSelf());
    std::vector<std::string> shown;
    for (int frame = 0; frame < 250 && Input().isTimerRunning; ++frame) {
        if (shown.empty() || shown.back() != PanelText()) shown.push_back(PanelText());
        // Midway the player reads on in the other language, the action's name too.
        if (shown.size() == 2 && LocalizationManager::IsEnglish()) LocalizationManager::SetLanguage("ru");
        RunFrames();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Gathering berries: 3 s", "Gathering berries: 2 s",
                                               "Собираем ягоды: 2 c", "Собираем ягоды: 1 c", "Собираем ягоды: 0 c"}));
    RunFrames(2);
    const auto harvests = server.Received<BushHarvestRequestMsg>();
    ASSERT_EQ(harvests.size(), 1u);
    EXPECT_EQ(harvests[0].bushId, 7);
    EXPECT_FALSE(Input().panel_obisk->IsActiveSelf());
}

/// Where the lines of a label are drawn, in the world.
Rect InkInWorld(const Label& label) {
    const Rect lines = label.LinesArea();
    const Vec2 a(label.Owner().LocalToWorld(Vec3(lines.Min(), 0)));
    const Vec2 b(label.Owner().LocalToWorld(Vec3(lines.Max(), 0)));
    return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

/// Where the marker over the target to use is drawn, in the world; empty while none shows.
Rect MarkerInWorld() {
    for (const SpriteRenderer* sprite : Scenes::FindComponents<SpriteRenderer>()) {
        if (sprite->Owner().Name() != "InteractionTargetMarker" || !sprite->Owner().IsActive()) continue;
        const Bounds bounds = sprite->WorldBounds();
        return Rect::FromMinMax(Vec2(bounds.min), Vec2(bounds.max));
    }
    return {};
}

TEST_F(Interaction, TheCountdownMakesRoomForTheNameOfSomeoneStandingJustBelow) {
    LocalizationManager::Bootstrap();
    LocalizationManager::SetLanguage("en");
    EnterWorld();
    PlayerView& own = *registry->LocalView();
    const Label& countdown = *Input().text_obisk;
    // Another player stands so far below that his name hangs just where the countdown shows under the feet.
    const auto centreOf = [](const Label& label) {
        return Vec2(label.Owner().LocalToWorld(Vec3(label.GetRect().Area().Center(), 0)));
    };
    const Vec2 below = own.Owner().Position2D() + centreOf(countdown) - centreOf(*own.nameText);
    const PlayerDeltaMsg delta{
        .items = std::vector{PlayerStateNet{.connectionId = 99, .x = below.x, .y = below.y, .alive = true}},
        .serverTime = 1e6};
    registry->DispatchOnMainThread(PlayerDeltaMsg::kId, MessageCodec::Pack(delta));
    ASSERT_TRUE(RunUntil([&] {
        const PlayerView* other = registry->GetPlayerView(99);
        return other && Distance(other->Owner().Position2D(), below) < 0.01f;
    }));
    const Label& name = *registry->GetPlayerView(99)->nameText;

    Place(WorldObjectKind::Bush);
    Input().TryInteractCurrentObject();
    RunFrames(3);
    ASSERT_FALSE(countdown.Text().empty());
    EXPECT_FALSE(InkInWorld(countdown).Overlaps(InkInWorld(name)))
        << countdown.Text() << " runs through " << name.Text();
}

// The marker hangs over the target, where a house, a tree or a figure in front of it may stand: it is drawn over them,
// as the names are.
TEST_F(Interaction, TheMarkerOverATargetShowsInFrontOfTheHouses) {
    EnterWorld();
    Place(WorldObjectKind::Storage);
    ASSERT_TRUE(RunUntil([] { return !MarkerInWorld().IsEmpty(); }));
    const Object* marker = Scenes::FindObject("InteractionTargetMarker");
    ASSERT_NE(marker, nullptr);
    const SpriteRenderer& sprite = marker->Require<SpriteRenderer>();
    EXPECT_GT(SortingLayers::RankOf(sprite.SortingLayerId()),
              SortingLayers::RankOf(SortingLayers::IdOf(WorldSorting::kHouses)));
}

TEST_F(Interaction, TheMarkerOverATargetKeepsClearOfItsNameAndOfThePlayers) {
    LocalizationManager::Bootstrap();
    LocalizationManager::SetLanguage("en");
    EnterWorld();
    const PlayerView& own = *registry->LocalView();
    const auto place = [&](const std::string& inner) -> Object& {
        Object& target = Template(R"(<object name="Usable" component="Usable">)" + inner + "</object>")
                             .Instantiate(Vec3(own.Owner().Position2D() + Vec2(0.3f, 0), 0));
        if (Canvas* plate = target.FindInChildren<Canvas>()) WorldSorting::ShowOverPlayers(*plate);
        RunFrames(2);
        Scan();
        return target;
    };

    // A name larger than its canvas stands out over the canvas's top, where the marker would hang.
    Object& named = place(R"(<canvas name="Plate" mode="world" position="0 2.1" scale="0.01" size="200 40">
                               <label name="Name" style="nameplate" text="Mercenary"/>
                             </canvas>)");
    ASSERT_TRUE(RunUntil([&] { return !MarkerInWorld().IsEmpty(); }));
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames();
        ASSERT_FALSE(MarkerInWorld().Overlaps(InkInWorld(named.Part<Label>("Plate/Name")))) << "at frame " << frame;
    }
    named.Destroy();

    // Something tall just in front of the player, so that the marker over it would hang on the player's name.
    Object& tall =
        place(R"(<object name="Sprite" component="SpriteRenderer" sprite="Objects/Турель Mk-I" scale="2.5"/>)");
    ASSERT_TRUE(RunUntil([&] { return !MarkerInWorld().IsEmpty(); }));
    const float down =
        MarkerInWorld().Center().y - (InkInWorld(*own.nameText).Center().y - OverheadSpacing::LiftOf(*own.uiCanvas));
    ASSERT_GT(down, -1.0f);
    ASSERT_LT(down, 1.0f) << "out of the scan's reach";
    tall.SetPosition(tall.Position() - Vec3(0, down, 0));
    Scan();
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames();
        ASSERT_FALSE(MarkerInWorld().IsEmpty());
        ASSERT_FALSE(MarkerInWorld().Overlaps(InkInWorld(*own.nameText))) << "at frame " << frame;
    }
}

TEST_F(Interaction, TheMarkerOverABushThatThePlayerStandsAtLeavesHisFigureAndHisNameInSight) {
    LocalizationManager::Bootstrap();
    LocalizationManager::SetLanguage("en");
    EnterWorld();
    const PlayerView& own = *registry->LocalView();
    const Vec2 here = own.Owner().Position2D();
    // Just behind him, a little to either side and straight behind, as he stands to pick its berries.
    for (const float dx : {-0.6f, -0.2f, 0.0f, 0.3f, 0.7f}) {
        Object& bush = Template(R"(<object name="Usable" component="Usable">
                                     <object name="Sprite" component="SpriteRenderer" sprite="World/Куст ягодный"/>
                                   </object>)")
                           .Instantiate(Vec3(here + Vec2(dx, 0.5f), 0));
        RunFrames(2);
        Scan();
        ASSERT_TRUE(RunUntil([] { return !MarkerInWorld().IsEmpty(); })) << dx;
        const Bounds drawn = bush.Part<SpriteRenderer>("Sprite").WorldBounds();
        for (int frame = 0; frame < 20; ++frame) {
            RunFrames();
            const std::optional<Rect> figure = OverheadSpacing::LocalFigure();
            ASSERT_TRUE(figure);
            const Rect marker = MarkerInWorld();
            ASSERT_FALSE(marker.Overlaps(*figure)) << "over the player, the bush " << dx << " off, at frame " << frame;
            // Beside him it points at the bush; straight behind him, just over his head.
            const bool overBush = marker.Center().x >= drawn.min.x && marker.Center().x <= drawn.max.x;
            EXPECT_TRUE(overBush || marker.y < figure->Top() + 0.5f) << dx;
            // His name stays just over his head, with the marker beside it rather than under it.
            ASSERT_FALSE(own.nameText->Text().empty());
            ASSERT_EQ(OverheadSpacing::LiftOf(*own.uiCanvas), 0.0f) << "the bush " << dx << " off";
            ASSERT_FALSE(marker.Overlaps(InkInWorld(*own.nameText))) << "the bush " << dx << " off, frame " << frame;
        }
        bush.Destroy();
        RunFrames(2);
        Scan();
    }
}

TEST_F(Interaction, TheCountdownStaysUnderTheFeetBesideTheMarkerOfWhatLiesThere) {
    LocalizationManager::Bootstrap();
    LocalizationManager::SetLanguage("en");
    EnterWorld();
    const PlayerView& own = *registry->LocalView();
    const Label& countdown = *Input().text_obisk;
    // Something on the ground just in front of him, as a corpse at his feet: its marker hangs where the countdown
    // shows.
    Object& low = Object::Create("Usable");
    low.SetPosition(own.Owner().Position2D() + Vec2(0.3f, -0.8f));
    low.Add<Usable>();
    RunFrames(2);
    Scan();
    ASSERT_EQ(Input().CurrentInteractionObject(), &low);
    Input().TryInteractCurrentObject();
    ASSERT_TRUE(RunUntil([&] { return !countdown.Text().empty(); }));
    // The spacing places a line that was just written at the next frame.
    RunFrames();
    const float feet = own.Owner().Position().y;
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames();
        const Rect ink = InkInWorld(countdown);
        ASSERT_LE(ink.Top(), feet + 0.05f) << countdown.Text() << " climbs over the figure at frame " << frame;
        ASSERT_FALSE(MarkerInWorld().IsEmpty());
        const std::optional<Rect> drawn = OverheadSpacing::AreaOf(*Input().panel_obisk->Get<Canvas>());
        ASSERT_TRUE(drawn);
        ASSERT_FALSE(drawn->Overlaps(MarkerInWorld()))
            << countdown.Text() << " runs through the marker at frame " << frame;
    }
}

TEST_F(Interaction, MovingCancelsTheActionAndSendsNothing) {
    EnterWorld();
    Place(WorldObjectKind::Bush);
    Input().TryInteractCurrentObject();
    RunFrames(30);
    Input().InterruptActiveWorldAction();
    RunFrames(200);
    EXPECT_FALSE(Input().isTimerRunning);
    EXPECT_TRUE(server.Received<BushHarvestRequestMsg>().empty());
    EXPECT_FALSE(Input().panel_obisk->IsActiveSelf());
}

TEST_F(Interaction, AHitThatStopsTheActionAlsoCleansUp) {
    EnterWorld();
    Place(WorldObjectKind::Bush);
    Input().TryInteractCurrentObject();
    RunFrames(30);
    Input().myCoroutine.Stop();
    EXPECT_FALSE(Input().isTimerRunning);
    EXPECT_FALSE(Input().panel_obisk->IsActiveSelf());
    ASSERT_TRUE(Input().interactionAudioSource);
    EXPECT_FALSE(Input().interactionAudioSource->IsPlaying());
    RunFrames(200);
    EXPECT_TRUE(server.Received<BushHarvestRequestMsg>().empty());
}

TEST_F(Interaction, EachTimedActionLoopsItsOwnSoundUntilItEnds) {
    EnterWorld();
    const struct {
        WorldObjectKind kind;
        std::string_view clip;
    } cases[] = {{WorldObjectKind::Bush, "Сбор ягод"}, {WorldObjectKind::Bonfire, "Розжиг"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        Usable& usable = Place(c.kind);
        usable.owner = registry->LocalConnectionId;
        Input().TryInteractCurrentObject();
        RunFrames(30);
        const AudioSource* source = Input().interactionAudioSource.Get();
        ASSERT_TRUE(source);
        ASSERT_TRUE(source->Clip());
        EXPECT_NE(source->Clip()->Name().find(c.clip), std::string::npos) << source->Clip()->Name();
        EXPECT_GT(source->Clip()->Length(), 1) << "a loop long enough not to drone";
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_TRUE(source->loop);
        Input().InterruptActiveWorldAction();
        RunFrames(2);
        EXPECT_FALSE(source->IsPlaying());
        usable.Owner().DestroyNow();
        RunFrames(2);
    }
}

TEST_F(Interaction, TheUseKeyTakesTheNearestUsableObjectWhateverItsKind) {
    EnterWorld();
    struct Case {
        float chest;
        float bush;
        bool takesTheChest;
    };
    for (const auto& [chest, bush, takesTheChest] :
         {Case{0.3f, -0.7f, true}, Case{0.7f, -0.3f, false}, Case{-0.4f, 0.5f, true}}) {
        Usable& storage = Place(WorldObjectKind::Storage, chest);
        Usable& berries = Place(WorldObjectKind::Bush, bush);
        Scan();
        EXPECT_EQ(Input().CurrentInteractionObject(), &(takesTheChest ? storage : berries).Owner())
            << "chest " << chest << ", bush " << bush;
        storage.Owner().DestroyNow();
        berries.Owner().DestroyNow();
        Scan();
    }
}

// The HUD's use button shows by this test, and the action key presses that button, so the key and a finger agree.
TEST_F(Interaction, AFishingSpotCastsForOneOnItsGroundAndNotForASwimmer) {
    EnterWorld();
    Usable& spot = Place(WorldObjectKind::FishingZone);
    ASSERT_EQ(Input().CurrentInteractionObject(), &spot.Owner());
    EXPECT_TRUE(Input().CanInteractWithCurrentObject());
    Input().TryInteractCurrentObject();
    EXPECT_EQ(spot.used, 1) << "standing in the spot, the use casts";

    // The water comes up under him: a swimmer is told that he cannot, and casts nothing.
    const Vec2 at = registry->LocalView()->Owner().Position2D();
    WalkGrid grid({.rotateZDegrees = 0}, {.min = at - Vec2(10), .max = at + Vec2(10)});
    for (int x = -8; x <= 8; ++x) {
        for (int y = -8; y <= 8; ++y) grid.Mark(CellKind::Water, grid.Frame().WorldToGrid(at + Vec2(x, y)));
    }
    const std::string scene = Scenes::Active().Name();
    ClientGridData::EnsureLoadedActiveScene();
    ClientGridData::LoadBytes(grid.ToBytes(scene), scene);
    RunFrames(2);
    ASSERT_TRUE(PlayerSwimVisual::IsLocalSwimming());
    Scan();
    ASSERT_EQ(Input().CurrentInteractionObject(), &spot.Owner());
    EXPECT_FALSE(Input().CanInteractWithCurrentObject()) << "no use button for a swimmer";
    notices.notices.clear();
    Input().TryInteractCurrentObject();
    EXPECT_EQ(spot.used, 1);
    EXPECT_THAT(notices.notices, testing::ElementsAre(PlayerSwimVisual::NoLootText));
}

TEST_F(Interaction, OwnBuildingsAreForTheReturnButtonOnly) {
    EnterWorld();
    Usable& fence = Place(WorldObjectKind::Fence);
    // Another player's fence is no target at all.
    EXPECT_EQ(Input().CurrentInteractionObject(), nullptr);

    fence.owner = registry->LocalConnectionId;
    Scan();
    ASSERT_EQ(Input().CurrentInteractionObject(), &fence.Owner());
    EXPECT_FALSE(Input().CanInteractWithCurrentObject());
    EXPECT_TRUE(Input().CanPickupCurrentBuild());

    Input().TryPickupCurrentBuild();
    RunFrames(250);
    const auto pickups = server.Received<BuildPickupRequestMsg>();
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_EQ(pickups[0].kind, BuildPickupKind::Fence);
    EXPECT_EQ(pickups[0].objectId, 7);
}

TEST_F(Interaction, TheReturnButtonTakesBackOnlyTheirOwnBuildAndAFireOnlyOnceItIsOut) {
    EnterWorld();
    const struct {
        WorldObjectKind kind;
        bool own;
        bool burning;
        BuildPickupKind taken;
        std::string_view notice;
    } cases[] = {
        {WorldObjectKind::Bonfire, true, false, BuildPickupKind::Bonfire, ""},
        {WorldObjectKind::Bonfire, true, true, BuildPickupKind::None, "action.extinguish_first"},
        {WorldObjectKind::Bonfire, false, false, BuildPickupKind::None, ""},
        {WorldObjectKind::Explosive, true, false, BuildPickupKind::Explosive, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << ", own " << c.own << ", burning " << c.burning);
        Usable& build = Place(c.kind);
        build.owner = c.own ? registry->LocalConnectionId : 0;
        build.burning = c.burning;
        Scan();
        ASSERT_EQ(Input().CurrentInteractionObject(), &build.Owner());
        EXPECT_EQ(Input().CanPickupCurrentBuild(), c.own);
        const size_t before = server.Received<BuildPickupRequestMsg>().size();
        notices.notices.clear();
        Input().TryPickupCurrentBuild();
        RunFrames(250);
        const auto pickups = server.Received<BuildPickupRequestMsg>();
        if (c.taken == BuildPickupKind::None) {
            EXPECT_EQ(pickups.size(), before);
        } else {
            ASSERT_EQ(pickups.size(), before + 1);
            EXPECT_EQ(pickups.back().kind, c.taken);
        }
        if (!c.notice.empty()) EXPECT_THAT(notices.notices, testing::Contains(std::string(c.notice)));
        build.Owner().DestroyNow();
        RunFrames(2);
    }
}

TEST_F(Interaction, TheOwnerTogglesHisBonfireAndOthersMayOnlyLightADarkOne) {
    struct Bonfires final : BuildingOutlet {
        void ToggleBonfire(int32_t bonfireId, bool turnOn, float minBurnIfOn) override {
            asked.push_back({bonfireId, turnOn, minBurnIfOn});
        }
        std::vector<std::tuple<int32_t, bool, float>> asked;
    };
    Bonfires& bonfires = ProvideService<BuildingOutlet, Bonfires>();
    EnterWorld();
    const struct {
        bool own;
        bool burning;
        std::optional<bool> turnOn;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, true}, {false, true, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "own " << c.own << ", burning " << c.burning);
        Usable& bonfire = Place(WorldObjectKind::Bonfire);
        bonfire.owner = c.own ? registry->LocalConnectionId : 0;
        bonfire.burning = c.burning;
        bonfires.asked.clear();
        Input().TryInteractCurrentObject();
        RunFrames(250);
        EXPECT_FALSE(Input().isTimerRunning);
        if (c.turnOn) {
            ASSERT_EQ(bonfires.asked.size(), 1u);
            EXPECT_EQ(bonfires.asked[0], std::tuple(7, *c.turnOn, 300.0f));
        } else {
            EXPECT_TRUE(bonfires.asked.empty()) << "another player's fire is not put out";
        }
        bonfire.Owner().DestroyNow();
        RunFrames(2);
    }
    EXPECT_TRUE(server.Received<BonfireToggleRequestMsg>().empty()) << "the bonfires' registry sends the request";
}

}  // namespace
}  // namespace cinder
