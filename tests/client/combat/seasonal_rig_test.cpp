/*
 * Checks how seasonal creatures and camp people are dressed in part rigs that replace their
 * ordinary bodies. The first tests install rigs directly on small hand-written templates, and
 * later ones spawn creatures through network snapshots or visit a camp on a test server. A rig can
 * be installed only once the pack holding it is loaded, so most tests load packs first, and one
 * deliberately does not. The last test drives the wolf's gait by moving a body frame by frame.
 */
#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/combat/npcs/remote_npc_prefabs.h"
#include "client/combat/peaceful/npc_kvest.h"
#include "client/combat/seasonal/seasonal_npc_rig.h"
#include "client/combat/seasonal/wolf_locomotion.h"
#include "client/net/tcp_game_client.h"
#include "client/player/view/player_view.h"
#include "client/world/depth/world_actor_depth.h"
#include "engine/animation/animation_controller.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/pack/pack.h"
#include "engine/assets/resources.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/routine_set.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/creatures/seasonal_npc_portraits.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "shared/catalogs/missions/character_id.h"
#include "shared/catalogs/missions/seasonal_quests.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/client/combat/in_location.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/seasonal_events.h"

namespace cinder {
namespace {

/// A creature's body as the templates have it: a mirrored visual with its own animator, a torso and flames.
constexpr std::string_view kBody = R"(
<object name="Зверь" component="NpcView" image_nps="Visual" position="3 2">
  <object name="Visual" scale="-0.75 0.75" component="SortingGroup Animator" controller="Animations/Wolf/Controller">
    <object name="Туловище" position="0 0.7" component="SpriteRenderer" sprite="Creatures/Wolf/Туловище"/>
    <object name="Огонь" component="SpriteRenderer" sprite="Creatures/Shadow" active="false"/>
  </object>
</object>)";

/// Two rigs of a test season. The first stands its leg a unit lower than its rest, and has a shadow and flames of its
/// own below its feet, which are no feet.
void MountTestRigs() {
    // The single state holds the leg at y = -1 from start to end, while the leg rests at 0, so a
    // rig placed by its rest pose would stand too low. The second rig has no scale, shadow or
    // flames and serves as a different rig to switch to.
    Service<AssetLibrary>().Mount(
        "test rigs",
        Pack::FromBytes(Pack::Build({
            {EntryKind::Xml, "Tests/Rig", "",
             R"(<controller><layer><state name="Stand" length="1"><part name="Нога" y="-1 -1"/></state></layer>
                </controller>)"},
            {EntryKind::Xml, "NpcPartRigs/Seasonal/test_1", "",
             R"(<object scale="2" component="Animator" controller="Tests/Rig">
                  <object name="Тень" position="0 -3" component="SpriteRenderer" sprite="Creatures/Shadow"/>
                  <object name="Огонь" position="0 -4" component="SpriteRenderer" sprite="Creatures/Shadow"/>
                  <object name="Нога" component="SpriteRenderer" sprite="Creatures/Wolf/Лапа"/>
                </object>)"},
            {EntryKind::Xml, "NpcPartRigs/Seasonal/test_2", "",
             R"(<object component="Animator" controller="Tests/Rig">
                  <object name="Нога" component="SpriteRenderer" sprite="Creatures/Wolf/Лапа"/>
                </object>)"},
        })));
}

// Counts direct children only; a match deeper in the tree is not included.
int CountChildren(const Object& parent, std::string_view name) {
    return static_cast<int>(
        std::ranges::count_if(parent.Children(), [&](const Object& c) { return c.Name() == name; }));
}

/// The lowest edge of what a rig shows, shadows and flames left out.
float LowestEdge(const Object& rig) {
    // The start value lies above any real part, so a rig with nothing left to measure returns 1e9
    // and fails a comparison with the feet.
    float lowest = 1e9f;
    for (const SpriteRenderer* part : rig.FindAllInChildren<SpriteRenderer>()) {
        if (part->Owner().Name() == "Тень" || part->Owner().Name() == "Огонь") continue;
        lowest = std::min(lowest, part->WorldBounds().min.y);
    }
    return lowest;
}

class SeasonalRigs : public Play {
protected:
    void SetUp() override {
        RunFrames();
        // Whatever the scene brought along is switched off, so that objects made by a test after
        // this point are the ones at work.
        for (Object& top : Scenes::Active().Roots()) top.SetActive(false);
    }

