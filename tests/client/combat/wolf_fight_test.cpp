#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/combat/targeting/combat_target.h"
#include "client/items/death/death_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/tcp_game_client.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/world/depth/decor_transparency_zone.h"
#include "client/world/depth/transparency_manager.h"
#include "client/world/depth/world_actor_depth.h"
#include "client/world/grids/client_grid_data.h"
#include "client/world/outline.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/sorting/sorting_group.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/creatures/npc_level_scaling.h"
#include "shared/protocol/messages/player/combat.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/client/combat/in_location.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/creature.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/party.h"
#include "tools/standin/features/progress.h"

namespace cinder {
namespace {

/// A point of the screen where the world shows, away from the HUD.
constexpr Vec2 kWorld{900, 330};
/// Beyond a wolf's sight, with a step to spare.
constexpr float kOutOfSight = 8;

/// Where a wolf's figure is, above its feet, and how far it reaches to either side.
constexpr float kFigureMiddle = 0.5f;
constexpr float kFigureHalfWidth = 0.3f;

/// Whether the sprite's pixel at this point of the world is opaque.
bool DrawsAt(const SpriteRenderer& renderer, Vec2 at) {
    static std::map<const Sprite*, Bitmap> pixels;
    const Sprite* sprite = renderer.GetSprite().get();
    if (!sprite || !Flattened(renderer.WorldBounds()).Contains(at)) return false;
    Vec2 local = at - renderer.Owner().Position2D();
    if (renderer.FlipX()) local.x = -local.x;
    const Vec2 fromCorner =
        local * sprite->PixelsPerUnit() + sprite->Pivot() * Vec2(sprite->Area().width, sprite->Area().height);
    auto [found, added] = pixels.try_emplace(sprite);
    if (added) found->second = sprite->ToBitmap();
    const Bitmap& bitmap = found->second;
    const int x = static_cast<int>(fromCorner.x);
    const int y = bitmap.height - 1 - static_cast<int>(fromCorner.y);
    return x >= 0 && y >= 0 && x < bitmap.width && y < bitmap.height && bitmap.At(x, y)[3] > 0;
}

/// The decor drawn over the body of an actor whose visual is `visual`, leaving out what he holds: the sprites that
/// stand in front of him and cover some point of him.
std::vector<SpriteRenderer*> DrawnOver(const Object& visual) {
    const SortingGroup* group = OutermostGroup(visual);
    std::vector<Rect> body;
    for (const SpriteRenderer* part : visual.FindAllInChildren<SpriteRenderer>()) {
        if (part->IsActiveAndEnabled() && part->GetSprite() && !part->Owner().Name().starts_with("Оружие"))
            body.push_back(Flattened(part->WorldBounds()));
    }
    std::vector<SpriteRenderer*> over;
    if (!group) return over;
    Scenes::Active().VisitObjects(Include::ActiveOnly, [&](Object& object) {
        auto* sprite = object.Get<SpriteRenderer>();
        if (!sprite || !object.Get<DecorTransparencyZone>() ||
            !WorldActorDepth::Occludes(sprite, group->Owner().Position().z)) {
            return false;
        }
        const bool covers = std::ranges::any_of(body, [&](const Rect& part) {
            return DrawsAt(*sprite, part.Center()) || DrawsAt(*sprite, part.Min() + part.Size() * 0.25f) ||
                   DrawsAt(*sprite, part.Min() + part.Size() * 0.75f);
        });
        if (covers) over.push_back(sprite);
        return false;
    });
    return over;
}

// The wounded stranger lies in the open on the camp's road, where whoever comes in sees him: no crown of a tree and no
// roof is drawn over any part of him, and the newcomer walks straight to him from where he arrives.
TEST_F(InLocation, TheWoundedStrangerLiesInTheOpenWhereTheCampsRoadShowsHim) {
    const standin::Peer* wounded = server.FindPlayer("Раненый");
    ASSERT_TRUE(wounded && wounded->character);
    const Vec2 entry = standin::EntryOf(server, standin::kFirstScene);
    const Vec2 at = wounded->character->position;
    EXPECT_GE(Distance(at, entry), 1.5f) << "off the spot where players land";
    EXPECT_TRUE(standin::IsWayOpen(server, standin::kFirstScene, entry, at));

    const auto shown = [&]() -> const PlayerView* {
        const auto& views = PlayerView::ById();
        const auto found = views.find(wounded->Id());
        const PlayerView* view = found == views.end() ? nullptr : found->second.Get();
        return view && view->image_player && Distance(view->Owner().Position2D(), at) < 0.1f ? view : nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return shown() != nullptr; }));
    // Once the trees near the newcomer have faded as they do for him, none is drawn over the wounded either. His view
    // is looked up again, since the client may have made it afresh meanwhile, as while the location still loads.
    RunFor(1s);
    const PlayerView* view = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (view = shown()) != nullptr; }));
    for (const SpriteRenderer* sprite : DrawnOver(*view->image_player)) {
        ADD_FAILURE() << sprite->Owner().Name() << " is drawn over him";
    }
}

/// A new character with his starting gear, the assault rifle in hand, meets the wolves of the first location.
class WolfFight : public InLocation {
protected:
    void SetUp() override {
        InLocation::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(WaitForControls());
        TcpGameClient::Instatnce->SendNpcSnapshotRequest();
        ASSERT_TRUE(RunUntil([&] { return Wolves().size() == 5; }));
    }

    /// The living creatures of the location that are not its boss.
    static std::vector<Ref<NpcView>> Wolves() {
        std::vector<Ref<NpcView>> wolves;
        for (NpcView* npc : LivingCreaturesButTheBoss()) wolves.emplace_back(*npc);
        return wolves;
    }

    /// The wolves of the pack of `wolf`, itself among them.
    static std::vector<Ref<NpcView>> PackOf(const Ref<NpcView>& wolf) {
        constexpr float apart = 10.4f;
        std::vector<Ref<NpcView>> pack;
        for (const Ref<NpcView>& other : Wolves()) {
            if (Distance(other->Owner().Position2D(), wolf->Owner().Position2D()) < apart) pack.push_back(other);
        }
        return pack;
    }

    /// A wolf of a pack of `size`. The wolves of a pack wander within 4 units of its home, 0.8 apart, and the homes of
    /// packs lie 20 apart: a pack's wolves are less than 9.6 from each other, and more than 11.2 from any other's.
    static Ref<NpcView> OfAPackOf(size_t size) {
        for (const Ref<NpcView>& wolf : Wolves()) {
            if (PackOf(wolf).size() == size) return wolf;
        }
        return {};
    }

    static bool IsTheTarget(const Ref<NpcView>& wolf) {
        const CombatTarget* target = PlayerClientRegistry::Instance->blTarget.get();
        return wolf && target && target->Kind == CombatTargetKind::Npc && target->NpcView.Get() == wolf.Get();
    }
    static bool LineShows() {
        const auto& lines = PlayerClientRegistry::Instance->LocalInput()->lineRenderers;
        return !lines.empty() && lines.front() && lines.front()->IsEnabled();
    }

    static constexpr int32_t kWeaponSlot = 4;

    standin::StoredSlot& Held() {
        return *standin::BelongingsOf(*server.Client().character).At(SlotType::Equipment, kWeaponSlot);
    }
    /// The server hands him the item of his gear named `item`, in place of what he holds, as if he had taken it up.
    void TakeInHand(const std::string& item) {
        standin::Belongings& bag = standin::BelongingsOf(*server.Client().character);
        for (const SlotType type : {SlotType::Equipment, SlotType::Inventory}) {
            std::vector<standin::StoredSlot>& list = *bag.List(type);
            for (int32_t id = 0; id < std::ssize(list); ++id) {
                if (list[id].item != item || (type == SlotType::Equipment && id == kWeaponSlot)) continue;
                std::swap(list[id], Held());
                standin::SendSlotState(server.Client(), SlotType::Equipment, kWeaponSlot);
                standin::SendSlotState(server.Client(), type, id);
            }
        }
        ASSERT_EQ(Held().item, item);
        ASSERT_TRUE(RunUntil([&] {
            const SlotCanvas* slot =
                InventoryUI::Instance ? InventoryUI::Instance->EquipmentSlots()[kWeaponSlot] : nullptr;
            return slot && slot->item() && slot->item()->ItemKey() == item;
        }));
    }

