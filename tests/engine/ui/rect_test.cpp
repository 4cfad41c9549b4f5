/*
 * Checks where rectangles land, from markup attributes, anchors, parents and the canvas scale, and
 * how a tree reports that it has changed. Placement tests compare areas on a screen of 64 by 64
 * units with y pointing up. The change tests take a number from UiRect::Generation, alter
 * something and ask a part whether it changed since that number; a part answers for what lies
 * within it as well. Reading an area matters there too, because a move is noted for parts whose
 * place has been read.
 */
#include <functional>

#include <fmt/format.h>

#include "engine/render/screen.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/elements/ui_authoring.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/ui/ui_test.h"

namespace cinder {
namespace {

using RectTest = UiTest;

// Four margins run left, top, right, bottom: "1 2 3 4" leaves x 1, y 4, width 64 - 1 - 3 and
// height 64 - 2 - 4. Two run horizontal, vertical: a 20 by 10 box at the top right with "4 2"
// starts at 64 - 4 - 20 = 40 and 64 - 2 - 10 = 52. A side anchor stretches along its edge unless
// that dimension is given. A pivot of "0.5 0" puts the box's bottom on the top edge, so it stands
// outside the screen at y 64.
TEST_F(RectTest, AttributesPlaceARectangle) {
    const std::pair<const char*, Rect> cases[] = {
        {"", {0, 0, 64, 64}},
        {R"(margin="1 2 3 4")", {1, 4, 60, 58}},
        {R"(size="20 10")", {22, 27, 20, 10}},
        {R"(size="20 10" anchor="top-right" margin="4 2")", {40, 52, 20, 10}},
        {R"(size="20 10" anchor="bottom-left" offset="3 5")", {3, 5, 20, 10}},
        {R"(height="10" anchor="top" margin="4")", {4, 50, 56, 10}},
        {R"(width="10" anchor="left")", {0, 0, 10, 64}},
        {R"(anchor="top" layout="row" padding="3")", {0, 58, 64, 6}},
        {R"(anchor="center" layout="row" padding="3")", {29, 29, 6, 6}},
        {R"(size="8" anchor="top" pivot="0.5 0")", {28, 64, 8, 8}},
        {R"(anchorMin="0.5 0" anchorMax="1 0.25")", {32, 0, 32, 16}},
    };
    for (const auto& [attributes, area] : cases) {
        Open(fmt::format("<panel {}/>", attributes));
        EXPECT_EQ(AreaOf("Panel"), area) << attributes;
    }
}

TEST_F(RectTest, BuiltPartsCanBeAmended) {
    // The later element changes only the attributes it names, so height, anchor and position stay.
    // A doubled @ stands for a literal one, where a single @ would make the text a caption key.
    Open(R"(<label size="20 10" anchor="bottom-left" text="old"/><at path="Label" width="30" text="@@new"/>)");
    EXPECT_EQ(AreaOf("Label"), (Rect{0, 0, 30, 10}));
    EXPECT_EQ(Part<Label>("Label").Text(), "@new");
}

TEST_F(RectTest, TheGameResolvesCaptionsAndRoles) {
    struct Game : UiAuthoring {
        // The key arrives without its leading @; the brackets show that the text came through
        // here.
        void BindCaption(Label& label, std::string_view key) override { label.SetText(fmt::format("[{}]", key)); }
        void BindRole(Element&, Graphic& graphic, std::string_view) override { graphic.SetColor(colors::kRed); }
    };
    // Has to precede Open, which builds the parts whose captions and roles this service resolves.
    ProvideService<UiAuthoring, Game>();
    Open(R"(<panel role="Accent"><label text="@crate.title"/></panel>)");
    EXPECT_EQ(Part<Label>("Label").Text(), "[crate.title]");
    EXPECT_EQ(Part<Graphic>("Panel").GetColor(), colors::kRed);
}

TEST_F(RectTest, AMovedObjectKeepsItsDistanceFromTheAnchors) {
    Open(R"(<panel name="Box" size="40"><panel name="Dot" size="4" anchor="top-right"/></panel>)");
    Part("Dot").Owner().SetPosition(Vec2(50, 40));
    // The box spans 12 to 52 both ways, so from its top right corner the dot's own corner at (50,
    // 40) is (-2, -12) away.
    EXPECT_EQ(Part("Dot").AnchoredPosition(), Vec2(-2, -12));

    int resizes = 0;
    Part("Box").Resized.Subscribe([&] { ++resizes; });
    Part("Box").SetWidth(60);
    Part("Box").SetAnchoredPosition({0, 1});
    // Only the new width counts as a resize; the move that follows does not.
    EXPECT_EQ(resizes, 1);
    // The box's corner is now at (62, 53). The dot keeps its (-2, -12), so its corner is at (60,
    // 41) and its area starts 4 below and to the left of that.
    EXPECT_EQ(AreaOf("Dot"), (Rect{56, 37, 4, 4}));

    Part("Dot").Owner().SetParent(root.Get(), Keep::WorldPlacement);
    EXPECT_EQ(AreaOf("Dot"), (Rect{56, 37, 4, 4}));
    Part("Dot").Owner().SetParent(&root->Part("Box"), Keep::LocalPlacement);
    // Under the root the dot hung at (60, 41) - (64, 64) = (-4, -23), and keeping the local
    // placement carries that offset over to the box, so this time the dot moves on the screen.
    EXPECT_EQ(Part("Dot").AnchoredPosition(), Vec2(-4, -23));
}

TEST_F(RectTest, TheCanvasExpandsAroundItsReferenceSize) {
    root = Template(R"(<canvas><panel size="100" anchor="top-right"/></canvas>)").Instantiate();
    // The scales fit the smaller of width / 1280 and height / 720: 2400 by 1080 gives 1.875 and
    // 1.5, so 1.5 is used, while 640 by 900 gives 0.5 from its width. The other dimension then has
    // room to spare.
    const std::pair<Vec2i, float> screens[] = {{{960, 540}, 0.75f}, {{2400, 1080}, 1.5f}, {{640, 900}, 0.5f}};
    for (const auto& [screen, scale] : screens) {
        Screen::SetResolution(screen.x, screen.y, WindowMode::Windowed);
        EXPECT_EQ(AreaOf("Panel"), Rect::FromMinMax(Vec2(screen) - 100 * scale, screen));
        EXPECT_EQ(root->Require<Canvas>().ScaleFactor(), scale);
        // Local points are measured from the panel's pivot, here its top right corner, in canvas
        // units: 10 * scale pixels inside the corner is -10 at every scale.
        EXPECT_EQ(Part("Panel").ScreenToLocal(Vec2(screen) - 10 * scale), Vec2(-10));
    }
}

TEST_F(RectTest, EveryChangeToWhatATreeShowsIsALaterGeneration) {
    constexpr std::string_view kMarkup = R"(
        <panel name="Box" size="40" color="#FFFFFF">
          <label name="Caption" size="30 10" text="A"/>
          <panel name="Press" size="10" color="#FFFFFF"/>
          <panel name="Later" size="4" active="false"/>
        </panel>
        <row name="Row" anchor="top" height="10"><panel name="Cell" width="5"/></row>
        <panel name="Aside" size="10" anchor="bottom-left"/>)";
    const auto object = [this](std::string_view path) -> Object& { return Part(path).Owner(); };
    // Each change looks its parts up when it runs, because the loop below opens a fresh tree twice
    // for every case and a reference kept from an earlier tree would dangle.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"hidden", [&] { object("Box/Press").SetActive(false); }},
        {"shown", [&] { object("Box/Later").SetActive(true); }},
        {"moved", [&] { Part("Box/Press").SetAnchoredPosition({3, 0}); }},
        {"moved by its object", [&] { object("Box/Caption").SetLocalPosition(Vec2(1, 2)); }},
        {"turned", [&] { object("Box/Press").SetLocalRotation(RotationZ(10)); }},
        {"scaled", [&] { object("Box/Press").SetLocalScale(Vec3(2)); }},
        {"resized", [&] { Part("Box/Press").SetWidth(12); }},
        {"laid out again", [&] { Part("Row/Cell").SetWidth(9), UpdateCanvases(); }},
        {"re-parented", [&] { object("Box/Press").SetParent(&object("Aside")); }},
        {"put before its siblings", [&] { object("Box/Press").SetAsFirstSibling(); }},
        {"destroyed", [&] { object("Box/Press").DestroyNow(); }},
        {"given a child", [&] { UiRect::Create("New", &object("Box/Press")); }},
        {"given a graphic", [&] { object("Row/Cell").Add<Image>(); }},
        {"its graphic switched off", [&] { Part<Graphic>("Box/Press").SetEnabled(false); }},
        {"recoloured", [&] { Part<Graphic>("Box/Press").SetAlpha(0); }},
        {"rewritten", [&] { Part<Label>("Box/Caption").SetText("B"); }},
        {"faded", [&] { object("Box/Press").Add<CanvasGroup>().SetAlpha(0.5f); }},
        {"switched off as a control", [&] { object("Box/Press").Add<Button>().SetInteractable(false); }},
        {"sorted elsewhere", [&] { root->Require<Canvas>().SetSortingOrder(5); }},
    };
    // What reads the tree reads the places of its parts on the screen, and a move is a change once they were read.
    const auto read = [this] {
        root->VisitTree(Include::Inactive, [](const Object& part) {
            // Called for its effect alone: the part counts as read from here on.
            if (const auto* rect = part.Get<UiRect>()) rect->ScreenArea();
            return false;
        });
    };
    for (const auto& [what, change] : changes) {
        Open(kMarkup);
        change();
        read();
        // Taken after the change has been read, so that only the second reading and the two
        // repeated writes below, of the text and the width the parts already have, could count as
        // later.
        const uint64_t before = UiRect::Generation();
        read();
        Part<Label>("Box/Caption").SetText(Part<Label>("Box/Caption").Text());
        Part("Box").SetWidth(40);
        EXPECT_FALSE(root->Require<UiRect>().ChangedSince(before)) << what << ": reading or repeating is no change";
        Open(kMarkup);
        read();
        // The second half starts from an unchanged tree that has been read, so that a mere move is
        // noticed as well.
        const uint64_t generation = UiRect::Generation();
        change();
        EXPECT_TRUE(root->Require<UiRect>().ChangedSince(generation)) << what;
        // Changes must not spill over to a sibling. Re-parenting is the exception, as it makes
        // Press a child of Aside. The string view compares the text, where the bare pointers would
        // compare addresses.
        EXPECT_FALSE(Part("Aside").ChangedSince(generation) && std::string_view(what) != "re-parented") << what;
    }
}

