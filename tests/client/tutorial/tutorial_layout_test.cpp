#include "client/missions/tutorial/tutorial_layout.h"

#include <array>
#include <map>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "client/missions/tutorial/story_chain.h"
#include "shared/catalogs/missions/mission_catalog.h"

namespace cinder {
namespace {

using namespace TutorialLayout;

const Rect kCanvas = CanvasArea({1280, 720});
constexpr Vec2 kWide{760, 110};

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

TEST(TutorialLayout, TheTooltipTriesRightLeftBelowAndAboveInTurn) {
    struct Case {
        const char* where;
        Rect target;
        std::optional<Rect> plate;
    };
    const Case cases[] = {
        // Room on the right: beside it, 34 out, centred on its height.
        {"left middle", {-600, -20, 40, 40}, Rect{-526, -75, 460, 150}},
        // None on the right: to its left.
        {"right middle", {560, -20, 40, 40}, Rect{66, -75, 460, 150}},
        // A wide target leaves no side: below it.
        {"wide at the top", {-630, 200, 1260, 100}, Rect{-230, 200 - 34 - 150, 460, 150}},
        // Near the bottom and full width: above it, clear of the pointer's reach.
        {"wide at the bottom", {-630, -350, 1260, 100}, Rect{-230, -250 + 130 + 18, 460, 150}},
        // A target that covers the canvas leaves no room at all.
        {"everything", {-640, -360, 1280, 720}, std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.where);
        const std::optional<Rect> plate = PlaceTooltip(kCanvas, each.target);
        ASSERT_EQ(plate.has_value(), each.plate.has_value());
        if (plate) ExpectRect(*plate, *each.plate);
    }
}

// A stick low on the left with a revive prompt on its right and the skip buttons above it: no tooltip covers either,
// and with every side taken none is placed, so that the wide plate goes to the top. This departs from taking the first
// side that fits beside the target alone.
TEST(TutorialLayout, TheTooltipKeepsClearOfEachOfTheRectanglesGiven) {
    const Rect stick{-620, -340, 160, 160};
    const Rect prompt{-420, -300, 300, 60};
    EXPECT_TRUE(PlaceTooltip(kCanvas, stick).value().Overlaps(prompt)) << "on its own it would lie over the prompt";
    const std::optional<Rect> above = PlaceTooltip(kCanvas, stick, std::array{prompt});
    ASSERT_TRUE(above);
    ExpectRect(*above, {-630, -180 + 130 + 18, 460, 150});
    const Rect skips{-630, 0, 200, 44};
    EXPECT_FALSE(PlaceTooltip(kCanvas, stick, std::array{prompt, skips}));
}

TEST(TutorialLayout, TheSideTooltipKeepsInsideTheCanvasVertically) {
    const std::optional<Rect> plate = PlaceTooltip(kCanvas, {-600, 330, 40, 20});
    ASSERT_TRUE(plate);
    EXPECT_FLOAT_EQ(plate->Top(), 360 - 10) << "clamped 10 below the canvas's top";
}

TEST(TutorialLayout, TheWidePlateGoesWhereTheLightRegionIsNot) {
    struct Case {
        const char* where;
        std::optional<Rect> avoid;
        Rect plate;
    };
    const Case cases[] = {
        {"nothing to avoid", std::nullopt, Rect::FromCenter({0, 210}, kWide)},
        {"a window at the top", Rect{-300, 100, 600, 200}, Rect::FromCenter({0, -290}, kWide)},
        // Covering both: a side plate on the roomier side, 15 away, centred on the region's height.
        {"a tall window on the left", Rect{-600, -340, 500, 680}, Rect{-85, -120, 520, 240}},
        {"a tall window on the right", Rect{20, -340, 500, 680}, Rect{20 - 15 - 520, -120, 520, 240}},
        // Less than 300 units free either side: the top after all.
        {"a window over nearly all", Rect{-500, -340, 1000, 680}, Rect::FromCenter({0, 210}, kWide)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.where);
        ExpectRect(PlacePlate(kCanvas, kWide, each.avoid), each.plate);
    }
}

// Departs from the plate's fixed place at the top, which hid the invitations' cards and their buttons there; and where
// below them it would lie over the character at the centre, it stands to his right, under them, or at the bottom.
TEST(TutorialLayout, TheWidePlateAtTheTopWaitsBelowTheInvitations) {
    struct Case {
        const char* where;
        std::optional<Rect> invitations;
        std::optional<Rect> avoid;
        Rect plate;
    };
    const Case cases[] = {
        {"one card above the plate's place", Rect{-220, 270, 440, 56}, std::nullopt, Rect::FromCenter({0, 210}, kWide)},
        {"one card reaching into it", Rect{-220, 230, 440, 56}, std::nullopt, Rect{-380, 110, 760, 110}},
        // Below two cards it would reach the character: 15 right of him, 10 under the cards, a fifth taller.
        {"two cards reaching into it", Rect{-220, 140, 440, 186}, std::nullopt, Rect{95, 130 - 132, 440, 132}},
        {"and a window where it would go", Rect{-220, 140, 440, 186}, Rect{-300, -50, 600, 100},
         Rect::FromCenter({0, -290}, kWide)},
        {"and a window at the bottom too", Rect{-220, 140, 440, 186}, Rect{-630, -350, 1260, 400},
         Rect{-380, 20, 760, 110}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.where);
        ExpectRect(PlacePlate(kCanvas, kWide, each.avoid, each.invitations), each.plate);
    }
}

// Beside the character below two cards, the plate narrows to begin beyond the texts of the notice lines over him, as
// "Welcome!" and the server's restart on coming into the camp, which it cut off, while that leaves it 300 wide, the gap
// to them holding as it pulses. This departs from the wide plate's places, which keep off the light region alone.
TEST(TutorialLayout, BesideTheCharacterThePlateKeepsOffTheNoticeLinesOverHim) {
    const Rect cards{-220, 140, 440, 186};
    const Rect beside{95, 130 - 132, 440, 132};
    struct Case {
        const char* where;
        std::vector<Rect> notices;
        Rect plate;
    };
    const Case cases[] = {
        {"none", {}, beside},
        {"two lines, the lower reaching into it",
         {Rect{-90, 100, 180, 30}, Rect{-180, 66, 360, 30}},
         Rect{180 + 15 + 6.6f, -2, 535 - 180 - 15 - 6.6f, 132}},
        {"a line clear of it", {Rect{-50, 60, 100, 30}}, beside},
        {"a line too wide to leave it the room", {Rect{-300, 60, 600, 30}}, beside},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.where);
        ExpectRect(PlacePlate(kCanvas, kWide, std::nullopt, cards, std::nullopt, {}, {}, each.notices), each.plate);
    }
    // Where the cards leave it its place at the top, the lines do not move it.
    const std::array line{Rect{-180, 180, 360, 30}};
    ExpectRect(PlacePlate(kCanvas, kWide, std::nullopt, std::nullopt, std::nullopt, {}, {}, line),
               Rect::FromCenter({0, 210}, kWide));
}

// Departs from the wide plate's places, which keep off the light region alone: an open dialogue's window, which the
// plate pushed down below two invitations would lie on, keeps it at its own place at the top, in front of the cards.
TEST(TutorialLayout, TheWidePlateKeepsOffAnOpenWindow) {
    const Rect cards{-220, 140, 440, 186};
    const Rect dialogue{-500, -346, 1000, 456};
    const Rect own = Rect::FromCenter({0, 210}, kWide);
    ExpectRect(PlacePlate(kCanvas, kWide, std::nullopt, cards, dialogue), own);
    // Clear of the window below the cards, it stays there.
    ExpectRect(PlacePlate(kCanvas, kWide, std::nullopt, cards, Rect{-500, -346, 1000, 300}),
               Rect{95, 130 - 132, 440, 132});
    // Without cards the window changes nothing; nor where the place at the top would lie on the window too.
    ExpectRect(PlacePlate(kCanvas, kWide, std::nullopt, std::nullopt, dialogue), own);
    const Rect tall{-500, -346, 1000, 600};
    ExpectRect(PlacePlate(kCanvas, kWide, std::nullopt, cards, tall), PlacePlate(kCanvas, kWide, std::nullopt, cards));
}

// Over an open window the wide plate keeps off its controls and texts: where its place at the top lies on them it
// stands at the bottom, unless that lies on the light region, and then below them. This departs from the wide plate's
// places, which keep off the light region alone.
TEST(TutorialLayout, TheWidePlateKeepsOffTheControlsOfAnOpenWindow) {
    const Rect top = Rect::FromCenter({0, 360 - 150}, kWide);
    const Rect bottom = Rect::FromCenter({0, -360 + 70}, kWide);
    const std::array tabs{Rect{-100, 180, 200, 40}};
    ExpectRect(PlacePlate(kCanvas, kWide, std::nullopt, std::nullopt, std::nullopt, tabs), bottom);
    const Rect light{-640, -360, 1280, 100};
    ExpectRect(PlacePlate(kCanvas, kWide, light, std::nullopt, std::nullopt, tabs), Rect{-380, 55, 760, 110});
    // Where every place between the top and the bottom lies on some, the nearest place clear of them, here above the
    // tabs; where there is none, the one that covers the least.
    const std::array rows{Rect{-100, 180, 200, 40}, Rect{-300, -320, 600, 60}, Rect{-640, -235, 1280, 385}};
    ExpectRect(PlacePlate(kCanvas, kWide, std::nullopt, std::nullopt, std::nullopt, rows), Rect{-390, 240, 760, 110});
    const std::array full{Rect{-100, 180, 200, 40}, Rect{-640, -360, 1280, 540}, Rect{-640, 220, 1280, 140}};
    ExpectRect(PlacePlate(kCanvas, kWide, std::nullopt, std::nullopt, std::nullopt, full), top);
}

// A window that leaves no room for the plate of its usual size, as the skill tree, whose weapon tabs, nodes and
// details fill the journal but for the details' empty middle, and whose light region is the whole tree: the plate
// narrows to the compact size and takes the nearest place clear of the window's controls and texts, on the light
// region where no place kept off it. This departs from the tooltip's size of 460 by 150, the wide plate's authored
// size and their places beside the target and at the top, which lay on the tabs, the nodes and the details' text.
TEST(TutorialLayout, ACrowdedWindowNarrowsThePlateToWhereItCoversNothing) {
    const Rect tree{-620, -340, 1240, 640};
    const std::array parts{Rect{-620, 230, 1240, 70}, Rect{-620, -340, 940, 560}, Rect{330, 120, 290, 100},
                           Rect{330, -340, 290, 100}};
    const Rect plate = PlacePlate(kCanvas, kWide, tree, std::nullopt, std::nullopt, parts);
    ExpectRect(plate, Rect{330, -40, 300, 150});
    for (const Rect& part : parts) EXPECT_FALSE(plate.Overlaps(part));
    const Rect upgrade{-40, 100, 40, 40};
    const std::optional<Rect> tooltip = PlaceTooltip(kCanvas, upgrade, {}, parts);
    ASSERT_TRUE(tooltip);
    EXPECT_FLOAT_EQ(tooltip->width, CompactPlateSize.x);
    for (const Rect& part : parts) EXPECT_FALSE(tooltip->Overlaps(part));
    // A plate that holds the map tour's buttons keeps their height.
    EXPECT_FLOAT_EQ(PlaceTooltip(kCanvas, upgrade, {}, parts, TooltipSize + Vec2(0, 46))->height, 196);
}

// Over a window that fills the screen and leaves no place clear of its controls and texts, as the world map at 1280 by
// 720, the plate takes the place that covers the least of them before the least of the window: it lay on the window's
// title, where it stood out over the window's top edge and so covered less of the window. This departs from the place
// that covers the least of both at once.
TEST(TutorialLayout, WhereNothingIsClearThePlateCoversTheLeastOfTheControlsBeforeTheLeastOfTheWindow) {
    const std::array window{Rect{-550, -360, 1100, 670}};
    // Its caption at the left and its close button at the right.
    const std::array title{Rect{-490, 265, 300, 35}, Rect{440, 265, 60, 40}};
    std::vector<Rect> parts(title.begin(), title.end());
    for (float x = -640; x < 640; x += 140)
        for (float y = -360; y < 250; y += 140) parts.push_back({x, y, 20, 20});
    const Rect target{0, -20, 100, 40};
    const Vec2 size = TooltipSize + Vec2(0, 46);
    const Rect plate = PlaceTooltip(kCanvas, target, {}, parts, size, window).value();
    const Rect wide = PlacePlate(kCanvas, size, std::nullopt, std::nullopt, std::nullopt, parts, window);
    for (const Rect& part : title) {
        EXPECT_FALSE(plate.Overlaps(part)) << "the plate lies on the title at " << plate.x << ", " << plate.y;
        EXPECT_FALSE(wide.Overlaps(part)) << "the wide plate lies on the title at " << wide.x << ", " << wide.y;
    }
    EXPECT_FALSE(plate.Overlaps(target.Expanded(GlowPadding)));
}

TEST(TutorialLayout, TheFrameSurroundsTheWindowClampedIntoTheCanvas) {
    const std::array<Rect, 4> bands = FrameBands(kCanvas, {-100, -50, 200, 100});
    ExpectRect(bands[0], {-640, -360, 1280, 310});
    ExpectRect(bands[1], {-640, 50, 1280, 310});
    ExpectRect(bands[2], {-640, -50, 540, 100});
    ExpectRect(bands[3], {100, -50, 540, 100});

    // A window beyond the top edge leaves no band above it, which is not shown.
    const std::array<Rect, 4> atTop = FrameBands(kCanvas, {-100, 300, 200, 200});
    EXPECT_FALSE(IsShownBand(atTop[1]));
    EXPECT_TRUE(IsShownBand(atTop[0]));
    EXPECT_FLOAT_EQ(atTop[2].height, 60);
}

TEST(TutorialLayout, ThePointerTurnsOverBelowATargetNearTheTop) {
    const PointerPlace above = PlacePointer(kCanvas, {-20, 0, 40, 40}, 0);
    EXPECT_EQ(above.side, PointerPlace::Side::Above);
    EXPECT_FLOAT_EQ(above.Turn(), 0);
    EXPECT_FLOAT_EQ(above.centre.x, 0);
    EXPECT_FLOAT_EQ(above.centre.y, 40 + 56);

    const PointerPlace below = PlacePointer(kCanvas, {-20, 200, 40, 40}, 0);
    EXPECT_EQ(below.side, PointerPlace::Side::Below) << "240 + 140 would leave the canvas at 360";
    EXPECT_FLOAT_EQ(below.Turn(), 180);
    EXPECT_FLOAT_EQ(below.centre.y, 200 - 56);
}

// Beyond the place above or below that points at a target, the arrow stays off the buttons beside it: it moves to the
// first free side of below, above, right and left, turned to point at the target, and stays put when none is free.
TEST(TutorialLayout, ThePointerKeepsOffTheButtonsBesideItsTarget) {
    using Side = PointerPlace::Side;
    const Rect talk{400, -160, 80, 80};
    const Rect over{400, -70, 80, 80};    // The button above, 10 over the target, as a HUD column stands.
    const Rect under{400, -250, 80, 80};  // And the one below.
    const Rect left{300, -160, 80, 80};
    const Rect right{500, -160, 80, 80};
    struct Case {
        const char* what;
        std::vector<Rect> neighbours;
        Side side;
        Vec2 centre;
        bool clear = true;
    };
    const Case cases[] = {
        {"none", {}, Side::Above, {440, -80 + 56}},
        {"a button below leaves it above", {under}, Side::Above, {440, -80 + 56}},
        {"a button above", {over}, Side::Below, {440, -160 - 56}},
        {"above and below", {over, under}, Side::Right, {480 + 56, -120}},
        {"all but the left", {over, under, right}, Side::Left, {400 - 56, -120}},
        {"every side taken", {over, under, right, left}, Side::Above, {440, -80 + 56}, false},
    };
    for (const Case& c : cases) {
        const PointerPlace place = PlacePointer(kCanvas, talk, 0, c.neighbours);
        EXPECT_EQ(place.side, c.side) << c.what;
        EXPECT_FLOAT_EQ(place.centre.x, c.centre.x) << c.what;
        EXPECT_FLOAT_EQ(place.centre.y, c.centre.y) << c.what;
        const Rect arrow = Rect::FromCenter(place.centre, {56, 56});
        for (const Rect& other : c.neighbours) EXPECT_EQ(arrow.Overlaps(other), !c.clear && other == over) << c.what;
    }
    EXPECT_FLOAT_EQ(PlacePointer(kCanvas, talk, 0, std::vector{over, under}).Turn(), -90);
    EXPECT_FLOAT_EQ(PlacePointer(kCanvas, talk, 0, std::vector{over, under, right}).Turn(), 90);

    // A side that would take the arrow off the canvas is passed over: at the right edge, the left.
    const Rect edge{560, -160, 80, 80};
    const PointerPlace atTheEdge =
        PlacePointer(kCanvas, edge, 0, std::vector{Rect{560, -70, 80, 80}, Rect{560, -250, 80, 80}});
    EXPECT_EQ(atTheEdge.side, Side::Left);
}

// At a slot of a window's grid the arrow keeps off the window's other controls, as a button above the grid, and off the
// slot's fellows where a side is clear of them too; where none is, it points across a fellow. The tooltip beside it
// takes the first side clear of the window's controls, else the first place along a side that is, else the one that
// covers the least of them. This departs from the pointer's place above or below its target and from the tooltip's
// first side that fits.
TEST(TutorialLayout, AtAWindowsSlotTheArrowAndThePlateKeepOffTheWindowsControls) {
    using Side = PointerPlace::Side;
    const Rect slot{0, 0, 70, 70};
    const std::array pin{Rect{0, 80, 140, 30}};
    const Rect below{0, -75, 70, 70};
    const Rect right{75, 0, 70, 70};
    const Rect left{-75, 0, 70, 70};
    EXPECT_EQ(PlacePointer(kCanvas, slot, 0, pin, {56, 56}, std::array{below, right, left}).side, Side::Below);
    EXPECT_EQ(PlacePointer(kCanvas, slot, 0, pin, {56, 56}, std::array{below, left}).side, Side::Right);
    EXPECT_EQ(PlacePointer(kCanvas, slot, 0, {}, {56, 56}, std::array{below, right, left}).side, Side::Above)
        << "with the way above clear";
    const PointerPlace across = PlacePointer(kCanvas, slot, 0, pin, {56, 56}, std::array{below, left});
    for (const Rect& other : {pin[0], below, left}) EXPECT_FALSE(PointerSweep(slot, across).Overlaps(other));

    const Rect onTheRight{104, -40, 460, 150};
    const Rect onTheLeft{-494, -40, 460, 150};
    ExpectRect(PlaceTooltip(kCanvas, slot).value(), onTheRight);
    ExpectRect(PlaceTooltip(kCanvas, slot, {}, std::array{Rect{200, 0, 50, 50}}).value(), onTheLeft);
    // Below it lies a row of the window, and each side lies on some of its controls: the nearest clear place along a
    // side, here up the right.
    const Rect row{-300, -150, 700, 60};
    const std::array busy{Rect{200, 0, 50, 50}, Rect{-400, -40, 200, 150}, row};
    ExpectRect(PlaceTooltip(kCanvas, slot, {}, busy).value(), Rect{104, 60, 460, 150});
    // What it must keep clear of still rules out a place, however clear of the window's controls.
    const std::array keep{Rect{-100, 0, 20, 20}};
    const Rect clear = PlaceTooltip(kCanvas, slot, keep, std::array{Rect{200, 0, 50, 50}, row}).value();
    EXPECT_FALSE(clear.Overlaps(keep[0]));
    // The slid place whose edge would touch it as the plate pulses is passed over for the next.
    ExpectRect(clear, Rect{-494, 40, 460, 150});
}

// Over a window that fills the screen, where each of the tooltip's sides and both of the wide plate's places lie on
// its controls and texts, as the barter's cost rows, the map's header and the skill tree's tabs, the plate slides along
// its side, or between top and bottom, to a place clear of them. This departs from the tooltip's four places and the
// wide plate's places at the top and the bottom.
TEST(TutorialLayout, OverAFullWindowThePlateSlidesToWhereItCoversNothing) {
    // The barter's button at the bottom right, its cost rows above it, its tracking button and the tree at its left,
    // which leave free only a strip at the middle of the left.
    const Rect exchange{396, -292, 169, 39};
    const std::array parts{Rect{380, -123, 185, 160}, Rect{215, -292, 165, 39}, Rect{-600, -340, 800, 100},
                           Rect{-600, 60, 800, 280}};
    const std::optional<Rect> tooltip = PlaceTooltip(kCanvas, exchange, {}, parts);
    ASSERT_TRUE(tooltip);
    for (const Rect& part : parts) EXPECT_FALSE(tooltip->Overlaps(part)) << "on " << part.x << ", " << part.y;
    EXPECT_FLOAT_EQ(tooltip->Right(), exchange.x - GlowPadding - TooltipGap) << "still at its left";

    // Nowhere clear: the place that covers the least, however far along.
    const std::array everywhere{Rect{-640, -360, 1280, 720}, Rect{-640, -200, 300, 10}};
    ExpectRect(PlaceTooltip(kCanvas, exchange, {}, everywhere).value(), PlaceTooltip(kCanvas, exchange).value());

    // The map's header at the top and its tiles and buttons at the bottom leave a band in between.
    const std::array map{Rect{-620, 230, 1240, 110}, Rect{-620, -340, 1240, 250}};
    const Rect plate = PlacePlate(kCanvas, kWide, std::nullopt, std::nullopt, std::nullopt, map);
    for (const Rect& part : map) EXPECT_FALSE(plate.Overlaps(part));
    EXPECT_FLOAT_EQ(plate.Center().x, 0);
    EXPECT_LE(plate.Top(), 230) << "as near the top as it is free";
    EXPECT_GT(plate.Top(), 230 - 20);
    // A light region there keeps it off as ever.
    const Rect light{-640, -90, 1280, 320};
    EXPECT_FALSE(PlacePlate(kCanvas, kWide, light, std::nullopt, std::nullopt, map).Overlaps(light));
}

// A target scrolled wholly out of the viewport gets no glow. This departs from keeping its whole rectangle then, where
// the glow and the arrow lay over what the window shows beside the list, as a character's words over his answers.
TEST(TutorialLayout, AGlowInAScrollViewIsNarrowedToWhatIsVisible) {
    ExpectRect(FitInViewport({0, 0, 100, 100}, {50, 0, 200, 200}).value(), {62.5f, 12.5f, 25, 75});
    EXPECT_FALSE(FitInViewport({0, 0, 100, 100}, {300, 0, 100, 100}));
    EXPECT_FALSE(FitInViewport({0, 0, 100, 100}, {0, 99.5f, 100, 100})) << "half a unit of it is not enough";
}

TEST(StoryChain, FollowsTheStoryOrderWithTheErrandsAndHuntsBetweenTheMainSteps) {
    const StoryChain::Chain chain = StoryChain::Build(MissionCatalog::Defs(), 1, 6);
    EXPECT_EQ(chain.ids, (std::vector<int32_t>{1, 2, 3, 1200, 4, 1201, 5, 201, 1202, 6}));
    EXPECT_EQ(chain.afterChainId, 7);
    EXPECT_TRUE(StoryChain::IsAfter(201, 5)) << "by the story's order, not by the ids";
    EXPECT_FALSE(StoryChain::IsAfter(1200, 4));
    EXPECT_TRUE(StoryChain::IsAtOrAfter(3, 3));
}

TEST(StoryChain, TheCurrentMissionIsTheFirstListedOpenOne) {
    const StoryChain::Chain chain{.ids = {1, 2, 3}, .afterChainId = 7};
    struct Case {
        const char* what;
        std::map<int32_t, bool> ended;
        StoryChain::Position position;
    };
    const Case cases[] = {
        {"the first is open", {{1, false}}, {.missionId = 1}},
        {"an ended one is passed over", {{1, true}, {2, false}}, {.missionId = 2}},
        {"the next is not listed yet", {{1, true}}, {}},
        {"a side mission is no story", {{1, true}, {50, false}}, {}},
        {"all ended", {{1, true}, {2, true}, {3, true}}, {.missionId = 3, .passed = true}},
        {"the mission after the chain is listed", {{7, false}}, {.missionId = 0, .passed = true}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const StoryChain::Position position = StoryChain::Find(chain, 3, [&](int32_t id) -> std::optional<bool> {
            const auto found = each.ended.find(id);
            if (found == each.ended.end()) return std::nullopt;
            return found->second;
        });
        EXPECT_EQ(position.missionId, each.position.missionId);
        EXPECT_EQ(position.passed, each.position.passed);
    }
}

}  // namespace
}  // namespace cinder