    /// From here on the herd wanders by chances of the test's own: a story about a fight rests on a newcomer's meeting
    /// the wolves as he walks, not on how the draws of the rest of the herd happen to fall wherever it lives.
    void WanderByChancesOfItsOwn() {
        constexpr int64_t kSeed = 4;
        server.State<standin::creatures::Herds>().chances.insert_or_assign(server.Client().character->scene,
                                                                           Random(kSeed));
    }

    standin::PlayerVitals Vitals() { return standin::VitalsOf(server, server.Client()); }
    bool Standing() { return Vitals().hp > 0 && !server.Client().State<standin::Party>().downed; }

    /// The server puts him a step from the wolf, or where the ground nearest to it lets him stand: a wolf roams across
    /// what stops a walker. He has arrived there, and is safe a while.
    void ArriveBeside(const Ref<NpcView>& wolf) {
        ASSERT_TRUE(wolf);
        const int32_t scene = server.Client().character->scene;
        const std::optional<Vec2> at = standin::LivingCreatureAt(server, scene, wolf->Id());
        ASSERT_TRUE(at);
        const Vec2 beside = standin::RoomNear(server, scene, *at + Vec2(0.8f, 0));
        ASSERT_TRUE(RunUntil([&] { return !PlayerClientRegistry::IsPersistentLoadPendingForScene(scene); }));
        server.MoveTo(server.Client(), scene, beside);
        ASSERT_TRUE(RunUntil([&] { return HasLocalPlayer() && Distance(Here(), beside) < 0.3f; }, 10s));
    }
    /// Then waits there until the wolf may bite him.
    void StandBeside(const Ref<NpcView>& wolf) {
        ASSERT_NO_FATAL_FAILURE(ArriveBeside(wolf));
        ASSERT_NO_FATAL_FAILURE(WaitOutSpawnProtection());
    }

    /// The keys that walk him most nearly along `way`.
    static std::vector<KeyCode> KeysAlong(Vec2 way) {
        std::vector<KeyCode> keys;
        if (std::abs(way.x) > 0.38f * Length(way)) keys.push_back(way.x > 0 ? KeyCode::D : KeyCode::A);
        if (std::abs(way.y) > 0.38f * Length(way)) keys.push_back(way.y > 0 ? KeyCode::W : KeyCode::S);
        return keys;
    }

    /// Where the road east out of the camp leads: to where the players from the next location arrive, beside its way
    /// there.
    Vec2 RoadsEnd() {
        const int32_t scene = server.Client().character->scene;
        Vec2 end = standin::EntryOf(server, scene);
        for (const Vec2& arrival : standin::ArrivalsOf(server, scene)) {
            if (arrival.x > end.x) end = arrival;
        }
        return end;
    }

    /// The way from where he stands along the road to `end`, as the ground leads there.
    Vec2 AlongTheRoadTo(Vec2 end) {
        for (const Vec2& corner : standin::WayOnGround(server, server.Client().character->scene, Here(), end)) {
            if (Distance(corner, Here()) > 0.5f) return Normalized(corner - Here());
        }
        return Normalized(end - Here());
    }

    /// The nearest of `pack` that is still alive.
    static float Nearest(const std::vector<Ref<NpcView>>& pack) {
        float distance = INFINITY;
        for (const Ref<NpcView>& wolf : pack) {
            if (wolf && wolf->IsAlive()) distance = std::min(distance, Distance(wolf->Owner().Position2D(), Here()));
        }
        return distance;
    }

    /// Walks him by the keys, a tenth of a second at a time, the way that `heading` gives from where he stands, until
    /// `done` or `steps` have gone by. Held back by a tree or a stone, he turns until he walks again, and keeps to the
    /// way round for a second before he takes the heading again, so that he finds his way out of a nook of the
    /// thicket. `each` is told of every step.
    void WalkBy(
        const std::function<Vec2()>& heading, const std::function<bool()>& done, int steps = 300,
        const std::function<void()>& each = [] {}) {
        float turn = 0;
        int freeSteps = 0;
        std::vector<KeyCode> held;
        const auto hold = [&](const std::vector<KeyCode>& keys) {
            for (const KeyCode key : held)
                if (std::ranges::find(keys, key) == keys.end()) player.KeyUp(key);
            for (const KeyCode key : keys)
                if (std::ranges::find(held, key) == held.end()) player.KeyDown(key);
            held = keys;
        };
        for (int step = 0; step < steps && !done(); ++step) {
            const Vec2 along = heading();
            const Vec2 way(along.x * std::cos(turn) - along.y * std::sin(turn),
                           along.x * std::sin(turn) + along.y * std::cos(turn));
            const Vec2 from = Here();
            hold(KeysAlong(way));
            RunFor(100ms);
            each();
            if (Distance(Here(), from) < 0.1f) {
                turn += 0.8f;
                freeSteps = 0;
            } else if (++freeSteps >= 10) {
                turn = 0;
            }
        }
        hold({});
    }

    /// Whether nothing of the scenery is drawn over a creature's figure: no crown of a tree and no roof, or only one
    /// that his own nearness has made see-through.
    static bool InPlainSight(NpcView& creature) {
        const SortingGroup* group = creature.Visual() ? OutermostGroup(*creature.Visual()) : nullptr;
        if (!group) return false;
        std::vector<Ref<SpriteRenderer>> over;
        DecorTransparencyZone::Query(creature.Owner().Position2D() + Vec2(0, kFigureMiddle), kFigureHalfWidth,
                                     group->Owner().Position().z, over);
        return std::ranges::all_of(
            over, [](const Ref<SpriteRenderer>& sprite) { return !sprite || sprite->GetColor().a < 0.5f; });
    }

    /// Whether he walks away from the pack until none of it is within sight of him, and is still on his feet.
    bool Flees(const std::vector<Ref<NpcView>>& pack) {
        const auto away = [&] {
            Vec2 middle{};
            for (const Ref<NpcView>& wolf : pack)
                middle += wolf->Owner().Position2D() / static_cast<float>(pack.size());
            return Normalized(Here() - middle);
        };
        // Judged as he outruns them: once he lets go of the keys the pack comes on while he stands.
        bool outran = false;
        WalkBy(away, [&] {
            outran = Standing() && Nearest(pack) > kOutOfSight;
            return outran || !Standing();
        });
        return outran;
    }
};

TEST_F(WolfFight, ANewcomerBeatsALoneWolfWithHisFirstGunAndKeepsMostOfHisHealth) {
    const Ref<NpcView> wolf = OfAPackOf(1);
    ASSERT_NO_FATAL_FAILURE(StandBeside(wolf));
    const int32_t full = Vitals().maxHp;
    player.MouseDown(kWorld, MouseButton::Right);
    EXPECT_TRUE(RunUntil([&] { return !wolf || !wolf->IsAlive() || !Standing(); }, 60s));
    player.MouseUp(MouseButton::Right);
    EXPECT_TRUE(!wolf || !wolf->IsAlive());
    EXPECT_GE(Vitals().hp, full / 2);
}

