/*
 * Runs the map editor's interface: a canvas with one modal window at a time and a toast, plus
 * helpers that colour buttons and fill tiles. The window builders go through OpenModal, which
 * destroys the previous window, creates a prefab under the root and notes whether a press led to
 * it. Buttons that leave a window close it before they call the caller's action, so that the
 * action may open the next one. Toast, Tick and PlaceToast share the frame numbers of the last
 * press and the last toast, which decide whether the message may cover a window.
 */
#include "editor/core/kit/map_editor_ui.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "base/text.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/kit/widgets/press_on_enter.h"
#include "client/shell/kit/widgets/title_strip.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/journal_palette.h"
#include "engine/assets/resources.h"
#include "engine/input/input.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

/// How far the toast's text keeps from what it keeps off, in the interface's pixels.
constexpr float kToastClearance = 6;

/// How a label of a dangerous action begins, in lower case, in either language.
constexpr std::array<std::string_view, 14> kDangerStarts{"удал",      "выйти", "заменить",   "очист", "сброс",
                                                         "не сохран", "пожал", "delete",     "leave", "replace",
                                                         "clear",     "reset", "don't save", "report"};

/// The first text among the button's children.
Label* CaptionOf(Button& button) {
    // Inactive children count too, so a caption is found and coloured even while it is hidden.
    return button.Owner().FindInChildren<Label>(Include::Inactive);
}

// A null button, or one without an image or a caption, is passed over, so callers need not check
// what a prefab contains.
void Colour(Button* button, Color face, Color text) {
    if (!button) return;
    if (Image* image = button->Owner().Get<Image>()) image->SetColor(face);
    if (Label* caption = CaptionOf(*button)) caption->SetColor(text);
}

// For text that stays as it is written, such as a name; a text that must follow the language goes
// through Show.
void SetText(JournalWindowControls& view, std::string_view key, std::string_view text) {
    view.Part<Label>(key).SetText(text);
}

/// Shows a text of the kit in a label, made again at each change of language.
void Show(Label& label, MapEditorUI::Text text) {
    // Calling an empty std::function throws, so an absent text is replaced by one that gives an
    // empty string.
    LocalizedText::Show(label, text ? std::move(text) : MapEditorUI::Text([] { return std::string(); }));
}

void Show(JournalWindowControls& view, std::string_view key, MapEditorUI::Text text) {
    Show(view.Part<Label>(key), std::move(text));
}

}  // namespace

MapEditorUI::MapEditorUI(Object& parent) {
    Object& canvas = UiPrefabLibrary::Create("MapEditorCanvas", &parent);
    auto& view = canvas.Require<JournalWindowControls>();
    _canvas = canvas;
    _root = view.PartObject("SafeArea");
    _toast = view.Part<Label>("Toast");
    // An empty text is how Tick knows that no toast is up, so whatever the prefab carries is
    // wiped.
    _toast->SetText("");
    canvas.SetActive(true);
}

// The handlers of an open window hold a pointer to this object, so the window goes before it does.
MapEditorUI::~MapEditorUI() {
    CloseModal();
}

// Presses are noted before the early return, so that the last press is known even while no toast
// is showing. Unscaled time lets the toast expire when the game's time is stopped.
void MapEditorUI::Tick() {
    NotePress();
    if (!_toast || _toast->Text().empty()) return;
    if (Time::UnscaledNow() > _toastUntil)
        _toast->SetText("");
    else
        PlaceToast();
}

void MapEditorUI::Toast(Text message, float seconds) {
    if (!_toast) return;
    // Set before PlaceToast, which compares presses with it. A press in this very frame is not
    // later than the toast, so a window that the same press opens counts as belonging to the
    // toast.
    _toastFrame = Time::FrameCount();
    // A window already open when the toast comes was not opened after it: the toast answers what was done in it.
    _modalOpenedByPress = false;
    _besideOpenedByPress = false;
    Show(*_toast, std::move(message));
    // Placed for the lines of its new text, so that its first frame stands where the rest do.
    PlaceToast();
    _toastUntil = Time::UnscaledNow() + seconds;
    _toast->Owner().SetAsLastSibling();
}

