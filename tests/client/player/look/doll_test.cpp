/*
 * Puts a doll into a small canvas window and checks, through the images of its figure, what a
 * look, clothes and a weapon do to it. DollTest builds the window and finds the doll; the tests
 * then change it by its setters and read sprites, colours and sibling order back. DollGrip makes
 * the client's root template before the window, and its tests compare the places of the arms
 * before, during and after a grip. Frames are run where a check concerns the figure's clips or the
 * late step of the grip.
 */
#include "client/player/view/doll/doll.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/item_lookup.h"
#include "client/net/tcp_game_client.h"
#include "client/player/look/character_parts.h"
#include "client/player/view/arms/player_support_arm.h"
#include "client/player/view/doll/ui_weapon_grip.h"
#include "client/player/view/figure/bare_body.h"
#include "client/player/view/figure/placement.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/templates/template.h"
#include "engine/ui/core/ui_rect.h"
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
    // Counts the images under the head, hidden ones included, so a layer that is made but not
    // shown still counts and a second set of layers would raise the number.
    int Layers() {
        return static_cast<int>(doll->Figure().head->Owner().FindAllInChildren<Image>(Include::Inactive).size());
    }

    Doll* doll = nullptr;
};

TEST_F(DollTest, PaintsBarePartsAndComesBackPlain) {
    // Kept before any look is set, because taking the look off must bring this very sprite back.
    const auto plainHead = doll->Figure().head->GetSprite();
    CharacterLook look{.female = true, .hair = "Каре"};
    look.skinColor = CharacterParts::SkinTones()[4].color;
    doll->SetLook(look);
    EXPECT_EQ(Part(BodyPart::Torso).GetSprite(), CharacterParts::FemaleTorso());
    EXPECT_EQ(Part(BodyPart::Torso).GetColor(), look.skinColor);
    EXPECT_EQ(doll->Figure().leftHand->GetColor(), look.skinColor);
    // Compared by the start of the name, so a sprite made from the bald head under a longer name
    // passes too.
    EXPECT_TRUE(doll->Figure().head->GetSprite()->Name().starts_with("Лысая"));
    const int layers = Layers();
    doll->SetLook(look);
    EXPECT_EQ(Layers(), layers) << "the layers are made once";
    // Siblings are drawn in order, so the list reads from the bottom layer to the top one.
    // ElementsAre wants exactly these four, and a stray child fails as well.
    std::vector<std::string> onTheHead;
    for (const Object& child : doll->Figure().head->Owner().Children()) onTheHead.push_back(child.Name());
    EXPECT_THAT(onTheHead, testing::ElementsAre("Лицо", "Борода", "Причёска", "Шапка")) << "just under the hat";

    doll->SetLook(std::nullopt);
    EXPECT_EQ(doll->Figure().head->GetSprite(), plainHead);
    EXPECT_EQ(Part(BodyPart::Torso).GetColor(), colors::kWhite);
}

TEST_F(DollTest, WornClothesStayWhiteAndAnyHatHidesTheHair) {
    auto jacket = std::make_shared<ItemScriptblObjectsOnline>();
    // The jacket has a body picture and nothing for the legs, so the thigh checked below stays
    // bare and must take the skin colour.
    jacket->image_body = LazyAsset<Sprite>("Персонажи/Одежда/Куртка/body");
    auto cap = std::make_shared<ItemScriptblObjectsOnline>();
    cap->image_head = LazyAsset<Sprite>("Персонажи/Одежда/Шапки/Шапка");
    // The clothes go on before the look, so SetLook has to respect pieces that are already worn.
    doll->SetBody(jacket);
    doll->SetHead(cap);
    CharacterLook look{.female = true, .hair = "Длинные", .beard = ""};
    look.skinColor = CharacterParts::SkinTones()[5].color;
    doll->SetLook(look);
    EXPECT_EQ(Part(BodyPart::Torso).GetSprite(), jacket->image_body.Get());
    // An image's colour multiplies its sprite, so white is what leaves the cloth as it was drawn.
    EXPECT_EQ(Part(BodyPart::Torso).GetColor(), colors::kWhite);
    EXPECT_EQ(Part(BodyPart::LeftThigh).GetColor(), look.skinColor);
    for (const Image* image : doll->Figure().head->Owner().FindAllInChildren<Image>(Include::Inactive)) {
        if (image->Owner().Name() == "Причёска") EXPECT_FALSE(image->IsEnabled());
    }
    // A null item takes the hat off, which shows as a disabled image.
    doll->SetHead(nullptr);
    EXPECT_FALSE(doll->Figure().hat->IsEnabled());
}

/// The doll's gun and arms as a grip leaves them, with the place of each arm among the figure's parts.
struct Held {
    // The right hand is the supporting one here; the left hand holds the gun.
    int hand;
    int fore;
    int mainFore;
};

class DollGrip : public DollTest {
protected:
    void SetUp() override {
        Instantiate(TcpGameClient::kRootTemplate);
        DollTest::SetUp();
    }

