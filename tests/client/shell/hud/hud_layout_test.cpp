/*
 * Checks how the HUD layout is turned into text and back, and how stored layouts act on live
 * elements. The first group of tests needs no session: it feeds strings and state maps straight to
 * the static text functions. The HudLayout group starts a session, puts text or numbers into the
 * preferences, then brings up elements or calls the manager and looks at the result. Preferences
 * are written before the element or manager call that is to read them, since text written later
 * waits for a reload.
 */
#include "client/shell/hud/hud_customizable.h"
#include "client/shell/hud/hud_layout_manager.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/ui_rect.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

using States = HudLayoutManager::States;

TEST(HudLayoutText, EntriesAreReadOneByOne) {
    // Two offsets are the least an entry needs, so 15, the entry without an id and 16 are dropped.
    // Later fields fall back one by one: 17 loses only its scale "abc" and keeps alpha 0.5. For
    // 18, scale 9 is cut to 1.5 and alpha 0.01 raised to 0.2. The second 19 replaces the first
    // entirely, so scale 0.8 returns to 1.
    const States states = HudLayoutManager::Deserialize(
        "14:10,5;15:1;:3,4;16:x,2;17:1,2,1,abc,0.5;18:0,0,0,9,0.01;;19:-120.5,36,0,0.8,0.6;19:1,1");
    const States expected{
        {"14", {.Offset = {10, 5}, .Hidden = false, .Scale = 1, .Alpha = 1}},
        {"17", {.Offset = {1, 2}, .Hidden = true, .Scale = 1, .Alpha = 0.5f}},
        {"18", {.Offset = {0, 0}, .Hidden = false, .Scale = 1.5f, .Alpha = 0.2f}},
        {"19", {.Offset = {1, 1}, .Hidden = false, .Scale = 1, .Alpha = 1}},
    };
    EXPECT_EQ(states, expected);
    EXPECT_TRUE(HudLayoutManager::Deserialize("").empty());
}

// The text may come back from the cloud copy of the settings: a number that is not finite would put an element where
// no one sees or reaches it again, so it counts as one that does not parse.
TEST(HudLayoutText, ANumberThatIsNotFiniteIsNoNumber) {
    // A bad offset drops the entry (14 to 17), while a bad scale or alpha becomes 1 (18 to 20).
    // Spaces and a plus sign around a number are accepted, as in " +7 ".
    const States states = HudLayoutManager::Deserialize(
        "14:nan,5;15:1,inf;16:NaN,1;17:1,-Infinity;18:1,2,0,nan,inf;19:3,4,1,Infinity,NaN;20: +7 ,-8,0,-inf,0.5");
    const States expected{
        {"18", {.Offset = {1, 2}, .Hidden = false, .Scale = 1, .Alpha = 1}},
        {"19", {.Offset = {3, 4}, .Hidden = true, .Scale = 1, .Alpha = 1}},
        {"20", {.Offset = {7, -8}, .Hidden = false, .Scale = 1, .Alpha = 0.5f}},
    };
    EXPECT_EQ(states, expected);
}

TEST(HudLayoutText, TextIsWrittenWithoutRegardToTheLocale) {
    const States states{
        {"14", {.Offset = {-120.5f, 36}, .Hidden = false, .Scale = 0.8f, .Alpha = 0.6f}},
        {"32", {.Offset = {0, 0}, .Hidden = true}},
    };
    const std::string text = HudLayoutManager::Serialize(states);
    EXPECT_EQ(text, "14:-120.5,36,0,0.8,0.6;32:0,0,1,1,1");
    EXPECT_EQ(HudLayoutManager::Deserialize(text).at("14"), states.at("14"));
    // Numbers are rounded to three decimals and lose trailing zeros: 1.23456 becomes 1.235 and 3
    // stays "3".
    EXPECT_EQ(HudLayoutManager::Serialize({{"7", {.Offset = {0.1f, 3}, .Scale = 1.23456f, .Alpha = 0.75f}}}),
              "7:0.1,3,0,1.235,0.75");
}

TEST(HudLayoutText, PresetsHaveKeysOfTheirOwn) {
    // Presets count from 0, and the first has no suffix; index 1 gives "_p2".
    EXPECT_EQ(HudLayoutManager::KeyFor(0), "hud_layout_v2");
    EXPECT_EQ(HudLayoutManager::KeyFor(1), "hud_layout_v2_p2");
    EXPECT_EQ(HudLayoutManager::KeyFor(2), "hud_layout_v2_p3");
}

class HudLayout : public Play {
protected:
    void SetUp() override { session.Start(); }

    /// An element of the HUD; its object is active only once this returns.
    HudCustomizable& Element(std::string id, bool hiddenByDefault = false) {
        Object& object = Object::Create("Element" + id);
        // The object stays inactive until the id and default are set, because the stored state is
        // looked up by id on activation.
        object.SetActive(false);
        object.Add<UiRect>().SetAnchoredPosition({100, 50});
        auto& element = object.Add<HudCustomizable>();
        element.id = std::move(id);
        element.hiddenByDefault = hiddenByDefault;
        object.SetActive(true);
        return element;
    }
    static Preferences& Stored() { return Service<Preferences>(); }
};

