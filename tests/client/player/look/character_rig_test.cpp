/*
 * Dresses a player figure and checks what its layers show. CharacterRig captures the renderers of
 * an instantiated PlayerView template; WearItems puts clothes on them, and ApplyOverWorn then lays
 * a look over the result, so the tests call the two in that order. The later tests turn to
 * CharacterParts, the source of the heads, hair, clothes and random looks, and check its lists,
 * its item lookup and the head pixels that face stamps rely on.
 */
#include "client/player/look/character_rig.h"

#include "base/random.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/player/look/character_parts.h"
#include "client/player/view/figure/bare_body.h"
#include "client/player/view/player_view.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/pack/pack.h"
#include "engine/assets/resources.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "shared/catalogs/characters/character_look.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

using CharacterParts::HeadPart;

// Builds an item whose sprite fields point into one clothing folder. Fields and parts pair up by
// position: with the set "Куртка", image_body and "body" give "Персонажи/Одежда/Куртка/body".
ItemScriptblObjectsOnline Clothing(std::string_view set,
                                   std::initializer_list<LazyAsset<Sprite> ItemScriptblObjectsOnline::*> fields,
                                   std::initializer_list<std::string_view> parts) {
    ItemScriptblObjectsOnline item;
    // This iterator advances once per field with no end check, so parts needs at least as many
    // entries as fields.
    auto part = parts.begin();
    for (auto field : fields)
        item.*field = LazyAsset<Sprite>("Персонажи/Одежда/" + std::string(set) + "/" + std::string(*part++));
    return item;
}

class Rig : public Play {
protected:
    void SetUp() override {
        RunFrames(2);
        figure = &Instantiate(PlayerView::kTemplate);
        rig = CharacterRig::Capture(*figure, true);
        // A fatal failure in SetUp keeps the test body from running, which lets the tests
        // dereference rig without checking it.
        ASSERT_TRUE(rig);
    }

    Object* figure = nullptr;
    std::optional<CharacterRig> rig;
};

TEST_F(Rig, BareTorsoOfAWomanIsHersAndSkinColoured) {
    CharacterLook look{.female = true};
    look.skinColor = CharacterParts::SkinTones()[4].color;
    rig->Apply(&look);
    const SpriteRenderer* torso = rig->Part(BodyPart::Torso);
    EXPECT_EQ(torso->GetSprite(), CharacterParts::FemaleTorso());
    EXPECT_EQ(torso->GetColor(), look.skinColor);

    // ApplyOverWorn asks this callback which renderers show skin and not clothes. Here a sprite
    // counts as bare when it equals the bare sprite of any body part.
    const auto bare = [](const SpriteRenderer& renderer) {
        for (const BodyPart part : kBodyParts) {
            if (renderer.GetSprite() == BareBody::SpriteOf(part)) return true;
        }
        return false;
    };
    CharacterLook man = look;
    man.female = false;
    // The torso still shows the woman's sprite from Apply, so a man's look has to replace it with
    // the sprite given as the third argument, not merely leave it alone.
    rig->ApplyOverWorn(&man, bare, BareBody::SpriteOf(BodyPart::Torso));
    EXPECT_EQ(torso->GetSprite(), BareBody::SpriteOf(BodyPart::Torso)) << "a man's look puts the bare torso back";
    rig->ApplyOverWorn(&look, bare, BareBody::SpriteOf(BodyPart::Torso));
    EXPECT_EQ(torso->GetSprite(), CharacterParts::FemaleTorso());

    // A null look undoes the earlier one: bare torso, white tint, no hair layer and the default
    // head.
    rig->ApplyOverWorn(nullptr, bare, BareBody::SpriteOf(BodyPart::Torso));
    EXPECT_EQ(torso->GetSprite(), BareBody::SpriteOf(BodyPart::Torso));
    EXPECT_EQ(torso->GetColor(), colors::kWhite);
    EXPECT_FALSE(rig->HairLayer()->IsEnabled());
    EXPECT_EQ(rig->Head()->GetSprite(), CharacterParts::DefaultHeadSprite());
}