TEST_F(RectTest, WhatIsShownChangedWhereAnActivePartChangedOrWasSwitchedOnOrOff) {
    constexpr std::string_view kMarkup = R"(
        <panel name="Shown"><panel name="Dot" size="4" color="#FFFFFF"/></panel>
        <panel name="Closed" active="false"><panel name="Slot" size="4" color="#FFFFFF"/></panel>
        <panel name="Skipped"><panel name="Arrow" size="4" color="#FFFFFF"/></panel>)";
    struct Case {
        const char* what;
        std::function<void()> change;
        // The answer expected of ShownChangedSince; ChangedSince has to say yes in every case,
        // even for a part inside a closed panel.
        bool shown;
    };
    const auto object = [this](std::string_view path) -> Object& { return Part(path).Owner(); };
    const Case cases[] = {
        {"a shown part recoloured", [&] { Part<Graphic>("Shown/Dot").SetAlpha(0.5f); }, true},
        {"a part of a closed panel recoloured", [&] { Part<Graphic>("Closed/Slot").SetAlpha(0.5f); }, false},
        {"the closed panel opened", [&] { object("Closed").SetActive(true); }, true},
        {"a shown panel closed", [&] { object("Shown").SetActive(false); }, true},
        {"a part of what is passed over moved", [&] { Part("Skipped/Arrow").SetAnchoredPosition({3, 0}); }, false},
        {"what is passed over resized itself", [&] { Part("Skipped").SetWidth(30); }, true},
    };
    for (const Case& each : cases) {
        Open(kMarkup);
        const uint64_t generation = UiRect::Generation();
        each.change();
        EXPECT_TRUE(root->Require<UiRect>().ChangedSince(generation)) << each.what;
        // The predicate names the parts whose insides are passed over. Moving the arrow within
        // Skipped is therefore not reported, but Skipped resizing itself is, since the part itself
        // still counts.
        EXPECT_EQ(ShownChangedSince(*root, generation, [](const Object& at) { return at.Name() == "Skipped"; }),
                  each.shown)
            << each.what;
    }
}

// A change is noted on the ancestors a part has at that moment. Inner is resized while A is still
// outside B, so B can learn of it only if the move hands on what A already carries.
TEST_F(RectTest, ATreeMovedUnderAnotherMarksItsNewAncestorsWithWhatChangedWithinIt) {
    Open(R"(<panel name="A"><panel name="Inner" size="4"/></panel><panel name="B"/>)");
    Part("A").ScreenArea();
    const uint64_t generation = UiRect::Generation();
    Part("A/Inner").SetWidth(8);
    // No question in between: the change and the move share a generation, which B learns of too.
    Part("A").Owner().SetParent(&Part("B").Owner());
    EXPECT_TRUE(Part("B").ChangedSince(generation));
    // Starts the second half afresh: Inner is read in its new place before the next number is
    // taken.
    Part("B/A/Inner").ScreenArea();
    const uint64_t later = UiRect::Generation();
    Part("B/A").Owner().SetLocalPosition(Vec2(5, 0));
    EXPECT_TRUE(Part("B").ChangedSince(later));
    EXPECT_TRUE(Part("B/A/Inner").ChangedSince(later)) << "it was read, so it hears that its parent moved";
}

}  // namespace
}  // namespace cinder
