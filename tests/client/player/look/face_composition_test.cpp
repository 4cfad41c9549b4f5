/*
 * Checks how the picture of a head is redrawn: face features composed from a look, single stamps,
 * then skin and hair colours. The tests compare sprites by identity to tell a reused one from a
 * new one, and read bitmaps by column and row from the top to see what was drawn. Expected feature
 * colours are sampled from the untouched head, so they follow the art.
 */
#include "client/player/look/character_parts.h"
#include "client/player/look/character_rig.h"
#include "engine/render/resources/sprite.h"
#include "shared/catalogs/characters/character_look.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

using CharacterParts::FacePart;
using CharacterParts::HeadPart;

Color32 Sample(const Bitmap& pixels, char letter) {
    // Finds the sample point with this letter and reads the head there; a letter that has no point
    // gives a default colour.
    for (const auto& sample : CharacterParts::FaceSamples()) {
        if (sample.letter == letter) return CharacterParts::TopDown(pixels, sample.column, sample.row);
    }
    return {};
}

class Faces : public Play {
protected:
    void SetUp() override {
        RunFrames(2);
        head = CharacterParts::Find(HeadPart::Head, "Лысая");
        ASSERT_TRUE(head);
    }

    Asset<Sprite> head;
};

TEST_F(Faces, PlainFeaturesKeepTheHeadItself) {
    // Variant 0 is the feature as drawn, and a negative number counts as that too, so no new
    // sprite is made. A null look does the same.
    const CharacterLook plain{.eyes = 0, .brows = -1};
    EXPECT_EQ(CharacterParts::ComposeFace(head, &plain), head);
    EXPECT_EQ(CharacterParts::ComposeFace(head, nullptr), head);
}

TEST_F(Faces, VariantsRedrawTheirPixelsInTheHeadsOwnColours) {
    const Bitmap drawn = head->ToBitmap();
    const CharacterLook noBrows{.brows = 1};
    const auto bald = CharacterParts::ComposeFace(head, &noBrows);
    ASSERT_NE(bald, head);
    EXPECT_EQ(CharacterParts::ComposeFace(head, &noBrows), bald) << "one face per head and features";
    const Bitmap pixels = bald->ToBitmap();
    // In row 10 these columns must hold plain skin once variant 1 has taken the brows away.
    for (const int column : {7, 8, 10, 11, 12}) {
        const Color32 brow = CharacterParts::TopDown(pixels, column, 10);
        const Color32 skin = Sample(drawn, 'S');
        EXPECT_EQ(std::tie(brow.r, brow.g, brow.b, brow.a), std::tie(skin.r, skin.g, skin.b, skin.a)) << column;
    }
    // With the same pivot the new face lies exactly where the head did.
    EXPECT_EQ(bald->Pivot(), head->Pivot());

    const CharacterLook far{.eyes = 12};  // Beyond the last variant, "Косые".
    const Bitmap squint = CharacterParts::ComposeFace(head, &far)->ToBitmap();
    const Color32 pupil = CharacterParts::TopDown(squint, 8, 11);
    const Color32 sampled = Sample(drawn, 'P');
    EXPECT_EQ(std::tie(pupil.r, pupil.g, pupil.b), std::tie(sampled.r, sampled.g, sampled.b));
}

TEST_F(Faces, StampsSkipWhatDoesNotFit) {
    Bitmap pixels(4, 4);
    const CharacterParts::FacePalette palette{{'.', {0, 0, 0, 0}}, {'K', {9, 9, 9, 255}}};
    // On a 4 by 4 bitmap "9,9,K" falls outside, Q is not in the palette and "2,2" lacks its
    // letter. The valid "3,0,K" after them is still drawn, so a bad entry does not end the stamp.
    CharacterParts::Stamp(pixels, "1,2,K 9,9,K 1,1,Q 2,2 3,0,K", palette);
    EXPECT_EQ(CharacterParts::TopDown(pixels, 1, 2).r, 9);
    EXPECT_EQ(CharacterParts::TopDown(pixels, 3, 0).a, 255) << "rows count from the top";
    EXPECT_EQ(CharacterParts::TopDown(pixels, 1, 1).a, 0);
    // Reading outside the bitmap gives a transparent colour.
    EXPECT_EQ(CharacterParts::TopDown(pixels, 9, 9).a, 0);
    // A missing stamp draws nothing; the call just has to return.
    CharacterParts::Stamp(pixels, std::nullopt, palette);
}

TEST_F(Faces, SkinAndHairColoursGoOnCopies) {
    // White leaves the skin as it is and a clear hair colour asks for no change, so the same asset
    // comes back.
    EXPECT_EQ(CharacterRig::Recolor(head, colors::kWhite, colors::kClear), head) << "nothing to change";
    const Color skin{0.5f, 0.5f, 0.5f};
    const Color hair{0.96f, 0.86f, 0.58f};
    const auto coloured = CharacterRig::Recolor(head, skin, hair);
    ASSERT_NE(coloured, head);
    // 0.5 and 0.501 times 255 are 127.5 and 127.8, which fall on the same byte, so the earlier
    // copy is found again.
    EXPECT_EQ(CharacterRig::Recolor(head, Color(0.501f, 0.5f, 0.5f), hair), coloured) << "the same eight bits";
    const Bitmap drawn = head->ToBitmap();
    const Bitmap pixels = coloured->ToBitmap();
    const Color32 before = CharacterParts::TopDown(drawn, 9, 13);
    const Color32 after = CharacterParts::TopDown(pixels, 9, 13);
    EXPECT_NEAR(after.r, before.r * 0.5f, 1) << "skin is multiplied";
    // Hue alone is compared, because the brightness still depends on the drawn pixel.
    const Hsv brow = Color::FromBytes(CharacterParts::TopDown(pixels, 7, 10)).ToHsv();
    EXPECT_NEAR(brow.h, hair.ToHsv().h, 0.02f) << "brows take the hair colour";
    // The outline is neither skin nor hair and must keep its drawn colour.
    const Color32 outline = CharacterParts::TopDown(pixels, 5, 12);
    const Color32 drawnOutline = CharacterParts::TopDown(drawn, 5, 12);
    EXPECT_EQ(std::tie(outline.r, outline.g, outline.b), std::tie(drawnOutline.r, drawnOutline.g, drawnOutline.b));

    // Towards a hair of value 0.8, a pixel of value 0.5 gets 0.8 x (0.5 x 1.1 + 0.55) = 0.88.
    Color tint;
    const auto layer = CharacterRig::HairLayerSprite(CharacterParts::Find(HeadPart::Hair, "Каре"),
                                                     Color::FromHsv({0.08f, 0.6f, 0.8f}), tint);
    // The colour is already in the layer's pixels, so the tint stays white; a coloured tint would
    // apply it twice.
    EXPECT_EQ(tint, colors::kWhite);
    EXPECT_EQ(layer->Name(), "Каре (цвет)");
    CharacterRig::HairLayerSprite(layer, colors::kClear, tint);
    EXPECT_EQ(tint, colors::kWhite);
}

}  // namespace
}  // namespace cinder