// Chooses the toast's height on each tick while it shows. It starts from the lowest place or the
// top of the active bottom panels, asks ClearHeight for a free spot near there, and then decides
// between showing the toast and hiding it.
void MapEditorUI::PlaceToast() {
    // Over the panel along the workspace's bottom, whichever is shown and however tall it is now.
    constexpr float kLowest = 206;
    constexpr float kGap = 12;
    float bottom = kLowest;
    // An open window stands in the middle, clear of the lowest place.
    for (const Ref<Object>& panel : {Palette, CellPanel}) {
        if (_modal) break;
        if (!panel || !panel->IsActive()) continue;
        const UiRect& rect = panel->Require<UiRect>();
        // The panel's anchored y is taken as its lower edge. With y 10 and height 240 the toast
        // starts at 10 + 240 + 12 = 262; a panel of height 150 gives 172, and the lowest place,
        // 206, stands.
        bottom = std::max(bottom, rect.AnchoredPosition().y + rect.Size().y + kGap);
    }
    UiRect& toast = _toast->Owner().Require<UiRect>();
    const std::optional<float> clear = ClearHeight(toast, bottom);
    const bool besideOpen =
        std::ranges::any_of(_windowsBeside, [](const Ref<Object>& window) { return window && window->IsActive(); });
    // Judged only when these windows go from none open to some open, and kept until they have all
    // closed. If they opened while no toast was up, this first runs from Toast, where the toast's
    // frame is the current one, so they do not count as opened after it.
    if (besideOpen && !_besideOpen) {
        NotePress();
        _besideOpenedByPress = _pressFrame > _toastFrame;
    }
    _besideOpen = besideOpen;
    // A toast of a step before the player opened the window in front waits unseen where that window leaves it no
    // room, rather than lie over what the window shows, and comes back for the rest of its time where room opens. A
    // window that opens with no press after the toast, as a list coming back with the result of what it asked, is
    // the toast's own.
    const bool inFront = (_modal && _modalOpenedByPress) || (_besideOpen && _besideOpenedByPress);
    // With no clear height the toast hides only behind a window opened by a later press; otherwise
    // it shows at `bottom`, even if it overlaps something.
    const bool room = clear || !inFront;
    // Hidden by transparency and not by deactivating it, so its label stays active and ClearHeight
    // can go on measuring its lines on later ticks.
    _toast->Owner().GetOrAdd<CanvasGroup>().SetAlpha(room ? 1.f : 0.f);
    if (room) toast.SetAnchoredPosition({toast.AnchoredPosition().x, clear.value_or(bottom)});
}

// Returns a height in canvas units at which the text overlaps nothing, or nothing if there is
// none. The boxes are compared in screen pixels, so heights are multiplied by the canvas scale.
std::optional<float> MapEditorUI::ClearHeight(const UiRect& toast, float lowest) {
    // The text as it stands now; a text just written has its lines only after the layout.
    const Rect lines = _toast->LinesOnScreen();
    const auto* canvas = toast.GetCanvas();
    const UiRect* screenRect = _canvas ? _canvas->Get<UiRect>() : nullptr;
    // Without lines or a usable canvas nothing can be measured. The starting height is returned as
    // if it were clear, so the toast shows there until a later tick can measure it.
    if (lines.IsEmpty() || !canvas || canvas->ScaleFactor() <= 0 || !screenRect) return lowest;
    const Rect screen = screenRect->ScreenArea();
    // What the toast keeps off: the frame of each window in front and every control beside it, but for a backdrop
    // that catches the presses round a window.
    _inTheWay.clear();
    _root->VisitTree(Include::ActiveOnly, [&](const Object& object) {
        for (Component& component : object.Components()) {
            // The title strip marks a window: its parent is the frame, and the whole frame is kept
            // clear, not just the controls in it.
            if (CastTo<TitleStrip>(&component)) {
                if (const Object* frame = object.Parent()) _inTheWay.push_back(frame->Require<UiRect>().ScreenArea());
            }
            const Control* control = CastTo<Control>(&component);
            if (!control || !control->AcceptsInput()) continue;
            const Rect area = object.Require<UiRect>().ScreenArea().Intersection(screen);
            // Only an area as wide and as high as the screen is left out. On a 1920 by 1080 screen
            // a bar of 1920 by 80 still counts, while a control of 1920 by 1080 does not.
            if (!area.IsEmpty() && (area.width < screen.width || area.height < screen.height))
                _inTheWay.push_back(area);
        }
        return false;
    });
    // Windows registered through KeepOffWindow count with their whole area, whether or not they
    // have a title strip.
    for (const Ref<Object>& window : _windowsBeside) {
        if (window && window->IsActive()) _inTheWay.push_back(window->Require<UiRect>().ScreenArea());
    }
    const float scale = canvas->ScaleFactor();
    const float now = toast.AnchoredPosition().y;
    // Moves the measured text from its present height to the one tried. At scale 2, going from 206
    // to 210 shifts the box by 8 pixels, and the clearance of 6 becomes 12. A box that leaves the
    // screen at the bottom or top is refused.
    const auto clearAt = [&](float height) {
        Rect area = lines.Expanded(kToastClearance * scale);
        area.y += (height - now) * scale;
        if (area.y < screen.y || area.Top() > screen.Top()) return false;
        return std::ranges::none_of(_inTheWay, [&](const Rect& box) { return area.Overlaps(box); });
    };
    // The nearest clear height above its own place, else below it, down to the screen's edge.
    constexpr float kStep = 4;
    for (float height = lowest; height * scale <= screen.height; height += kStep) {
        if (clearAt(height)) return height;
    }
    // The downward search begins one step lower, as `lowest` itself was tried above: from 206 it
    // tries 202, 198 and so on to 2.
    for (float height = lowest - kStep; height >= 0; height -= kStep) {
        if (clearAt(height)) return height;
    }
    return std::nullopt;
}

