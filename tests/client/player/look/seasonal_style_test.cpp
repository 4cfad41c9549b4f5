/*
 * Checks the seasonal outfits first as data and then as worn on a figure. The first test asks the
 * lookups in Styles and the lists in CharacterParts about the ids of one outfit, and the second
 * puts that outfit's look on a player template through CharacterRig. Both take the front entry of
 * Styles::All() as their sample, so the list must not be empty and that outfit must have its hat,
 * boots and calves.
 */
#include <algorithm>

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/player/look/character_parts.h"
#include "client/player/look/character_rig.h"
#include "client/player/look/seasonal_character_style.h"
#include "client/player/view/player_view.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/templates/template.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

namespace Styles = CharacterSeasonalStyles;

class Seasonal : public Play {
protected:
    void SetUp() override { RunFrames(2); }
};

TEST_F(Seasonal, StylesAnswerForTheirFacesHatsAndBoots) {
    // The exact prefix has to be followed by more: the bare word is no seasonal face, nor is the
    // name with a small first letter.
    for (const auto& [name, face] : {std::pair("Эвент Тыква", true), std::pair("Эвент", false),
                                     std::pair("эвент Тыква", false), std::pair("", false)}) {
        EXPECT_EQ(Styles::IsFace(name), face) << name;
    }
    ASSERT_FALSE(Styles::All().empty());
    const SeasonalCharacterStyle& pumpkin = *Styles::All().front();
    const int32_t hat = pumpkin.hat.Get()->id;
    const int32_t torso = pumpkin.torso.Get()->id;
    const int32_t boots = pumpkin.boots.Get()->id;
    EXPECT_TRUE(Styles::IsHat(hat));
    EXPECT_FALSE(Styles::IsHat(torso));
    // A torso of the same outfit has no calf, so the lookup goes by the boots' id. Passing false
    // asks for the right leg.
    EXPECT_FALSE(Styles::BootCalf(torso, true));
    EXPECT_EQ(Styles::BootCalf(boots, false), pumpkin.bootRightCalf.Get());
    EXPECT_FALSE(Styles::Find(0));

    const CharacterLook dressed = pumpkin.Look(true);
    EXPECT_EQ(dressed.face, "Эвент Тыква");
    EXPECT_EQ(dressed.boots, boots);
    EXPECT_EQ(pumpkin.Look(false).hat, 0);
    // The seasonal id lies below zero, apart from catalogue ids such as 61 and 70 below, while 0
    // stands for no hat.
    EXPECT_LT(CharacterParts::Items(CharacterParts::Slot::Hat).front()->id, 0) << "seasonal hats come first";
    EXPECT_EQ(CharacterParts::Item(hat), pumpkin.hat.Get());
    const auto& hats = CharacterParts::Items(CharacterParts::Slot::Hat);
    EXPECT_TRUE(std::ranges::any_of(hats, [](const auto& item) { return item->id == 61; })) << "the ushanka";
    const auto& footwear = CharacterParts::Items(CharacterParts::Slot::Boots);
    EXPECT_TRUE(std::ranges::any_of(footwear, [](const auto& item) { return item->id == 70; })) << "and the boots";
}

TEST_F(Seasonal, AnOutfitPutsItsStockingsOnTheShinsAndItsHatHidesNothing) {
    Object& figure = Instantiate(PlayerView::kTemplate);
    auto rig = CharacterRig::Capture(figure, true);
    ASSERT_TRUE(rig);
    const SeasonalCharacterStyle& pumpkin = *Styles::All().front();
    CharacterLook look = pumpkin.Look(true);
    look.face = "";
    // The look needs hair of its own for the check of the hair layer to mean anything.
    look.hair = "Короткая";
    rig->Apply(&look);
    EXPECT_EQ(rig->Part(BodyPart::LeftShin)->GetSprite(), pumpkin.bootLeftCalf.Get());
    EXPECT_EQ(rig->Part(BodyPart::RightShin)->GetSprite(), pumpkin.bootRightCalf.Get());
    EXPECT_TRUE(rig->HairLayer()->IsEnabled()) << "a seasonal hat is worn over the hair";
}

}  // namespace
}  // namespace cinder
