#include "client/shell/hud/hud_layout_editor.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "client/shell/hud/hud_customizable.h"
#include "client/shell/hud/hud_layout_manager.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/widgets/progress_bar.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/screen.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/play/play.h"
#include "tools/drive/sight.h"

namespace cinder {
namespace {

Object& CardOf(Object& element) {
    for (const HudLayoutEditor::Card& card : HudLayoutEditor::Instance()->Cards()) {
        if (&card.Element->Owner() == &element) return card.Rect->Owner();
    }
    throw std::runtime_error("no card");
}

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
    // Upwards the closest line is the top of the talk button, far to the right, which the transport's caption meets.
    EXPECT_FLOAT_EQ(transport.Part<Label>("Label").LinesOnScreen().y, ScreenBox(Element("TalkButton")).Top());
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
        EXPECT_TRUE(player.Sees("Расположение интерфейса"));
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

TEST_F(LayoutEditor, AnEmptyQuickSlotShowsAsAnEmptySlotNotABlankSquare) {
    Object& slot = Element("FastSlot3");
    ASSERT_FALSE(slot.IsActive()) << "the quick slot holds something";
    HudLayoutEditor::Open();
    RunFrames();
    ASSERT_TRUE(slot.IsActive());
    const Image& icon = slot.Part<Image>("Icon");
    EXPECT_TRUE(icon.GetSprite() || icon.GetColor().a == 0) << "a blank square stands for the icon it does not hold";
}

TEST_F(LayoutEditor, AButtonTheGamePutAwayWhileTheEditorWasOpenStaysAway) {
    for (const char* close : {"HudLayoutEditor/Save", "HudLayoutEditor/Cancel"}) {
        SCOPED_TRACE(close);
        Object& companion = Element("CompanionButton");
        ASSERT_TRUE(companion.IsActive());
        HudLayoutEditor::Open();
        RunFrames();
        companion.SetActive(false);  // as the game does when there is nothing left to call
        RunFrames();
        player.Click(close);
        EXPECT_FALSE(companion.IsActive());
        companion.SetActive(true);
        RunFrames();
    }
}

TEST_F(LayoutEditor, AButtonHiddenInTheLayoutLeavesNoGapInItsRow) {
    Object& bag = Element("InventoryButton");
    Object& events = Element("EventsButton");
    Object& journal = Element("JournalButton");
    // With nothing to tell of, the events button is off, and the bag stands beside the journal.
    events.SetActive(false);
    RunFrames();
    const Rect journalHome = ScreenBox(journal);
    const float gap = journalHome.x - ScreenBox(bag).Right();
    EXPECT_GT(gap, 0);
    EXPECT_LT(gap, journalHome.width / 2);

    // Shown for the editing, it stands between them.
    HudLayoutEditor::Open();
    RunFrames();
    ASSERT_TRUE(events.IsActive());
    EXPECT_FLOAT_EQ(ScreenBox(events).x - ScreenBox(bag).Right(), gap);
    EXPECT_FLOAT_EQ(journalHome.x - ScreenBox(events).Right(), gap);

    player.Click(CardOf(journal).Part("Hide")).Click("HudLayoutEditor/Save");
    RunFrames();
    ASSERT_FALSE(journal.IsActive());
    ASSERT_FALSE(events.IsActive());
    EXPECT_FLOAT_EQ(ScreenBox(bag).Right(), journalHome.Right()) << "the bag takes the journal's place";

    HudLayoutEditor::Open();
    RunFrames();
    player.Click(CardOf(journal).Part("Hide")).Click("HudLayoutEditor/Save");
    RunFrames();
    EXPECT_EQ(ScreenBox(journal), journalHome);
    EXPECT_FLOAT_EQ(journalHome.x - ScreenBox(bag).Right(), gap);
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

TEST_F(LayoutEditor, AButtonComesToRestWithItsCaptionBesideTheQuickSlotsFrameNotOnIt) {
    HudLayoutEditor::Open();
    RunFrames();
    Object& swap = Element("SwapWeapon");
    HudCustomizable& element = swap.Require<HudCustomizable>();
    const Rect frame = ScreenBox(Element("QuickSlots"));
    ASSERT_GT(frame.Top(), ScreenBox(Element("FastSlot2")).Top()) << "the frame stands out over the slots";
    const Label& caption = swap.Part<Label>("Label");
    const float hang = ScreenBox(swap).y - caption.LinesOnScreen().y;
    ASSERT_GT(hang, 8) << "the caption hangs under the button's face";

    DragTo(swap, ScreenBox(swap).x, -200);
    EXPECT_NEAR(caption.LinesOnScreen().y, 0, 0.01f) << "the caption stays on the screen, not only the face";

    // Brought down from above, as a player would, and let go with its face clear of the frame and its caption
    // 8 pixels into it, it stops where its caption meets the frame.
    const Rect face = ScreenBox(swap);
    const Vec2 above = face.Center() + Vec2{frame.Center().x - face.Center().x, frame.Top() + 120 - face.y};
    player.MouseDown(face.Center()).Hover(above).Hover(above - Vec2{0, 128 - hang}).MouseUp();
    EXPECT_THAT(Editor().LiesOver(element), testing::IsEmpty());
    EXPECT_GE(caption.LinesOnScreen().y, frame.Top() - 0.01f);
    EXPECT_LT(caption.LinesOnScreen().y, frame.Top() + HudLayoutEditor::SnapPx);

    // Let go right over the slots, it goes back to where it last lay clear of them.
    const Rect clear = ScreenBox(swap);
    player.MouseDown(clear.Center())
        .Hover(clear.Center() - Vec2{0, 40})
        .Hover(ScreenBox(Element("FastSlot2")).Center());
    player.MouseUp();
    EXPECT_EQ(ScreenBox(swap), clear);

    // A slot itself is not kept off its own frame.
    Object& first = Element("FastSlot1");
    const Rect slot = ScreenBox(first);
    DragTo(first, slot.x, slot.y + 10);
    EXPECT_GT(ScreenBox(first).y, slot.y + 5);
    EXPECT_THAT(Editor().LiesOver(first.Require<HudCustomizable>()), testing::IsEmpty());
}

TEST_F(LayoutEditor, TheSizeSliderGrowsAButtonOnlyUntilItMeetsItsNeighbour) {
    HudLayoutEditor::Open();
    RunFrames();
    Object& reload = Element("ReloadButton");
    HudCustomizable& element = reload.Require<HudCustomizable>();
    player.Click(CardOf(reload));
    const Rect slider = Scenes::FindObject("SizeSlider")->Require<UiRect>().ScreenArea();
    ASSERT_THAT(Editor().LiesOver(element), testing::IsEmpty());

    player.Drag(slider.Center(), Vec2{slider.Right() + 20, slider.Center().y});
    EXPECT_THAT(Editor().LiesOver(element), testing::IsEmpty()) << "over the button to its right";
    EXPECT_GT(element.CurrentScale(), 1.05f) << "it grew until it met it";
    EXPECT_LT(element.CurrentScale(), HudLayoutManager::kMaxScale);
    const Rect use = HudLayoutEditor::ScreenAabb(Element("InteractButton").Require<HudCustomizable>());
    EXPECT_NEAR(HudLayoutEditor::ScreenAabb(element).Right(), use.x, 1) << "it stops where they meet";
    EXPECT_EQ(player.Read("HudLayoutEditor/SizeValue"), fmt::format("{}%", std::lrint(element.CurrentScale() * 100)));
    EXPECT_FLOAT_EQ(Scenes::FindObject("SizeSlider")->Require<Slider>().Value(), element.CurrentScale())
        << "the slider stops with it";

    player.Drag(Scenes::FindObject("SizeSlider")->Require<UiRect>().ScreenArea().Center(), slider.Min());
    EXPECT_FLOAT_EQ(element.CurrentScale(), HudLayoutManager::kMinScale) << "it shrinks as far as the slider goes";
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
    /// The game's HUD on the screen, for the platform and the language of the case.
    Object& ShowHud() {
        Service<Platform>().isMobile = GetParam().mobile;
        Service<Platform>().language = GetParam().language;
        player.Resize(GetParam().size.x, GetParam().size.y);
        return Instantiate("CanvasOnline");
    }
};

TEST_P(LayoutEditorOnScreen, TheBarAndTheElementPanelLeaveEveryCardAndItsNameInSight) {
    ShowHud();
    RunFrames();
    HudLayoutEditor::Open();
    RunFor(1s);
    EXPECT_THAT(CoveredBy("TopBar"), testing::IsEmpty());
    EXPECT_THAT(CoveredBy("ElementPanel"), testing::IsEmpty());
    // With every element switched on, no press meant for one card's button lands on another's or on the HUD below.
    EXPECT_THAT(drive::FindOverlaps(), testing::IsEmpty());
    size_t namedByThemselves = 0;
    for (const HudLayoutEditor::Card& card : Editor().Cards()) {
        EXPECT_FALSE(card.Label->IsClipped()) << card.Label->Text();
        // An element that says its name itself, as a button under its icon, is not named a second time by its card:
        // this departs from the rule that a visible element's card always reads its name.
        if (card.Label->Text().empty()) {
            ++namedByThemselves;
            continue;
        }
        for (const Label* own : card.Element->Owner().FindAllInChildren<Label>()) {
            if (own->IsActiveAndEnabled()) EXPECT_NE(own->PlainText(), card.Label->PlainText());
        }
        // The name lies on a plate of its own, so that the element's own texts under the card do not run through it.
        const UiRect& name = card.Label->GetRect();
        const Rect lines = card.Label->LinesArea();
        const Vec2 low = glm::min(name.LocalToScreen(lines.Min()), name.LocalToScreen(lines.Max()));
        const Vec2 high = glm::max(name.LocalToScreen(lines.Min()), name.LocalToScreen(lines.Max()));
        const Rect plate = card.Rect->Owner().Part<UiRect>("Plate").ScreenArea();
        EXPECT_TRUE(plate.Expanded(0.5f).Contains(low) && plate.Expanded(0.5f).Contains(high)) << card.Label->Text();
        // Nor does it run into a neighbour's, as the quick slots' long names would side by side.
        for (const HudLayoutEditor::Card& other : Editor().Cards()) {
            const Rect both = card.Label->InkOnScreen().Intersection(other.Label->InkOnScreen());
            if (&other != &card) EXPECT_FALSE(both.width > 1 && both.height > 1) << card.Label->Text();
        }
    }

    EXPECT_GT(namedByThemselves, 0u) << "the buttons say their names under their icons";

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

/// Whether `control` lies over more than the edge of `area`, which it may touch.
bool Covers(const Rect& control, const Rect& area) {
    const Rect both = control.Intersection(area);
    return both.width > 1.5f && both.height > 1.5f;
}

TEST_P(LayoutEditorOnScreen, NeitherACardsNameNorItsHideButtonCoversTheTextsOrControlsOfItsElement) {
    ShowHud();
    RunFrames();
    HudLayoutEditor::Open();
    RunFor(1s);
    std::vector<std::string> checked;
    for (const HudLayoutEditor::Card& card : Editor().Cards()) {
        const Object& element = card.Element->Owner();
        // The name reads beside the element's figures, as the ammunition's count, not over them.
        // Nor does the plate under it come onto their outlines, as onto a quick slot's number.
        const Rect name = card.Label->InkOnScreen();
        const Rect plate = card.Rect->Owner().Part<UiRect>("Plate").ScreenArea();
        for (const Label* text : element.FindAllInChildren<Label>()) {
            if (!text->IsActiveAndEnabled() || text->Text().empty()) continue;
            EXPECT_FALSE(Covers(name, text->InkOnScreen())) << element.Name() << ": " << text->Text();
            const Rect outline = text->InkOnScreen().Expanded(2);
            EXPECT_FALSE(plate.Intersection(outline).width > 0 && plate.Intersection(outline).height > 0)
                << element.Name() << ": the plate of its name on " << text->Text();
        }
        if (!card.HideBtnLabel) continue;
        const Rect hide = card.HideBtnLabel->Owner().Parent()->Require<UiRect>().ScreenArea();
        for (const Label* text : element.FindAllInChildren<Label>()) {
            if (text->Text().empty()) continue;
            EXPECT_FALSE(Covers(hide, text->InkOnScreen())) << element.Name() << ": " << text->Text();
        }
        for (const Control* control : element.FindAllInChildren<Control>()) {
            if (&control->Owner() == &element) continue;
            EXPECT_FALSE(Covers(hide, control->GetRect().ScreenArea()))
                << element.Name() << ": " << control->Owner().Name();
        }
        // A bar, as the health, reads along its whole length.
        for (const ProgressBar* bar : element.FindAllInChildren<ProgressBar>()) {
            EXPECT_FALSE(Covers(hide, bar->Owner().Require<UiRect>().ScreenArea()))
                << element.Name() << ": " << bar->Owner().Name();
        }
        // Nor does it come onto the card's own name.
        EXPECT_FALSE(Covers(hide, card.Label->InkOnScreen())) << element.Name();
        checked.push_back(element.Name());
    }
    if (GetParam().mobile) {
        EXPECT_THAT(checked, testing::IsEmpty()) << "a phone hides them from the element panel";
    } else {
        EXPECT_THAT(checked, testing::IsSupersetOf({"PlayerCard", "MiniMap"}));
    }
}

TEST_P(LayoutEditorOnScreen, EveryCardsNameReadsAtOneSizeWhateverTheCardsShape) {
    ShowHud();
    RunFrames();
    HudLayoutEditor::Open();
    RunFor(1s);
    const auto sizes = [] {
        std::map<std::string, float> sizes;
        for (const HudLayoutEditor::Card& card : Editor().Cards()) {
            sizes[card.Element->Owner().Name()] = card.Label->Arranged().FontSize();
        }
        return sizes;
    };
    const std::map<std::string, float> shown = sizes();
    ASSERT_TRUE(shown.contains("PlayerCard") && shown.contains(GetParam().mobile ? "AmmoMobile" : "AmmoPc"));
    for (const auto& [name, height] : shown) EXPECT_FLOAT_EQ(height, shown.at("PlayerCard")) << name;

    // A card made small with the size slider keeps its name as large as the others'.
    Object& companion = *Scenes::FindObject("CompanionButton");
    player.Click(CardOf(companion));
    const Rect slider = Scenes::FindObject("SizeSlider")->Require<UiRect>().ScreenArea();
    player.Drag(slider.Center(), slider.Min());
    RunFrames();
    ASSERT_FLOAT_EQ(companion.Require<HudCustomizable>().CurrentScale(), HudLayoutManager::kMinScale);
    EXPECT_FLOAT_EQ(sizes().at("CompanionButton"), shown.at("PlayerCard"));
}

TEST_P(LayoutEditorOnScreen, TheAmmunitionHasOneCardOverTheReadOutThatThePlayerSees) {
    Object& hud = ShowHud();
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

TEST_P(LayoutEditorOnScreen, InTheDefaultLayoutNoElementLiesOverAnotherOrOverTheSticks) {
    Object& hud = ShowHud();
    RunFrames();
    HudLayoutEditor::Open();
    RunFrames();
    for (const HudLayoutEditor::Card& card : Editor().Cards()) {
        std::vector<std::string> under;
        for (const Object* other : Editor().LiesOver(*card.Element)) under.push_back(other->Name());
        EXPECT_THAT(under, testing::IsEmpty()) << card.Element->Owner().Name();
    }
    if (!GetParam().mobile) return;

    // The ring's arrows end 12 of its 44 pixels from its middle; the fire button's caption hangs below the lower one.
    const Rect ring = hud.FindDeep("AttackStick")->Part<UiRect>("Background").ScreenArea();
    const Rect caption = hud.FindDeep("FireButton")->Part<Label>("Label").LinesOnScreen();
    EXPECT_LE(caption.Top(), ring.Center().y - ring.height * 12 / 44);
    EXPECT_GE(caption.y, ring.y) << "and within the ring";

    // A button dropped onto a stick goes back to where it lay clear.
    Object& reload = *hud.FindDeep("ReloadButton");
    HudCustomizable& element = reload.Require<HudCustomizable>();
    const Vec2 from = reload.Require<UiRect>().ScreenArea().Center();
    player.MouseDown(from).Hover(from + Vec2{0, 20}).Hover(ring.Center()).MouseUp();
    EXPECT_THAT(Editor().LiesOver(element), testing::IsEmpty());
    EXPECT_FALSE(HudLayoutEditor::ScreenAabb(element).Overlaps(ring));
}

// On a phone a hide button of a finger's size would fill a card: a tap anywhere on a card picks its element, and the
// element panel hides and shows it.
TEST_F(Play, OnAPhoneATapPicksACardAndTheElementPanelHidesAndShowsIt) {
    Service<Platform>().isMobile = true;
    Service<Platform>().language = LocalizationManager::kEnglish;
    player.Resize(1280, 720);
    ASSERT_TRUE(EnterTheWorld());
    // With a gun in the hand the ammunition's count fills its low card.
    player.WaitFor("30/30 (120)", 30s);
    HudLayoutEditor::Open();
    RunFor(1s);
    HudLayoutEditor& editor = *HudLayoutEditor::Instance();
    EXPECT_THAT(drive::FindSmallControls(Control::kFingerSide), testing::IsEmpty());
    const Label& count = Scenes::FindObject("AmmoMobileText")->Require<Label>();
    ASSERT_EQ(count.Text(), "30/30 (120)");

    const Rect screen = Rect::FromMinMax({0, 0}, Vec2(Screen::Size())).Expanded(0.5f);
    std::vector<std::string> picked;
    for (const HudLayoutEditor::Card& card : editor.Cards()) {
        const std::string& name = card.Element->Owner().Name();
        EXPECT_FALSE(card.Rect->Owner().Part("Hide").IsActive()) << name;
        EXPECT_FALSE(Covers(card.Label->InkOnScreen(), count.InkOnScreen())) << name;
        // A name that makes way for its element's texts stays on the screen, as the character's at the top.
        const Rect ink = card.Label->InkOnScreen();
        EXPECT_TRUE(screen.Contains(ink.Min()) && screen.Contains(ink.Max())) << name;
        player.Tap(card.Rect->ScreenArea().Center());
        EXPECT_EQ(editor.Selected(), card.Element.Get()) << name;
        EXPECT_FALSE(editor.IsMarkedHidden(card.Element->id)) << name;
        EXPECT_THAT(drive::FindSmallControls(Control::kFingerSide), testing::IsEmpty()) << name;
        picked.push_back(name);
    }
    EXPECT_THAT(picked, testing::IsSupersetOf({"PlayerCard", "MiniMap", "AmmoMobile", "CompanionButton"}));
    // The quick slots' names stand at one height, whether a slot holds a stack or not.
    std::vector<float> slotNames;
    for (const HudLayoutEditor::Card& card : editor.Cards()) {
        if (card.Label->Text().starts_with("Quick slot")) slotNames.push_back(card.Label->InkOnScreen().y);
    }
    ASSERT_EQ(slotNames.size(), 4u);
    for (const float y : slotNames) EXPECT_NEAR(y, slotNames.front(), 1);

    // A finger that drags a card from its middle takes the element along, and hides nothing. It stays short of the
    // column of context buttons to its left, which would stop it.
    Object& companion = *Scenes::FindObject("CompanionButton");
    const std::string& id = companion.Require<HudCustomizable>().id;
    const Vec2 before = companion.Require<UiRect>().ScreenArea().Center();
    player.Touch(0, before).Touch(0, before + Vec2{-50, 10}).Touch(0, before + Vec2{-100, 20}).Lift(0);
    EXPECT_NEAR(companion.Require<UiRect>().ScreenArea().Center().x, before.x - 100, HudLayoutEditor::SnapPx);
    EXPECT_EQ(editor.Selected(), &companion.Require<HudCustomizable>());
    EXPECT_FALSE(editor.IsMarkedHidden(id));
    // A pointer that jumps back in a single move, let go in the frame it moved, leaves it where the pointer ended.
    const Vec2 moved = companion.Require<UiRect>().ScreenArea().Center();
    player.MouseDown(moved);
    Input::Post(input_event::MouseMove{moved + Vec2{100, -20}});
    Input::Post(input_event::Key{KeyCode::Mouse0, false});
    RunFrames(3);
    EXPECT_NEAR(companion.Require<UiRect>().ScreenArea().Center().x, before.x, HudLayoutEditor::SnapPx);
    EXPECT_NEAR(companion.Require<UiRect>().ScreenArea().Center().y, before.y, HudLayoutEditor::SnapPx);

    player.Tap("ElementHide");
    EXPECT_TRUE(editor.IsMarkedHidden(id));
    EXPECT_EQ(Scenes::FindObject("ElementHide/Label")->Require<Label>().Text(), "Show");
    EXPECT_TRUE(player.Sees("[hidden] Companion"));
    player.Tap("ElementHide");
    EXPECT_FALSE(editor.IsMarkedHidden(id));
    EXPECT_EQ(Scenes::FindObject("ElementHide/Label")->Require<Label>().Text(), "Hide");
    player.Tap("ElementHide").Tap("HudLayoutEditor/Save");
    EXPECT_FALSE(companion.IsActive());
    EXPECT_TRUE(HudLayoutManager::IsHidden(id));

    // Reopened, the element panel shows it again.
    HudLayoutEditor::Open();
    RunFor(1s);
    player.Tap(CardOf(companion));
    EXPECT_EQ(Scenes::FindObject("ElementHide/Label")->Require<Label>().Text(), "Show");
    player.Tap("ElementHide").Tap("HudLayoutEditor/Save");
    EXPECT_TRUE(companion.IsActive());
    EXPECT_FALSE(HudLayoutManager::IsHidden(id));
}

class AmmunitionCard : public Play, public testing::WithParamInterface<std::string_view> {};

// With a gun in the hand the ammunition's count fills its low card: wherever the card goes, its hide button stands on
// the screen clear of the count, and hides the read-out.
TEST_P(AmmunitionCard, ItsHideButtonStandsClearOfTheCountWhereverTheCardGoes) {
    Service<Platform>().language = GetParam();
    player.Resize(1280, 720);
    ASSERT_TRUE(EnterTheWorld());
    player.WaitFor("30/30 (120)", 30s);
    HudLayoutEditor::Open();
    RunFor(1s);
    const Label& count = Scenes::FindObject("AmmoPcText")->Require<Label>();
    ASSERT_EQ(count.Text(), "30/30 (120)");
    const auto card = std::ranges::find_if(HudLayoutEditor::Instance()->Cards(), [](const HudLayoutEditor::Card& card) {
        return card.Element->Owner().Name() == "AmmoPc";
    });
    ASSERT_NE(card, HudLayoutEditor::Instance()->Cards().end());
    ASSERT_TRUE(card->HideBtnLabel);
    UiRect& element = card->Element->Owner().Require<UiRect>();
    const Rect screen = Rect::FromMinMax({0, 0}, Vec2(Screen::Size())).Expanded(0.5f);
    const auto hide = [&] { return card->HideBtnLabel->Owner().Parent()->Require<UiRect>().ScreenArea(); };
    // Where it stands at first, in the lower right corner, against the left edge and against the top one.
    for (const Vec2& by : {Vec2{0, 0}, Vec2{500, -500}, Vec2{-1500, 300}, Vec2{400, 800}}) {
        const Vec2 from = element.ScreenArea().Center();
        player.Drag(from, from + by);
        RunFrames();
        const std::string where = fmt::format("card at {} {}", element.ScreenArea().x, element.ScreenArea().y);
        EXPECT_FALSE(Covers(hide(), count.InkOnScreen())) << where;
        EXPECT_FALSE(Covers(card->Label->InkOnScreen(), count.InkOnScreen())) << where;
        EXPECT_TRUE(screen.Contains(hide().Min()) && screen.Contains(hide().Max())) << where;
    }
    player.Click(hide().Center());
    EXPECT_TRUE(HudLayoutEditor::Instance()->IsMarkedHidden(card->Element->id));
}

INSTANTIATE_TEST_SUITE_P(Languages, AmmunitionCard,
                         testing::Values(LocalizationManager::BaseLanguage, LocalizationManager::kEnglish),
                         [](const auto& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(Screens, LayoutEditorOnScreen,
                         testing::Values(EditorScreen{{1280, 720}},
                                         EditorScreen{{1280, 720}, false, LocalizationManager::kEnglish},
                                         EditorScreen{{1920, 1080}, false, LocalizationManager::kEnglish},
                                         EditorScreen{{1280, 720}, true},
                                         EditorScreen{{1280, 720}, true, LocalizationManager::kEnglish},
                                         EditorScreen{{1920, 1080}, true, LocalizationManager::kEnglish}),
                         [](const auto& info) {
                             return fmt::format("{}x{}{}{}", info.param.size.x, info.param.size.y,
                                                info.param.mobile ? "Phone" : "", info.param.language);
                         });

}  // namespace
}  // namespace cinder
