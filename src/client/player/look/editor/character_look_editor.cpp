/*
 * Runs one appearance-editing session on a panel: Open checks the panel and hands over to Begin,
 * which copies the look, builds a preview stage, wires the controls and shows the window. After
 * that a picked tile or the random button replaces the copy through SetLook, and Refresh redraws
 * the figure, the large face, the tab marks and the tiles from it. A session ends through Confirm
 * or OnWindowGone, which share a closed flag that decides whether `cancel` is still due. The
 * component stays on its panel for the next session, so Begin resets its state.
 */
#include "client/player/look/editor/character_look_editor.h"

#include "base/random.h"
#include "base/text.h"
#include "client/outlets/editor_outlet.h"
#include "client/player/look/character_parts.h"
#include "client/player/look/editor/character_look_editor_view.h"
#include "client/player/look/editor/look_preview_stage.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"

namespace cinder {
namespace {

constexpr std::string_view kPlayerTemplate = "Prefabs/Игрок/Игрок";
constexpr std::string_view kPanelTemplate = "UI/CharacterLookEditorPanel";

// Relies on the order of LookTab: Hat has the value 9, so 0 to 8 (Sex to HairColor) are appearance
// tabs and 9 to 12 are clothes. A new appearance tab has to go before Hat.
bool IsClothesTab(LookTab tab) {
    return static_cast<int>(tab) >= static_cast<int>(LookTab::Hat);
}

// The search goes on behind the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty, because an empty string is found at every position.
void Replace(std::string& text, std::string_view what, std::string_view with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

CharacterLookEditor::CharacterLookEditor() = default;
CharacterLookEditor::~CharacterLookEditor() = default;

// Zero means an empty slot, the same value that the "none" tile of a clothes tab sets.
CharacterLook CharacterLookEditor::WithoutClothes(CharacterLook look) {
    look.hat = 0;
    look.torso = 0;
    look.legs = 0;
    look.boots = 0;
    return look;
}

// The brackets of the message are swapped before the style tags are put around it, otherwise the
// tags would be swapped too. A message "a<b" is shown as "a‹b".
std::string CharacterLookEditor::FormatMessage(std::string_view message) {
    std::string text(message);
    Replace(text, "<", "‹");
    Replace(text, ">", "›");
    return "<color=#FF8A80><b>" + text + "</b></color>";
}

bool CharacterLookEditor::Open(CharacterLookEditorView* view, const std::optional<CharacterLook>& look, Options options,
                               std::function<void()> closeWindow) {
    // Checked here so that a missing template fails before the panel is touched; Begin loads it
    // again and uses the result without a test.
    const auto player = Resources::Load<Template>(kPlayerTemplate);
    if (!view || !view->IsConfigured() || !player) return false;
    // Ends an editing that is still open on this panel, as a cancel.
    view->Hide();
    auto& editor = view->Owner().GetOrAdd<CharacterLookEditor>();
    return editor.Begin(*view, look, std::move(options), std::move(closeWindow));
}

bool CharacterLookEditor::OpenInMapEditor(const std::optional<CharacterLook>& look, Options options) {
    EditorOutlet& editor = Service<EditorOutlet>();
    Object* root = editor.ModalRoot();
    const auto panel = Resources::Load<Template>(kPanelTemplate);
    // Both are checked before CloseModal, so a failure here leaves a modal window that is already
    // open as it is.
    if (!root || !panel) return false;
    editor.CloseModal();
    Object& made = panel->Instantiate(root);
    // The outlet gets the panel before Open is tried, so the same CloseModal removes it after a
    // failure below and at the end of a session.
    editor.AdoptModal(made);
    if (Open(made.Get<CharacterLookEditorView>(), look, std::move(options),
             [] { Service<EditorOutlet>().CloseModal(); })) {
        return true;
    }
    editor.CloseModal();
    return false;
}

bool CharacterLookEditor::Begin(CharacterLookEditorView& view, const std::optional<CharacterLook>& look,
                                Options options, std::function<void()> closeWindow) {
    _stage.reset();
    _view = &view;
    _options = std::move(options);
    if (_options.title.empty()) _options.title = "look.title";
    if (_options.okLabel.empty()) _options.okLabel = "look.ok";
    if (_options.namePlaceholder.empty()) _options.namePlaceholder = "look.name_placeholder";
    // The fallback holds a Ref and tests it, so it does nothing once the panel is gone.
    _closeWindow = closeWindow ? std::move(closeWindow) : [panel = Ref(&view)] {
        if (panel) panel->Hide();
    };
    _look = look.value_or(CharacterLook{});
    _look.face.clear();
    // The given clothes are taken off the copy too, so the look that reaches `done` has none
    // either.
    if (!_options.clothes) _look = WithoutClothes(std::move(_look));
    _tab = LookTab::Sex;
    _closed = false;

    _stage = LookPreviewStage::Build(*Resources::Load<Template>(kPlayerTemplate), view.previewMaterial,
                                     view.previewBackground);
    // At this point the panel is neither wired nor shown, and neither callback is called: the
    // caller learns of the failure from the result alone.
    if (!_stage) return false;

    BuildWindow();
    Refresh();
    view.Owner().SetActive(true);
    view.Owner().SetAsLastSibling();
    return true;
}

void CharacterLookEditor::BuildWindow() {
    CharacterLookEditorView& view = *_view;
    // The view empties Closed before calling it, so each session has to set it anew. Through it,
    // hiding the panel from outside also ends the session.
    view.Closed = [this] { OnWindowGone(); };
    LocalizedText::Bind(*view.title, _options.title);
    LocalizedText::Bind(*view.confirmLabel, _options.okLabel);
    view.preview->SetTexture(_stage->Picture());
    view.preview->SetColor(colors::kWhite);
    SetUpNameField();
    // Reset comes first because the buttons outlive a session: without it, a second session on the
    // same panel would run each action twice.
    const auto wire = [this](Button& button, void (CharacterLookEditor::*action)()) {
        button.OnClick.Reset();
        button.OnClick.Subscribe(*this, [this, action] { (this->*action)(); });
    };
    wire(*view.randomButton, &CharacterLookEditor::Randomize);
    wire(*view.confirmButton, &CharacterLookEditor::Confirm);
    wire(*view.cancelButton, &CharacterLookEditor::Cancel);
    SetUpTabs();
}

void CharacterLookEditor::SetUpNameField() {
    InputField& field = *_view->nameInput;
    field.Owner().SetActive(_options.askName);
    if (!_options.askName) return;
    field.SetLimit(_options.nameLimit);
    field.SetText(_options.name);
    if (Label* placeholder = field.Placeholder()) LocalizedText::Bind(*placeholder, _options.namePlaceholder);
    if (_options.message) field.BeginEditing();
}

void CharacterLookEditor::SetUpTabs() {
    _view->ArrangeTabs(_options.clothes);
    for (int index = 0; index < kLookTabCount; ++index) {
        // The index is used as the LookTab value, so the panel's buttons must stand in the order
        // of the enum. IsConfigured checks their number but not their order.
        Button& button = *_view->tabs[index];
        const auto tab = static_cast<LookTab>(index);
        button.Owner().SetActive(_options.clothes || !IsClothesTab(tab));
        button.OnClick.Reset();
        button.OnClick.Subscribe(*this, [this, tab] { ShowTab(tab); });
    }
}

void CharacterLookEditor::MarkTabs() {
    for (int index = 0; index < kLookTabCount; ++index) {
        CharacterLookEditorView::SetSelected(*_view->tabs[index], static_cast<LookTab>(index) == _tab);
    }
}

void CharacterLookEditor::Refresh() {
    if (!_view || !_stage) return;
    // SetLook replaces the whole look, so the face has to be cleared again here; the look that
    // Confirm returns therefore has it empty.
    _look.face.clear();
    _stage->Show(_look);
    _view->ShowFace(_look);
    MarkTabs();
    RebuildTiles();
}

void CharacterLookEditor::OnEnable() {
    // The captions and the hint come made in the player's language.
    Listen(LocalizationManager::OnLanguageChanged(), [this] {
        // The component can be enabled before Begin has run, or be left without a stage after a
        // session, and RebuildTiles uses both the view and the stage without a test.
        if (!_closed && _view && _stage) RebuildTiles();
    });
}

// Takes the look by value because the click handler that passes it belongs to a tile, and Refresh
// clears the tiles while that handler is still running.
void CharacterLookEditor::SetLook(CharacterLook look) {
    _look = std::move(look);
    Refresh();
}

void CharacterLookEditor::Randomize() {
    Random random;
    CharacterLook look = CharacterParts::Random(&random);
    SetLook(_options.clothes ? std::move(look) : WithoutClothes(std::move(look)));
}

// A change of tab drops the pending message, so that the tab's own hint can be read; choosing a
// tile keeps the message.
void CharacterLookEditor::ShowTab(LookTab tab) {
    _tab = tab;
    _options.message.reset();
    MarkTabs();
    RebuildTiles();
}

void CharacterLookEditor::RebuildTiles() {
    CharacterLookEditorView& view = *_view;
    view.ClearTiles();
    LookChoices choices = LookChoices::For(_tab, _look, _stage->TemplateTorso());
    view.hint->SetText(choices.hint);
    for (LookChoice& choice : choices.tiles) {
        Button& tile = view.CreateTile(choice.icon, choice.tint, choice.caption,
                                       [this, result = std::move(choice.result)] { SetLook(result); });
        CharacterLookEditorView::SetSelected(tile, choice.selected);
    }
    // Comes last, so a pending message wins over the tab's hint after every rebuild.
    if (_options.message) view.hint->SetText(FormatMessage(_options.message->Make()));
}

void CharacterLookEditor::ShowMessage(NoticeText message) {
    _options.message = std::move(message);
    _view->hint->SetText(FormatMessage(_options.message->Make()));
    if (_options.askName) _view->nameInput->BeginEditing();
}

// A name of blanks only is empty after Trim, so the session stays open and shows a message. When
// no name is asked for, `done` gets an empty one.
void CharacterLookEditor::Confirm() {
    const std::string name = _options.askName ? Trim(_view->nameInput->Text()) : std::string();
    if (_options.askName && name.empty()) return ShowMessage(NoticeText::Of("look.enter_name"));
    CharacterLook look = _look;
    // Set before the window closes: hiding the panel leads to OnWindowGone, which would otherwise
    // call `cancel` as well.
    _closed = true;
    // Copied out of the options, because a session opened from inside `done` overwrites them while
    // `done` is still running.
    auto done = _options.done;
    if (_closeWindow) _closeWindow();
    _stage.reset();
    // The caller may open the editor again from here, so nothing of this one is touched afterwards.
    if (done) done(std::move(look), name);
}

void CharacterLookEditor::Cancel() {
    if (_closeWindow) _closeWindow();
    OnWindowGone();
}

// Takes the picture off the preview before the stage behind it is destroyed. After Confirm the
// cleanup still runs, but the flag stops it short of `cancel`.
void CharacterLookEditor::OnWindowGone() {
    if (_view && _view->preview) _view->preview->SetTexture(nullptr);
    _stage.reset();
    if (_closed) return;
    _closed = true;
    if (auto cancel = _options.cancel) cancel();
}

}  // namespace cinder
