#include "client/player/view/doll/doll_ink.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "client/player/look/derived_sprites.h"
#include "client/player/view/doll/ui_rig_fit.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/pack/pack.h"
#include "engine/assets/resources.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/image.h"
#include "tests/support/ui/ui_test.h"

namespace cinder {
namespace {

class DollInkDrawing : public UiTest {
protected:
    DollInkDrawing() {
        app.RegisterComponents<DollInk>();
        std::vector<Entry> entries;
        AddPicture(entries, "Figure/Arm", {2, 3}, {255, 0, 0, 255}, 0, Image::kReferencePixelsPerUnit);
        AddPicture(entries, "Ink/Figure/Arm", {4, 5}, {0, 0, 255, 255}, 1, Image::kReferencePixelsPerUnit);
        AddPicture(entries, "Figure/Leg", {2, 3}, {0, 255, 0, 255}, 0, Image::kReferencePixelsPerUnit);
        AddPicture(entries, "Ink/Figure/Leg", {4, 5}, {0, 0, 255, 255}, 1, Image::kReferencePixelsPerUnit);
        AddPicture(entries, "Figure/Bare", {2, 2}, {255, 255, 255, 255}, 0, Image::kReferencePixelsPerUnit);
        Service<AssetLibrary>().Mount("figure", Pack::FromBytes(Pack::Build(std::move(entries))));
        // The doll's body, its ink first and its parts hung at their pivots, as the widget "Doll" has them.
        Open(R"(<panel name="Тело" anchor="bottom-left" size="1 1" offset="20 20">
                  <panel name="Тушь" component="DollInk"/>
                  <image name="Near" anchor="bottom-left"/>
                  <image name="Far" anchor="bottom-left" offset="2 0"/>
                </panel>)");
    }

    Image& Show(std::string_view part, const Asset<Sprite>& sprite) {
        Image& image = Part<Image>(std::string("Тело/") + std::string(part));
        UiRigFit::Set(&image, sprite);
        image.SetNativeSize();
        return image;
    }
};

TEST_F(DollInkDrawing, RingsTheWholeDollBehindAllItsPartsWhateverTextureTheirInkIsOn) {
    Show("Near", Resources::Load<Sprite>("Figure/Arm"));
    Show("Far", Resources::Load<Sprite>("Figure/Leg"));
    RunFrames(2);
    // Each part's ink lies over its neighbour's pixels, but behind them.
    EXPECT_EQ(Draw().Sketch(18, 18, 8, 7), "........ .BBBBBB. .BRRGGB. .BRRGGB. .BRRGGB. .BBBBBB. ........");
}

TEST_F(DollInkDrawing, FollowsWhatEachPartShowsAndLeavesOutWhatHasNoInk) {
    Image& near = Show("Near", Resources::Load<Sprite>("Figure/Bare"));
    Show("Far", Resources::Load<Sprite>("Figure/Leg")).SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(Draw().Sketch(18, 18, 8, 6), "........ ........ ..WW.... ..WW.... ........ ........");

    // A copy that the game painted, as skin of another colour, keeps its original's outline.
    Bitmap green(2, 3);
    for (size_t channel = 1; channel < green.rgba.size(); channel += Bitmap::kChannels) {
        green.rgba[channel] = 255;
        green.rgba[channel + 2] = 255;
    }
    Show("Near", SpriteLike(Resources::Load<Sprite>("Figure/Arm"), green, " (цвет)"));
    RunFrames(2);
    EXPECT_EQ(Draw().Sketch(19, 19, 4, 5), "BBBB BGGB BGGB BGGB BBBB");

    // A layer that the doll adds later, as hair over the head, is ringed too.
    Object& hair = Object::Create("Причёска", &near.Owner());
    Image& layer = hair.Add<Image>();
    layer.GetRect().SetAnchors({0, 0}, {0, 0});
    UiRigFit::Set(&layer, Resources::Load<Sprite>("Figure/Leg"));
    layer.SetNativeSize();
    layer.GetRect().SetAnchoredPosition({10, 0});
    DollInk::Follow(layer);
    RunFrames(2);
    EXPECT_EQ(Draw().Sketch(29, 19, 4, 5), "BBBB BGGB BGGB BGGB BBBB");
}

TEST_F(DollInkDrawing, TakesTheInkOfAPackMountedLaterForWhatItsPartsShowAlready) {
    Show("Near", Resources::Load<Sprite>("Figure/Arm"));
    // Apart, as inks on two pages of an atlas cover each other in no order of their own.
    Show("Far", Resources::Load<Sprite>("Figure/Bare")).GetRect().SetAnchoredPosition({6, 0});
    RunFrames(2);
    const std::string before = Draw().Sketch(18, 18, 12, 7);
    ASSERT_EQ(before, "............ .BBBB....... .BRRB....... .BRRB...WW.. .BRRB...WW.. .BBBB....... ............");

    // Remote content overrides the arm's ink and brings one for the bare part, while both are shown.
    std::vector<Entry> entries;
    AddPicture(entries, "Ink/Figure/Arm", {4, 5}, {0, 255, 0, 255}, 1, Image::kReferencePixelsPerUnit);
    AddPicture(entries, "Ink/Figure/Bare", {4, 4}, {255, 0, 0, 255}, 1, Image::kReferencePixelsPerUnit);
    Service<AssetLibrary>().Mount("later", Pack::FromBytes(Pack::Build(std::move(entries))));
    RunFrames(2);
    EXPECT_EQ(Draw().Sketch(18, 18, 12, 7),
              "............ .GGGG....... .GRRG..RRRR. .GRRG..RWWR. .GRRG..RWWR. .GGGG..RRRR. ............");

    Service<AssetLibrary>().Unmount("later");
    RunFrames(2);
    EXPECT_EQ(Draw().Sketch(18, 18, 12, 7), before);
}

}  // namespace
}  // namespace cinder
