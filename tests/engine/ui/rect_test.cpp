#include <fmt/format.h>

#include "engine/render/screen.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/elements/ui_authoring.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/ui/ui_test.h"

namespace cinder {
namespace {

using RectTest = UiTest;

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
    Open(R"(<label size="20 10" anchor="bottom-left" text="old"/><at path="Label" width="30" text="@@new"/>)");
    EXPECT_EQ(AreaOf("Label"), (Rect{0, 0, 30, 10}));
    EXPECT_EQ(Part<Label>("Label").Text(), "@new");
}

TEST_F(RectTest, TheGameResolvesCaptionsAndRoles) {
    struct Game : UiAuthoring {
        void BindCaption(Label& label, std::string_view key) override { label.SetText(fmt::format("[{}]", key)); }
        void BindRole(Element&, Graphic& graphic, std::string_view) override { graphic.SetColor(colors::kRed); }
    };
    ProvideService<UiAuthoring, Game>();
    Open(R"(<panel role="Accent"><label text="@crate.title"/></panel>)");
    EXPECT_EQ(Part<Label>("Label").Text(), "[crate.title]");
    EXPECT_EQ(Part<Graphic>("Panel").GetColor(), colors::kRed);
}

TEST_F(RectTest, AMovedObjectKeepsItsDistanceFromTheAnchors) {
    Open(R"(<panel name="Box" size="40"><panel name="Dot" size="4" anchor="top-right"/></panel>)");
    Part("Dot").Owner().SetPosition(Vec2(50, 40));
    EXPECT_EQ(Part("Dot").AnchoredPosition(), Vec2(-2, -12));

    int resizes = 0;
    Part("Box").Resized.Subscribe([&] { ++resizes; });
    Part("Box").SetWidth(60);
    Part("Box").SetAnchoredPosition({0, 1});
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(AreaOf("Dot"), (Rect{56, 37, 4, 4}));

    Part("Dot").Owner().SetParent(root.Get(), Keep::WorldPlacement);
    EXPECT_EQ(AreaOf("Dot"), (Rect{56, 37, 4, 4}));
    Part("Dot").Owner().SetParent(&root->Part("Box"), Keep::LocalPlacement);
    EXPECT_EQ(Part("Dot").AnchoredPosition(), Vec2(-4, -23));
}

TEST_F(RectTest, TheCanvasExpandsAroundItsReferenceSize) {
    root = Template(R"(<canvas><panel size="100" anchor="top-right"/></canvas>)").Instantiate();
    const std::pair<Vec2i, float> screens[] = {{{960, 540}, 0.75f}, {{2400, 1080}, 1.5f}, {{640, 900}, 0.5f}};
    for (const auto& [screen, scale] : screens) {
        Screen::SetResolution(screen.x, screen.y, WindowMode::Windowed);
        EXPECT_EQ(AreaOf("Panel"), Rect::FromMinMax(Vec2(screen) - 100 * scale, screen));
        EXPECT_EQ(root->Require<Canvas>().ScaleFactor(), scale);
        EXPECT_EQ(Part("Panel").ScreenToLocal(Vec2(screen) - 10 * scale), Vec2(-10));
    }
}

}  // namespace
}  // namespace cinder