// Put beside a wolf, he is safe while his HUD counts down the protection of his arrival: the wolf waits beside him and
// bites only once the countdown is over, and then soon.
TEST_F(WolfFight, AWolfBesideHimBitesOnlyOnceTheCountdownOfHisProtectionIsOver) {
    const Ref<NpcView> wolf = OfAPackOf(1);
    ASSERT_NO_FATAL_FAILURE(ArriveBeside(wolf));
    const int32_t full = Vitals().hp;
    std::optional<Seconds> bitten;
    const auto watch = [&] {
        if (!bitten && Vitals().hp < full) bitten = server.Now();
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            watch();
            return player.Sees("Защита от урона: 5 с");
        },
        20s));
    const Seconds counted = server.Now();
    ASSERT_TRUE(RunUntil(
        [&] {
            watch();
            return player.Sees("Защита снята, вы уязвимы");
        },
        7s));
    EXPECT_LT(Distance(wolf->Owner().Position2D(), Here()), 1.6f) << "the wolf came up and waited beside him";
    ASSERT_TRUE(RunUntil(
        [&] {
            watch();
            return bitten.has_value();
        },
        2s));
    EXPECT_GE(*bitten, counted + 4.9s) << "bitten while the countdown ran";
    EXPECT_LE(*bitten, counted + 6.5s);
}

// The wolf that fills his bar takes him up a level: the bag shows the new level and the longer bar with what was left
// over, his plate and the HUD's card the level, and a notice says so.
TEST_F(WolfFight, TheWolfThatFillsHisBarTakesHimUpALevelThatHisBagAndPlateShow) {
    const Ref<NpcView> wolf = OfAPackOf(1);
    ASSERT_TRUE(wolf);
    const int32_t experience = NpcLevelScaling::Compute(*NpcCatalog::Get(wolf->Kind()), 1).experience;
    constexpr int32_t kLeftOver = 2;
    server.Client().character->State<standin::Progress>().experience =
        standin::ExperienceOfLevel(1) - experience + kLeftOver;
    ASSERT_NO_FATAL_FAILURE(StandBeside(wolf));
    player.MouseDown(kWorld, MouseButton::Right);
    EXPECT_TRUE(RunUntil([&] { return !wolf || !wolf->IsAlive() || !Standing(); }, 60s));
    player.MouseUp(MouseButton::Right);

    PlayerClientRegistry& me = *PlayerClientRegistry::Instance;
    ASSERT_TRUE(RunUntil([&] { return me.Level() == 2; }));
    EXPECT_EQ(me.Experience(), kLeftOver);
    EXPECT_EQ(me.MaxExperience(), standin::ExperienceOfLevel(2));
    EXPECT_TRUE(player.Sees("+" + std::to_string(experience) + " опыта"));
    player.WaitFor("Новый уровень: 2");
    EXPECT_EQ(me.LocalView()->levelNadGolovoi->Text(), "2");
    EXPECT_EQ(player.Read("CardLevel"), "Уровень 2");

    player.Press(KeyCode::I);
    EXPECT_EQ(player.Read("InventoryWindow/CharacterLevel"), "Уровень 2");
    EXPECT_EQ(player.Read("InventoryWindow/ExperienceBar/Label"), "2/200");
    EXPECT_FLOAT_EQ(InventoryUI::Instance->bar_experienc_inventory->FillAmount(), 0.01f);
}

// A wolf walks by the rule that players walk by: through no tree, and through no corner where two meet. One that sees
// its prey behind a tree runs round it to bite.
TEST_F(WolfFight, AWolfRunsRoundATreeToItsPreyAndNeverThroughOne) {
    const int32_t scene = server.Client().character->scene;
    // A place within a wolf's sight that has a way to it, but not a straight one.
    std::optional<std::pair<Ref<NpcView>, Vec2>> hunt;
    for (const Ref<NpcView>& wolf : Wolves()) {
        const std::optional<Vec2> from = standin::LivingCreatureAt(server, scene, wolf->Id());
        for (float x = -4.5f; from && x <= 4.5f && !hunt; x += 0.5f) {
            for (float y = -4.5f; y <= 4.5f && !hunt; y += 0.5f) {
                const Vec2 spot = standin::RoomNear(server, scene, *from + Vec2(x, y));
                if (Distance(spot, *from) < 5 && !standin::IsWayOpen(server, scene, *from, spot) &&
                    !standin::WayOnGround(server, scene, *from, spot).empty()) {
                    hunt.emplace(wolf, spot);
                }
            }
        }
    }
    ASSERT_TRUE(hunt) << "the wolves of the forest stand among trees";
    const auto& [wolf, spot] = *hunt;
    std::vector<Vec2> walked{*standin::LivingCreatureAt(server, scene, wolf->Id())};
    TcpGameClient::Instatnce->OnNpcDelta.Subscribe([&, id = wolf->Id()](const NpcDeltaMsg& msg) {
        for (const NpcState& state : msg.items.value_or(std::vector<NpcState>{})) {
            if (state.id == id) walked.push_back(state.pos);
        }
    });
    ASSERT_TRUE(RunUntil([&] { return !PlayerClientRegistry::IsPersistentLoadPendingForScene(scene); }));
    server.MoveTo(server.Client(), scene, spot);
    EXPECT_TRUE(RunUntil([&] { return Distance(walked.back(), spot) <= 1.25f; }, 20s));
    for (size_t i = 1; i < walked.size(); ++i) {
        ASSERT_TRUE(standin::IsWayOpen(server, scene, walked[i - 1], walked[i])) << walked[i].x << " " << walked[i].y;
    }
}

// Where nobody is near, each creature of the herd, the boss among them, keeps wandering about its home; none comes to
// a stand for good in a corner of the forest where its way round the trees leads nowhere.
TEST_F(WolfFight, EveryCreatureKeepsWanderingAboutItsHome) {
    // By then each has gone here and there among the trees.
    RunFor(60s);
    std::vector<NpcView*> herd;
    NpcClientRegistry::Instance->CollectAliveEnemyViews(&herd);
    ASSERT_EQ(herd.size(), 6u);
    std::vector<std::pair<Ref<NpcView>, Vec2>> last;
    for (NpcView* creature : herd) last.emplace_back(*creature, creature->Owner().Position2D());
    std::vector<float> walked(last.size());
    const auto everyOneWalked = [&] {
        for (size_t i = 0; i < last.size(); ++i) {
            auto& [creature, at] = last[i];
            if (!creature) continue;
            walked[i] += Distance(creature->Owner().Position2D(), at);
            at = creature->Owner().Position2D();
        }
        return std::ranges::all_of(walked, [](float distance) { return distance >= 3; });
    };
    EXPECT_TRUE(RunUntil(everyOneWalked, 120s));
    for (size_t i = 0; i < last.size(); ++i) {
        EXPECT_GE(walked[i], 3) << last[i].second.x << " " << last[i].second.y;
    }
}

// A new character who walks out of the birch camp to the east, as the road leads him, meets one wolf at a time. He
// sees it out in the open, where no crown hides it, before it bites him, and it leaves him time to fight or to run.
TEST_F(WolfFight, ANewcomerWhoWalksEastOutOfTheCampSeesTheWolfThatBitesHim) {
    WanderByChancesOfItsOwn();
    std::set<int32_t> biters;
    TcpGameClient::Instatnce->OnNpcDelta.Subscribe([&](const NpcDeltaMsg& msg) {
        for (const NpcState& state : msg.items.value_or(std::vector<NpcState>{})) {
            if (state.attack) biters.insert(state.id);
        }
    });
    // How long each creature stood in plain sight near him before it first bit.
    std::map<int32_t, Seconds> seen;
    const auto watch = [&] {
        std::vector<NpcView*> alive;
        NpcClientRegistry::Instance->CollectAliveEnemyViews(&alive);
        for (NpcView* creature : alive) {
            if (!biters.contains(creature->Id()) && Distance(creature->Owner().Position2D(), Here()) <= 10 &&
                InPlainSight(*creature)) {
                seen[creature->Id()] += 100ms;
            }
        }
    };
    const int32_t full = Vitals().maxHp;
    const Vec2 end = RoadsEnd();
    // He walks until a wolf comes for him: it runs slower than he walks.
    WalkBy([&] { return AlongTheRoadTo(end); }, [&] { return !biters.empty() || Nearest(Wolves()) < 3; }, 300, watch);
    ASSERT_TRUE(!biters.empty() || Nearest(Wolves()) < 3) << "he came to " << Here().x << " " << Here().y;
    // He stands and takes its bites a while.
    for (int step = 0; step < 80; ++step) {
        RunFor(100ms);
        watch();
    }
    ASSERT_FALSE(biters.empty()) << "no wolf bit him at " << Here().x << " " << Here().y;
    EXPECT_EQ(biters.size(), 1u) << "one wolf at a time";
    for (const int32_t biter : biters) EXPECT_GE(seen[biter], 1s) << "he saw it coming";
    EXPECT_GE(Vitals().hp, full / 2);
}

