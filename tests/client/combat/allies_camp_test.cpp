#include <algorithm>
#include <vector>

#include "client/combat/allies/ally_npc_client_registry.h"
#include "client/combat/allies/ally_npc_view.h"
#include "client/player/input/player_input_client.h"
#include "client/player/view/player_view.h"
#include "client/world/outline.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/play/play.h"
#include "tools/standin/accounts.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/location_ground.h"

namespace cinder {
namespace {

/// Where a part of a nameplate lies in the world.
Rect BoxOf(const Graphic& graphic) {
    if (!graphic.Owner().IsActive()) return {};
    const auto corners = graphic.GetRect().WorldCorners();
    return Rect::FromMinMax(Vec2(corners[0]), Vec2(corners[2]));
}

/// Where a line of a nameplate lies in the world.
Rect BoxOf(const Label* label) {
    return label && !label->Text().empty() ? BoxOf(*label) : Rect();
}

Rect Union(const Rect& a, const Rect& b) {
    if (a.IsEmpty()) return b;
    return b.IsEmpty() ? a : a.Union(b);
}

TEST_F(Play, TheHiredFighterNeverWalksHisNameIntoTheAdministratorsWhereHeArrives) {
    // The longest name that the camp shows over a player.
    ASSERT_TRUE(PlayAs("Смотритель"));
    const auto fighter = []() -> AllyNpcView* {
        if (!AllyNpcClientRegistry::Instance) return nullptr;
        for (const auto& [id, view] : AllyNpcClientRegistry::Instance->Views()) {
            if (view && view->Owner().Part<Label>("Name").Text() == "Наёмник") return view.Get();
        }
        return nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return PlayerInputClient::Instance() && fighter(); }, 30s));
    RunFor(1s);
    const PlayerView& me = LocalPlayer();
    ASSERT_FALSE(BoxOf(me.nameText.Get()).IsEmpty());

    // One whole round of his walk, to and fro.
    for (int step = 0; step < 90; ++step) {
        RunFor(0.1s);
        const Rect mine = Union(BoxOf(me.nameText.Get()), BoxOf(me.levelNadGolovoi.Get()));
        const Object& plate = fighter()->Owner();
        const Rect his = Union(BoxOf(&plate.Part<Label>("Name")), BoxOf(&plate.Part<Label>("Level")));
        ASSERT_FALSE(mine.Overlaps(his)) << "at " << step * 0.1 << " s";
    }
}

// The wounded stranger lies where his name, as high as the plates over the players beside him lift it, covers none of
// the camp's turrets, their sandbags among them.
TEST_F(Play, TheWoundedStrangersNameCoversNoneOfTheCampsTurrets) {
    // The longest name that the camp shows over a player, beside him where he arrives.
    ASSERT_TRUE(PlayAs("Смотритель"));
    const standin::Peer* wounded = server.FindPlayer("Раненый");
    ASSERT_TRUE(wounded);
    const auto turrets = [] {
        std::vector<const AllyNpcView*> found;
        if (!AllyNpcClientRegistry::Instance) return found;
        for (const auto& [id, view] : AllyNpcClientRegistry::Instance->Views()) {
            if (view && view->Visual() && view->Owner().Part<Label>("Name").Text() == "Турель")
                found.push_back(view.Get());
        }
        return found;
    };
    const auto plate = [&]() -> Rect {
        const auto found = PlayerView::ById().find(wounded->Id());
        if (found == PlayerView::ById().end() || !found->second) return {};
        const PlayerView& view = *found->second;
        return Union(Union(BoxOf(view.nameText.Get()), BoxOf(view.levelNadGolovoi.Get())),
                     view.BarHelchNadGolovoi ? BoxOf(*view.BarHelchNadGolovoi) : Rect());
    };
    ASSERT_TRUE(RunUntil([&] { return turrets().size() == 2 && !plate().IsEmpty(); }, 30s));
    RunFor(2s);
    for (const AllyNpcView* turret : turrets()) {
        for (const SpriteRenderer* part : turret->Visual()->FindAllInChildren<SpriteRenderer>()) {
            if (!part->IsActiveAndEnabled() || !part->GetSprite()) continue;
            EXPECT_FALSE(plate().Overlaps(Flattened(part->WorldBounds())))
                << part->Owner().Name() << " of the turret at " << turret->Owner().Position2D().x << " "
                << turret->Owner().Position2D().y;
        }
    }
}