    bool Load(std::string pack) {
        std::optional<bool> answer;
        // The lambda captures nothing because its closure is a temporary that is gone after this
        // statement, while the coroutine may still be suspended. The name and the reference to the
        // answer are passed as parameters instead, which the coroutine keeps in its own frame.
        routines.Start([](std::string name, std::optional<bool>& result) -> Routine {
            result = co_await RemoteNpcPrefabs::Ensure(std::move(name), false);
        }(std::move(pack), answer));
        // The optional stays empty until Ensure has finished, which tells a load still under way
        // from one that answered false.
        EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
        return answer.value_or(false);
    }

    RoutineSet routines;
};

TEST_F(SeasonalRigs, ARigHidesTheBodyKeepsTheFlamesAndStandsOnTheCreaturesFeet) {
    MountTestRigs();
    Object& body = Show(kBody);
    Object& visual = *body.Find("Visual");

    Animator* animator = SeasonalNpcRig::Install(body, "test", 1, false);
    ASSERT_TRUE(animator);
    Object& rig = animator->Owner();
    EXPECT_EQ(rig.Name(), "SeasonalRig");
    EXPECT_EQ(rig.Parent(), &visual);
    EXPECT_EQ(rig.Get<SeasonalNpcRigInstance>()->SourcePrefab, RemoteNpcPrefabs::Load("NpcPartRigs/Seasonal/test_1"));

    EXPECT_FALSE(body.Part<SpriteRenderer>("Visual/Туловище").IsEnabled());
    // The flames object is inactive in the template, so this reads the renderer's own enabled flag
    // and not whether flames are visible. The rig must leave that flag on so the flames can still
    // be shown later.
    EXPECT_TRUE(body.Part<SpriteRenderer>("Visual/Огонь").IsEnabled());
    // The old animator is stopped and the one returned by Install takes over.
    EXPECT_FALSE(visual.Get<Animator>()->IsEnabled());
    EXPECT_TRUE(animator->IsEnabled());

    // Under the mirrored, shrunken visual it keeps its authored size.
    EXPECT_NEAR(std::abs(rig.WorldScale().x), 2, 1e-4f);
    // The visual scales by 0.75, so the rig's local scale must come to 2 / 0.75, about 2.67, for
    // the world scale to be 2.
    EXPECT_NEAR(std::abs(rig.WorldScale().y), 2, 1e-4f);
    // Its posed leg, not its shadow or flames nor its leg at rest, stands on the creature's position.
    RunFrames(3);
    // The body stands at y = 2. Inside the rig the shadow at -3 and the flames at -4 lie below the
    // leg at -1, so counting them as feet would leave the leg hanging above the ground.
    EXPECT_NEAR(LowestEdge(rig), 2, 1e-3f);
    EXPECT_TRUE(body.Get<WorldActorDepth>());
}

TEST_F(SeasonalRigs, TheSameRigIsReusedAndAnotherRetiresTheFirst) {
    MountTestRigs();
    Object& body = Show(kBody);
    Object& visual = *body.Find("Visual");
    Animator* first = SeasonalNpcRig::Install(body, "test", 1, false);
    ASSERT_TRUE(first);
    // A Ref turns false once its object is destroyed, so the first rig can be asked about after it
    // has been replaced.
    const Ref<Object> firstRig(first->Owner());

    // Asking for the rig already worn returns the same animator, and no second rig appears beside
    // it.
    EXPECT_EQ(SeasonalNpcRig::Apply(body, "test", 1), first);
    EXPECT_EQ(CountChildren(visual, "SeasonalRig"), 1);

    Animator* second = SeasonalNpcRig::Install(body, "test", 2, false);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // The replaced rig is gone only after frames have run; the counts below would not be reliable
    // straight after Install.
    RunFrames();
    EXPECT_FALSE(firstRig);
    EXPECT_EQ(CountChildren(visual, "SeasonalRig"), 1);
    EXPECT_EQ(CountChildren(visual, "RetiredSeasonalRig"), 0);

    // A rig that does not exist leaves the body as it is.
    EXPECT_FALSE(SeasonalNpcRig::Install(body, "test", 7, false));
    EXPECT_TRUE(TakeError("Missing seasonal part rig: NpcPartRigs/Seasonal/test_7"));
    // The failed request must not have retired the rig that was being worn.
    EXPECT_TRUE(second->Owner().IsActive());

    // The dying variant hangs from the creature itself.
    EXPECT_FALSE(SeasonalNpcRig::Install(body, "test", 1, true));
    // The path in the error carries the _death suffix, which shows that the last argument selects
    // another prefab. None is mounted for the test season, so nothing is installed.
    EXPECT_TRUE(TakeError("Missing seasonal part rig: NpcPartRigs/Seasonal/test_1_death"));
}

TEST_F(SeasonalRigs, ACampPersonsNameIsLiftedAboveTheRigButNeverLowered) {
    MountTestRigs();
    // The two placeholders are the height of the person and the height of the name canvas above
    // it.
    constexpr std::string_view kPerson = R"(
<object name="Проводник" component="NPC_Kvest" uiCanvas="Над головой" position="0 {}">
  <object name="Фигура" component="SpriteRenderer" sprite="Creatures/Wolf/Лапа"/>
  <canvas name="Над головой" mode="world" position="0 {}" scale="0.01" size="200 60"/>
</object>)";
    Object& low = Show(fmt::format(kPerson, 0, 0.5f));
    Animator* rig = SeasonalNpcRig::Install(low, "test", 1, false);
    ASSERT_TRUE(rig);
    // This template has no Visual child, so the rig hangs from the person directly.
    EXPECT_EQ(rig->Owner().Parent(), &low);
    // Unlike LowestEdge, this takes in every sprite of the rig, shadow and flames included.
    float top = -1e9f;
    for (const SpriteRenderer* part : rig->Owner().FindAllInChildren<SpriteRenderer>()) {
        top = std::max(top, part->WorldBounds().max.y);
    }
    // The canvas started at 0.5, under the top of the rig, and is raised to 0.2 above it.
    EXPECT_NEAR(low.Find("Над головой")->Position().y, top + 0.2f, 1e-3f);