TEST_F(HudLayout, AStoredStateIsAppliedWhenTheElementComesUp) {
    Stored().SetString("hud_layout_v2", "5:-20,10,0,0.5,0.4");
    HudCustomizable& element = Element("5");
    EXPECT_EQ(element.CurrentOffset(), (Vec2{-20, 10}));
    EXPECT_FLOAT_EQ(element.CurrentScale(), 0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(element.Owner()), 0.4f);

    // Offsets are relative to where the element was placed: it sits at (100, 50) yet reports (0,
    // 0). Without a stored state no CanvasGroup is added either.
    HudCustomizable& plain = Element("6");
    EXPECT_EQ(plain.CurrentOffset(), (Vec2{0, 0}));
    EXPECT_EQ(plain.Owner().Get<CanvasGroup>(), nullptr);
}

TEST_F(HudLayout, AHiddenElementStaysHiddenWhenOtherCodeShowsIt) {
    Stored().SetString("hud_layout_v2", "23:0,0,1,1,1");
    HudCustomizable& element = Element("23");
    EXPECT_FALSE(element.Owner().IsActiveSelf());
    element.Owner().SetActive(true);
    EXPECT_FALSE(element.Owner().IsActiveSelf());
    EXPECT_TRUE(HudLayoutManager::IsHidden("23"));

    // While suppression is on, showing a hidden element is no longer undone. The switch is static,
    // so it is turned off again at the end.
    HudLayoutManager::SetSuppressVisibilityChanges(true);
    element.Owner().SetActive(true);
    EXPECT_TRUE(element.Owner().IsActiveSelf());
    HudLayoutManager::SetSuppressVisibilityChanges(false);
}

TEST_F(HudLayout, DefaultStatesAreNotStored) {
    Element("8", true);
    // Hidden equals this element's own default, so there is nothing to store. For 9, a scale off
    // by a rounding error still counts as 1.
    HudLayoutManager::SetState("8", {0, 0}, true, 1, 1);
    HudLayoutManager::SetState("9", {0, 0}, false, 1.0000001f, 1);
    HudLayoutManager::Save();
    EXPECT_EQ(Stored().GetString("hud_layout_v2"), "");

    HudLayoutManager::SetState("9", {4, 0}, false, 3, 0);
    HudLayoutManager::Save();
    EXPECT_EQ(Stored().GetString("hud_layout_v2"), "9:4,0,0,1.5,0.2");
}

TEST_F(HudLayout, ThePresetIsKeptWithinRangeAndEachHasItsOwnLayout) {
    Stored().SetInt("hud_layout_active_preset", 7);
    EXPECT_EQ(HudLayoutManager::ActivePreset(), 2);
    HudLayoutManager::SetState("10", {3, 3}, false, 1, 1);
    HudLayoutManager::Save();
    EXPECT_EQ(Stored().GetString("hud_layout_v2_p3"), "10:3,3,0,1,1");

    // Out-of-range indices are clamped on reading and on setting: 7 gave 2, -3 gives 0, and
    // LoadPreset(9) below reads preset 2.
    HudLayoutManager::SetActivePreset(-3, false);
    EXPECT_EQ(HudLayoutManager::ActivePreset(), 0);
    EXPECT_EQ(Stored().GetInt("hud_layout_active_preset"), 0);
    EXPECT_EQ(HudLayoutManager::GetState("10"), HudState());
    EXPECT_EQ(HudLayoutManager::LoadPreset(9).at("10").Offset, (Vec2{3, 3}));
}

TEST_F(HudLayout, ReloadingTakesWhatThePreferencesNowHold) {
    HudCustomizable& element = Element("11");
    Stored().SetString("hud_layout_v2", "11:7,0");
    HudLayoutManager::ReloadFromPreferences();
    EXPECT_EQ(element.CurrentOffset(), (Vec2{7, 0}));
}

TEST_F(HudLayout, TheOldMinimapSwitchHidesTheMinimapInEveryPresetOnce) {
    Stored().SetInt("settings_minimap", 0);
    Stored().SetString("hud_layout_v2_p2", "5:1,2");
    // This first query triggers the conversion. Existing entries are kept and written out in full,
    // and the switch goes back to 1 so that the next load doesn't hide the minimap again.
    EXPECT_TRUE(HudLayoutManager::IsHidden("32"));
    EXPECT_EQ(Stored().GetString("hud_layout_v2"), "32:0,0,1,1,1");
    EXPECT_EQ(Stored().GetString("hud_layout_v2_p2"), "32:0,0,1,1,1;5:1,2,0,1,1");
    EXPECT_EQ(Stored().GetInt("settings_minimap"), 1);
}

TEST_F(HudLayout, AnElementWithItsOwnFadeGroupKeepsItsOpacity) {
    Object& object = Object::Create("Faded");
    object.SetActive(false);
    object.Add<UiRect>();
    // The group is there before the element comes up, so the stored alpha 0.3 is ignored and 0.9
    // stays.
    object.Add<CanvasGroup>().SetAlpha(0.9f);
    auto& element = object.Add<HudCustomizable>();
    element.id = "12";
    Stored().SetString("hud_layout_v2", "12:0,0,0,1,0.3");
    object.SetActive(true);
    EXPECT_FALSE(element.AlphaSupported());
    EXPECT_FLOAT_EQ(object.Get<CanvasGroup>()->Alpha(), 0.9f);
}

TEST_F(HudLayout, LockedAxesDoNotMove) {
    HudCustomizable& element = Element("13");
    element.lockY = true;
    // The locked axis is dropped from the request: 40 becomes 0, while x still moves by 30.
    element.SetEditorOffset({30, 40});
    EXPECT_EQ(element.CurrentOffset(), (Vec2{30, 0}));
}

}  // namespace
}  // namespace cinder