TEST_F(Rig, ClothesAreWhiteAndBarePartsTakeTheSkin) {
    // The jacket fills only two images, so one figure carries both a clothed part and a bare one,
    // the right upper arm.
    const auto jacket = Clothing(
        "Куртка", {&ItemScriptblObjectsOnline::image_body, &ItemScriptblObjectsOnline::image_body_lp}, {"body", "lp"});
    rig->WearItems(nullptr, &jacket, nullptr, nullptr);
    EXPECT_EQ(rig->Part(BodyPart::Torso)->GetSprite(), jacket.image_body.Get());
    EXPECT_EQ(rig->Part(BodyPart::RightUpperArm)->GetSprite(), BareBody::SpriteOf(BodyPart::RightUpperArm));

    CharacterLook look{.female = true, .hair = "Каре"};
    look.skinColor = CharacterParts::SkinTones()[3].color;
    // Only the right upper arm can match here, so it takes the skin colour while the torso stays
    // white and the jacket keeps its own colours.
    const auto isBare = [](const SpriteRenderer& renderer) {
        return renderer.GetSprite() == BareBody::SpriteOf(BodyPart::RightUpperArm);
    };
    rig->ApplyOverWorn(&look, isBare, BareBody::SpriteOf(BodyPart::Torso));
    EXPECT_EQ(rig->Part(BodyPart::Torso)->GetSprite(), jacket.image_body.Get()) << "a worn jacket stays";
    EXPECT_EQ(rig->Part(BodyPart::Torso)->GetColor(), colors::kWhite);
    EXPECT_EQ(rig->Part(BodyPart::RightUpperArm)->GetColor(), look.skinColor);
    EXPECT_EQ(rig->HairLayer()->GetSprite()->Name(), "Каре (цвет)") << "a copy in the hair colour";
    EXPECT_TRUE(rig->HairLayer()->IsEnabled());
    // The hair colour is already in the copied sprite's pixels; a white tint shows them unchanged,
    // where a coloured one would apply on top of them.
    EXPECT_EQ(rig->HairLayer()->GetColor(), colors::kWhite);
    EXPECT_EQ(rig->Head()->GetColor(), colors::kWhite) << "the head is recoloured, not tinted";
}

TEST_F(Rig, HatsHideHairAndHelmetsTheWholeFace) {
    CharacterLook look{.face = "Тёмные очки", .hair = "Короткая", .beard = "Борода"};
    // Cap and helmet differ in nothing but image_head, so that sprite alone decides how much of
    // the head is hidden.
    ItemScriptblObjectsOnline cap;
    cap.image_head = LazyAsset<Sprite>("Персонажи/Одежда/Шапки/Шапка");
    ItemScriptblObjectsOnline helmet;
    helmet.image_head = LazyAsset<Sprite>("Персонажи/Одежда/Шапки/Каска");
    const auto bare = [](const SpriteRenderer&) { return true; };

    rig->WearItems(&cap, nullptr, nullptr, nullptr);
    rig->ApplyOverWorn(&look, bare, nullptr);
    EXPECT_FALSE(rig->HairLayer()->IsEnabled());
    EXPECT_TRUE(rig->BeardLayer()->IsEnabled());
    EXPECT_TRUE(rig->FaceLayer()->IsEnabled());

    // The same rig goes straight from cap to helmet, so the beard and face layers, enabled a
    // moment ago, must be switched off again.
    rig->WearItems(&helmet, nullptr, nullptr, nullptr);
    rig->ApplyOverWorn(&look, bare, nullptr);
    EXPECT_FALSE(rig->HairLayer()->IsEnabled());
    EXPECT_FALSE(rig->BeardLayer()->IsEnabled());
    EXPECT_FALSE(rig->FaceLayer()->IsEnabled());
}

TEST_F(Rig, ASeasonalFaceIsTheHeadAndSitsThreePixelsLower) {
    ItemScriptblObjectsOnline cap;
    cap.image_head = LazyAsset<Sprite>("Персонажи/Одежда/Шапки/Шапка");
    rig->WearItems(&cap, nullptr, nullptr, nullptr);
    const CharacterLook pumpkin{.face = "Эвент Тыква"};
    rig->ApplyOverWorn(&pumpkin, [](const SpriteRenderer&) { return true; }, nullptr);

    const auto source = CharacterParts::Find(HeadPart::Face, "Эвент Тыква");
    const auto& shown = rig->Head()->GetSprite();
    // SourceOf leads from a shifted copy back to the sprite it was made from. The shown head
    // differs from its own source, which proves that it is such a copy.
    EXPECT_TRUE(CharacterHeadFit::SourceOf(shown)->Name().starts_with("Эвент Тыква"));
    EXPECT_NE(CharacterHeadFit::SourceOf(shown), shown);
    // A pivot is a share of the sprite's height, so the difference is multiplied by the height to
    // get pixels. On a sprite 64 high, 3 pixels would be a pivot change of about 0.047. Raising
    // the pivot draws the sprite lower.
    EXPECT_NEAR((shown->Pivot().y - source->Pivot().y) * source->Area().height, 3, 1e-4);
    EXPECT_FALSE(rig->FaceLayer()->IsEnabled()) << "the face is the head itself";
    EXPECT_EQ(CharacterHeadFit::SourceOf(rig->Hat()->GetSprite()), cap.image_head.Get());
    EXPECT_NE(rig->Hat()->GetSprite(), cap.image_head.Get()) << "the hat comes down with the head";

    // An ordinary look must bring the hat back up to its original sprite. The head is then no
    // copy, and SourceOf returns the very sprite it was given.
    const CharacterLook plain;
    rig->ApplyOverWorn(&plain, [](const SpriteRenderer&) { return true; }, nullptr);
    EXPECT_EQ(rig->Hat()->GetSprite(), cap.image_head.Get());
    EXPECT_TRUE(rig->Head()->GetSprite()->Name().starts_with("Лысая"));
    EXPECT_EQ(CharacterHeadFit::SourceOf(rig->Head()->GetSprite()), rig->Head()->GetSprite());
}