Object* MapEditorUI::ToastObject() const {
    return _toast ? &_toast->Owner() : nullptr;
}

// References to destroyed windows are dropped here, so the list does not grow with each window
// that comes and goes. The window stays its owner's: it is only watched, never closed from here.
void MapEditorUI::KeepOffWindow(Object& window) {
    std::erase_if(_windowsBeside, [](const Ref<Object>& kept) { return !kept; });
    _windowsBeside.emplace_back(&window);
}

bool MapEditorUI::PointerOverUI(int pointerId) {
    return Pointers::IsOverInterface(pointerId);
}

// `_modal` is cleared first, so a nested call made while the window shuts down finds nothing to
// close. The window is detached as well as destroyed, so walks over the root no longer meet it.
// Does nothing when no window is open.
void MapEditorUI::CloseModal() {
    Object* modal = _modal.Get();
    _modal = nullptr;
    if (!modal) return;
    modal->SetActive(false);
    modal->SetParent(nullptr);
    modal->Destroy();
}

// Takes over a window built elsewhere, which CloseModal will then destroy. It must not be the
// window already held, since that one is closed first.
void MapEditorUI::AdoptModal(Object& modal) {
    CloseModal();
    _modal = modal;
    ModalOpened();
}

// The returned controls last only until the window closes or another one opens, so callers must
// not keep them beyond that.
JournalWindowControls& MapEditorUI::OpenModal(std::string_view key) {
    CloseModal();
    Object& window = UiPrefabLibrary::Create(key, _root.Get());
    _modal = window;
    ModalOpened();
    window.SetActive(true);
    return window.Require<JournalWindowControls>();
}

void MapEditorUI::NotePress() {
    const bool touched =
        std::ranges::any_of(Input::Touches(), [](const Touch& touch) { return touch.phase == TouchPhase::Began; });
    if (Input::AnyWentDown() || touched) _pressFrame = Time::FrameCount();
}

void MapEditorUI::ModalOpened() {
    NotePress();
    // With a toast at frame 100, a window opened by a press at frame 130 is the player's own step
    // and may hide the toast. One that opens at frame 130 after a last press at frame 100 is not.
    _modalOpenedByPress = _pressFrame > _toastFrame;
}

// Only closes the window: the cancel or back action given to its builder is not called.
void MapEditorUI::CloseOnEscape() {
    if (_modal && Input::WentDown(KeyCode::Escape)) CloseModal();
}

JournalWindowControls& MapEditorUI::NativeModal(std::string_view key) {
    return OpenModal(key);
}

