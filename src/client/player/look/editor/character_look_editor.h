#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/outlets/notice_text.h"
#include "client/player/look/editor/look_choices.h"
#include "engine/scene/component.h"
#include "shared/catalogs/characters/character_look.h"

namespace cinder {

class CharacterLookEditorView;
class LookPreviewStage;

/// One session of the appearance window, on the object of its panel. It edits a copy of a look and ends with exactly
/// one call, of `done` or of `cancel`; it sends and stores nothing.
class CharacterLookEditor final : public Component {
public:
    struct Options {
        // The keys of the texts, said again at each change of language; empty ones stand for the usual texts.
        std::string title;
        std::string okLabel;
        bool clothes = false;  ///< Offers clothes too.
        bool askName = false;
        std::string name;
        std::string namePlaceholder;
        int nameLimit = 10;
        std::optional<NoticeText> message;  ///< Why the name was refused.
        /// Gets no look only when `PlayerLookCreator` could not open the window.
        std::function<void(std::optional<CharacterLook> look, std::string name)> done;
        std::function<void()> cancel;
    };

    /// `closeWindow` hides the panel unless another is given. False when the panel or the player's template is unfit.
    static bool Open(CharacterLookEditorView* view, const std::optional<CharacterLook>& look, Options options,
                     std::function<void()> closeWindow = {});
    /// Opens a new panel as the map editor's modal window. False without a map editor.
    static bool OpenInMapEditor(const std::optional<CharacterLook>& look, Options options);

    static CharacterLook WithoutClothes(CharacterLook look);

    CharacterLookEditor();
    ~CharacterLookEditor() override;

    /// The validation style of the hint line; markup in the text shows as it is.
    static std::string FormatMessage(std::string_view message);

private:
    bool Begin(CharacterLookEditorView& view, const std::optional<CharacterLook>& look, Options options,
               std::function<void()> closeWindow);
    void BuildWindow();
    void SetUpNameField();
    void SetUpTabs();
    void MarkTabs();
    void Refresh();
    void OnEnable() override;

    void SetLook(CharacterLook look);
    void Randomize();
    void ShowTab(LookTab tab);
    void RebuildTiles();
    void ShowMessage(NoticeText message);

    void Confirm();
    void Cancel();
    void OnWindowGone();

    Ref<CharacterLookEditorView> _view;
    Options _options;
    std::function<void()> _closeWindow;
    std::unique_ptr<LookPreviewStage> _stage;
    CharacterLook _look;
    LookTab _tab = LookTab::Sex;
    bool _closed = false;
};

}  // namespace cinder