TEST_F(Rig, PartsAreListedByNameWithoutHiddenOnes) {
    const auto& heads = CharacterParts::List(HeadPart::Head);
    ASSERT_FALSE(heads.empty());
    EXPECT_TRUE(std::ranges::is_sorted(heads, {}, [](const auto& sprite) { return sprite->Name(); }));
    // A hidden head can't be found by name, yet the default head sprite is still there for a
    // figure without a look.
    EXPECT_FALSE(CharacterParts::Find(HeadPart::Head, "_Стандартная"));
    EXPECT_TRUE(CharacterParts::DefaultHeadSprite());
    EXPECT_EQ(CharacterParts::BaseHeadSprite()->Name(), "Лысая");
    for (const auto hair : {"Короткая", "Ирокез", "Каре", "Длинные", "Пучок"}) {
        EXPECT_TRUE(CharacterParts::Find(HeadPart::Hair, hair)) << hair;
    }
    EXPECT_FALSE(CharacterParts::Item(0));
}

// The clothes are the equipment assets that have worn pieces; an item elsewhere is no clothing, whatever it shows.
TEST_F(Rig, ClothesComeFromTheEquipmentFolder) {
    // Both items name the same hat sprite and differ only in id and folder, so the folder alone
    // accounts for 901 being found and 902 not.
    Service<AssetLibrary>().Mount("clothes", Pack::FromBytes(Pack::Build({
                                                 {EntryKind::Xml, "Items/Assets/Амуниция/901", "",
                                                  R"(<item id="901" image_head="Персонажи/Одежда/Шапки/Бандана"/>)"},
                                                 {EntryKind::Xml, "Items/Assets/Прочее/902", "",
                                                  R"(<item id="902" image_head="Персонажи/Одежда/Шапки/Бандана"/>)"},
                                             })));
    EXPECT_TRUE(CharacterParts::Item(901));
    EXPECT_FALSE(CharacterParts::Item(902));
    const auto& hats = CharacterParts::Items(CharacterParts::Slot::Hat);
    EXPECT_TRUE(std::ranges::is_sorted(hats, {}, [](const auto& item) { return item->id; }));
    ASSERT_FALSE(hats.empty());
    // Seasonal hats have negative ids, which is why sorting by id puts them in front.
    EXPECT_LT(hats.front()->id, 0) << "the seasonal hats come first";
    EXPECT_EQ(CharacterParts::ItemName(*CharacterParts::Item(61)), "Ушанка") << "named before any connection";
    for (const auto slot : {CharacterParts::Slot::Torso, CharacterParts::Slot::Legs, CharacterParts::Slot::Boots}) {
        EXPECT_TRUE(std::ranges::any_of(CharacterParts::Items(slot), [](const auto& item) { return item->id > 0; }));
    }
}

TEST_F(Rig, HeadsCarryTheFeaturesWhereTheStampsExpectThem) {
    // Walks every listed head, so a new head drawing is held to the same feature positions as the
    // others.
    for (const auto& head : CharacterParts::List(HeadPart::Head)) {
        const Bitmap pixels = head->ToBitmap();
        const auto at = [&](int column, int row) {
            const uint8_t* pixel = pixels.At(column, row);
            return Color32{pixel[0], pixel[1], pixel[2], pixel[3]};
        };
        // Adds red, green and blue of the first sample with this letter, giving 0 to 765: {200,
        // 150, 100} makes 450. The pixel must be opaque, since the sum ignores alpha and a clear
        // pixel would still yield a number.
        const auto brightness = [&](char letter) {
            for (const auto& sample : CharacterParts::FaceSamples()) {
                if (sample.letter != letter) continue;
                const Color32 color = at(sample.column, sample.row);
                EXPECT_EQ(color.a, 255) << head->Name() << " " << letter;
                return color.r + color.g + color.b;
            }
            return 0;
        };
        EXPECT_GT(brightness('W'), brightness('S')) << head->Name() << ": the eye is whiter than the skin";
        EXPECT_LT(brightness('P'), brightness('S')) << head->Name() << ": the pupil is darker";
        EXPECT_LT(brightness('O'), brightness('D')) << head->Name() << ": the outline is darker than the shadow";
        EXPECT_LT(brightness('L'), brightness('S')) << head->Name();
    }
}

TEST_F(Rig, OneSeedGivesOneLook) {
    // Two generators are needed because each draw advances its generator; a second look from the
    // first one would start from a different state.
    Random first(7);
    Random second(7);
    const CharacterLook a = CharacterParts::Random(&first);
    EXPECT_EQ(a, CharacterParts::Random(&second));
    EXPECT_NE(a.skinColor, CharacterParts::SkinTones()[6].color);
    EXPECT_TRUE(a.head.empty());
    if (a.female) EXPECT_EQ(a.face, "Женское");
}

}  // namespace
}  // namespace cinder