// The farthest pack of the birch forest keeps in a felled glade of the south-east forest, where a player who walks out
// sees its wolves: no crown covers the ground about either one's home, as no crown covers the boss's.
TEST_F(WolfFight, TheFarthestPackKeepsInTheOpenInAGladeOfTheForest) {
    const int32_t scene = server.Client().character->scene;
    const std::vector<standin::creatures::Creature>& herd = server.State<standin::creatures::Herds>().byScene[scene];
    ASSERT_EQ(herd.size(), 6u);
    for (const standin::creatures::Creature& wolf : {herd[3], herd[4]}) {
        EXPECT_FALSE(wolf.boss);
        EXPECT_TRUE(standin::IsWithinMap(server, scene, wolf.home, standin::creatures::kHomeRadius));
        EXPECT_GT(Distance(wolf.home, herd[1].home), 24) << "the second pack keeps elsewhere";
        for (float x = -1; x <= 1; x += 0.25f) {
            for (float y = -1; y <= 1; y += 0.25f) {
                if (Length(Vec2(x, y)) > 1) continue;
                EXPECT_FALSE(standin::IsUnderCover(server, scene, wolf.home + Vec2(x, y)))
                    << wolf.home.x + x << " " << wolf.home.y + y;
            }
        }
    }
}

// A new character who walks out of the camp to where the wolf pack's leader keeps finds him in a clearing, inside the
// map and in the open: the ground leads him there, and once the leader is on his screen no crown or roof hides him.
TEST_F(WolfFight, ANewcomerWhoWalksOutToThePacksLeaderSeesHimInTheOpen) {
    const int32_t scene = server.Client().character->scene;
    const std::vector<standin::creatures::Creature>& herd = server.State<standin::creatures::Herds>().byScene[scene];
    const auto leader = std::ranges::find_if(herd, &standin::creatures::Creature::boss);
    ASSERT_NE(leader, herd.end());
    const int32_t id = leader->state.id;
    const Vec2 home = leader->home;
    EXPECT_TRUE(standin::IsWithinMap(server, scene, home, standin::creatures::kHomeRadius));
    const auto view = [&]() -> NpcView* {
        NpcView* found = nullptr;
        return NpcClientRegistry::Instance->TryGetView(id, found) ? found : nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return view() != nullptr; }));

    // He walks the way that the ground leads to the leader's home, until the leader is well within his screen.
    const Vec2 sight = glm::abs(Camera::Main()->ScreenToWorld(Vec2(Camera::Main()->PixelSize())) -
                                Camera::Main()->ScreenToWorld({0, 0}));
    const auto onScreen = [&] {
        const Vec2 away = glm::abs(view()->Owner().Position2D() - Here());
        return away.x < sight.x / 2 - 2 && away.y < sight.y / 2 - 1;
    };
    const auto towards = [&] {
        for (const Vec2& corner : standin::WayOnGround(server, scene, Here(), home)) {
            if (Distance(corner, Here()) > 0.5f) return Normalized(corner - Here());
        }
        return Normalized(home - Here());
    };
    WalkBy(towards, onScreen, 900);
    ASSERT_TRUE(onScreen()) << "he came to " << Here().x << " " << Here().y << ", the leader keeps at " << home.x << " "
                            << home.y;

    // He watches the leader a while, as the leader wanders or comes for him.
    int shown = 0;
    constexpr int kLooks = 30;
    for (int look = 0; look < kLooks; ++look) {
        RunFor(100ms);
        if (view() && InPlainSight(*view())) ++shown;
    }
    EXPECT_GE(shown, kLooks * 9 / 10) << "the leader at " << view()->Owner().Position2D().x << " "
                                      << view()->Owner().Position2D().y;
}

// The pack's leader is the strongest of the herd, but a bite of his takes a good part of a newcomer's health, not all
// of it: one who takes him on with the gun in his hand, and then with his axe, still stands after three of his bites,
// and walks away from him.
TEST_F(WolfFight, ANewcomerWhoTakesOnThePacksLeaderLivesToWalkAwayFromHim) {
    const int32_t scene = server.Client().character->scene;
    const std::vector<standin::creatures::Creature>& herd = server.State<standin::creatures::Herds>().byScene[scene];
    const auto leader = std::ranges::find_if(herd, &standin::creatures::Creature::boss);
    ASSERT_NE(leader, herd.end());
    for (const standin::creatures::Creature& wolf : herd) {
        if (&wolf == &*leader) continue;
        EXPECT_GT(leader->damage, wolf.damage);
        EXPECT_GT(leader->state.hpMax, wolf.state.hpMax);
    }
    NpcView* found = nullptr;
    ASSERT_TRUE(RunUntil([&] { return NpcClientRegistry::Instance->TryGetView(leader->state.id, found); }));
    const Ref<NpcView> view(*found);
    ASSERT_NO_FATAL_FAILURE(ArriveBeside(view));
    // His bites are counted from while his arrival still keeps him safe: the leader may bite in the very moment that
    // the protection ends, before the wait for its end is over.
    int bites = 0;
    int32_t last = Vitals().hp;
    ASSERT_NO_FATAL_FAILURE(WaitOutSpawnProtection());
    const auto bitten = [&](int times) {
        return [&, times] {
            if (Vitals().hp < last) ++bites;
            last = Vitals().hp;
            return bites >= times || !Standing();
        };
    };
    player.KeyDown(KeyCode::Space);
    ASSERT_TRUE(RunUntil(bitten(2), 10s));
    player.KeyUp(KeyCode::Space);
    ASSERT_TRUE(Standing()) << "after " << bites << " bites";
    ASSERT_NO_FATAL_FAILURE(TakeInHand("Топор"));
    player.KeyDown(KeyCode::Space);
    ASSERT_TRUE(RunUntil(bitten(3), 10s));
    player.KeyUp(KeyCode::Space);
    EXPECT_TRUE(Standing()) << "after " << bites << " bites";
    // He walks back the way that leads to the camp, where the leader leaves him be.
    const Vec2 camp = standin::EntryOf(server, scene);
    const auto homewards = [&] {
        for (const Vec2& corner : standin::WayOnGround(server, scene, Here(), camp)) {
            if (Distance(corner, Here()) > 0.5f) return Normalized(corner - Here());
        }
        return Normalized(camp - Here());
    };
    WalkBy(homewards, [&] { return Distance(Here(), camp) < 2 || !Standing(); }, 600);
    ASSERT_TRUE(Standing()) << "after " << bites << " bites";
    EXPECT_LT(Distance(Here(), camp), 2);
    const int32_t home = Vitals().hp;
    RunFor(3s);
    EXPECT_GE(Vitals().hp, home) << "nothing bites him in the camp";
}