    Object& high = Show(fmt::format(kPerson, 0, 9));
    ASSERT_TRUE(SeasonalNpcRig::Install(high, "test", 1, false));
    // At 9 the canvas is already clear of the rig, so its height stays untouched.
    EXPECT_FLOAT_EQ(high.Find("Над головой")->Position().y, 9);
}

TEST_F(SeasonalRigs, EveryRigInstallsFromThePackThatHoldsIt) {
    // One body is used throughout, so each Install also replaces the rig from the previous step.
    Object& body = Show(kBody);
    int installed = 0;
    for (const SeasonalEventDefinition& event : SeasonalEventCatalog::All()) {
        for (const int32_t index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
            // Index 8 exists for the New Year event alone; the others go from 7 straight to 9.
            if (index == 8 && event.Key != SeasonalEventCatalog::kNewYear) continue;
            const std::string path = SeasonalNpcRig::PathOf(event.Key, index);
            // The pack has to be in place before Install looks up the prefab by its path.
            ASSERT_TRUE(Load(RemoteNpcPrefabs::PackForRig(event.Key, index))) << path;
            Animator* animator = SeasonalNpcRig::Install(body, event.Key, index, false);
            ASSERT_TRUE(animator) << path;
            EXPECT_TRUE(animator->Controller()) << path;
            EXPECT_EQ(animator->Owner().Get<SeasonalNpcRigInstance>()->SourcePrefab, RemoteNpcPrefabs::Load(path));
            ++installed;
        }
    }
    // Nine rigs for each of twelve events and one more for New Year: 12 * 9 + 1 = 109. Adding an
    // event or a rig changes this number.
    EXPECT_EQ(installed, 109);
}

