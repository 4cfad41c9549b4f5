#include "client/shell/hud/hud_layout_editor.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "client/shell/hud/hud_customizable.h"
#include "client/shell/hud/hud_layout_manager.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/screen.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/play/play.h"
#include "tools/drive/sight.h"

namespace cinder {
namespace {

class LayoutEditor : public Play {
protected:
    void SetUp() override {
        session.Start();
        _hud = &Instantiate("CanvasOnline");
        RunFrames();
    }

    static HudLayoutEditor& Editor() { return *HudLayoutEditor::Instance(); }
    Object& Element(std::string_view name) { return *_hud->FindDeep(name); }
    static Rect ScreenBox(Object& element) { return element.Require<UiRect>().ScreenArea(); }
    static Object& CardOf(Object& element) {
        for (const HudLayoutEditor::Card& card : Editor().Cards()) {
            if (&card.Element->Owner() == &element) return card.Rect->Owner();
        }
        throw std::runtime_error("no card");
    }
    /// Drags an element's card so that the element's left edge comes to `left`, and its bottom edge to `bottom`.
    void DragTo(Object& element, float left, float bottom) {
        const Rect box = ScreenBox(element);
        const Vec2 from = box.Center();
        player.Drag(from, from + Vec2{left - box.x, bottom - box.y});
    }
    static bool IsShown(std::string_view name) { return Scenes::FindObject(name) != nullptr; }

private:
    Ref<Object> _hud;
};

TEST_F(LayoutEditor, AnEdgeSnapsToTheClosestLineBelowFourteenPixels) {
    HudLayoutEditor::Open();
    RunFrames();
    Object& transport = Element("TransportButton");
    const float bottom = ScreenBox(transport).y;
    ASSERT_GT(bottom, transport.Part<Label>("Label").LinesOnScreen().y) << "its caption hangs under it";

    // 5 pixels from the screen's edge, 9 from the left edge of the character card.
    const Vec2 from = ScreenBox(transport).Center();
    player.MouseDown(from).Hover(from + Vec2{5 - ScreenBox(transport).x, 0});
    EXPECT_FLOAT_EQ(ScreenBox(transport).x, 0);
    EXPECT_TRUE(IsShown("GuideV"));
    player.MouseUp();
    EXPECT_FALSE(IsShown("GuideV"));
    // Upwards the closest line is that of a caption: the one under the companion's button, far to the right.
    EXPECT_FLOAT_EQ(ScreenBox(transport).Top(), Element("CompanionButton").Part<Label>("Label").LinesOnScreen().y);
    EXPECT_LT(ScreenBox(transport).y - bottom, HudLayoutEditor::SnapPx);

    DragTo(transport, 20, bottom);
    EXPECT_FLOAT_EQ(ScreenBox(transport).x, 14) << "the card's edge is closer than the screen's";

    DragTo(transport, -400, bottom);
    EXPECT_FLOAT_EQ(ScreenBox(transport).x, 0) << "it cannot leave the screen";
}

TEST_F(LayoutEditor, ATryAtExactlyFourteenPixelsStaysWhereItWasPut) {
    HudLayoutEditor::Open();
    RunFrames();
    Object& transport = Element("TransportButton");
    const float bottom = ScreenBox(transport).y;
    DragTo(transport, 14, bottom);
    EXPECT_NEAR(ScreenBox(transport).x, 14, 0.01f);
}

TEST_F(LayoutEditor, CancellingKeepsThePresetAndThePlacesButSavingStoresThem) {
    Object& transport = Element("TransportButton");
    const Rect before = ScreenBox(transport);

    HudLayoutEditor::Open();
    RunFrames();
    player.Click("HudLayoutEditor/Preset2");
    EXPECT_EQ(Editor().EditedPreset(), 1);
    DragTo(transport, 200, 200);
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(HudLayoutEditor::IsOpen());
    EXPECT_EQ(HudLayoutManager::ActivePreset(), 0);
    EXPECT_EQ(ScreenBox(transport), before);

    HudLayoutEditor::Open();
    RunFrames();
    player.Click("HudLayoutEditor/Preset3");
    DragTo(transport, 200, 200);
    player.Click("HudLayoutEditor/Save");
    EXPECT_EQ(HudLayoutManager::ActivePreset(), 2);
    EXPECT_NE(Service<Preferences>().GetString(HudLayoutManager::KeyFor(2)).find("17:"), std::string::npos);
    EXPECT_NEAR(ScreenBox(transport).x, 200, HudLayoutEditor::SnapPx);
}

TEST_F(LayoutEditor, HidingAndShowingTakeEffectOnSaving) {
    Object& minimap = Element("MiniMap");
    HudLayoutEditor::Open();
    RunFrames();
    player.Click(CardOf(minimap).Part("Hide"));
    EXPECT_TRUE(Editor().IsMarkedHidden("32"));
    EXPECT_TRUE(minimap.IsActive()) << "shown while editing";
    player.Click("HudLayoutEditor/Save");
    EXPECT_FALSE(minimap.IsActive());

    HudLayoutEditor::Open();
    RunFrames();
    EXPECT_TRUE(minimap.IsActive());
    player.Click(CardOf(minimap));
    EXPECT_EQ(player.Read("HudLayoutEditor/ElementTitle"), "Миникарта");
    EXPECT_TRUE(IsShown("MinimapOptions")) << "for the minimap alone";
    player.Click(CardOf(minimap).Part("Hide"));
    player.Click("HudLayoutEditor/Save");
    EXPECT_TRUE(minimap.IsActive());
}

TEST_F(LayoutEditor, OpenedFromTheJournalsSettingsItReturnsThere) {
    for (const char* close : {"HudLayoutEditor/Save", "HudLayoutEditor/Cancel"}) {
        SCOPED_TRACE(close);
        player.Click("JournalButton").Click("JournalTabs/Settings").Click("CustomizeHud/Открыть");
        ASSERT_TRUE(HudLayoutEditor::IsOpen());
        EXPECT_FALSE(JournalUI::Instance->IsOpen()) << "the editor takes the whole screen";
        player.Click(close);
        EXPECT_TRUE(JournalUI::Instance->IsOpen());
        EXPECT_EQ(JournalUI::Instance->CurrentTab(), JournalTab::Settings);
        EXPECT_TRUE(player.Sees("Расположение кнопок"));
        JournalUI::Instance->ButtonJournalEx();
    }
}

TEST_F(LayoutEditor, ElementsThatWereOffForOtherReasonsStayOff) {
    Object& interact = Element("InteractButton");
    ASSERT_FALSE(interact.IsActive());
    HudLayoutEditor::Open();
    RunFrames();
    EXPECT_TRUE(interact.IsActive());
    player.Click("HudLayoutEditor/Save");
    EXPECT_FALSE(interact.IsActive());
}

TEST_F(LayoutEditor, TheHintKeepsClearOfTheCaptionUnderAMovedButton) {
    HudLayoutEditor::Open();
    RunFor(1s);
    const Rect hint = Scenes::FindObject("ElementPanel")->Require<UiRect>().ScreenArea();
    // The button rests just over the hint, its face clear of it and its caption hanging below the face onto it. The
    // snapping would pull a drag to another button's edge, so the last pixels are a shift of the layout's own.
    Object& swap = Element("SwapWeapon");
    const Label& caption = swap.Part<Label>("Label");
    DragTo(swap, hint.Center().x - ScreenBox(swap).width / 2, hint.Top() + 8);
    UiRect& rect = swap.Require<UiRect>();
    const float pixels = ScreenBox(swap).height / rect.Height();
    rect.SetAnchoredPosition(rect.AnchoredPosition() + Vec2(0, (hint.Top() + 8 - ScreenBox(swap).y) / pixels));
    RunFrames();
    ASSERT_TRUE(hint.Overlaps(caption.LinesOnScreen())) << "the caption does not hang onto the hint";
    player.Click("HudLayoutEditor/Done");
    RunFor(1s);
    EXPECT_TRUE(IsShown("ElementHint"));
    EXPECT_FALSE(Scenes::FindObject("ElementPanel")->Require<UiRect>().ScreenArea().Overlaps(caption.LinesOnScreen()));
}

TEST_F(LayoutEditor, AButtonComesToRestWithItsCaptionBesideTheQuickSlotsNotUnderThem) {
    HudLayoutEditor::Open();
    RunFrames();
    Object& swap = Element("SwapWeapon");
    HudCustomizable& element = swap.Require<HudCustomizable>();
    const Rect slot = ScreenBox(Element("FastSlot2"));
    const Label& caption = swap.Part<Label>("Label");
    const float hang = ScreenBox(swap).y - caption.LinesOnScreen().y;
    ASSERT_GT(hang, 8) << "the caption hangs under the button's face";

    DragTo(swap, ScreenBox(swap).x, -200);
    EXPECT_NEAR(caption.LinesOnScreen().y, 0, 0.01f) << "the caption stays on the screen, not only the face";

    // Brought down from above, as a player would, and let go with its face clear of the slots and its caption
    // 8 pixels into them, it stops where its caption meets them.
    const Rect face = ScreenBox(swap);
    const Vec2 above = face.Center() + Vec2{slot.Center().x - face.Center().x, slot.Top() + 120 - face.y};
    player.MouseDown(face.Center()).Hover(above).Hover(above - Vec2{0, 128 - hang}).MouseUp();
    EXPECT_THAT(Editor().LiesOver(element), testing::IsEmpty());
    EXPECT_GE(caption.LinesOnScreen().y, slot.Top() - 0.01f);
    EXPECT_LT(caption.LinesOnScreen().y, slot.Top() + HudLayoutEditor::SnapPx);

    // Let go right over them, it goes back to where it last lay clear of them.
    const Vec2 from = ScreenBox(swap).Center();
    player.MouseDown(from).Hover(from + Vec2{0, 40}).Hover(slot.Center()).MouseUp();
    EXPECT_THAT(Editor().LiesOver(element), testing::IsEmpty());
    EXPECT_FALSE(HudLayoutEditor::AreaOf(element).Overlaps(slot.Expanded(-0.5f)));
    EXPECT_NEAR(ScreenBox(swap).Center().x, slot.Center().x, HudLayoutEditor::SnapPx);
}

/// A screen that the editor is opened on: its size, whether it is a phone's, and the language.
struct EditorScreen {
    Vec2i size;
    bool mobile = false;
    std::string_view language = LocalizationManager::BaseLanguage;
};

class LayoutEditorOnScreen : public Play, public testing::WithParamInterface<EditorScreen> {
protected:
    static HudLayoutEditor& Editor() { return *HudLayoutEditor::Instance(); }
    /// Every card that `part` of the editor covers, by its element's name.
    static std::vector<std::string> CoveredBy(std::string_view part) {
        const Rect area = Scenes::FindObject("HudLayoutEditor")->FindDeep(part)->Require<UiRect>().ScreenArea();
        std::vector<std::string> covered;
        for (const HudLayoutEditor::Card& card : Editor().Cards()) {
            if (area.Overlaps(HudLayoutEditor::ScreenAreaOf(card))) covered.push_back(card.Element->Owner().Name());
        }
        return covered;
    }
};

TEST_P(LayoutEditorOnScreen, TheBarAndTheElementPanelLeaveEveryCardAndItsNameInSight) {
    Service<Platform>().isMobile = GetParam().mobile;
    Service<Platform>().language = GetParam().language;
    player.Resize(GetParam().size.x, GetParam().size.y);
    Instantiate("CanvasOnline");
    RunFrames();
    HudLayoutEditor::Open();
    RunFor(1s);
    EXPECT_THAT(CoveredBy("TopBar"), testing::IsEmpty());
    EXPECT_THAT(CoveredBy("ElementPanel"), testing::IsEmpty());
    // With every element switched on, no press meant for one card's button lands on another's or on the HUD below.
    EXPECT_THAT(drive::FindOverlaps(), testing::IsEmpty());
    for (const HudLayoutEditor::Card& card : Editor().Cards()) {
        EXPECT_FALSE(card.Label->IsClipped()) << card.Label->Text();
        // The name lies on a plate of its own, so that the element's own texts under the card do not run through it.
        const UiRect& name = card.Label->GetRect();
        const Rect lines = card.Label->LinesArea();
        const Vec2 low = glm::min(name.LocalToScreen(lines.Min()), name.LocalToScreen(lines.Max()));
        const Vec2 high = glm::max(name.LocalToScreen(lines.Min()), name.LocalToScreen(lines.Max()));
        const Rect plate = card.Rect->Owner().Part<UiRect>("Plate").ScreenArea();
        EXPECT_TRUE(plate.Expanded(0.5f).Contains(low) && plate.Expanded(0.5f).Contains(high)) << card.Label->Text();
    }

    // An element of the lower half takes the panel to the top, under the bar.
    const auto lower = std::ranges::find_if(Editor().Cards(), [](const HudLayoutEditor::Card& card) {
        return card.Rect->ScreenArea().Center().y < Screen::Size().y / 4;
    });
    ASSERT_NE(lower, Editor().Cards().end());
    player.Click(lower->Rect->Owner());
    RunFor(1s);
    EXPECT_THAT(CoveredBy("TopBar"), testing::IsEmpty());
    EXPECT_THAT(CoveredBy("ElementPanel"), testing::IsEmpty()) << lower->Element->Owner().Name();
    EXPECT_LT(Scenes::FindObject("ElementPanel")->Require<UiRect>().ScreenArea().Top(),
              Scenes::FindObject("TopBar")->Require<UiRect>().ScreenArea().y);
}

TEST_P(LayoutEditorOnScreen, TheAmmunitionHasOneCardOverTheReadOutThatThePlayerSees) {
    Service<Platform>().isMobile = GetParam().mobile;
    Service<Platform>().language = GetParam().language;
    player.Resize(GetParam().size.x, GetParam().size.y);
    Object& hud = Instantiate("CanvasOnline");
    RunFrames();
    const std::string_view shown = GetParam().mobile ? "AmmoMobile" : "AmmoPc";
    const std::string_view other = GetParam().mobile ? "AmmoPc" : "AmmoMobile";
    ASSERT_TRUE(hud.FindDeep(shown)->IsActive());
    HudLayoutEditor::Open();
    RunFrames();
    std::vector<std::string> ammunition;
    for (const HudLayoutEditor::Card& card : Editor().Cards()) {
        if (card.Element->Owner().Name().starts_with("Ammo")) ammunition.push_back(card.Element->Owner().Name());
    }
    EXPECT_THAT(ammunition, testing::ElementsAre(shown));
    EXPECT_FALSE(hud.FindDeep(other)->IsActive()) << "the other layout's read-out stays out of sight";
    player.Click("HudLayoutEditor/Save");
    EXPECT_TRUE(hud.FindDeep(shown)->IsActive());
    EXPECT_FALSE(hud.FindDeep(other)->IsActive());
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutEditorOnScreen,
                         testing::Values(EditorScreen{{1280, 720}},
                                         EditorScreen{{1280, 720}, false, LocalizationManager::kEnglish},
                                         EditorScreen{{1920, 1080}, false, LocalizationManager::kEnglish},
                                         EditorScreen{{1280, 720}, true},
                                         EditorScreen{{1920, 1080}, true, LocalizationManager::kEnglish}),
                         [](const auto& info) {
                             return fmt::format("{}x{}{}{}", info.param.size.x, info.param.size.y,
                                                info.param.mobile ? "Phone" : "", info.param.language);
                         });

}  // namespace
}  // namespace cinder