// Shows a question with one button per entry, in the order given. The first entry is the main
// answer: it takes Enter and, when there is a choice, the accent or danger colour.
void MapEditorUI::Ask(Text title, Text message, std::vector<AskButton> buttons) {
    JournalWindowControls& view = OpenModal("MapAsk");
    Show(view, "Title", std::move(title));
    Show(view, "Body", std::move(message));
    Object& row = view.PartObject("Buttons");
    for (size_t index = 0; index < buttons.size(); ++index) {
        JournalWindowControls& made = view.AddRow(row);
        Label& caption = made.Part<Label>("Label");
        Show(caption, std::move(buttons[index].first));
        auto& button = made.Owner().Require<Button>();
        // The style is read from the caption, so this must follow the Show above. A lone button
        // keeps the look of its prefab.
        if (buttons.size() >= 2 && index == 0) {
            SetStyle(&button, IsDangerLabel(caption.Text()) ? ButtonStyle::Danger : ButtonStyle::Primary);
        }
        // Enter answers as the first button does, as it confirms the game's own boxes.
        if (index == 0) made.Owner().Add<PressOnEnter>();
        // Closing comes before the action: in the other order, a window opened by the action would
        // be the one closed.
        button.OnClick.Subscribe(made, [this, action = buttons[index].second] {
            CloseModal();
            if (action) action();
        });
    }
}

JournalWindowControls& MapEditorUI::ChoiceList(Text title, std::optional<Text> hint, Action onCancel) {
    JournalWindowControls& view = OpenModal("MapChoiceList");
    Show(view, "Title", std::move(title));
    // A prompt without a hint shows no empty line above its field.
    view.PartObject("Hint").SetActive(hint.has_value());
    if (hint) Show(view, "Hint", std::move(*hint));
    // Cancel closes the list itself, unlike the rows that AddChoice adds.
    view.Bind("Cancel", [this, onCancel = std::move(onCancel)] {
        CloseModal();
        if (onCancel) onCancel();
    });
    return view;
}

// The list stays open when a choice is pressed. An action that should end it must call CloseModal
// or open another window, which replaces it.
void MapEditorUI::AddChoice(JournalWindowControls& view, Text caption, Action action) {
    JournalWindowControls& made = view.AddRow(view.PartObject("Content"));
    Show(made, "Label", std::move(caption));
    made.Owner().Require<Button>().OnClick.Subscribe(made, [action = std::move(action)] {
        if (action) action();
    });
}

void MapEditorUI::Prompt(Text title, std::optional<std::string> initial, Text okLabel,
                         std::function<void(std::string)> onOk, Text placeholder, int limit, std::optional<Text> hint,
                         Action onCancel) {
    JournalWindowControls& view = OpenModal("MapPrompt");
    Show(view, "Title", std::move(title));
    // A prompt without a hint shows no empty line above its field.
    view.PartObject("Hint").SetActive(hint.has_value());
    if (hint) Show(view, "Hint", std::move(*hint));
    auto& input = view.Part<InputField>("Input");
    // The limit goes in before the initial text, so it is already in force when that text arrives.
    input.SetLimit(limit);
    input.SetText(initial.value_or(""));
    if (Label* shown = input.Placeholder()) Show(*shown, std::move(placeholder));
    Show(view, "Accept/Label", std::move(okLabel));
    // The field is held by a reference that can be tested, not by a bare pointer. The text is
    // passed on as typed, so `onOk` must be ready for an empty one.
    view.Bind("Accept", [this, field = Ref(&input), onOk = std::move(onOk)] {
        // The window and its field go with the close: the text is taken first.
        std::string typed = field ? field->Text() : std::string();
        CloseModal();
        if (onOk) onOk(std::move(typed));
    });
    view.Bind("Cancel", [this, onCancel = std::move(onCancel)] {
        CloseModal();
        if (onCancel) onCancel();
    });
    input.BeginEditing();
}

// No button is bound here, so the window stays until code closes it or opens another in its place.
void MapEditorUI::Busy(Text message) {
    JournalWindowControls& view = OpenModal("MapBusy");
    Show(view, "Body", std::move(message));
}

