#include "client/player/view/camera/december_scene_pixel_sampling.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "tests/support/play/play.h"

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

TEST_F(Play, AWinterCamerasPictureIsPointSampledOnlyBelowFullScale) {
    RunFrames(1);
    RenderPipeline& pipeline = Service<RenderPipeline>();
    Scenes::CreateEmpty("Christmas Wilds");
    DecemberScenePixelSampling::Refresh();
    Camera& camera = Object::Create("Камера карты").Add<Camera>();
    camera.SetTarget(Texture::CreateTarget("Карта", 8, 8, TextureFilter::Bilinear));

    pipeline.SetRenderScale(1);
    DecemberScenePixelSampling::PrepareCamera(camera);
    EXPECT_EQ(camera.Target()->Filter(), TextureFilter::Bilinear) << "nothing is stretched at full scale";

    pipeline.SetRenderScale(0.6f);
    DecemberScenePixelSampling::PrepareCamera(camera);
    EXPECT_EQ(camera.Target()->Filter(), TextureFilter::Point);
    DecemberScenePixelSampling::FinishCamera(camera);
    EXPECT_EQ(camera.Target()->Filter(), TextureFilter::Bilinear) << "given back after the camera has drawn";
    DecemberScenePixelSampling::Restore();
}

}  // namespace
}  // namespace cinder
