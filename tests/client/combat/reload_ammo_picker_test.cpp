#include "client/combat/attack/reload_ammo_picker.h"

#include "tests/support/ui/ui_test.h"

namespace cinder {
namespace {

using AmmoPickerPlacement = UiTest;

TEST_F(AmmoPickerPlacement, TheListIsPulledInsideTheCanvas) {
    Open(R"(<panel name="Root" size="64 64"><panel name="List" size="20 10" anchor="center" pivot="0.5 0"/></panel>)");
    // Half its width from the sides; between the bottom and its height below the top.
    const std::pair<Vec2, Vec2> cases[] = {
        {{0, 0}, {0, 0}},     {{-30, 4}, {-22, 4}}, {{30, 4}, {22, 4}},
        {{5, -40}, {5, -32}}, {{5, 30}, {5, 22}},   {{-40, 40}, {-22, 22}},
    };
    for (const auto& [from, to] : cases) {
        UiRect& list = Part("List");
        list.SetAnchoredPosition(from);
        ReloadAmmoPicker::KeepInside(Part("Root"), list);
        EXPECT_EQ(list.AnchoredPosition(), to) << from.x << ", " << from.y;
    }
}

}  // namespace
}  // namespace cinder