void MapEditorUI::ConfirmPlayerMap(bool fromCatalog, Action enter, Action back) {
    using KitTexts::Of;
    // Accepting is the first button, so Enter goes into the map.
    Ask(Of("maps.notice.title"), Of(fromCatalog ? "maps.notice.published" : "maps.notice.downloaded"),
        {{Of("maps.notice.accept"), std::move(enter)}, {Of("dlgtag.back"), std::move(back)}});
}

Color MapEditorUI::ButtonColor() {
    return JournalPalette::Button();
}
Color MapEditorUI::OnColor() {
    return JournalPalette::Selected();
}
Color MapEditorUI::PrimaryColor() {
    return JournalPalette::Accent();
}
Color MapEditorUI::DangerColor() {
    return JournalPalette::Danger();
}
Color MapEditorUI::TextLight() {
    return JournalPalette::Text();
}
Color MapEditorUI::TextMuted() {
    return JournalPalette::Muted();
}
Color MapEditorUI::TextOn() {
    return JournalPalette::Text();
}
Color MapEditorUI::Accent() {
    return JournalPalette::Title();
}

Button* MapEditorUI::SetStyle(Button* button, ButtonStyle style) {
    if (!button) return button;
    const Color face = style == ButtonStyle::Primary  ? PrimaryColor()
                       : style == ButtonStyle::Danger ? DangerColor()
                                                      : ButtonColor();
    // The caption's colour is derived from the face, so the two are chosen together for each
    // style.
    Colour(button, face, JournalPalette::Caption(face));
    return button;
}

// A tab that is off also gets muted text, whereas SetOn keeps the text light in both states and
// changes only the face.
void MapEditorUI::SetTab(Button* button, bool on) {
    Colour(button, on ? OnColor() : ButtonColor(), on ? TextOn() : TextMuted());
}

void MapEditorUI::SetOn(Button* button, bool on) {
    Colour(button, on ? OnColor() : ButtonColor(), TextLight());
}

// Compares only the beginning, after lower-casing: "Delete map" matches "delete", while "Do not
// delete" matches nothing. An empty label is not dangerous.
bool MapEditorUI::IsDangerLabel(std::string_view label) {
    if (label.empty()) return false;
    const std::string lower = ToLower(label);
    return std::ranges::any_of(kDangerStarts, [&](std::string_view start) { return lower.starts_with(start); });
}

void MapEditorUI::Clear(Object& rect) {
    // Goes from the last child to the first, because each detached child shortens the list: with
    // three children it takes 2, 1, 0. Detaching at once leaves the parent empty for new rows
    // straight away.
    for (int index = rect.ChildCount() - 1; index >= 0; --index) {
        Object& child = rect.Child(index);
        child.SetActive(false);
        child.SetParent(nullptr);
        child.Destroy();
    }
}

Button& MapEditorUI::MakeTile(Object& parent, std::string_view icon, std::string_view label, bool hasCells,
                              Action onClick, const MapEditorCatalog::Item* kindItem) {
    // An empty path gives a null sprite, for which the other overload switches the image off.
    return MakeTile(parent, icon.empty() ? nullptr : Resources::Probe<Sprite>(icon), label, hasCells,
                    std::move(onClick), kindItem);
}

Button& MapEditorUI::MakeTile(Object& parent, Asset<Sprite> sprite, std::string_view label, bool hasCells,
                              Action onClick, const MapEditorCatalog::Item* kindItem) {
    Object& tile = UiPrefabLibrary::Create("MapPaletteTile", &parent);
    auto& view = tile.Require<JournalWindowControls>();
    auto& image = view.Part<Image>("Icon");
    image.SetSprite(sprite);
    image.SetEnabled(sprite != nullptr);
    SetText(view, "Label", label);
    view.PartObject("Strip").SetActive(kindItem != nullptr);
    view.PartObject("Tag").SetActive(kindItem != nullptr);
    // The mark for having no cells appears only on tiles without a kind item; with one, the strip
    // and tag are shown instead.
    view.PartObject("NoCells").SetActive(!kindItem && !hasCells);
    if (kindItem) {
        const auto style = MapEditorCatalog::KindStyle(kindItem->MainKind());
        int kinds = 0;
        // Counts which of the kinds 1 to 5 the item has. The badge names the main one and adds the
        // rest as a number: three kinds give the main kind's text and " +2".
        for (int kind = 1; kind <= 5; ++kind) kinds += kindItem->Has(static_cast<MapEditorCatalog::Cell>(kind)) ? 1 : 0;
        std::string badge = L::T(style.badgeKey);
        if (kinds > 1) badge += fmt::format(" +{}", kinds - 1);
        auto& tag = view.Part<Label>("Tag");
        tag.SetText(badge);
        tag.SetColor(style.color);
        view.Part<Image>("Strip").SetColor(style.color);
    }
    auto& button = tile.Require<Button>();
    button.OnClick.Subscribe(view, [onClick = std::move(onClick)] {
        if (onClick) onClick();
    });
    tile.SetActive(true);
    return button;
}