TEST_F(SeasonalRigs, APreviewIsTheRigOfTheKindsEvent) {
    for (const char* pack : {"common", "newyear", "valentine", "christmas"}) ASSERT_TRUE(Load(pack));
    const auto rig = [](std::string_view path) { return RemoteNpcPrefabs::Load(path); };
    // Kind 5 is not seasonal, so there is no rig to preview.
    EXPECT_FALSE(SeasonalNpcRig::GetPrefab(5));
    EXPECT_EQ(SeasonalNpcRig::GetPrefab(32), rig("NpcPartRigs/Seasonal/newyear_5"));
    EXPECT_EQ(SeasonalNpcRig::GetPrefab(33), rig("NpcPartRigs/Seasonal/newyear_6"));
    // The expected paths fit blocks of three kinds per event, starting at 32 and using rigs 5 to
    // 7. Kind 36 is 4 past the start, so it falls in the second block, valentine, at offset 1,
    // which is rig 6.
    EXPECT_EQ(SeasonalNpcRig::GetPrefab(36), rig("NpcPartRigs/Seasonal/valentine_6"));
    EXPECT_EQ(SeasonalNpcRig::GetPrefab(67), rig("NpcPartRigs/Seasonal/christmas_7"));
    // The snowman belongs to no event's block of kinds.
    EXPECT_EQ(SeasonalNpcRig::GetPrefab(68), rig("NpcPartRigs/Seasonal/newyear_8"));
    // The equality above would also hold for two null prefabs, so the prefab is checked to exist
    // as well.
    EXPECT_TRUE(SeasonalNpcRig::GetPrefab(68));
}

TEST_F(SeasonalRigs, EverySeasonalKindHasAPortraitAndNoOtherDoes) {
    for (int32_t kind = 32; kind <= 68; ++kind) {
        EXPECT_TRUE(SeasonalNpcRig::GetIcon(kind)) << kind;
        EXPECT_EQ(SeasonalNpcPortraits::FindKey(kind), "NpcPortraits/Seasonal/" + std::to_string(kind));
    }
    EXPECT_FALSE(SeasonalNpcRig::GetIcon(5));
    // Kind 31 sits just below the seasonal range of 32 to 68 and has to give an empty key.
    EXPECT_EQ(SeasonalNpcPortraits::FindKey(31), "");
}

class SeasonalCreatures : public SeasonalRigs {
protected:
    void SetUp() override {
        // The base setup switches off every root in the scene, so it must run before the client
        // and registry are created.
        SeasonalRigs::SetUp();
        client = Object::Create("Client").Add<TcpGameClient>();
        registry = Object::Create("Registry").Add<NpcClientRegistry>();
        RunFrames();
    }

    NpcView* Spawn(int32_t id, int32_t kind, std::string name, bool attack = false) {
        NpcState state{.id = id, .pos = {0, 0}, .kind = kind, .displayName = std::move(name), .alive = true};
        state.hpMax = state.hp = 100;
        state.attack = attack;
        // The snapshot is raised on the client's event directly, without a server, and the
        // registry is expected to have made the view by the time Raise returns. The result is null
        // if it made none.
        client->OnNpcFullSnapshot.Raise(NpcFullSnapshotMsg{.serverTime = 100, .items = std::vector{state}});
        NpcView* view = nullptr;
        return registry->TryGetView(id, view) ? view : nullptr;
    }
    // Gives null while the creature still wears its ordinary body.
    static Object* RigOf(const NpcView& view) { return view.Visual()->Find("SeasonalRig"); }

    Ref<TcpGameClient> client;
    Ref<NpcClientRegistry> registry;
};

