/*
 * Checks how a component holding lists of keys and targets fills renderers and animators from a
 * catalog of built-in sprites and materials. The fixture builds a small catalog by hand, and each
 * test creates targets, binds keys to them and calls `Fill`, then reads the targets back. Errors
 * that `Fill` logs are claimed with `TakeError`.
 */
#include <gmock/gmock.h>

#include "client/player/look/sprite_frames_animator.h"
#include "client/world/scenery/built_in_location_sprites.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

class BuiltInSprites : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        RunFrames();
        lamp = Sprite::Create(Texture::White());
        catalog.entries.push_back({"lamp", LazyAsset<Sprite>(lamp)});
        catalog.materials.push_back({"lit", "Sprites/Lit"});
    }

    SpriteRenderer& Renderer(std::string name) { return Object::Create(std::move(name)).Add<SpriteRenderer>(); }

    BuiltInLocationSpriteCatalog catalog;
    Asset<Sprite> lamp;
};

TEST_F(BuiltInSprites, EmptySlotsAreFilledByKeyAndFullOnesKept) {
    auto& empty = Renderer("Фонарь");
    auto& full = Renderer("Фонарь 2");
    // Cut from the same texture as `lamp`, so the check below depends on the two being distinct
    // sprites.
    const auto own = Sprite::Create(Texture::White());
    full.SetSprite(own);
    auto& lit = Renderer("Земля");

    auto& sprites = Object::Create("Спрайты").Add<BuiltInLocationSprites>();
    sprites.bindings.push_back({"lamp", {empty, full}});
    sprites.bindings.push_back({"gone", {full}});
    // The catalog has no "extra" material; the renderer must still end up with the one that "lit"
    // names.
    sprites.materialBindings.push_back({lit, {"lit", "extra"}});
    sprites.Fill(&catalog);

    EXPECT_EQ(empty.GetSprite(), lamp);
    EXPECT_EQ(full.GetSprite(), own);
    EXPECT_EQ(lit.GetMaterial(), Material::Shared("Sprites/Lit"));
    // A key the catalog lacks is reported even though its one target has a sprite.
    EXPECT_TRUE(TakeError("Missing built-in sprite gone in"));
}

TEST_F(BuiltInSprites, FramesAreFilledOnlyWhereTheAnimatorHasSlots) {
    auto& animator = Object::Create("Огонь").Add<SpriteFramesAnimator>();
    animator.frames = {nullptr, nullptr};
    auto& none = Object::Create("Дым").Add<SpriteFramesAnimator>();
    auto& sprites = Object::Create("Спрайты").Add<BuiltInLocationSprites>();
    // Three keys meet two slots: the first fills slot 0, and the third has nowhere to go, since
    // filling must not grow the list.
    sprites.frameBindings.push_back({animator, {"lamp", "", "lamp"}});
    sprites.frameBindings.push_back({none, {"gone"}});
    sprites.Fill(&catalog);
    EXPECT_EQ(animator.frames[0], lamp);
    EXPECT_EQ(animator.frames[1], nullptr);
    EXPECT_EQ(animator.frames.size(), 2u);
    EXPECT_TRUE(none.frames.empty());
}

// A null catalog is reported and leaves targets as they were, so the empty renderer still has no
// sprite.
TEST_F(BuiltInSprites, WithoutACatalogNothingChanges) {
    auto& empty = Renderer("Фонарь");
    auto& sprites = Object::Create("Спрайты").Add<BuiltInLocationSprites>();
    sprites.bindings.push_back({"lamp", {empty}});
    sprites.Fill(nullptr);
    EXPECT_TRUE(TakeError("Missing built-in location catalog in"));
    EXPECT_EQ(empty.GetSprite(), nullptr);
    // The shipped catalog knows the street lamp.
    const BuiltInLocationSpriteCatalog* shipped = BuiltInLocationSpriteCatalog::Load();
    ASSERT_NE(shipped, nullptr);
    EXPECT_NE(shipped->Get("forcity_5"), nullptr);
}

}  // namespace
}  // namespace cinder
