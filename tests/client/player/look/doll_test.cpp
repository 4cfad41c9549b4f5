#include "client/player/view/doll/doll.h"

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/player/look/character_parts.h"
#include "client/player/view/figure/bare_body.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/ui/graphics/image.h"
#include "shared/catalogs/characters/character_look.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

using CharacterParts::HeadPart;

class DollTest : public Play {
protected:
    void SetUp() override {
        RunFrames(2);
        Object& window =
            Show(R"xml(<canvas><panel name="Frame" size="150 250"><use widget="Doll"/></panel></canvas>)xml");
        doll = window.FindInChildren<Doll>();
        ASSERT_TRUE(doll);
    }

    Image& Part(BodyPart part) { return *doll->Figure()[part]; }
    int Layers() {
        return static_cast<int>(doll->Figure().head->Owner().FindAllInChildren<Image>(Include::Inactive).size());
    }

    Doll* doll = nullptr;
};

TEST_F(DollTest, PaintsBarePartsAndComesBackPlain) {
    const auto plainHead = doll->Figure().head->GetSprite();
    CharacterLook look{.female = true, .hair = "Каре"};
    look.skinColor = CharacterParts::SkinTones()[4].color;
    doll->SetLook(look);
    EXPECT_EQ(Part(BodyPart::Torso).GetSprite(), CharacterParts::FemaleTorso());
    EXPECT_EQ(Part(BodyPart::Torso).GetColor(), look.skinColor);
    EXPECT_EQ(doll->Figure().leftHand->GetColor(), look.skinColor);
    EXPECT_TRUE(doll->Figure().head->GetSprite()->Name().starts_with("Лысая"));
    const int layers = Layers();
    doll->SetLook(look);
    EXPECT_EQ(Layers(), layers) << "the layers are made once";

    doll->SetLook(std::nullopt);
    EXPECT_EQ(doll->Figure().head->GetSprite(), plainHead);
    EXPECT_EQ(Part(BodyPart::Torso).GetColor(), colors::kWhite);
}

TEST_F(DollTest, WornClothesStayWhiteAndAnyHatHidesTheHair) {
    auto jacket = std::make_shared<ItemScriptblObjectsOnline>();
    jacket->image_body = LazyAsset<Sprite>("Персонажи/Одежда/Куртка/body");
    auto cap = std::make_shared<ItemScriptblObjectsOnline>();
    cap->image_head = LazyAsset<Sprite>("Персонажи/Одежда/Шапки/Шапка");
    doll->SetBody(jacket);
    doll->SetHead(cap);
    CharacterLook look{.female = true, .hair = "Длинные", .beard = ""};
    look.skinColor = CharacterParts::SkinTones()[5].color;
    doll->SetLook(look);
    EXPECT_EQ(Part(BodyPart::Torso).GetSprite(), jacket->image_body.Get());
    EXPECT_EQ(Part(BodyPart::Torso).GetColor(), colors::kWhite);
    EXPECT_EQ(Part(BodyPart::LeftThigh).GetColor(), look.skinColor);
    for (const Image* image : doll->Figure().head->Owner().FindAllInChildren<Image>(Include::Inactive)) {
        if (image->Owner().Name() == "Причёска") EXPECT_FALSE(image->IsEnabled());
    }
    doll->SetHead(nullptr);
    EXPECT_FALSE(doll->Figure().hat->IsEnabled());
}

}  // namespace
}  // namespace cinder