TEST_F(SeasonalCreatures, TheFrostWolfWearsItsRigAndItsStateDrivesIt) {
    // With the pack loaded before the spawn, the wolf has its rig at once and no waiting is
    // needed.
    ASSERT_TRUE(Load("newyear"));
    NpcView* wolf = Spawn(1, 32, "Морозный волк", true);
    ASSERT_TRUE(wolf);
    Object* rig = RigOf(*wolf);
    ASSERT_TRUE(rig);
    EXPECT_EQ(rig->Get<SeasonalNpcRigInstance>()->SourcePrefab,
              RemoteNpcPrefabs::Load("NpcPartRigs/Seasonal/newyear_5"));
    EXPECT_FALSE(wolf->Owner().Part<SpriteRenderer>("Visual/Туловище").IsEnabled());
    // The flag comes from the attack argument given to Spawn. The parameter name must be spelled
    // exactly as it is here.
    EXPECT_TRUE(rig->Get<Animator>()->GetBool("Attak"));
    EXPECT_TRUE(rig->Get<WolfLocomotion>());
}

TEST_F(SeasonalCreatures, ACreatureWhosePackIsMissingWearsItsBorrowedBodyUntilThePackArrives) {
    NpcView* hound = Spawn(1, 35, "Терновая гончая");
    ASSERT_TRUE(hound);
    EXPECT_FALSE(RigOf(*hound));
    EXPECT_TRUE(hound->Owner().Part<SpriteRenderer>("Visual/Туловище").IsEnabled());
    // The test never loads this pack itself; spawning the creature has to set the load going, and
    // the rig follows when it is done.
    ASSERT_TRUE(RunUntil([&] { return RigOf(*hound) != nullptr; }));
    EXPECT_FALSE(hound->Owner().Part<SpriteRenderer>("Visual/Туловище").IsEnabled());

    // A view taken for another creature before its pack came stays as it is.
    NpcView* brute = Spawn(2, 39, "Матрона терновника");
    ASSERT_TRUE(brute);
    // The creature leaves before its pack arrives, so the rig that was due must not be put on a
    // view that no longer belongs to it.
    client->OnNpcDespawn.Raise(NpcDespawnMsg{.ids = std::vector{2}});
    ASSERT_TRUE(Load("womensday"));
    RunFrames(2);
    EXPECT_FALSE(RigOf(*brute));
}

/// The New Year camp, against the stand-in.
class NewYearCamp : public InLocation {};

