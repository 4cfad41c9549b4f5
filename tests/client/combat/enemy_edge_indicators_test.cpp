#include "client/combat/indicators/enemy_edge_indicators.h"

#include <algorithm>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/rect.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/settings/settings.h"
#include "engine/assets/resources.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/masks.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/client/combat/meadow.h"
#include "tools/drive/sight.h"

namespace cinder {
namespace {

NpcState Creature(int32_t id, Vec2 pos, int32_t kind = 1, bool alive = true) {
    return {.id = id, .pos = pos, .kind = kind, .displayName = "Волк", .alive = alive, .hpMax = 100, .hp = 100};
}

/// The meadow, with the indicators on a canvas of their own.
class EdgeIndicators : public Meadow {
protected:
    void SetUp() override {
        Object& hud = LayOutTheMeadow();
        indicators = hud.Add<EnemyEdgeIndicators>();
        indicators->enemyIcons = {{.kind = 1, .icon = Resources::Load<Sprite>("UI/EnemyIcons/Волк")}};
        RunFrames();
    }

    std::vector<EnemyEdgeIndicatorSlot*> Shown() const {
        std::vector<EnemyEdgeIndicatorSlot*> shown;
        for (const auto& slot : indicators->Slots()) {
            if (slot && slot->Owner().IsActive()) shown.push_back(slot.Get());
        }
        return shown;
    }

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

// Departs from the indicators' placement, which puts each where its direction meets the inner border: there an arrow
// may lie over the minimap, a button or the ammunition, and on a phone under a thumb; it slides along the border, the
// shorter way, until it is clear of them, and stays on the border.
TEST_F(EdgeIndicators, ArrowsSlideAlongTheEdgeOffTheControlsOfTheHudAndNeverInwards) {
    // A minimap in the top right corner, a fire button in the bottom right one and an ammo panel between them.
    Object& hud = Show(R"(<canvas>
        <panel name="MiniMap" anchor="top-right" size="260 260" HudCustomizable.id="1"/>
        <panel name="Ammo" anchor="right" size="240 120" HudCustomizable.id="2"/>
        <panel name="Fire" anchor="bottom-right" size="200 200" HudCustomizable.id="3"/>
    </canvas>)");
    indicators->maxIndicators = 0;
    // A ring of creatures out of sight all round, thickest towards the controls.
    std::vector<NpcState> ring;
    for (int i = 0; i < 36; ++i) {
        const float angle = glm::radians(i * 10.0f);
        ring.push_back(Creature(i + 1, Vec2(std::cos(angle), std::sin(angle)) * 40.0f));
    }
    Full(ring);
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 36u);
    const UiRect& container = *indicators->CanvasRect();
    const Vec2 centre = container.Area().Center();
    std::vector<Rect> controls;
    for (const char* name : {"MiniMap", "Ammo", "Fire"}) {
        const Rect screen = hud.FindDeep(name)->Get<UiRect>()->ScreenArea();
        controls.push_back(Rect::FromMinMax(container.ScreenToLocal(screen.Min()) - centre,
                                            container.ScreenToLocal(screen.Max()) - centre));
    }
    const Vec2 half = container.Size() / 2.0f - Vec2(indicators->edgeMargin);
    int pointingRight = 0;
    for (const auto* slot : shown) {
        const Vec2 at = slot->rect->AnchoredPosition();
        const Rect box = Rect::FromMinMax(at - slot->rect->Size() / 2.0f, at + slot->rect->Size() / 2.0f);
        // On the border at the margin from the edge, neither outside nor inside it.
        EXPECT_LE(std::abs(at.x), half.x + 0.5f);
        EXPECT_LE(std::abs(at.y), half.y + 0.5f);
        EXPECT_NEAR(std::max(std::abs(at.x) - half.x, std::abs(at.y) - half.y), 0, 0.5f) << at.x << "," << at.y;
        for (const Rect& control : controls) EXPECT_FALSE(box.Overlaps(control)) << at.x << "," << at.y;
        // The one straight to the right, off the ammo panel along the right edge, still points right.
        if (std::abs(glm::eulerAngles(slot->arrowRect->Owner().LocalRotation()).z - glm::radians(-90.0f)) < 0.01f) {
            EXPECT_NEAR(at.x, half.x, 0.5f);
            EXPECT_GT(std::abs(at.y), 60.0f);
            ++pointingRight;
        }
    }
    EXPECT_EQ(pointingRight, 1);
}

TEST_F(EdgeIndicators, AnArrowMovesOffWhatTheHudShowsOrMovesThereAfterItWasPlaced) {
    Object& element = *Show(R"(<canvas>
        <panel name="Ammo" anchor="right" size="240 120" active="false" HudCustomizable.id="2"/>
    </canvas>)")
                           .FindDeep("Ammo");
    Object& sign = Template(R"(<panel name="Sign" anchor="right" size="240 120" color="#FFFFFF" active="false"/>)")
                       .Instantiate(&indicators->Owner());
    Full({Creature(1, {40, 0})});
    const auto arrow = [&] { return Shown().at(0)->rect->AnchoredPosition(); };
    const Vec2 clear = arrow();
    ASSERT_NEAR(clear.y, 0, 0.5f);
    // An element of the layout on a canvas of its own, and a panel beside the arrows on theirs.
    for (Object* shown : {&element, &sign}) {
        shown->SetActive(true);
        RunFrames(2);
        EXPECT_GT(std::abs(arrow().y), 60.0f) << shown->Name();
        shown->SetActive(false);
        RunFrames(2);
        EXPECT_EQ(arrow(), clear) << shown->Name();
    }
    sign.SetActive(true);
    sign.Require<UiRect>().SetAnchoredPosition({0, 250});
    RunFrames(2);
    EXPECT_EQ(arrow(), clear);
    sign.Require<UiRect>().SetAnchoredPosition({0, 0});
    RunFrames(2);
    EXPECT_GT(std::abs(arrow().y), 60.0f);
}

// A panel that clips what it holds, as the minimap its dots, is in the way as itself: what moves inside it changes
// nothing, and what it cuts off past its edges is not there.
TEST_F(EdgeIndicators, WhatAClippedPanelHoldsCountsAsThePanel) {
    Object& map = Template(R"(<panel name="Map" anchor="right" size="240 120" color="#FFFFFF" clip="true">
        <image name="Dot" size="8 8" color="#FF0000"/>
        <image name="Past" anchor="right" size="120 400" color="#FF0000"/>
    </panel>)")
                      .Instantiate(&indicators->Owner());
    Full({Creature(1, {40, 0})});
    const auto arrow = [&] { return Shown().at(0)->rect->AnchoredPosition(); };
    const Vec2 beside = arrow();
    // Off the panel, but not as far as the cut-off strip would reach, 200 above and below the middle.
    EXPECT_GT(std::abs(beside.y), 60.0f);
    EXPECT_LT(std::abs(beside.y), 200.0f);

    for (const Vec2& to : {Vec2(-100, 50), Vec2(110, -50), Vec2(0, 0)}) {
        map.FindDeep("Dot")->Require<UiRect>().SetAnchoredPosition(to);
        RunFrames(2);
        EXPECT_EQ(arrow(), beside) << to.x << "," << to.y;
    }
    // Unclipped, the strip shows above and below the panel, and the arrow keeps off it too.
    map.Require<RectMask>().SetEnabled(false);
    RunFrames(2);
    EXPECT_GT(std::abs(arrow().y), 200.0f);
    map.Require<RectMask>().SetEnabled(true);
    RunFrames(2);
    EXPECT_EQ(arrow(), beside);
}

// A part of a panel in the way, as a bar's fill, changes nothing while it stays inside the panel, and is in the way
// of its own once it leaves it.
TEST_F(EdgeIndicators, APartThatLeavesItsPanelIsInTheWayOfItsOwn) {
    Object& bar = Template(R"(<panel name="Bar" anchor="right" size="240 120" color="#FFFFFF">
        <image name="Fill" anchor="right" size="120 40" color="#E3B552"/>
    </panel>)")
                      .Instantiate(&indicators->Owner());
    Full({Creature(1, {40, 0})});
    const auto arrow = [&] { return Shown().at(0)->rect->AnchoredPosition(); };
    const Vec2 beside = arrow();
    ASSERT_GT(std::abs(beside.y), 60.0f);
    UiRect& fill = bar.FindDeep("Fill")->Require<UiRect>();
    fill.SetSize({60, 20});
    RunFrames(2);
    EXPECT_EQ(arrow(), beside);
    // Out past the panel's top and bottom, across the arrow's place beside it.
    fill.SetSize({120, 400});
    RunFrames(2);
    EXPECT_GT(std::abs(arrow().y), 200.0f);
    fill.SetSize({120, 40});
    RunFrames(2);
    EXPECT_EQ(arrow(), beside);
}

// A turret's name at the screen's edge, where the arrow to a creature beyond it would stand, as a phone shows the
// camp's turret on the way to the boss: the arrow steps aside from its level and name, and comes back once it is gone.
TEST_F(EdgeIndicators, AnArrowCoversNoNameOverTheWorld) {
    Object& plate = Template(R"(<canvas name="Nameplate" mode="world" scale="0.01" size="200 66">
        <row anchor="bottom" offset="0 14" gap="20" align="center" stretch="false">
            <label name="Level" style="nameplate" fontSize="16" fit="width" text="1"/>
            <label name="Name" style="nameplate" fontSize="16" fit="width" text="Турель"/>
        </row>
    </canvas>)")
                        .Instantiate();
    Full({Creature(1, {40, 0})});
    const auto arrow = [&] { return Shown().at(0)->rect->ScreenArea(); };
    const Rect clear = arrow();
    // The name's middle just where the arrow's is: the camera shows 48 pixels to a unit.
    plate.SetPosition(Vec3((clear.Center() - Vec2(640, 360)) / 48.0f - Vec2(0, -0.12f), 0));
    const auto name = [&](const char* part) { return plate.FindDeep(part)->Require<UiRect>().ScreenArea(); };
    RunFrames(2);
    ASSERT_TRUE(clear.Overlaps(name("Level").Union(name("Name"))));
    for (const char* part : {"Level", "Name"}) EXPECT_FALSE(arrow().Overlaps(name(part))) << part;
    EXPECT_NEAR(arrow().Center().x, clear.Center().x, 0.5f) << "it left its edge";

    plate.SetActive(false);
    RunFrames(2);
    EXPECT_EQ(arrow(), clear);
}

// The same name, on a plate that stands in the middle of the screen while its row is moved out to the arrow within it,
// as a plate is laid out anew: the arrow steps aside as soon as the name reaches it.
TEST_F(EdgeIndicators, AnArrowStepsAsideFromANameThatMovesOntoItWithinItsPlate) {
    Object& plate = Template(R"(<canvas name="Nameplate" mode="world" scale="0.01" size="200 66">
        <row name="Row" anchor="bottom" offset="0 14" gap="20" align="center" stretch="false">
            <label name="Level" style="nameplate" fontSize="16" fit="width" text="1"/>
            <label name="Name" style="nameplate" fontSize="16" fit="width" text="Турель"/>
        </row>
    </canvas>)")
                        .Instantiate();
    Full({Creature(1, {40, 0})});
    const auto arrow = [&] { return Shown().at(0)->rect->ScreenArea(); };
    const Rect clear = arrow();
    const auto name = [&](const char* part) { return plate.FindDeep(part)->Require<UiRect>().ScreenArea(); };
    RunFrames(2);
    ASSERT_FALSE(clear.Overlaps(name("Level").Union(name("Name"))));
    EXPECT_EQ(arrow(), clear);

    // Where the plate would stand for its name to lie under the arrow, in the canvas's units of a hundredth.
    const Vec2 out = (clear.Center() - Vec2(640, 360)) / 48.0f - Vec2(0, -0.12f);
    plate.FindDeep("Row")->Require<UiRect>().SetAnchoredPosition(Vec2(0, 14) + out * 100.0f);
    RunFrames(2);
    ASSERT_TRUE(clear.Overlaps(name("Level").Union(name("Name"))));
    for (const char* part : {"Level", "Name"}) EXPECT_FALSE(arrow().Overlaps(name(part))) << part;
}

TEST_F(EdgeIndicators, APackInOneDirectionLiesSideBySideAlongTheEdge) {
    // Five wolves one behind the other up and to the right, and two straight below.
    std::vector<NpcState> pack;
    for (int i = 0; i < 5; ++i) pack.push_back(Creature(i + 1, Vec2(1.0f, 0.8f) * (30.0f + 3.0f * i)));
    pack.push_back(Creature(6, {0.2f, -30}));
    pack.push_back(Creature(7, {0.1f, -45}));
    Full(pack);
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 7u);
    std::vector<Rect> boxes;
    for (const auto* slot : shown) {
        const Vec2 at = slot->rect->AnchoredPosition();
        boxes.push_back(Rect::FromMinMax(at - slot->rect->Size() / 2.0f, at + slot->rect->Size() / 2.0f));
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << i << " and " << j;
    }
}

TEST_F(EdgeIndicators, OverTheHudTheyStandBetweenItsRowsOfButtonsAlongTheTopAndTheBottom) {
    indicators->SetHidden(true);
    Object& hud = Instantiate("CanvasOnline");
    RunFrames();
    auto& arrows = hud.FindDeep("EnemyEdgeIndicators")->Require<EnemyEdgeIndicators>();
    arrows.maxIndicators = 0;
    std::vector<NpcState> ring;
    for (int i = 0; i < 36; ++i) {
        const float angle = glm::radians(i * 10.0f);
        ring.push_back(Creature(i + 1, Vec2(std::cos(angle), std::sin(angle)) * 40.0f));
    }
    Full(ring);
    // Screen areas have y up: the top row ends above its lowest button, the bottom one begins at its quick slots.
    const float topRow = hud.FindDeep("InventoryButton")->Require<UiRect>().ScreenArea().y;
    const float bottomRow = hud.FindDeep("QuickSlots")->Require<UiRect>().ScreenArea().Top();
    int shown = 0;
    for (const auto& slot : arrows.Slots()) {
        if (!slot || !slot->Owner().IsActive()) continue;
        ++shown;
        const Rect box = slot->rect->ScreenArea();
        EXPECT_LT(box.Top(), topRow) << box.x << "," << box.y;
        EXPECT_GT(box.y, bottomRow) << box.x << "," << box.y;
    }
    EXPECT_EQ(shown, 36);
}

TEST_F(EdgeIndicators, PhotoModeTakesTheArrowsOutOfThePicture) {
    indicators->SetHidden(true);
    Object& hud = Instantiate("CanvasOnline");
    RunFrames();
    auto& arrows = hud.FindDeep("EnemyEdgeIndicators")->Require<EnemyEdgeIndicators>();
    Full({Creature(1, {0, -40})});
    const auto seen = [&] {
        return std::ranges::any_of(arrows.Slots(), [](const auto& slot) {
            return slot && slot->Owner().IsActive() && !drive::VisibleArea(slot->Owner()).IsEmpty();
        });
    };
    EXPECT_TRUE(seen());
    MenuGameOnline::Instance->FotoRegime();
    RunFrames();
    EXPECT_FALSE(seen());
}

// On a phone the sticks and the button to hold while reviving a mate stand where no layout moves them; the arrows
// keep clear of them as of the rest, not even touching them.
TEST_F(EdgeIndicators, OnAPhoneTheyKeepClearOfTheSticksAndTheReviveButton) {
    indicators->SetHidden(true);
    Service<Platform>().isMobile = true;
    Object& hud = Instantiate("CanvasOnline");
    RunFrames();
    hud.FindDeep("Downed")->FindDeep("Ally")->SetActive(true);
    auto& arrows = hud.FindDeep("EnemyEdgeIndicators")->Require<EnemyEdgeIndicators>();
    // The most that are shown, one every thirty degrees all round.
    std::vector<NpcState> ring;
    for (int i = 0; i < arrows.maxIndicators; ++i) {
        const float angle = glm::radians(i * 30.0f + 15);
        ring.push_back(Creature(i + 1, Vec2(std::cos(angle), std::sin(angle)) * 40.0f));
    }
    Full(ring);
    std::vector<std::pair<std::string, Rect>> kept;
    for (const char* name : {"MovementStick", "AttackStick", "FireButton", "Ally"}) {
        const Object* found = hud.FindDeep(name);
        ASSERT_TRUE(found && found->IsActive()) << name;
        const Rect area = found->Require<UiRect>().ScreenArea();
        kept.emplace_back(name, Rect{area.x - 1, area.y - 1, area.width + 2, area.height + 2});
    }
    int shown = 0;
    for (const auto& slot : arrows.Slots()) {
        if (!slot || !slot->Owner().IsActive()) continue;
        ++shown;
        const Rect box = slot->rect->ScreenArea();
        for (const auto& [name, area] : kept) EXPECT_FALSE(box.Overlaps(area)) << name << " " << box.x << "," << box.y;
    }
    EXPECT_EQ(shown, arrows.maxIndicators);
    Service<Platform>().isMobile = false;
}

TEST_F(EdgeIndicators, OnAPhoneACreatureBelowStandsOffTheBottomRowOfControls) {
    // Along the bottom border of a phone's HUD lie the movement stick, the quick slots with the weapon's buttons, the
    // ammunition bar and the fire stick, side by side.
    indicators->SetHidden(true);
    Service<Platform>().isMobile = true;
    Object& hud = Instantiate("CanvasOnline");
    RunFrames();
    // As with a gun in the hand and a second weapon.
    for (const char* shown : {"AmmoMobile", "SwapWeapon", "ReloadButton"}) hud.FindDeep(shown)->SetActive(true);
    auto& arrows = hud.FindDeep("EnemyEdgeIndicators")->Require<EnemyEdgeIndicators>();
    Full({Creature(1, {0, -40}), Creature(2, {-8, -40}), Creature(3, {8, -40})});
    const char* const controls[] = {"MovementStick", "QuickSlots",  "SwapWeapon", "ReloadButton",
                                    "AmmoMobile",    "AttackStick", "FireButton"};
    for (const auto& [width, height] : {std::pair(1280, 720), {1920, 1080}, {2400, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        player.Resize(width, height);
        RunFrames(2);
        std::vector<std::pair<std::string, Rect>> kept;
        for (const char* name : controls) {
            const Object* found = hud.FindDeep(name);
            ASSERT_TRUE(found && found->IsActive()) << name;
            kept.emplace_back(name, found->Require<UiRect>().ScreenArea());
        }
        int shown = 0;
        for (const auto& slot : arrows.Slots()) {
            if (!slot || !slot->Owner().IsActive()) continue;
            ++shown;
            const Rect box = slot->rect->ScreenArea();
            for (const auto& [name, area] : kept)
                EXPECT_FALSE(box.Overlaps(area)) << name << " " << box.x << "," << box.y;
            // Still in the lower half, where the creatures are.
            EXPECT_LT(box.Center().y, height / 2.0f) << box.x << "," << box.y;
        }
        EXPECT_EQ(shown, 3);
    }
    Service<Platform>().isMobile = false;
}

// Beside the bare text and bar of the ammunition, with no frame of their own, an arrow close by would read as a part
// of them: towards the lower right, between them and the fire stick, the arrows stand well off them on every phone.
TEST_F(EdgeIndicators, OnAPhoneNoArrowStandsCloseBesideTheAmmunition) {
    indicators->SetHidden(true);
    Service<Platform>().isMobile = true;
    Object& hud = Instantiate("CanvasOnline");
    RunFrames();
    hud.FindDeep("AmmoMobile")->SetActive(true);
    auto& arrows = hud.FindDeep("EnemyEdgeIndicators")->Require<EnemyEdgeIndicators>();
    Full({Creature(1, {30, -22}), Creature(2, {24, -30}), Creature(3, {34, -14})});
    for (const auto& [width, height] : {std::pair(1280, 720), {1920, 1080}, {2400, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        player.Resize(width, height);
        RunFrames(2);
        const UiRect& ammo = hud.FindDeep("AmmoMobile")->Require<UiRect>();
        const Rect read = ammo.ScreenArea();
        const float unit = read.width / ammo.Width();
        int shown = 0;
        for (const auto& slot : arrows.Slots()) {
            if (!slot || !slot->Owner().IsActive()) continue;
            ++shown;
            const Rect ring = slot->Owner().FindDeep("Ring")->Require<UiRect>().ScreenArea();
            const float apart =
                std::max({read.x - ring.Right(), ring.x - read.Right(), read.y - ring.Top(), ring.y - read.Top()});
            EXPECT_GE(apart / unit, EnemyEdgeIndicators::kHudClearance) << ring.x << "," << ring.y;
        }
        EXPECT_EQ(shown, 3);
    }
    Service<Platform>().isMobile = false;
}

TEST(EdgeIndicatorPlace, SlidesTheShorterWayAlongTheBorderOrStaysWhereNothingLiesOrAllIsCovered) {
    const Vec2 size(50);
    const Vec2 half(500, 300);
    const float reach = 25 + EnemyEdgeIndicators::kClearance;
    struct Case {
        std::vector<Rect> obstacles;
        Vec2 at;
        Vec2 expected;
    };
    const Rect right = Rect::FromMinMax({400, -60}, {640, 100});
    const Case cases[] = {
        {{right}, {-500, 200}, {-500, 200}},                                 // clear already
        {{Rect::FromMinMax({-100, -100}, {600, 100})}, {500, 0}, {500, 0}},  // over the centre
        {{right}, {500, 0}, {500, -60 - reach - 0.5f}},                      // down, the shorter way
        {{right, Rect::FromMinMax({400, -200}, {640, -50})},
         {500, 0},
         {500, 100 + reach + 0.5f}},                                                          // up, past the one below
        {{Rect::FromMinMax({300, 150}, {640, 400})}, {500, 200}, {500, 150 - reach - 0.5f}},  // out of a corner
        {{Rect::FromMinMax({300, 150}, {640, 400})}, {400, 300}, {300 - reach - 0.5f, 300}},  // along the top
        // The whole border covered but the centre.
        {{Rect::FromMinMax({-640, 200}, {640, 400}), Rect::FromMinMax({-640, -400}, {640, -200}),
          Rect::FromMinMax({400, -400}, {640, 400}), Rect::FromMinMax({-640, -400}, {-400, 400})},
         {500, 0},
         {500, 0}},
    };
    for (const Case& c : cases) {
        const Vec2 placed = EnemyEdgeIndicators::ClearOf(c.obstacles, c.at, size, half);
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

TEST_F(EdgeIndicators, TheSettingAndTheHudLayoutEditorHideThemAtOnceAndShowThemAgain) {
    Full({Creature(1, {0, 40})});
    ASSERT_EQ(Shown().size(), 1u);
    Settings::kHideEnemyIndicators.Store(true);
    RunFrames(1);
    EXPECT_TRUE(Shown().empty());
    Settings::kHideEnemyIndicators.Store(false);
    RunFrames(1);
    EXPECT_EQ(Shown().size(), 1u);
    // None lies over the editor's cards.
    HudLayoutEditor::Open();
    ASSERT_TRUE(HudLayoutEditor::IsOpen());
    RunFrames(1);
    EXPECT_TRUE(Shown().empty());
    HudLayoutEditor::Instance()->Close(false);
    RunFrames(2);
    EXPECT_EQ(Shown().size(), 1u);
    indicators->SetHidden(true);
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace cinder