// A new character who walks the road east out of the camp, as far as the next location, and fights what comes for him
// with the gun in his hand: the lone wolf first, then a pair. He still stands, with most of his health, and no wolf
// that he killed comes back where he sees it, nor at his back while he walks on.
TEST_F(WolfFight, ANewcomerFightsHisWayAlongTheRoadEastAndNothingComesBackInHisSight) {
    WanderByChancesOfItsOwn();
    const Vec2 end = RoadsEnd();
    // He sees as far as his screen shows, at the camera's usual height.
    const Vec2 sight = glm::abs(Camera::Main()->ScreenToWorld(Vec2(Camera::Main()->PixelSize())) -
                                Camera::Main()->ScreenToWorld({0, 0}));
    std::vector<std::pair<Vec2, Vec2>> cameBack;  // Where each came back, and where he stood then.
    TcpGameClient::Instatnce->OnNpcSpawn.Subscribe([&](const NpcSpawnMsg& msg) {
        for (const NpcState& state : msg.items.value_or(std::vector<NpcState>{}))
            cameBack.emplace_back(state.pos, Here());
    });
    std::map<int32_t, Seconds> bitAt;
    size_t mostAtOnce = 0;
    TcpGameClient::Instatnce->OnNpcDelta.Subscribe([&](const NpcDeltaMsg& msg) {
        for (const NpcState& state : msg.items.value_or(std::vector<NpcState>{})) {
            if (state.attack) bitAt[state.id] = server.Now();
        }
        mostAtOnce = std::max<size_t>(mostAtOnce, std::ranges::count_if(bitAt, [&](const auto& bite) {
                                          return server.Now() - bite.second < 1.5s;
                                      }));
    });
    // The lone wolf keeps by the road, and the pair up the trail to the hunters' stop: he goes to the one and then the
    // other before he walks on to the road's end.
    std::vector<Ref<NpcView>> byNearness = Wolves();
    const Vec2 entry = Here();
    std::ranges::sort(byNearness, {},
                      [&](const Ref<NpcView>& wolf) { return Distance(wolf->Owner().Position2D(), entry); });
    ASSERT_GE(byNearness.size(), 2u);
    std::vector<Vec2> goals{byNearness[0]->Owner().Position2D(), byNearness[1]->Owner().Position2D(), end};
    const auto alongTheRoad = [&] { return AlongTheRoadTo(goals.front()); };
    const int32_t full = Vitals().maxHp;
    int32_t least = full;
    size_t killed = 0;
    // He lets each come up to him before he fires, as a newcomer does.
    constexpr float kInRange = 2.5f;
    constexpr float kComing = 5;
    while (Standing() && !goals.empty()) {
        if (Distance(Here(), goals.front()) <= 4) {
            goals.erase(goals.begin());
            continue;
        }
        WalkBy(alongTheRoad, [&] { return Nearest(Wolves()) < kComing || Distance(Here(), goals.front()) <= 4; }, 600);
        if (Nearest(Wolves()) >= kComing) {
            if (Distance(Here(), goals.front()) > 4) break;
            continue;
        }
        // A wolf that comes for him runs slower than he walks: he stands and lets it come up.
        if (!RunUntil([&] { return Nearest(Wolves()) < kInRange; }, 5s)) continue;
        // He stands and fires at it, and at whatever comes with it, until none is left near him.
        const size_t before = Wolves().size();
        player.KeyDown(KeyCode::Space);
        EXPECT_TRUE(RunUntil(
            [&] {
                least = std::min(least, Vitals().hp);
                return !Standing() || Nearest(Wolves()) > kComing;
            },
            40s));
        player.KeyUp(KeyCode::Space);
        killed += before - Wolves().size();
    }
    EXPECT_LE(Distance(Here(), end), 4) << "he came to " << Here().x << " " << Here().y;
    EXPECT_GE(killed, 3u) << "the lone wolf and the pair";
    EXPECT_LE(mostAtOnce, 2u);
    EXPECT_TRUE(Standing());
    EXPECT_GE(least, full * 3 / 5) << "of " << full;
    // He waits at the road's end, out of sight of the lone wolf's home but not of the pair's.
    RunFor(50s);
    EXPECT_FALSE(cameBack.empty()) << "the lone wolf came back, out of his sight";
    for (const auto& [at, he] : cameBack) {
        const Vec2 away = glm::abs(at - he);
        EXPECT_TRUE(away.x > sight.x / 2 || away.y > sight.y / 2)
            << "came back at " << at.x << " " << at.y << " where he saw it from " << he.x << " " << he.y;
    }
}

// Under the crowns beside a wolf's home, where it comes to bite him, whatever crown is drawn over him turns see-through
// while he stands there, and the wolf that bites him stays marked by his line.
TEST_F(WolfFight, UnderTheCrownsHeShowsWhileAWolfBitesHimThere) {
    const int32_t scene = server.Client().character->scene;
    std::vector<SpriteRenderer*> trees;
    Scenes::Active().VisitObjects(Include::ActiveOnly, [&](Object& object) {
        if (object.Get<DecorTransparencyZone>() && object.Get<SpriteRenderer>())
            trees.push_back(object.Get<SpriteRenderer>());
        return false;
    });
    // A place near a wolf, open to it, where the crown of a tree in front would be drawn over his chest.
    Ref<NpcView> wolf;
    std::optional<Vec2> under;
    for (const Ref<NpcView>& each : Wolves()) {
        const Vec2 home = *standin::LivingCreatureAt(server, scene, each->Id());
        for (float x = -3; x <= 3 && !under; x += 0.5f) {
            for (float y = -3; y <= 3 && !under; y += 0.5f) {
                const Vec2 spot = home + Vec2(x, y);
                if (!standin::IsStandable(server, scene, spot) || !standin::IsWayOpen(server, scene, home, spot))
                    continue;
                for (SpriteRenderer* tree : trees) {
                    if (tree->Owner().Position2D().y < spot.y - 1 && DrawsAt(*tree, spot + Vec2(0, 1))) under = spot;
                }
            }
        }
        if (under) {
            wolf = each;
            break;
        }
    }
    ASSERT_TRUE(under) << "wolves live among trees";
    ASSERT_TRUE(RunUntil([&] { return !PlayerClientRegistry::IsPersistentLoadPendingForScene(scene); }));
    server.MoveTo(server.Client(), scene, *under);
    ASSERT_TRUE(RunUntil([&] { return HasLocalPlayer() && Distance(Here(), *under) < 0.3f; }, 10s));
    ASSERT_NO_FATAL_FAILURE(WaitOutSpawnProtection());
    const int32_t full = Vitals().maxHp;
    ASSERT_TRUE(RunUntil([&] { return Vitals().hp < full; }, 10s)) << "the wolf came for him";

    const TransparencyManager* sight = LocalPlayer().Owner().FindInChildren<TransparencyManager>();
    ASSERT_TRUE(sight && sight->sorGrop);
    size_t crowns = 0;
    for (int step = 0; step < 20; ++step) {
        RunFor(100ms);
        const std::vector<SpriteRenderer*> over = DrawnOver(sight->sorGrop->Owner());
        crowns = std::max(crowns, over.size());
        for (const SpriteRenderer* crown : over) {
            EXPECT_LT(crown->GetColor().a, 1)
                << crown->Owner().Name() << " hides him at " << Here().x << " " << Here().y;
        }
    }
    EXPECT_GE(crowns, 1u) << "he stood under a crown";
    EXPECT_TRUE(std::ranges::any_of(PackOf(wolf), IsTheTarget) && LineShows());
}

TEST_F(WolfFight, ANewcomerBittenByTwoWolvesCanRunFromThem) {
    const Ref<NpcView> wolf = OfAPackOf(2);
    ASSERT_TRUE(wolf);
    const std::vector<Ref<NpcView>> pack = PackOf(wolf);
    ASSERT_NO_FATAL_FAILURE(StandBeside(wolf));
    const int32_t full = Vitals().maxHp;
    // The pack has reached him and bitten.
    ASSERT_TRUE(RunUntil([&] { return Vitals().hp < full; }, 10s));
    EXPECT_TRUE(Flees(pack));
    EXPECT_TRUE(Standing());
}

