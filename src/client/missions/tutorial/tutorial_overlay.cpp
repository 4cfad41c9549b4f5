// The tutorial's overlay: plate, glow, pointer and the dimming and blocking frames, placed in the overlay canvas's
// units with the origin at its centre and y up; and the finders of the controls that it points at.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <span>

#include "client/items/inventory/inventory_ui.h"
#include "client/missions/dialogue/dialogue_manager.h"
#include "client/missions/dialogue/dialogues_ui.h"
#include "client/missions/tutorial/new_player_tutorial.h"
#include "client/missions/tutorial/tutorial_layout.h"
#include "client/outlets/social_outlet.h"
#include "client/player/downed_ui.h"
#include "client/shell/hud/hud_customizable.h"
#include "client/shell/hud/hud_layout_manager.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/hud/notice_placement.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/kit/widgets/title_strip.h"
#include "client/shell/localization/l.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"

namespace cinder {
namespace {

constexpr double kButtonScanSeconds = 2.0;
constexpr double kEquipmentButtonScanSeconds = 0.5;
/// A scroll shift smaller than this is not worth a move.
constexpr float kLeastScroll = 0.5f;
/// Between the plate's text and the row of buttons below it, as the template has it.
constexpr float kPlateGap = 6;
/// Canvas units between the column under the player's card and the skip buttons.
constexpr float kSkipsGap = 8;
/// The most HUD elements that a pointer keeps off.
constexpr size_t kMostNeighbours = 48;
/// The HUD's stack of invitations at the top of the screen, which the wide plate stays below.
constexpr std::string_view kInvitations = "ClanInviteStack";

/// The HUD's customisable elements by id, shared by every tutorial of the process.
std::map<std::string, Ref<HudCustomizable>, std::less<>>& HudCache() {
    static std::map<std::string, Ref<HudCustomizable>, std::less<>> cache;
    return cache;
}

/// The scroll view that a target lies in, if any.
ScrollView* EnclosingScroll(const UiRect& target) {
    const Object* parent = target.Owner().Parent();
    return parent ? parent->FindInParents<ScrollView>() : nullptr;
}

/// The four corners of a rectangle in the local space of `into`.
std::array<Vec2, 4> CornersIn(const UiRect& target, const UiRect& into) {
    const Rect& area = target.Area();
    std::array<Vec2, 4> points{area.Min(), Vec2{area.x, area.Top()}, area.Max(), Vec2{area.Right(), area.y}};
    target.LocalToScreen(points);
    into.ScreenToLocal(points);
    return points;
}

Rect Bounds(const std::array<Vec2, 4>& points) {
    Vec2 low = points[0];
    Vec2 high = points[0];
    for (const Vec2& point : points) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return Rect::FromMinMax(low, high);
}

}  // namespace

Rect NewPlayerTutorial::CanvasArea() const {
    return TutorialLayout::CanvasArea(_canvasRect ? _canvasRect->Size() : Vec2(1280, 720));
}

std::string NewPlayerTutorial::PlateText() const {
    const bool shown = _canvas && _canvas->IsEnabled() && _plate && _plate->Owner().IsActiveSelf();
    return shown && _plateText ? _plateText->Text() : std::string();
}

bool NewPlayerTutorial::IsBlocking() const {
    if (!_canvas || !_canvas->IsEnabled()) return false;
    for (const Ref<UiRect>& part : _blocker) {
        if (part && part->Owner().IsActiveSelf()) return true;
    }
    return false;
}

void NewPlayerTutorial::HideAll() {
    if (_canvas && _canvas->IsEnabled()) _canvas->SetEnabled(false);
    _glowTarget = nullptr;
}

void NewPlayerTutorial::HideHints() {
    if (_plate) _plate->Owner().SetActive(false);
    if (_glow) _glow->Owner().SetActive(false);
    if (_pointer) _pointer->Owner().SetActive(false);
    HideFrame(_dark);
    HideFrame(_blocker);
    _windowSheets.clear();
    KeepSkipsOff(std::nullopt);
    _glowTarget = nullptr;
}

void NewPlayerTutorial::Show(std::string_view text, UiRect* glowTarget, UiRect* holeTarget, UiRect* lightTarget,
                             bool block, UiRect* readTarget) {
    UiRect* glow = glowTarget;
    const float delta = Time::UnscaledDelta();
    const auto identity = reinterpret_cast<uintptr_t>(glow);
    std::string key = fmt::format("{}|{}", text, identity);
    if (key != _lastShowKey) {
        _lastShowKey = std::move(key);
        _sameShowSeconds = 0;
    }
    _sameShowSeconds += delta;
    const bool blockAllowed = _sameShowSeconds <= BlockTimeoutSeconds;

    if (_canvas && !_canvas->IsEnabled()) _canvas->SetEnabled(true);
    if (_plate && !_plate->Owner().IsActiveSelf()) _plate->Owner().SetActive(true);
    _glowTarget = glow;

    // The map's tour too, whose location to pick lies in the world map's scroll view, where the glow at it out of
    // sight lay on the HUD beside the window.
    if ((_phase == Phase::Tour || _phase == Phase::Map) && glow && glow->Owner().IsActive()) ScrollIntoView(glow);

    // A target that the player scrolled out of sight, as the story answer below a dialogue's others, gets no glow: it
    // lay over what the window shows beside the list.
    std::optional<Rect> glowRect;
    if (Rect rect; TryGetCanvasRect(glow, rect)) glowRect = FitGlowInScroll(*glow, rect);
    CollectWindowParts(glowRect);
    SetHighlight(glowRect);

    std::optional<Rect> holeRect;
    if (Rect rect; TryGetCanvasRect(holeTarget ? holeTarget : glow, rect)) holeRect = rect;
    std::optional<Rect> lightRect;
    if (Rect rect; TryGetCanvasRect(lightTarget, rect)) lightRect = rect;

    if (block && blockAllowed && holeRect) {
        const Rect window = holeRect->Expanded(TutorialLayout::HolePadding);
        SetFrame(_blocker, window);
        SetFrame(_dark, lightRect ? lightRect->Union(window) : window);
    } else {
        HideFrame(_blocker);
        if (lightRect && glowRect) {
            SetFrame(_dark, lightRect->Union(*glowRect));
        } else {
            HideFrame(_dark);
        }
    }

    // The tooltip keeps clear of the pointer, of what is to be read beside it, of a revive prompt, which is held down
    // while the hint shows and whose name it hid, of the tutorial's own skip buttons, of the open chat, whose lines it
    // hid, and of the quick slots, which it covered beside the stick on a small screen, and of the open dialogue's
    // window, whose line is read and among whose answers the one it points at is to be chosen.
    std::array<Rect, 8> clearOf;
    size_t clearCount = 0;
    const auto keepClearOf = [&](const Rect& rect) {
        if (clearCount < clearOf.size()) clearOf[clearCount++] = rect;
    };
    if (_pointerSweep) keepClearOf(*_pointerSweep);
    if (Rect rect; TryGetCanvasRect(readTarget, rect)) keepClearOf(rect);
    if (const DownedUI* downed = DownedUI::Existing()) {
        for (const UiRect* prompt : downed->ShownRects()) {
            if (Rect rect; TryGetCanvasRect(prompt, rect)) keepClearOf(rect);
        }
    }
    if (_skips && _skips->Owner().IsActiveSelf()) keepClearOf(_skipsArea);
    if (Rect rect; TryGetCanvasRect(Service<SocialOutlet>().OpenChatList(), rect)) keepClearOf(rect);
    if (const InventoryUI* inventory = InventoryUI::Instance.Get()) {
        std::optional<Rect> slots;
        for (const Ref<Object>& button : inventory->FastSlotButtons()) {
            if (Rect rect; button && TryGetCanvasRect(button->Get<UiRect>(), rect))
                slots = slots ? slots->Union(rect) : rect;
        }
        if (slots) keepClearOf(*slots);
    }
    const std::optional<Rect> dialogue = DialogueArea();
    if (dialogue) keepClearOf(*dialogue);
    // The open windows' controls and texts too, and the windows themselves, where a side is clear of them, or else
    // as little of them as it can.
    _windowParts.insert(_windowParts.end(), _fellowParts.begin(), _fellowParts.end());
    // The plate beside a HUD button keeps off the buttons beside it, as its arrow does, where their names it hid.
    if (glowRect) AddHudNeighbours(*glowRect);
    if (!glowRect || !TryPlaceTooltip(*glowRect, std::span(clearOf.data(), clearCount))) {
        // The wide plate, which may stand anywhere between its places at the top and the bottom, keeps off the glow
        // and the arrow as off the window's controls.
        if (glowRect && !_windowParts.empty()) {
            _windowParts.push_back(glowRect->Expanded(TutorialLayout::GlowPadding));
            if (_pointerSweep) _windowParts.push_back(*_pointerSweep);
        }
        PlacePlate(lightRect, dialogue);
    }
    KeepSkipsOff(lightRect);

    if (_plateText && _plateText->Text() != text) _plateText->SetText(text);

    if (_plate) {
        const auto pulse = static_cast<float>(1 + TutorialLayout::PlatePulse *
                                                      std::sin(Time::UnscaledNow() * TutorialLayout::PulseSpeed * 0.8));
        _plate->Owner().SetLocalScale(_plateBaseScale * pulse);
    }
}

bool NewPlayerTutorial::TryGetCanvasRect(const UiRect* target, Rect& rect) const {
    if (!target || !target->Owner().IsActive() || !target->GetCanvas() || !_canvasRect) return false;
    const Rect bounds = Bounds(CornersIn(*target, *_canvasRect));
    const Vec2 centre = _canvasRect->Area().Center();
    rect = Rect{bounds.x - centre.x, bounds.y - centre.y, bounds.width, bounds.height};
    if (!std::isfinite(rect.x) || !std::isfinite(rect.y)) return false;
    return rect.width > 1 && rect.height > 1;
}

std::optional<Rect> NewPlayerTutorial::FitGlowInScroll(const UiRect& target, const Rect& rect) const {
    const ScrollView* scroll = EnclosingScroll(target);
    Rect viewport;
    if (!scroll || !TryGetCanvasRect(&scroll->Viewport(), viewport)) return rect;
    return TutorialLayout::FitInViewport(rect, viewport);
}

void NewPlayerTutorial::ScrollIntoView(const UiRect* target) {
    if (!target) return;
    ScrollView* scroll = EnclosingScroll(*target);
    if (!scroll || !scroll->Content()) return;
    Layout::Flush();
    const UiRect& viewport = scroll->Viewport();
    const Rect bounds = Bounds(CornersIn(*target, viewport));
    const Rect& view = viewport.Area();
    Vec2 shift{0, 0};
    if (bounds.y < view.y) {
        shift.y = view.y - bounds.y;
    } else if (bounds.Top() > view.Top()) {
        shift.y = view.Top() - bounds.Top();
    }
    if (bounds.x < view.x) {
        shift.x = view.x - bounds.x;
    } else if (bounds.Right() > view.Right()) {
        shift.x = view.Right() - bounds.Right();
    }
    if (!scroll->Scrolls(kAxisX)) shift.x = 0;
    if (!scroll->Scrolls(kAxisY)) shift.y = 0;
    if (std::abs(shift.x) <= kLeastScroll && std::abs(shift.y) <= kLeastScroll) return;
    scroll->Reveal(*target);
}

void NewPlayerTutorial::SetHighlight(const std::optional<Rect>& rect) {
    _pointerSweep.reset();
    if (!rect) {
        if (_glow) _glow->Owner().SetActive(false);
        if (_pointer) _pointer->Owner().SetActive(false);
        return;
    }
    const double t = Time::UnscaledNow();
    const float a = TutorialLayout::Pulse(t);
    if (_glow) {
        _glow->Owner().SetActive(true);
        // In a window it keeps off the texts and controls beside its target, as the label over the trader's button
        // that puts an item into the sale.
        PlaceRect(_glow.Get(), TutorialLayout::KeepGlowOff(*rect, a, _windowParts));
        if (Image* image = _glowImage.Get()) image->SetAlpha(0.55f + 0.45f * a);
    }
    if (_pointer) {
        _pointer->Owner().SetActive(true);
        // An arrow at a HUD button keeps off the buttons beside it, which it would hide, and one in a window off the
        // window's other controls and texts, as the window's gathered parts follow.
        const size_t windowParts = _windowParts.size();
        AddHudNeighbours(*rect);
        const TutorialLayout::PointerPlace place =
            TutorialLayout::PlacePointer(CanvasArea(), *rect, t, _windowParts, _pointer->Size(), _fellowParts);
        _windowParts.resize(windowParts);
        PlaceRect(_pointer.Get(), Rect::FromCenter(place.centre, _pointer->Size()));
        _pointer->Owner().SetLocalRotation(RotationZ(place.Turn()));
        _pointerSweep = TutorialLayout::PointerSweep(*rect, place, _pointer->Size());
    }
}

void NewPlayerTutorial::AddHudNeighbours(const Rect& glow) {
    const size_t windowParts = _windowParts.size();
    const HudCustomizable* own = _glowTarget ? _glowTarget->Owner().FindInParents<HudCustomizable>() : nullptr;
    const auto elements = own ? std::span(HudLayoutManager::Elements()) : std::span<const Ref<HudCustomizable>>();
    for (const Ref<HudCustomizable>& element : elements) {
        // What holds the target, or lies within it, is no neighbour.
        if (Rect other; _windowParts.size() < windowParts + kMostNeighbours && element && element.Get() != own &&
                        TryGetCanvasRect(element->Owner().Get<UiRect>(), other) && !other.Overlaps(glow))
            _windowParts.push_back(other);
    }
}

void NewPlayerTutorial::CollectWindowParts(const std::optional<Rect>& glow) {
    _windowParts.clear();
    _fellowParts.clear();
    _windowSheets.clear();
    // Its whole rectangle, as the glow in a scroll view is narrowed.
    std::optional<Rect> own;
    if (Rect rect; glow && TryGetCanvasRect(_glowTarget.Get(), rect)) own = rect;
    const Object* list = own ? _glowTarget->Owner().Parent() : nullptr;
    const bool ownIsControl = own && _glowTarget->Owner().Get<Control>() != nullptr;
    for (const TitleStrip* strip : TitleStrip::Shown()) {
        const Object* sheet = strip->Owner().Parent();
        if (!sheet || sheet->IsWithin(Owner())) continue;  // The tutorial's own question.
        if (Rect rect; TryGetCanvasRect(sheet->Get<UiRect>(), rect)) _windowSheets.push_back(rect);
        // The title strip as a whole, by which the window is known and held, beside the texts and buttons on it.
        if (Rect rect; TryGetCanvasRect(strip->Owner().Get<UiRect>(), rect) && !(own && rect.Overlaps(*own)))
            _windowParts.push_back(rect);
        sheet->VisitTree(Include::ActiveOnly, [&](const Object& part) {
            const Label* label = part.Get<Label>();
            // A scroll view holds what is seen rather than being seen itself.
            const bool shows = (part.Get<Control>() && !part.Get<ScrollView>()) || (label && !label->Text().empty());
            // What holds the target, or lies within it, is none of its neighbours.
            if (Rect rect; shows && TryGetCanvasRect(part.Get<UiRect>(), rect) && !(own && rect.Overlaps(*own))) {
                // The child of the target's list that holds the part: a fellow of the target when it has its size
                // and is a control as the target is or holds them as it does, not a row of other controls beside a
                // button of the row's size.
                const Object* item = list ? &part : nullptr;
                while (item && item->Parent() != list) item = item->Parent();
                Rect fellow;
                const bool isFellow =
                    item && TryGetCanvasRect(item->Get<UiRect>(), fellow) && std::abs(fellow.width - own->width) < 1 &&
                    std::abs(fellow.height - own->height) < 1 && (item->Get<Control>() != nullptr) == ownIsControl;
                (isFellow ? _fellowParts : _windowParts).push_back(rect);
            }
            return false;
        });
    }
    // A notice line over a window is read with it, as a server's notice in the skill tree.
    _noticeLines.clear();
    _noticeTexts.clear();
    NoticePlacement::CollectShownLines(_noticeLines);
    for (const Label* line : _noticeLines) {
        const UiRect* own = line->Owner().Get<UiRect>();
        Rect rect;
        if (!TryGetCanvasRect(own, rect)) continue;
        // At the lines' own place, since they step aside from the plate: so the two do not go round each other.
        const Rect screen = own->ScreenArea();
        const Rect home = NoticePlacement::HomeArea(line->Owner(), screen);
        const float scale = screen.width > 0 ? rect.width / screen.width : 1;
        rect.x -= (screen.x - home.x) * scale;
        rect.y -= (screen.y - home.y) * scale;
        if (!_windowSheets.empty()) _windowParts.push_back(rect);
        // Its text, centred in the line's width.
        const float width =
            own->Width() > 0 ? std::min(rect.width, line->PreferredWidth() * rect.width / own->Width()) : rect.width;
        _noticeTexts.push_back({rect.Center().x - width / 2, rect.y, width, rect.height});
    }
}

void NewPlayerTutorial::SetFrame(std::array<Ref<UiRect>, 4>& frame, const Rect& window) {
    const std::array<Rect, 4> bands = TutorialLayout::FrameBands(CanvasArea(), window);
    for (size_t i = 0; i < frame.size(); ++i) PlaceRect(frame[i].Get(), bands[i]);
}

void NewPlayerTutorial::HideFrame(std::array<Ref<UiRect>, 4>& frame) {
    for (const Ref<UiRect>& part : frame) {
        if (part && part->Owner().IsActiveSelf()) part->Owner().SetActive(false);
    }
}

void NewPlayerTutorial::PlaceRect(UiRect* part, const Rect& rect) const {
    if (!part) return;
    if (!TutorialLayout::IsShownBand(rect)) {
        if (part->Owner().IsActiveSelf()) part->Owner().SetActive(false);
        return;
    }
    if (!part->Owner().IsActiveSelf()) part->Owner().SetActive(true);
    part->Pin({0.5f, 0.5f}, rect.Center());
    part->SetSize(rect.Size());
}

float NewPlayerTutorial::PlateButtonsHeight() {
    const auto shown = [](const Ref<Object>& button) { return button && button->IsActiveSelf(); };
    const bool buttons = shown(_mapNextButton) || shown(_mapSkipButton);
    if (!_mapButtons) return 0;
    if (_mapButtons->Owner().IsActiveSelf() != buttons) _mapButtons->Owner().SetActive(buttons);
    return buttons ? _mapButtons->Size().y + kPlateGap : 0;
}

bool NewPlayerTutorial::TryPlaceTooltip(const Rect& target, std::span<const Rect> clearOf) {
    const Vec2 size = TutorialLayout::TooltipSize + Vec2(0, PlateButtonsHeight());
    const std::optional<Rect> place =
        TutorialLayout::PlaceTooltip(CanvasArea(), target, clearOf, _windowParts, size, _windowSheets);
    if (!place) return false;
    PlaceRect(_plate.Get(), *place);
    return true;
}

void NewPlayerTutorial::PlacePlate(const std::optional<Rect>& avoid, const std::optional<Rect>& window) {
    const Vec2 size = _plateWideSize + Vec2(0, PlateButtonsHeight());
    PlaceRect(_plate.Get(), TutorialLayout::PlacePlate(CanvasArea(), size, avoid, InvitationsArea(), window,
                                                       _windowParts, _windowSheets, _noticeTexts));
}

std::optional<Rect> NewPlayerTutorial::DialogueArea() const {
    const DialoguesUI* dialogues = DialoguesUI::Instance.Get();
    const Object* window = dialogues ? dialogues->panel_window_original.Get() : nullptr;
    if (!window || !window->IsActive()) return std::nullopt;
    // The window's sheet, within the panel that holds it over the whole screen.
    std::optional<Rect> area;
    for (const Object& part : window->Children()) {
        if (Rect rect; part.IsActive() && TryGetCanvasRect(part.Get<UiRect>(), rect))
            area = area ? area->Union(rect) : rect;
    }
    return area;
}

std::optional<Rect> NewPlayerTutorial::InvitationsArea() {
    if (!_invitations) {
        try {
            _invitations = UiPrefabLibrary::Control(kInvitations, Owner());
        } catch (const MissingPart&) {
            return std::nullopt;  // A scene without the location's interface, as the editor's play.
        }
    }
    const Object* stack = _invitations.Get();
    if (!stack || !stack->IsActive()) return std::nullopt;
    std::optional<Rect> area;
    for (const Object& card : stack->Children()) {
        Rect rect;
        if (!card.IsActive() || !TryGetCanvasRect(card.Get<UiRect>(), rect)) continue;
        area = area ? area->Union(rect) : rect;
    }
    return area;
}

void NewPlayerTutorial::PlaceSkips() {
    if (!_skips) return;
    if (!_underCard && Time::UnscaledNow() >= _nextUnderCardScan) {
        _nextUnderCardScan = Time::UnscaledNow() + kButtonScanSeconds;
        if (Object* column = Scenes::FindObject("HUD/UnderCard")) _underCard = column->Get<UiRect>();
    }
    Rect column;
    if (!TryGetCanvasRect(_underCard.Get(), column)) return;
    // A part may reach below the column, as the caption under a phone's taller buttons does.
    float bottom = column.y;
    _underCard->Owner().VisitTree(Include::ActiveOnly, [&](const Object& part) {
        if (Rect rect; TryGetCanvasRect(part.Get<UiRect>(), rect)) bottom = std::min(bottom, rect.y);
        return false;
    });
    column = Rect::FromMinMax({column.x, bottom}, column.Max());
    // From the canvas's top left corner, as the buttons are authored.
    const Rect canvas = CanvasArea();
    _skips->Pin({0, 1}, {column.x - canvas.x, column.y - kSkipsGap - canvas.Top()});
    const Vec2 size = _skips->Size();
    _skipsArea = Rect{column.x, column.y - kSkipsGap - size.y, size.x, size.y};
}

void NewPlayerTutorial::KeepSkipsOff(const std::optional<Rect>& window) {
    if (!_skips) return;
    const MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    // They stand under the HUD's column and give way to an open window as its cards do.
    const bool clear =
        (!window || !_skipsArea.Overlaps(*window)) && !(hud && hud->LeftColumnGivesWay()) &&
        std::ranges::none_of(_windowSheets, [&](const Rect& sheet) { return _skipsArea.Overlaps(sheet); });
    if (_skips->Owner().IsActiveSelf() != clear) _skips->Owner().SetActive(clear);
}

// Finders -------------------------------------------------------------------------------------------------------------

Button* NewPlayerTutorial::FindButtonByPersistentMethod(std::string_view method, const Object* scope) {
    Button* found = nullptr;
    const auto check = [&](const Object& object) {
        if (!object.IsActive()) return false;
        const Button* button = object.Get<Button>();
        if (!button || !button->IsEnabled() || !button->OnClick.authored.Names(method)) return false;
        found = const_cast<Button*>(button);
        return true;
    };
    if (scope) {
        for (Button* button : scope->FindAllInChildren<Button>()) {
            if (check(button->Owner())) return found;
        }
        return nullptr;
    }
    Scenes::VisitObjects(Include::ActiveOnly, [&](Object& object) { return check(object); });
    return found;
}

Button* NewPlayerTutorial::FindCached(Ref<Button>& cache, double& nextScan, std::string_view method, double interval) {
    if (Button* cached = cache.Get(); cached && cached->Owner().IsActive()) return cached;
    const double now = Time::UnscaledNow();
    if (now < nextScan) return nullptr;
    nextScan = now + interval;
    Button* found = FindButtonByPersistentMethod(method);
    cache = found;
    return found;
}

Button* NewPlayerTutorial::FindInventoryButton() {
    return FindCached(_inventoryButton, _nextInventoryButtonScan, "buttonInventoryToogle", kButtonScanSeconds);
}

Button* NewPlayerTutorial::FindJournalButton() {
    return FindCached(_journalButton, _nextJournalButtonScan, "ButtonJournalEn", kButtonScanSeconds);
}

Button* NewPlayerTutorial::FindMapButton() {
    return FindCached(_mapButton, _nextMapButtonScan, "buttonMapToogle", kButtonScanSeconds);
}

Button* NewPlayerTutorial::FindEquipmentButton() {
    return FindCached(_equipmentButton, _nextEquipmentButtonScan, "buttonAmonitionToogle", kEquipmentButtonScanSeconds);
}

UiRect* NewPlayerTutorial::FindHudButton(std::string_view hudId) {
    auto& cache = HudCache();
    auto found = cache.find(hudId);
    if (found == cache.end() || !found->second) {
        cache.clear();
        for (HudCustomizable* element : Scenes::FindComponents<HudCustomizable>(Include::Inactive)) {
            if (!element->id.empty()) cache.emplace(element->id, *element);
        }
        found = cache.find(hudId);
        if (found == cache.end() || !found->second) return nullptr;
    }
    Object& owner = found->second->Owner();
    return owner.IsActive() ? owner.Get<UiRect>() : nullptr;
}

std::string NewPlayerTutorial::GetDialogueTagLabel(DialogueOptionTag tag) {
    switch (tag) {
        case DialogueOptionTag::Shop: return L::T("dlgtag.shop");
        case DialogueOptionTag::Barter: return L::T("dlgtag.barter");
        case DialogueOptionTag::Upgrade: return L::T("dlgtag.upgrade");
        case DialogueOptionTag::Storage: return L::T("dlgtag.storage");
        default: return L::T("dlgtag.transfer");
    }
}

Button* NewPlayerTutorial::FindVisibleDialogueTagButton(DialogueOptionTag tag) {
    const DialogueManager* manager = DialogueManager::Instatnce.Get();
    const Object* container = manager ? manager->buttonContainer.Get() : nullptr;
    if (!container) return nullptr;
    const std::string label = "[" + GetDialogueTagLabel(tag) + "]";
    for (Object& child : container->Children()) {
        Button* button = child.Get<Button>();
        if (!button || !child.IsActive()) continue;
        const Label* caption = child.FindInChildren<Label>();
        if (caption && caption->Text().find(label) != std::string::npos) return button;
    }
    return nullptr;
}

Button* NewPlayerTutorial::FindVisibleStoryButton() {
    const DialogueManager* manager = DialogueManager::Instatnce.Get();
    if (!manager) return nullptr;
    for (const Ref<Button>& button : manager->StoryOptionButtons()) {
        if (button && button->Owner().IsActive()) return button.Get();
    }
    return nullptr;
}

}  // namespace cinder