void MapEditorUI::Maps(bool downloadedTab, const std::vector<std::string>& names, MapsCallbacks callbacks) {
    JournalWindowControls& view = OpenModal("MapFiles");
    // One copy of the callbacks is shared by the handlers below, which run after this call has
    // returned.
    auto shared = std::make_shared<MapsCallbacks>(std::move(callbacks));
    // Pressing the tab already shown does nothing. Otherwise the window stays as it is, and
    // `switchTab` has to open the list again with the other names.
    Button& mine = view.Bind("Mine", [shared, downloadedTab] {
        if (downloadedTab && shared->switchTab) shared->switchTab();
    });
    Button& downloaded = view.Bind("Downloaded", [shared, downloadedTab] {
        if (!downloadedTab && shared->switchTab) shared->switchTab();
    });
    SetTab(&mine, !downloadedTab);
    SetTab(&downloaded, downloadedTab);
    Object& locations = view.PartObject("Locations");
    locations.SetActive(static_cast<bool>(shared->openLocations));
    // The button is bound only when the callback exists, so the handler calls it without a check.
    if (shared->openLocations) view.Bind("Locations", [shared] { shared->openLocations(); });

    auto& empty = view.Part<Label>("Empty");
    empty.Owner().SetActive(names.empty());
    LocalizedText::Bind(empty, downloadedTab ? "mapeditor.maps.no_downloaded" : "mapeditor.maps.no_saved");
    Object& content = view.PartObject("Content");
    for (const std::string& name : names) {
        JournalWindowControls& row = view.AddRow(content);
        row.Part<Label>("Name").SetText(name);
        row.Bind("Open", [this, shared, downloadedTab, name] {
            CloseModal();
            const auto& open = downloadedTab ? shared->openDownloaded : shared->openMine;
            if (open) open(name);
        });
        // Unlike Open, this leaves the window up and the row in place; showing the list without
        // the deleted map is up to the callback.
        row.Bind("Delete", [shared, downloadedTab, name] {
            const auto& remove = downloadedTab ? shared->deleteDownloaded : shared->deleteMine;
            if (remove) remove(name);
        });
    }
    view.Bind("New", [this, shared] {
        CloseModal();
        if (shared->newMap) shared->newMap();
    });
    view.Bind("OpenFile", [this, shared] {
        CloseModal();
        if (shared->openFile) shared->openFile();
    });
    view.Bind("Close", [this] { CloseModal(); });
}

// `open` receives the position of the pressed title, so the caller's own list must keep the order
// of `titles`. Back closes the window and calls `back`, while Close calls nothing.
JournalWindowControls& MapEditorUI::Locations(std::vector<Text> titles, std::function<void(size_t)> open, Action back) {
    JournalWindowControls& view = OpenModal("MapLocations");
    view.PartObject("Empty").SetActive(titles.empty());
    Object& content = view.PartObject("Content");
    auto shared = std::make_shared<std::function<void(size_t)>>(std::move(open));
    for (size_t index = 0; index < titles.size(); ++index) {
        JournalWindowControls& row = view.AddRow(content);
        Show(row.Part<Label>("Label"), std::move(titles[index]));
        row.Owner().Require<Button>().OnClick.Subscribe(row, [this, shared, index] {
            CloseModal();
            if (*shared) (*shared)(index);
        });
    }
    view.Bind("Back", [this, back = std::move(back)] {
        CloseModal();
        if (back) back();
    });
    view.Bind("Close", [this] { CloseModal(); });
    return view;
}

}  // namespace cinder