// Each wolf of a pair bites from a place of its own: their hit circles never overlap while both stand within a bite of
// him, so that he sees every wolf that bites him.
TEST_F(WolfFight, TwoWolvesBiteHimFromPlacesOfTheirOwn) {
    const Ref<NpcView> wolf = OfAPackOf(2);
    ASSERT_TRUE(wolf);
    const std::vector<Ref<NpcView>> pack = PackOf(wolf);
    ASSERT_EQ(pack.size(), 2U);
    ASSERT_NO_FATAL_FAILURE(StandBeside(wolf));
    const int32_t scene = server.Client().character->scene;
    const float apart = standin::HitMiddleOf(pack[0]->Kind()) + standin::HitMiddleOf(pack[1]->Kind());
    const auto biting = [&](const std::optional<Vec2>& at, int32_t kind) {
        const Vec2 he = server.Client().character->position + Vec2(0, standin::kPlayerHitMiddle);
        return at && Distance(*at + Vec2(0, standin::HitMiddleOf(kind)), he) <= 1.25f;
    };
    int together = 0;
    for (int frame = 0; frame < 400 && Standing(); ++frame) {
        RunFrames(1);
        const std::optional<Vec2> first = standin::LivingCreatureAt(server, scene, pack[0]->Id());
        const std::optional<Vec2> second = standin::LivingCreatureAt(server, scene, pack[1]->Id());
        if (!biting(first, pack[0]->Kind()) || !biting(second, pack[1]->Kind())) continue;
        ++together;
        EXPECT_GE(Distance(*first, *second), apart - 0.01f) << "frame " << frame;
    }
    EXPECT_GT(together, 20) << "both wolves came up to bite him";
}

/// A wolf that comes for him from the side, where nothing stands between, while he holds a gun or a blade.
class WolfFromTheSide : public WolfFight, public testing::WithParamInterface<bool> {
protected:
    static bool WithABlade() { return GetParam(); }

    void SetUp() override {
        WolfFight::SetUp();
        if (HasFatalFailure() || !WithABlade()) return;
        // The knife from his bag into his hand.
        player.Press(KeyCode::I).Click("InventoryWindow/Slot2").Click("ItemButtons/Equip").Press(KeyCode::Escape);
        ASSERT_TRUE(RunUntil([&] { return PlayerClientRegistry::Instance->DistAtak() == 2; }));
    }

    /// Puts him on open ground a few steps to the side of a lone wolf, level with it, and gives the wolf.
    Ref<NpcView> ALoneWolfToTheSide() {
        const Ref<NpcView> wolf = OfAPackOf(1);
        if (!wolf) return {};
        const int32_t scene = server.Client().character->scene;
        const Vec2 at = *standin::LivingCreatureAt(server, scene, wolf->Id());
        for (const float x : {3.0f, -3.0f, 2.5f, -2.5f, 3.5f, -3.5f, 4.0f, -4.0f}) {
            const Vec2 side = at + Vec2(x, 0);
            if (!standin::IsStandable(server, scene, side) || !standin::IsWayOpen(server, scene, at, side) ||
                !standin::IsShotOpen(server, scene, side, at)) {
                continue;
            }
            EXPECT_TRUE(RunUntil([&] { return !PlayerClientRegistry::IsPersistentLoadPendingForScene(scene); }));
            server.MoveTo(server.Client(), scene, side);
            EXPECT_TRUE(RunUntil([&] { return HasLocalPlayer() && Distance(Here(), side) < 0.3f; }, 10s));
            WaitOutSpawnProtection();
            return wolf;
        }
        return {};
    }

    /// How many hits of the damage that his inventory shows a wolf's health takes: two shots of the AK's 28 for a wolf
    /// of level 1, which has 49 and no armour, or five blows of the knife's 12.
    static int HitsToKill(const NpcView& wolf) {
        const int32_t damage = PlayerClientRegistry::Instance->Damage();
        EXPECT_EQ(damage, WithABlade() ? 12 : 28);
        EXPECT_EQ(NpcLevelScaling::Compute(*NpcCatalog::Get(wolf.Kind()), 1).armor, 0);
        return damage > 0 ? (wolf.Health() + damage - 1) / damage : 0;
    }

    /// How many shots and blows the server was asked for that named the creature `id`, and how many named none.
    std::pair<int, int> Named(int32_t id) {
        int named = 0, none = 0;
        for (const ApplyDamageToTargetRequestMsg& shot : server.Received<ApplyDamageToTargetRequestMsg>()) {
            named += shot.targetNpcId == id;
            none += shot.targetNpcId == 0;
        }
        for (const ApplyMultiDamageRequestMsg& sweep : server.Received<ApplyMultiDamageRequestMsg>()) {
            named += static_cast<int>(std::ranges::count(sweep.targetNpcIds.value_or(std::vector<int32_t>{}), id));
        }
        return {named, none};
    }
};

// Whatever bites him he can strike back: the wolf stands within his weapon's reach, the line marks it, and Fire names
// it until it falls. Then the line goes, and so do the shots and blows.
TEST_P(WolfFromTheSide, IsMarkedWhileItBitesAndStruckDown) {
    const Ref<NpcView> wolf = ALoneWolfToTheSide();
    ASSERT_TRUE(wolf) << "a lone wolf has open ground beside it";
    const int32_t id = wolf->Id();
    const int32_t full = Vitals().hp;
    ASSERT_TRUE(RunUntil([&] { return Vitals().hp < full; }, 10s)) << "the wolf came for him";
    // His client sees it come to a stand a moment later; from then on it bites from where he can strike it.
    RunFor(300ms);
    const int32_t bitten = Vitals().hp;
    for (int frame = 0; Vitals().hp == bitten && frame < 200; ++frame) {
        ASSERT_TRUE(IsTheTarget(wolf) && LineShows())
            << "unmarked while it bites, " << Distance(wolf->Owner().Position2D(), Here()) << " away";
        RunFrames(1);
    }
    EXPECT_LT(Vitals().hp, bitten) << "it bit again";

    server.ForgetReceived();
    const int hits = HitsToKill(*wolf);
    player.KeyDown(KeyCode::Space);
    EXPECT_TRUE(RunUntil([&] { return !wolf->IsAlive() || !Standing(); }, 20s));
    EXPECT_FALSE(wolf->IsAlive());
    EXPECT_EQ(Named(id), std::pair(hits, 0)) << "each hit does the damage that his inventory shows";

    // Fire is still held: the dead wolf is no target, its line is gone and nothing is aimed at it.
    RunFor(2s);
    EXPECT_FALSE(IsTheTarget(wolf));
    EXPECT_FALSE(LineShows());
    EXPECT_EQ(Named(id).first, hits);
    player.KeyUp(KeyCode::Space);
}

