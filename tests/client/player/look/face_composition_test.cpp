#include "client/player/look/character_parts.h"
#include "engine/render/resources/sprite.h"
#include "shared/catalogs/characters/character_look.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

using CharacterParts::FacePart;
using CharacterParts::HeadPart;

Color32 Sample(const Bitmap& pixels, char letter) {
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
    for (const int column : {7, 8, 10, 11, 12}) {
        const Color32 brow = CharacterParts::TopDown(pixels, column, 10);
        const Color32 skin = Sample(drawn, 'S');
        EXPECT_EQ(std::tie(brow.r, brow.g, brow.b, brow.a), std::tie(skin.r, skin.g, skin.b, skin.a)) << column;
    }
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
    CharacterParts::Stamp(pixels, "1,2,K 9,9,K 1,1,Q 2,2 3,0,K", palette);
    EXPECT_EQ(CharacterParts::TopDown(pixels, 1, 2).r, 9);
    EXPECT_EQ(CharacterParts::TopDown(pixels, 3, 0).a, 255) << "rows count from the top";
    EXPECT_EQ(CharacterParts::TopDown(pixels, 1, 1).a, 0);
    EXPECT_EQ(CharacterParts::TopDown(pixels, 9, 9).a, 0);
    CharacterParts::Stamp(pixels, std::nullopt, palette);
}

}  // namespace
}  // namespace cinder
