/*
 * Checks how rows, columns and grids size and place their children on a screen of 64 by 64 units
 * whose y axis points up, so a child 10 high at the top edge lies at y 54. A test opens a piece of
 * markup, changes its parts through code and asks for their areas. The areas are read straight
 * after a change, so asking has to bring the layout up to date; frames are run only where
 * something is destroyed.
 */
#include "engine/ui/layout/layout.h"

#include <fmt/format.h>

#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout.h"
#include "tests/support/ui/ui_test.h"

namespace cinder {
namespace {

using LayoutTest = UiTest;

// In the first case A takes 10 after the padding of 2, so B starts at 2 + 10 + 4 = 16 and grows to
// 64 - 2 - 16 = 46. Even shares of 32 give way to a minimum of 40, which leaves 24. Widths of 50
// and 30 exceed the row by 16, and A, whose minimum is 0, gives up all of it. Two grid cells of 30
// fit with a gap of 4 (64 in all), but with a gap of 5 the second wraps to y 54 - 5 - 10 = 39.
TEST_F(LayoutTest, GroupsPlaceTheirChildren) {
    const struct {
        const char* group;
        const char* a;
        const char* b;
        Rect areaOfA;
        Rect areaOfB;
    } cases[] = {
        {"layout='row' padding='2' gap='4'", "size='10'", "grow='1'", {2, 27, 10, 10}, {16, 2, 46, 60}},
        {"layout='row'", "grow='1'", "grow='3'", {0, 0, 16, 64}, {16, 0, 48, 64}},
        {"layout='row' even='true'", "minWidth='10'", "", {0, 0, 32, 64}, {32, 0, 32, 64}},
        {"layout='row' even='true'", "minWidth='40'", "", {0, 0, 40, 64}, {40, 0, 24, 64}},
        {"layout='row' align='top-right'", "size='10'", "size='4'", {50, 54, 10, 10}, {60, 60, 4, 4}},
        {"layout='row'", "width='50' minWidth='0'", "width='30'", {0, 0, 34, 64}, {34, 0, 30, 64}},
        {"layout='column' gap='1'", "height='10'", "size='8'", {0, 54, 64, 10}, {0, 45, 8, 8}},
        {"layout='column'", "size='8' ignoreLayout='true'", "height='4'", {28, 28, 8, 8}, {0, 60, 64, 4}},
        {"layout='row'", "layout='row' padding='30' clip='true'", "width='19'", {0, 0, 45, 64}, {45, 0, 19, 64}},
        {"layout='grid' cell='30 10' gap='4'", "", "", {0, 54, 30, 10}, {34, 54, 30, 10}},
        {"layout='grid' cell='30 10' gap='5'", "", "", {0, 54, 30, 10}, {0, 39, 30, 10}},
        {"layout='grid' cell='0' columns='4'", "", "", {0, 48, 16, 16}, {16, 48, 16, 16}},
    };
    for (const auto& [group, a, b, areaOfA, areaOfB] : cases) {
        SCOPED_TRACE(fmt::format("{} | {} | {}", group, a, b));
        Open(fmt::format("<panel {}><panel name='A' {}/><panel name='B' {}/></panel>", group, a, b));
        EXPECT_EQ(AreaOf("A"), areaOfA);
        EXPECT_EQ(AreaOf("B"), areaOfB);
    }
}

TEST_F(LayoutTest, AListFollowsItsRows) {
    Open(R"(<column name="List" anchor="top" gap="2"><panel name="Row" height="10"/></column>)");
    Object& list = root->Part("List");
    Object& second = list.Part("Row").Clone(&list);
    second.SetName("Second");
    EXPECT_EQ(AreaOf("List").height, 22);

    second.SetAsFirstSibling();
    Part("Second").SetHeight(20);
    // The copy now lies on top with its 20, and the gap of 2 follows: 64 - 20 - 2 = 42.
    EXPECT_EQ(AreaOf("Row").Top(), 42);

    second.SetActive(false);
    EXPECT_EQ(AreaOf("List").height, 10);
    second.SetActive(true);
    second.Add<LayoutElement>().SetPreferredHeight(5);
    // The element's preferred height of 5 wins over the 20 set on the part: 5 + 2 + 10.
    EXPECT_EQ(Layout::PreferredSize(Part("List")).y, 17);

    second.Require<LayoutElement>().SetIgnoreLayout(true);
    // A child that leaves the layout stays where it was last placed, while the row moves up as if
    // it were not there, so the two overlap.
    EXPECT_EQ(AreaOf("Second"), (Rect{0, 59, 64, 5}));
    EXPECT_EQ(AreaOf("Row").Top(), 64);

    list.Part("Row").Destroy();
    RunFrames();
    // The ignored copy is still a child, but neither its height nor a gap is counted.
    EXPECT_EQ(AreaOf("List").height, 0);
}

TEST_F(LayoutTest, WrappedTextPushesWhatFollowsThroughNestedGroups) {
    Open(R"(<column name="Card" width="200" anchor="top">
              <row><panel width="20"/><label name="Text" fontSize="10" text="коротко" grow="1"/></row>
              <panel name="Footer" height="4"/>
            </column>)");
    // One line of text at font size 10 is 12 high.
    EXPECT_EQ(AreaOf("Footer").Top(), 64 - 12);

    Part<Label>("Text").SetText("длинное описание предмета");
    EXPECT_EQ(AreaOf("Card").height, 12 + 4);
    Part("Card").SetWidth(70);
    // The label is left 70 - 20 = 50 wide and wraps into three lines of 12, so a width set on the
    // outermost column has to reach the text before any height is summed.
    EXPECT_EQ(AreaOf("Card").height, 36 + 4);
    EXPECT_FALSE(Part<Label>("Text").IsClipped());
}

TEST_F(LayoutTest, CellsOfAGridArrangeThemselves) {
    Open(
        R"(<grid cell="64 20"><panel active="false"/><row fit="both"><label/><panel name="Icon" size="4"/></row></grid>)");
    Part<Label>("Label").SetText("12");
    EXPECT_NEAR(AreaOf("Icon").x, Part<Label>("Label").PreferredWidth(), 1);
    root->Part("Panel").SetActive(true);
    // The inactive panel held no cell; once active it takes the first, and the row moves one cell
    // down. The grid gives the row its full cell of 64 by 20 although the row fits itself to its
    // content.
    EXPECT_EQ(AreaOf("Row"), (Rect{0, 24, 64, 20}));
}

TEST_F(LayoutTest, AGridCanShareItsLastRowAmongTheCellsLeftInIt) {
    const char* cells = R"(<panel name="A"/><panel name="B"/><panel name="C"/>)";
    Open(fmt::format(R"(<grid cell="0 10" columns="2" gap="4" fillLastRow="true">{}</grid>)", cells));
    // A cell width of 0 is derived from the columns: (64 - 4) / 2 = 30, so the second column
    // starts at 34.
    EXPECT_EQ(AreaOf("B"), (Rect{34, 54, 30, 10}));
    EXPECT_EQ(AreaOf("C"), (Rect{0, 40, 64, 10})) << "alone in its row, it takes the whole row";
    root->Part("A").SetActive(false);
    EXPECT_EQ(AreaOf("C"), (Rect{34, 54, 30, 10})) << "in a full row it keeps its cell";

    Open(fmt::format(R"(<grid cell="0 10" columns="2" gap="4">{}</grid>)", cells));
    EXPECT_EQ(AreaOf("C"), (Rect{0, 40, 30, 10}));
}

TEST_F(LayoutTest, ALongCaptionWrapsBeforeAShortValueIsSplit) {
    Open(R"(<row anchor="top"><label fontSize="10" text="темп огня в бою"/>
            <label name="Value" fontSize="10" text="600"/></row>)");
    // The caption alone bears the shortage of width, so the value keeps its one line and ends at
    // the row's right edge.
    EXPECT_EQ(Part<Label>("Value").Arranged().Lines().size(), 1);
    EXPECT_NEAR(AreaOf("Value").Right(), 64, 0.01);
}

TEST_F(LayoutTest, ADisabledGroupLeavesItsChildrenToCode) {
    Open(R"(<column><panel height="10"/></column>)");
    Part<ColumnLayout>("Column").SetEnabled(false);
    Part("Panel").Stretch();
    EXPECT_EQ(AreaOf("Panel"), (Rect{0, 0, 64, 64}));
    Part<ColumnLayout>("Column").SetEnabled(true);
    // Switched on again, the group overrides the stretched placement and returns to the height of
    // 10 from the markup.
    EXPECT_EQ(AreaOf("Panel"), (Rect{0, 54, 64, 10}));
}

TEST_F(LayoutTest, AResizeHandlerMayDestroyTheWindow) {
    Open(R"(<column><panel name="A" height="10"/><panel height="10"/></column>)");
    // The column stretches A across its width, so narrowing the column resizes A and the handler
    // takes down the very tree whose layout caused the call.
    Part("A").Resized.Subscribe([&] { root->DestroyNow(); });
    Part("Column").SetWidth(30);
    RunFrames(2);
    EXPECT_FALSE(root);
}

}  // namespace
}  // namespace cinder