// On a slow machine, after a hitch of three seconds and then at four frames a second, the wolf is drawn where the
// server has it: it has come up to him when he learns of its bite, and his blows and shots name it until it falls.
TEST_P(WolfFromTheSide, AtFourFramesASecondIsDrawnWhereItBitesAndStruckThere) {
    // A chasing wolf runs 2.4 units a second, and is drawn late by the playback's longest delay, a quarter of a
    // second, and by up to a frame in which its news waited; its bite reaches 1.2 units.
    constexpr float kBehind = 2.4f * (0.25f + 0.25f);
    constexpr float kBitFrom = 1.2f + kBehind;
    // A hitch, as when a slow machine first draws something new, and then its frames.
    session.SetFrameLength(3s);
    RunFrames(1);
    session.SetFrameLength(250ms);
    const Ref<NpcView> wolf = ALoneWolfToTheSide();
    ASSERT_TRUE(wolf) << "a lone wolf has open ground beside it";
    const int32_t id = wolf->Id();
    const int32_t scene = server.Client().character->scene;

    const PlayerClientRegistry& me = *PlayerClientRegistry::Instance;
    float shown = me.healch, farthestBehind = 0;
    int bites = 0;
    for (int frame = 0; bites < 2 && frame < 120; ++frame) {
        RunFrames(1);
        if (const std::optional<Vec2> at = standin::LivingCreatureAt(server, scene, id))
            farthestBehind = std::max(farthestBehind, Distance(*at, wolf->Owner().Position2D()));
        if (me.healch >= shown) continue;
        shown = me.healch;
        ++bites;
        EXPECT_LE(Distance(wolf->Owner().Position2D(), Here()), kBitFrom) << "bite " << bites;
    }
    EXPECT_EQ(bites, 2);
    EXPECT_LE(farthestBehind, kBehind);

    server.ForgetReceived();
    const int hits = HitsToKill(*wolf);
    player.KeyDown(KeyCode::Space);
    EXPECT_TRUE(RunUntil([&] { return !wolf->IsAlive() || !Standing(); }, 20s));
    player.KeyUp(KeyCode::Space);
    EXPECT_FALSE(wolf->IsAlive());
    EXPECT_EQ(Named(id), std::pair(hits, 0)) << "each hit does the damage that his inventory shows";
}

// While he aims by hand the target lines stay where the automatic pick left them, but one that marks a creature lets
// go of it when it dies, as it does when he does not aim. Departs from the target lines, which leave every line as it
// was while the pointer is in the attack stick: a line to a corpse would point at what can no longer be fought.
TEST_F(WolfFight, WhileHeAimsByHandTheLineLetsGoOfTheWolfThatDied) {
    const Ref<NpcView> wolf = OfAPackOf(1);
    ASSERT_NO_FATAL_FAILURE(StandBeside(wolf));
    ASSERT_TRUE(RunUntil([&] { return IsTheTarget(wolf) && LineShows(); }, 5s));
    // He holds the left button with the cursor away from the wolf: he aims at nothing, and shoots nothing.
    const Vec2 away = Here() + Normalized(Here() - wolf->Owner().Position2D()) * 3.0f;
    player.MouseDown(Camera::Main()->WorldToScreen(away), MouseButton::Left);
    RunFor(300ms);
    EXPECT_TRUE(LineShows()) << "the line marks the wolf as it did";
    ASSERT_TRUE(standin::HurtCreature(server, server.Client().character->scene, wolf->Id(), 1000));
    ASSERT_TRUE(RunUntil([&] { return !wolf->IsAlive(); }, 2s));
    RunFrames(2);
    EXPECT_FALSE(LineShows()) << "the line still marks the dead wolf";
    player.MouseUp(MouseButton::Left);
}

INSTANTIATE_TEST_SUITE_P(Weapons, WolfFromTheSide, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Knife" : "Gun"; });

/// A gun of his starting gear in his hand: the assault rifle, the sawn-off or the pistol.
class GunInHand : public WolfFight, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        WolfFight::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(TakeInHand(GetParam()));
        Gun().rounds = Capacity();
        standin::SendSlotState(server.Client(), SlotType::Equipment, kWeaponSlot);
        ASSERT_TRUE(RunUntil([&] { return Shown() == Capacity(); }));
    }

    standin::StoredSlot& Gun() { return Held(); }
    int32_t Capacity() { return standin::ItemNamed(server, Gun().item)->cartridges; }
    /// The rounds that his client has in the gun in his hand, or -1 while it holds another.
    int32_t Shown() {
        if (!InventoryUI::Instance || std::ssize(InventoryUI::Instance->EquipmentSlots()) <= kWeaponSlot) return -1;
        const SlotCanvas& slot = *InventoryUI::Instance->EquipmentSlots()[kWeaponSlot];
        return slot.item() && slot.item()->ItemKey() == GetParam() ? slot.slotFmmunitionSafety : -1;
    }
};

// However his client counted his shots, the server's count of what is left in the gun is what he sees after each
// shot, at his death and back in the camp, where he has what he had.
TEST_P(GunInHand, ShowsTheRoundsTheServerLeftHimThroughDeathAndRespawn) {
    ASSERT_NO_FATAL_FAILURE(StandBeside(OfAPackOf(1)));
    ASSERT_EQ(Shown(), Capacity());
    // A filled magazine that crossed a shot on its way leaves the server a round short of what his client counts.
    Gun().rounds = Capacity() - 1;
    server.ForgetReceived();
    player.KeyDown(KeyCode::Space);
    ASSERT_TRUE(RunUntil([&] { return !server.Received<ApplyDamageToTargetRequestMsg>().empty(); }, 10s));
    player.KeyUp(KeyCode::Space);
    RunFor(300ms);
    const int32_t left = Capacity() - 2;
    ASSERT_EQ(Gun().rounds, left);
    EXPECT_EQ(Shown(), left) << "after the shot";
    EXPECT_TRUE(player.Sees(std::to_string(left) + "/" + std::to_string(Capacity()) + " ("));

    standin::Kill(server, server.Client(), "Волк");
    ASSERT_TRUE(RunUntil([] { return DeathUi::IsShown(); }, 5s));
    EXPECT_EQ(Shown(), left) << "at his death";
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Respawn"); }, 10s));
    player.Click("Respawn");
    ASSERT_TRUE(RunUntil([&] { return !DeathUi::IsShown() && !standin::IsDead(server.Client()); }, 10s));
    ASSERT_TRUE(RunUntil([&] { return HasLocalPlayer() && Shown() >= 0; }, 20s));
    RunFor(1s);
    EXPECT_EQ(Gun().rounds, left) << "the server kept his magazine";
    EXPECT_EQ(Shown(), left) << "back in the camp";
}

INSTANTIATE_TEST_SUITE_P(StartingGuns, GunInHand, testing::Values("АК-47", "Обрез", "Пистолет ПМ"),
                         [](const auto& info) { return std::to_string(info.index); });

/// A blade of his gear in his hand, the knife or the axe.
class BladeInHand : public WolfFight, public testing::WithParamInterface<const char*> {};

// At four frames a second, a wolf that he killed comes back where it lived, and holding Fire beside it cuts it down
// again, with the knife as with the axe.
TEST_P(BladeInHand, HoldingFireAtFourFramesASecondKillsTheWolfThatCameBack) {
    ASSERT_NO_FATAL_FAILURE(TakeInHand(GetParam()));
    const Ref<NpcView> first = OfAPackOf(1);
    ASSERT_TRUE(first);
    const int32_t scene = server.Client().character->scene;
    const int32_t id = first->Id();
    const std::optional<Vec2> home = standin::LivingCreatureAt(server, scene, id);
    ASSERT_TRUE(home);
    ASSERT_TRUE(standin::HurtCreature(server, scene, id, 1000));
    ASSERT_TRUE(RunUntil([&] { return !first || !first->IsAlive(); }));
    // It comes back as a new creature, at its home, once he has gone where he no longer sees its home: to the place of
    // arrival that lies farthest from it.
    const auto& arrivals = standin::ArrivalsOf(server, scene);
    const Vec2 far = *std::ranges::max_element(arrivals, {}, [&](Vec2 arrival) { return Distance(arrival, *home); });
    ASSERT_TRUE(RunUntil([&] { return !PlayerClientRegistry::IsPersistentLoadPendingForScene(scene); }));
    server.MoveTo(server.Client(), scene, far);
    Ref<NpcView> back;
    ASSERT_TRUE(RunUntil(
        [&] {
            back = OfAPackOf(1);
            return back && back->Id() != id;
        },
        60s));
    session.SetFrameLength(250ms);
    ASSERT_NO_FATAL_FAILURE(StandBeside(back));
    const int32_t full = Vitals().hp;
    ASSERT_TRUE(RunUntil([&] { return Vitals().hp < full; }, 10s)) << "the wolf came for him";
    player.KeyDown(KeyCode::Space);
    EXPECT_TRUE(RunUntil([&] { return !back->IsAlive() || !Standing(); }, 20s));
    player.KeyUp(KeyCode::Space);
    EXPECT_FALSE(back->IsAlive());
    EXPECT_TRUE(Standing());
}

