/*
 * Covers two components that work on sprite renderers: one flips a prop through a list of sprites,
 * the other copies sprite textures into the renderers' own properties. Both tests build small
 * objects by hand, run frames so that the components act, and compare what the renderers hold with
 * sprites made by Frame.
 */
#include <memory>

#include "client/player/look/decor_gallery_preview.h"
#include "client/player/look/sprite_frames_animator.h"
#include "engine/animation/animator.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/shader_properties.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

Asset<Sprite> Frame(std::string name) {
    return std::make_shared<Sprite>(name, Texture::Create(name, 2, 2), Rect{0, 0, 2, 2});
}

TEST_F(Play, PropsFlipThroughTheirFramesOutOfStep) {
    RunFrames(1);
    const std::vector<Asset<Sprite>> frames = {Frame("Пламя 1"), Frame("Пламя 2"), Frame("Пламя 3")};
    // Builds a prop that starts out with a sprite of its own. The list is set before any frame
    // runs; an empty one gives the control case that must not change.
    const auto prop = [&](std::vector<Asset<Sprite>> list) -> SpriteFramesAnimator& {
        Object& object = Object::Create("Костёр");
        object.Add<SpriteRenderer>().SetSprite(Frame("Поленья"));
        auto& animator = object.Add<SpriteFramesAnimator>();
        animator.frames = std::move(list);
        return animator;
    };
    SpriteFramesAnimator& first = prop(frames);
    SpriteFramesAnimator& second = prop(frames);
    SpriteFramesAnimator& bare = prop({});
    const Asset<Sprite> logs = bare.Owner().Get<SpriteRenderer>()->GetSprite();
    RunFrames(2);
    for (const auto* animator : {&first, &second}) {
        // Each speed lies within 15% of 5, so between 4.25 and 5.75.
        EXPECT_GE(animator->Speed(), 5 * 0.85f);
        EXPECT_LE(animator->Speed(), 5 * 1.15f);
    }
    EXPECT_NE(first.Speed(), second.Speed());
    bool apart = false;
    // Different speeds can still land on the same frame at a given moment, so about a hundred
    // moments are tried and one difference is enough.
    for (double t = 0; t < 10; t += 0.1) apart = apart || first.FrameAt(t) != second.FrameAt(t);
    EXPECT_TRUE(apart) << "not in step";
    // No frame has run since the sprite was set, so asking FrameAt for the present time gives the
    // index on show.
    EXPECT_EQ(first.Owner().Get<SpriteRenderer>()->GetSprite(), frames[first.FrameAt(Time::Now())]);
    EXPECT_EQ(bare.Owner().Get<SpriteRenderer>()->GetSprite(), logs) << "no frames, no change";
}

TEST_F(Play, DecorKeepsItsTextureInItsOwnPropertiesAndFollowsAnimatedOnes) {
    RunFrames(1);
    Object& decor = Object::Create("Декор");
    Object& still = Object::Create("Камень", &decor);
    auto& stone = still.Add<SpriteRenderer>();
    stone.SetSprite(Frame("Камень"));
    Object& moving = Object::Create("Флаг", &decor);
    moving.Add<Animator>();
    auto& flag = moving.Add<SpriteRenderer>();
    Object& late = Object::Create("Трава", &decor);
    auto& grass = late.Add<SpriteRenderer>();
    // The preview is added once the three children are in place. Of these, just the stone has a
    // sprite so far.
    decor.Add<DecorGalleryPreview>();
    RunFrames(1);
    EXPECT_EQ(stone.Properties().GetTexture(kMainTextureProperty), stone.GetSprite()->GetTexture());

    // Flag and grass both get their sprites late. The flag alone has an Animator, and that is what
    // gets its texture refreshed in later frames.
    flag.SetSprite(Frame("Флаг 1"));
    grass.SetSprite(Frame("Трава"));
    RunFrames(1);
    EXPECT_EQ(flag.Properties().GetTexture(kMainTextureProperty), flag.GetSprite()->GetTexture()) << "animated";
    EXPECT_FALSE(grass.Properties().GetTexture(kMainTextureProperty)) << "only when enabled again";
    flag.SetSprite(Frame("Флаг 2"));
    RunFrames(1);
    EXPECT_EQ(flag.Properties().GetTexture(kMainTextureProperty), flag.GetSprite()->GetTexture());
}

}  // namespace
}  // namespace cinder