    // A higher sibling index is drawn later, on top. The three are read together, since moving one
    // arm among its siblings can shift the indices of the others.
    Held Orders() const {
        const auto& figure = doll->Figure();
        return {figure.rightHand->Owner().SiblingIndex(), figure[BodyPart::RightForearm]->Owner().SiblingIndex(),
                figure[BodyPart::LeftForearm]->Owner().SiblingIndex()};
    }
    UiWeaponGrip* Grip() const { return UiWeaponGrip::Of(doll->Figure().rightHand.Get()); }
};

TEST_F(DollGrip, AGrippedGunTurnsAQuarterAndStandsOffTheMiddleOfTheMainHand) {
    Image& weapon = *doll->Figure().weapon;
    // The place before any gun is bound, which the axe at the end must bring back exactly.
    const Vec2 home = weapon.GetRect().AnchoredPosition();
    for (const char* name : {"АК-47", "Пистолет ПМ"}) {
        SCOPED_TRACE(name);
        const ItemAsset gun = FindItem(name);
        ASSERT_TRUE(gun);
        doll->SetWeapon(gun);
        EXPECT_NEAR(TurnOf(weapon.Owner().LocalRotation()), 90, 1e-3);
        // The gun's pivot lies at the middle of the main hand's picture less the gun's (0.55, -1.4) turned by 90
        // degrees, each in its image's pixels per canvas unit.
        const Sprite& palm = *doll->Figure().leftHand->GetSprite();
        // A sprite of 100 pixels per unit has one pixel to a canvas unit; one of 50 has half a
        // pixel, so the same picture covers twice the length.
        const float palmUnit = palm.PixelsPerUnit() / 100;
        const float gunUnit = weapon.GetSprite()->PixelsPerUnit() / 100;
        const Vec2 anchor = weapon.GetRect().AnchorMin();
        // Turned by 90 degrees, (0.55, -1.4) becomes (1.4, 0.55), hence the two subtractions. The
        // first term leads from the anchor to the middle of the palm: with a palm 10 pixels wide,
        // an anchor at 0 and both units 1, x is 10 x 0.5 - 1.4 = 3.6.
        const Vec2 expected(palm.Area().width * (0.5f - anchor.x) / palmUnit - 1.4f / gunUnit,
                            palm.Area().height * (0.5f - anchor.y) / palmUnit - 0.55f / gunUnit);
        EXPECT_NEAR(weapon.GetRect().AnchoredPosition().x, expected.x, 1e-3);
        EXPECT_NEAR(weapon.GetRect().AnchoredPosition().y, expected.y, 1e-3);
        // This departs from turning the gun once, when it is bound: the figure's clips turn it every frame, so the grip
        // turns it back in its late step.
        RunFrames(2);
        EXPECT_NEAR(TurnOf(weapon.Owner().LocalRotation()), 90, 1e-3) << "held against the figure's clips";
    }
    doll->SetWeapon(FindItem("Топор"));
    EXPECT_EQ(weapon.GetRect().AnchoredPosition(), home) << "a blade hangs where the figure holds it";
    EXPECT_FALSE(Grip()->IsEnabled());
}

TEST_F(DollGrip, TheSupportHandComesOnTopAndAPistolsForearmJustUnderTheMainOne) {
    const Held plain = Orders();
    // The index of the topmost child of the arms' parent.
    const int last = doll->Figure().rightHand->Owner().Parent()->ChildCount() - 1;
    const ItemAsset rifle = FindItem("АК-47");
    const ItemAsset pistol = FindItem("Пистолет ПМ");
    // These pin which case each gun stands for: hands apart on the rifle, together on the pistol.
    // The place expected for the support forearm depends on it.
    ASSERT_FALSE(PlayerSupportArm::HandsTogether(*rifle));
    ASSERT_TRUE(PlayerSupportArm::HandsTogether(*pistol));

    doll->SetWeapon(rifle);
    RunFrames(2);
    Held held = Orders();
    EXPECT_EQ(held.hand, last);
    EXPECT_EQ(held.fore, plain.fore) << "a long gun's support forearm stays behind the body";
    EXPECT_TRUE(Grip()->IsLayered());
    doll->SetWeapon(rifle);
    // Read with no frame in between, so this is the state that SetWeapon itself leaves.
    EXPECT_TRUE(Grip()->IsEnabled() && Grip()->IsLayered()) << "the same gun again keeps the running grip";

    // The pistol replaces the rifle directly, without an empty hand between, so the forearm must
    // leave the rifle's order for its own.
    doll->SetWeapon(pistol);
    RunFrames(2);
    held = Orders();
    EXPECT_EQ(held.hand, last);
    // Adjacent, not just lower: with the main forearm at 7 the support one must be at 6.
    EXPECT_EQ(held.fore + 1, held.mainFore) << "drawn directly under the main forearm";

    // Letting go restores all three places at once, with no frame run.
    doll->SetWeapon(nullptr);
    held = Orders();
    EXPECT_EQ(held.hand, plain.hand);
    EXPECT_EQ(held.fore, plain.fore);
    EXPECT_EQ(held.mainFore, plain.mainFore);
    EXPECT_FALSE(Grip()->IsLayered());
}

}  // namespace
}  // namespace cinder