INSTANTIATE_TEST_SUITE_P(Blades, BladeInHand, testing::Values("Нож", "Топор"),
                         [](const auto& info) { return info.param == std::string_view("Нож") ? "Knife" : "Axe"; });

/// A lone wolf that comes for him from straight in front or straight behind, as he stands up or down the screen from
/// it.
class WolfFromBehindOrInFront : public WolfFight, public testing::WithParamInterface<float> {};

// It bites him from beside him, its body's width to the side, where its figure leaves his clear and his line marks it,
// never from over or under him, where one figure would cover the other.
TEST_P(WolfFromBehindOrInFront, BitesFromBesideHim) {
    const Ref<NpcView> wolf = OfAPackOf(1);
    ASSERT_TRUE(wolf);
    const int32_t id = wolf->Id();
    const int32_t scene = server.Client().character->scene;
    const Vec2 at = *standin::LivingCreatureAt(server, scene, id);
    std::optional<Vec2> stand;
    for (int n = 0; !stand && n < 35; ++n) {
        // Straight up or down first, then a little to either side, and from 2 to 5 away.
        const int side = n % 5;
        const int away = n / 5;
        const int aside = (side + 1) / 2;
        const float x = static_cast<float>(aside) * (side % 2 ? 0.5f : -0.5f);
        const Vec2 tried = at + Vec2(x, (2 + 0.5f * static_cast<float>(away)) * GetParam());
        if (standin::IsStandable(server, scene, tried) && standin::IsWayOpen(server, scene, at, tried) &&
            standin::IsShotOpen(server, scene, tried, at)) {
            stand = tried;
        }
    }
    ASSERT_TRUE(stand) << "open ground up or down from the wolf";
    ASSERT_TRUE(RunUntil([&] { return !PlayerClientRegistry::IsPersistentLoadPendingForScene(scene); }));
    server.MoveTo(server.Client(), scene, *stand);
    ASSERT_TRUE(RunUntil([&] { return HasLocalPlayer() && Distance(Here(), *stand) < 0.3f; }, 10s));
    ASSERT_NO_FATAL_FAILURE(WaitOutSpawnProtection());

    const float apart = standin::HitMiddleOf(wolf->Kind()) + standin::kPlayerHitRadius;
    int bites = 0;
    int32_t hp = Vitals().hp;
    for (int frame = 0; bites < 3 && frame < 600; ++frame) {
        RunFrames(1);
        if (Vitals().hp >= hp) continue;
        hp = Vitals().hp;
        ++bites;
        const Vec2 wolfAt = *standin::LivingCreatureAt(server, scene, id);
        const Vec2 he = server.Client().character->position;
        EXPECT_GE(std::abs(wolfAt.x - he.x), apart - 0.05f)
            << "bite " << bites << " from " << wolfAt.x - he.x << ", " << wolfAt.y - he.y;
    }
    EXPECT_EQ(bites, 3);
    RunFor(300ms);
    EXPECT_TRUE(IsTheTarget(wolf) && LineShows());
}

INSTANTIATE_TEST_SUITE_P(Sides, WolfFromBehindOrInFront, testing::Values(1.0f, -1.0f),
                         [](const auto& info) { return info.param > 0 ? "InFront" : "Behind"; });

/// The player stands just behind a tree from where a wolf comes for him, on a phone or with the keys, and holds Fire.
class WolfBehindATree : public WolfFight, public testing::WithParamInterface<bool> {
protected:
    WolfBehindATree() { Service<Platform>().isMobile = GetParam(); }

    /// The first place on a wolf's way from `from` to a prey at `prey` where it comes within a bite of him: straight
    /// where the ground lets it, else round by the corners of its way, a chasing step at a time.
    std::optional<Vec2> FirstWithinABite(int32_t scene, Vec2 from, Vec2 prey) {
        constexpr float kBite = 1.2f, kStep = 0.24f;
        Vec2 at = from;
        std::vector<Vec2> way;
        for (int step = 0; step < 100; ++step) {
            if (Distance(at, prey) <= kBite) return at;
            if (standin::IsWayOpen(server, scene, at, prey)) {
                way = {prey};
            } else if (way.empty() || Distance(at, way.front()) < 0.15f) {
                way = standin::WayOnGround(server, scene, at, prey);
                std::erase_if(way, [&](Vec2 corner) { return Distance(at, corner) < 0.15f; });
            }
            if (way.empty()) return std::nullopt;
            const Vec2 was = at;
            at = standin::StepOnGround(server, scene, at,
                                       Normalized(way.front() - at) * std::min(kStep, Distance(at, way.front())));
            if (at == was) return std::nullopt;
        }
        return std::nullopt;
    }

    /// A wolf, and a place within its sight where a tree stands between them once it first comes within a bite.
    std::optional<std::pair<Ref<NpcView>, Vec2>> TreeBetween() {
        const int32_t scene = server.Client().character->scene;
        ClientGridData::EnsureLoadedActiveScene();
        for (const Ref<NpcView>& wolf : Wolves()) {
            const std::optional<Vec2> from = standin::LivingCreatureAt(server, scene, wolf->Id());
            for (float x = -5; from && x <= 5; x += 0.25f) {
                for (float y = -5; y <= 5; y += 0.25f) {
                    const Vec2 spot = *from + Vec2(x, y);
                    if (Distance(spot, *from) > 5 || !standin::IsStandable(server, scene, spot)) continue;
                    const std::optional<Vec2> bite = FirstWithinABite(scene, *from, spot);
                    if (bite && ClientGridData::IsShotBlockedByWall(spot, *bite)) return std::pair(wolf, spot);
                }
            }
        }
        return std::nullopt;
    }

    void HoldFire() {
        if (GetParam()) {
            player.Touch(1, "FireButton");
        } else {
            player.KeyDown(KeyCode::Space);
        }
    }
    void LetGoOfFire() {
        if (GetParam()) {
            player.Lift(1);
        } else {
            player.KeyUp(KeyCode::Space);
        }
    }
};

// A wolf does not bite him through the tree, where his gun cannot answer it: it comes round, and once it has bitten him
// Fire shoots it.
TEST_P(WolfBehindATree, ComesRoundTheTreeAndFireShootsIt) {
    const auto hunt = TreeBetween();
    ASSERT_TRUE(hunt) << "the wolves of the forest stand among trees";
    const auto& [wolf, spot] = *hunt;
    const int32_t scene = server.Client().character->scene;
    ASSERT_TRUE(RunUntil([&] { return !PlayerClientRegistry::IsPersistentLoadPendingForScene(scene); }));
    server.MoveTo(server.Client(), scene, spot);
    ASSERT_TRUE(RunUntil([&] { return HasLocalPlayer() && Distance(Here(), spot) < 0.3f; }, 10s));
    ASSERT_NO_FATAL_FAILURE(WaitOutSpawnProtection());
    const int32_t full = Vitals().maxHp;
    ASSERT_TRUE(RunUntil([&] { return Vitals().hp < full; }, 10s)) << "the wolf came for him";
    HoldFire();
    EXPECT_TRUE(RunUntil([&] { return !wolf || !wolf->IsAlive() || !Standing(); }, 30s));
    LetGoOfFire();
    EXPECT_TRUE(!wolf || !wolf->IsAlive()) << "the wolf stood behind the tree";
    EXPECT_GE(Vitals().hp, full / 2);
}

INSTANTIATE_TEST_SUITE_P(Controls, WolfBehindATree, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Touch" : "Keys"; });

}  // namespace
}  // namespace cinder
