#include "client/combat/indicators/enemy_edge_indicators.h"

#include <gmock/gmock.h>

#include "base/rect.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/settings/settings.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

NpcState Creature(int32_t id, Vec2 pos, int32_t kind = 1, bool alive = true) {
    return {.id = id, .pos = pos, .kind = kind, .displayName = "Волк", .alive = alive, .hpMax = 100, .hp = 100};
}

/// An empty meadow seen by a camera at the origin, 15 units high, with the indicators on a canvas of their own.
class EdgeIndicators : public Play {
protected:
    void SetUp() override {
        RunFrames();
        for (Object& top : Scenes::Active().Roots()) top.SetActive(false);
        client = Object::Create("Client").Add<TcpGameClient>();
        Object::Create("Registry").Add<NpcClientRegistry>();
        Object& eye = Object::Create("Eye");
        eye.SetTag(std::string(Camera::kMainTag));
        eye.SetPosition(Vec3(0, 0, -10));
        eye.Add<Camera>().SetSize(7.5f);
        Object& hud = Object::Create("Hud");
        hud.Add<Canvas>();
        indicators = hud.Add<EnemyEdgeIndicators>();
        indicators->enemyIcons = {{.kind = 1, .icon = Resources::Load<Sprite>("UI/EnemyIcons/Волк")}};
        RunFrames();
    }

    void Full(std::vector<NpcState> items) {
        client->OnNpcFullSnapshot.Raise(NpcFullSnapshotMsg{.serverTime = 100, .items = std::move(items)});
        RunFrames(2);
    }
    std::vector<EnemyEdgeIndicatorSlot*> Shown() const {
        std::vector<EnemyEdgeIndicatorSlot*> shown;
        for (const auto& slot : indicators->Slots()) {
            if (slot && slot->Owner().IsActive()) shown.push_back(slot.Get());
        }
        return shown;
    }

    Ref<TcpGameClient> client;
    Ref<EnemyEdgeIndicators> indicators;
};

TEST_F(EdgeIndicators, OnlyCreaturesOutOfViewGetAnArrowOnTheBorderTowardsThem) {
    const float halfWidth = 7.5f * 1280 / 720;
    Full({Creature(1, {halfWidth - 0.5f, 0}), Creature(2, {halfWidth + 0.5f, 0}), Creature(3, {0, -40}),
          Creature(4, {0, 30}, 1, false)});
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    const Vec2 half = indicators->CanvasRect()->Size() / 2.0f - Vec2(64);
    // The nearer one first: right in the middle of the right edge, its arrow turned to point right.
    EXPECT_NEAR(shown[0]->rect->AnchoredPosition().x, half.x, 0.5f);
    EXPECT_NEAR(shown[0]->rect->AnchoredPosition().y, 0, 0.5f);
    EXPECT_NEAR(glm::eulerAngles(shown[0]->arrowRect->Owner().LocalRotation()).z, glm::radians(-90.0f), 0.01f);
    EXPECT_NEAR(shown[1]->rect->AnchoredPosition().y, -half.y, 0.5f);
    EXPECT_EQ(shown[0]->headImage->GetSprite()->Name(), "Волк");
}

TEST_F(EdgeIndicators, AnArrowStepsInwardsOffThePanelsOfTheHud) {
    Show(R"(<canvas><panel name="Ammo" anchor="right" size="240 120" HudCustomizable.id="2"/></canvas>)");
    const float halfWidth = 7.5f * 1280 / 720;
    Full({Creature(1, {halfWidth + 5, 0}), Creature(2, {0, -40})});
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    const Vec2 half = indicators->CanvasRect()->Size() / 2.0f;
    // Still on its way to the creature, but wholly left of the panel.
    const Vec2 right = shown[0]->rect->AnchoredPosition();
    EXPECT_NEAR(right.y, 0, 0.5f);
    EXPECT_LE(right.x + shown[0]->rect->Width() / 2, half.x - 240);
    EXPECT_GT(right.x, half.x - 240 - shown[0]->rect->Width());
    EXPECT_NEAR(shown[1]->rect->AnchoredPosition().y, -(half.y - 64), 0.5f);
}

TEST(EdgeIndicatorPlace, MovesAlongItsRayOrStaysWhereNothingLiesOrNoRoomIsLeft) {
    const Vec2 size(50);
    const Vec2 at(500, 250);
    // Nearer the centre on the ray through `at`, a pixel short of touching the edge at x.
    const auto before = [&](float x) {
        const Vec2 unit = glm::normalize(at);
        return unit * (x / unit.x - 1);
    };
    const Rect corner = Rect::FromMinMax({400, 200}, {640, 360});
    struct Case {
        std::vector<Rect> obstacles;
        Vec2 at;
        Vec2 expected;
    };
    const Case cases[] = {
        {{corner}, {-500, 200}, {-500, 200}},                                        // clear already
        {{Rect::FromMinMax({-100, -100}, {600, 100})}, {500, 0}, {500, 0}},          // over the centre
        {{Rect::FromMinMax({100, -300}, {640, 300})}, {500, 0}, {500, 0}},           // no room before a third
        {{corner}, at, before(400 - 25)},                                            // off one
        {{corner, Rect::FromMinMax({300, 100}, {380, 180})}, at, before(300 - 25)},  // and off the next
    };
    for (const Case& c : cases) {
        const Vec2 placed = EnemyEdgeIndicators::ClearOf(c.obstacles, c.at, size);
        EXPECT_NEAR(placed.x, c.expected.x, 0.01f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(placed.y, c.expected.y, 0.01f) << c.at.x << "," << c.at.y;
    }
}

TEST_F(EdgeIndicators, TheTwelveNearestOfTwentyAreShown) {
    std::vector<NpcState> herd;
    // The eight farthest are of a kind that would show as the default icon.
    for (int i = 0; i < 20; ++i) herd.push_back(Creature(i + 1, {20.0f + i, 0}, i < 12 ? 1 : 2));
    indicators->defaultIcon = Resources::Load<Sprite>("UI/EnemyIcons/Зверь");
    Full(herd);
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 12u);
    for (const auto* slot : shown) EXPECT_EQ(slot->headImage->GetSprite()->Name(), "Волк");
}

TEST_F(EdgeIndicators, AKindWithNoIconTakesNoSlot) {
    Full({Creature(1, {0, 40}, 99), Creature(2, {0, -40})});
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_EQ(indicators->Slots().size(), 1u);
}

TEST_F(EdgeIndicators, ASeasonalKindWithoutAnIconShowsItsPortraitInWhite) {
    Full({Creature(1, {0, 40}, 59)});
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->headImage->GetSprite(), Resources::Load<Sprite>("NpcPortraits/Seasonal/59"));
    EXPECT_EQ(shown[0]->headImage->GetColor(), colors::kWhite);
}

TEST_F(EdgeIndicators, TheSettingHidesThemAtOnceAndShowsThemAgain) {
    Full({Creature(1, {0, 40})});
    ASSERT_EQ(Shown().size(), 1u);
    Settings::kHideEnemyIndicators.Store(true);
    RunFrames(1);
    EXPECT_TRUE(Shown().empty());
    Settings::kHideEnemyIndicators.Store(false);
    RunFrames(1);
    EXPECT_EQ(Shown().size(), 1u);
    indicators->SetHidden(true);
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace cinder