/// How far the farthest name of an ally stands from its figure, across, of every ally's plate in the game; and how
/// many plates there are.
std::pair<float, int> PlatesFromFigures() {
    float farthest = 0;
    int plates = 0;
    Scenes::VisitObjects(Include::ActiveOnly, [&](Object& object) {
        const AllyNpcView* view = object.Get<AllyNpcView>();
        if (!view || !view->IsEnabled() || !view->Visual()) return false;
        ++plates;
        const Label& name = object.Part<Label>("Name");
        const float at = name.GetRect().WorldCorners()[0].x;
        const float figure = view->Visual()->Position2D().x;
        farthest = std::max(farthest, std::abs(at - figure));
        return false;
    });
    return {farthest, plates};
}

TEST_F(Play, TheCampsAlliesKeepTheirNamesOverThemThroughACutARespawnAndAJourney) {
    ASSERT_TRUE(PlayAs());
    const auto views = [] {
        return AllyNpcClientRegistry::Instance ? static_cast<int>(AllyNpcClientRegistry::Instance->Views().size()) : 0;
    };
    const auto plates = [&](std::string_view after) {
        for (int step = 0; step < 20; ++step) {
            RunFor(0.1s);
            const auto [farthest, count] = PlatesFromFigures();
            ASSERT_LT(farthest, 3.0f) << after;
            ASSERT_EQ(count, views()) << after;
        }
    };
    ASSERT_TRUE(RunUntil([&] { return PlayerInputClient::Instance() && views() >= 3; }, 30s));
    plates("on arrival");

    ASSERT_TRUE(CutAndReconnect(12s));
    ASSERT_TRUE(RunUntil([&] { return views() >= 3; }, 30s));
    plates("after a cut");

    standin::Kill(server, server.Client(), "Волк");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Respawn"); }, 10s));
    plates("while dead");
    // He respawns in the birch forest's camp, away from the allies, who keep the forest's.
    player.Click("Respawn");
    ASSERT_TRUE(RunUntil([&] { return !player.Finds("Respawn") && StandsIn(standin::RespawnCampFor(3)); }, 30s));
    RunFor(2s);
    plates("after a respawn");

    ASSERT_NO_FATAL_FAILURE(GoTo(4));
    plates("in another location");
    server.MoveTo(server.Client(), 3);
    ASSERT_TRUE(RunUntil([&] { return StandsIn(3) && views() >= 3; }, 30s));
    plates("back in the camp");
}

// The camp's allies stand where it is, whoever first comes to it and wherever he last stood: one who logs in up the
// road by the bus stop finds them over there in the camp, and not around himself.
TEST_F(Play, TheCampsAlliesStandInTheCampForOneWhoFirstComesInFarFromIt) {
    ASSERT_TRUE(ReachCharacterMenu());
    const Vec2 camp = standin::EntryOf(server, standin::kFirstScene);
    const Vec2 upTheRoad = standin::WalkOnGround(server, standin::kFirstScene, camp, {14, 0});
    ASSERT_GT(Distance(camp, upTheRoad), 10.0f);
    server.accounts.FindCharacter("Путник")->position = upTheRoad;
    player.WaitFor("Путник", 30s).Click("Путник").Click("PlayButton");
    ASSERT_TRUE(RunUntil(
        [] { return AllyNpcClientRegistry::Instance && AllyNpcClientRegistry::Instance->Views().size() >= 3; }, 30s));
    RunFor(1s);
    for (const auto& [id, view] : AllyNpcClientRegistry::Instance->Views()) {
        EXPECT_LT(Distance(view->Owner().Position2D(), camp), 9.0f) << view->Owner().Name();
    }
}

}  // namespace
}  // namespace cinder