TEST_F(NewYearCamp, ItsFolkWearTheirSeasonsRigs) {
    // The player has to be in the world before the server can move the client to another location.
    ASSERT_TRUE(RunUntil(HasLocalPlayer));
    constexpr int32_t kNewYearCamp = 40;
    server.MoveTo(server.Client(), kNewYearCamp);
    // Answers null until the person is present and dressed, so it can be polled. Returning true
    // from the visitor ends the search at the first match.
    const auto rigOf = [](CharacterID who) -> const SeasonalNpcRigInstance* {
        const SeasonalNpcRigInstance* rig = nullptr;
        Scenes::VisitObjects(Include::ActiveOnly, [&](Object& object) {
            const NPC_Kvest* npc = object.Get<NPC_Kvest>();
            if (!npc || npc->CharacterID != who) return false;
            if (const Object* child = object.Find("SeasonalRig")) rig = child->Get<SeasonalNpcRigInstance>();
            return true;
        });
        return rig;
    };
    // The number beside each person is the rig index within the New Year season: the trader, for
    // example, wears newyear_1.
    const std::pair<CharacterID, int32_t> folk[] = {{CharacterID::NewYearChief, 0},
                                                    {CharacterID::NewYearTrader, 1},
                                                    {CharacterID::NewYearConductor, 2},
                                                    {CharacterID::Storekeeper, 3},
                                                    {CharacterID::NewYearReturner, 4}};
    const auto expectRig = [&](CharacterID who, int32_t index) {
        // A failed ASSERT inside a lambda leaves only the lambda, so the remaining people are
        // still checked.
        ASSERT_TRUE(RunUntil([&] { return rigOf(who) != nullptr; }, 30s)) << NameOf(who);
        EXPECT_EQ(rigOf(who)->SourcePrefab, RemoteNpcPrefabs::Load(SeasonalNpcRig::PathOf("newyear", index)));
    };
    for (const auto& [who, index] : folk) expectRig(who, index);

    // Each name reads by itself over its head.
    RunFor(1s);
    std::vector<std::pair<std::string, Rect>> names;
    Scenes::VisitObjects(Include::ActiveOnly, [&](Object& object) {
        const NPC_Kvest* npc = object.Get<NPC_Kvest>();
        if (!npc || !npc->uiCanvas) return false;
        if (const Label* label = npc->uiCanvas->Owner().FindInChildren<Label>(Include::ActiveOnly))
            names.emplace_back(label->Text(), label->Owner().Require<UiRect>().ScreenArea());
        // Returning false keeps the visit going, so names are gathered from everyone in the camp.
        return false;
    });
    // The camp may hold more named people than the five listed, so this is a lower bound. It also
    // keeps the overlap check from passing on an empty list.
    EXPECT_GE(names.size(), std::size(folk));
    for (size_t first = 0; first < names.size(); ++first) {
        // Starting one past the first compares each pair once and never a name with itself.
        for (size_t second = first + 1; second < names.size(); ++second) {
            EXPECT_FALSE(names[first].second.Overlaps(names[second].second))
                << names[first].first << " and " << names[second].first;
        }
    }

    // The gatekeeper waits where the chain begins, in the birch forest camp, while January's event runs.
    constexpr int32_t kJanuary = 1;
    // The event is switched on before the move, so it is already running when the client arrives.
    server.State<standin::SeasonalEvents>().on[kJanuary] = true;
    server.MoveTo(server.Client(), SeasonalQuests::kGatekeeperScene);
    expectRig(CharacterID::NewYearGatekeeper, 9);
}

class WolfGait : public SeasonalRigs {
protected:
    void SetUp() override {
        SeasonalRigs::SetUp();
        body = &Show(kBody);
        gait = &body->Find("Visual")->Add<WolfLocomotion>();
        animator = body->Find("Visual")->Get<Animator>();
        // The body's own wolf controller is replaced with the seasonal one, whose WolfGait and
        // WolfStrideRate parameters the test reads.
        animator->SetController(Resources::Load<AnimationController>("Animations/Seasonal/Hound"));
    }
    /// Moves the creature by `step` each frame.
    void Move(Vec2 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The body is moved directly and a frame runs after each step, so the speed can only
            // be worked out from the change in position.
            body->SetPosition(body->Position2D() + step);
            RunFrames();
        }
    }

    Object* body = nullptr;
    WolfLocomotion* gait = nullptr;
    Animator* animator = nullptr;
};

TEST_F(WolfGait, TheGaitAndPaceFollowTheRealSpeed) {
    // 3 units a second: a little over a third of the way from the trot to the gallop.
    Move({3 * static_cast<float>(drive::Session::kFrame.count()), 0}, 100);
    // Each step is 3 times the frame length, which makes 3 units a second; a hundred frames let
    // the measured values settle.
    EXPECT_NEAR(gait->Speed(), 3, 0.01f);
    EXPECT_NEAR(animator->GetFloat("WolfGait"), 0.3908f, 0.005f);
    EXPECT_NEAR(animator->GetFloat("WolfStrideRate"), 1.0558f, 0.005f);

    // A snap is no run.
    Move({5, 0}, 1);
    // Five units in a single frame would be an enormous speed, so the jump is treated as a
    // relocation and the speed drops to 0.
    EXPECT_EQ(gait->Speed(), 0);

    // Standing still plays the legs at their slowest, not at all.
    Move({0, 0}, 100);
    // The gait falls all the way to 0, while the stride rate stops at its lower limit of 0.4.
    EXPECT_EQ(animator->GetFloat("WolfGait"), 0);
    EXPECT_FLOAT_EQ(animator->GetFloat("WolfStrideRate"), 0.4f);
}

}  // namespace
}  // namespace cinder
