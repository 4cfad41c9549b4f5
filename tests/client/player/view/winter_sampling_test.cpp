#include "client/player/view/camera/december_scene_pixel_sampling.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "tests/support/play/play.h"
#include "tests/support/render/render_test.h"

namespace cinder {
namespace {

TEST_F(Play, WinterLocationsStretchTheirPictureWithPointSamplingUntilTheyUnload) {
    RunFrames(1);
    RenderPipeline& pipeline = Service<RenderPipeline>();
    const TextureFilter before = pipeline.UpscaleFilter();
    ASSERT_NE(before, TextureFilter::Point);
    Scenes::CreateEmpty("Старый тракт");
    DecemberScenePixelSampling::Refresh();
    EXPECT_FALSE(DecemberScenePixelSampling::IsActive()) << "no winter here";

    Scene& market = Scenes::CreateEmpty("Christmas SafeZone");
    Scene& wilds = Scenes::CreateEmpty("Christmas Wilds");
    DecemberScenePixelSampling::Refresh();
    EXPECT_EQ(pipeline.UpscaleFilter(), TextureFilter::Point);
    Scenes::Unload(market);
    RunFrames(2);
    EXPECT_TRUE(DecemberScenePixelSampling::IsActive()) << "the other one is still loaded";
    EXPECT_EQ(pipeline.UpscaleFilter(), TextureFilter::Point);
    Scenes::Unload(wilds);
    RunFrames(2);
    EXPECT_FALSE(DecemberScenePixelSampling::IsActive());
    EXPECT_EQ(pipeline.UpscaleFilter(), before);
}

class WinterPictures : public RenderTest {};

TEST_F(WinterPictures, AreStretchedSharpAndTheirCamerasPicturesPointSampledUntilTheyAreDrawn) {
    Camera& map = Object::Create("Камера карты").Add<Camera>();
    map.SetTarget(Texture::CreateTarget("Карта", 8, 8, TextureFilter::Bilinear));
    std::vector<TextureFilter> whileDone;
    // Before the winter's own hook, which gives the picture its filter back.
    Pipeline().AfterCamera.Subscribe([&](Camera& done) {
        if (&done == &map) whileDone.push_back(map.Target()->Filter());
    });
    Square(colors::kRed, {}, 4);
    Scene& wilds = Scenes::CreateEmpty("Christmas Wilds");
    DecemberScenePixelSampling::Refresh();

    map.Render();
    Pipeline().SetRenderScale(0.5f);
    map.Render();
    EXPECT_THAT(whileDone, testing::ElementsAre(TextureFilter::Bilinear, TextureFilter::Point))
        << "nothing is stretched at full scale";
    EXPECT_EQ(map.Target()->Filter(), TextureFilter::Bilinear) << "given back after the camera has drawn";
    EXPECT_EQ(Draw().Sketch(0, 0, 6, 1), "RRRR..");

    Scenes::Unload(wilds);
    RunFrames(2);
    DecemberScenePixelSampling::Refresh();
    EXPECT_EQ(Draw().Sketch(0, 0, 6, 1), "RRR??.") << "the world's own filter again";
}

// The winter's point filter keeps each texel of the stretched picture flat and mixes only the one screen pixel that
// straddles a seam between two of them. This departs from nearest-neighbour sampling, which at a stretch that is not
// whole draws the texels unevenly wide, 2 and 3 pixels by turns, so that the art's lines wobble in width.
TEST_F(WinterPictures, AtAStretchThatIsNotWholeMixOnlyThePixelsOnASeam) {
    Square(colors::kRed, {}, 4);
    Square(colors::kBlue, {4, 0, 0}, 4);
    Scenes::CreateEmpty("Christmas Wilds");
    DecemberScenePixelSampling::Refresh();
    Pipeline().SetRenderScale(0.4f);
    EXPECT_EQ(Draw().Sketch(0, 0, 12, 1), "RRRR?BB?....");
}

}  // namespace
}  // namespace cinder
