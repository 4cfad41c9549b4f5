#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/color.h"
#include "base/rect.h"
#include "base/ref.h"
#include "editor/core/document/map_editor_catalog.h"
#include "editor/core/kit/kit_texts.h"
#include "engine/assets/asset.h"
#include "engine/scene/object.h"

namespace cinder {

class Button;
class JournalWindowControls;
class Label;
class ScrollView;
class Sprite;
class UiRect;

/// The map editor's windows: a canvas with a toast line, one modal window at a time (a question, a choice list, a
/// prompt, a busy notice or any window made by key or handed over), palette tiles, the colouring of buttons, and the
/// windows of the map files and settings. Every window is a template under "SafeArea"; a button that ends a dialog
/// closes it before it acts, so that its action may open the next one. The texts of the questions, lists, prompts,
/// busy notices and toasts are `KitTexts::Text`, made again at each change of language while they show.
class MapEditorUI {
public:
    enum class ButtonStyle { Normal = 0, Primary = 1, Danger = 2 };

    using Action = std::function<void()>;
    using Text = KitTexts::Text;
    using AskButton = std::pair<Text, Action>;

    struct MapsCallbacks {
        std::function<void(std::string)> openMine;
        std::function<void(std::string)> deleteMine;
        std::function<void(std::string)> openDownloaded;
        std::function<void(std::string)> deleteDownloaded;
        Action newMap;
        Action openFile;
        Action switchTab;
        /// May be absent.
        Action openLocations;
    };

    explicit MapEditorUI(Object& parent);
    ~MapEditorUI();
    MapEditorUI(const MapEditorUI&) = delete;
    MapEditorUI& operator=(const MapEditorUI&) = delete;

    Object* Canvas() const { return _canvas.Get(); }
    /// The parent of every window.
    Object* Root() const { return _root.Get(); }

    void Tick();
    void Toast(Text message, float seconds);
    Object* ToastObject() const;
    /// A window of another canvas that stands in front of the workspace while it is active, as the play HUD's bag or
    /// journal: the toast keeps off it as it keeps off the kit's own window.
    void KeepOffWindow(Object& window);

    /// Whether the pointer (-1 the mouse) is over any window.
    static bool PointerOverUI(int pointerId);

    bool ModalOpen() const { return static_cast<bool>(_modal); }
    Object* Modal() const { return _modal.Get(); }
    void CloseModal();
    /// Escape closes the window in front, for a kit that is shown outside the editor, which has keys of its own.
    void CloseOnEscape();
    void AdoptModal(Object& modal);
    JournalWindowControls& NativeModal(std::string_view key);

    /// A question; the first of two or more buttons stands out, in the danger colour when it reads as a danger.
    void Ask(Text title, Text message, std::vector<AskButton> buttons);
    JournalWindowControls& ChoiceList(Text title, std::optional<Text> hint, Action onCancel = {});
    void AddChoice(JournalWindowControls& view, Text caption, Action action);
    void Prompt(Text title, std::optional<std::string> initial, Text okLabel, std::function<void(std::string)> onOk,
                Text placeholder, int limit, std::optional<Text> hint = std::nullopt, Action onCancel = {});
    void Busy(Text message);
    /// The notice before a player-made map opens.
    void ConfirmPlayerMap(bool fromCatalog, Action enter, Action back);

    // The theme's colours of the kit's buttons.
    static Color ButtonColor();
    static Color OnColor();
    static Color PrimaryColor();
    static Color DangerColor();
    static Color TextLight();
    static Color TextMuted();
    static Color TextOn();
    /// Headings and hints that stand out.
    static Color Accent();

    static Button* SetStyle(Button* button, ButtonStyle style);
    static void SetTab(Button* button, bool on);
    static void SetOn(Button* button, bool on);
    static bool IsDangerLabel(std::string_view label);
    /// Takes every child out at once, the last first, and destroys it.
    static void Clear(Object& rect);
    /// A palette tile under `parent`; `kindItem` shows the badge of its cells.
    Button& MakeTile(Object& parent, std::string_view icon, std::string_view label, bool hasCells, Action onClick,
                     const MapEditorCatalog::Item* kindItem = nullptr);
    Button& MakeTile(Object& parent, Asset<Sprite> icon, std::string_view label, bool hasCells, Action onClick,
                     const MapEditorCatalog::Item* kindItem = nullptr);

    void Maps(bool downloadedTab, const std::vector<std::string>& names, MapsCallbacks callbacks);
    JournalWindowControls& Locations(std::vector<Text> titles, std::function<void(size_t)> open, Action back);
    void MapSettings(int sizeX, int sizeY, int min, int max, int step, std::vector<Text> groundNames, int ground,
                     std::vector<Text> shoreNames, int shore, std::function<void(int, int, int, int)> onApply);

    // The workspace's parts, which it fills as it builds its window.
    Ref<Label> Title;
    Ref<Button> UndoButton;
    Ref<Button> RedoButton;
    Ref<Label> CellsToggleText;
    Ref<Label> SnapToggleText;
    Ref<Button> CellsButton;
    Ref<Button> SnapButton;
    Ref<Button> SpawnButton;
    Ref<Button> PaintButton;
    Ref<Button> LookButton;
    Ref<Label> GridLinesText;
    Ref<Label> MarksText;
    Ref<Label> FadeText;
    Ref<Button> GridLinesButton;
    Ref<Button> MarksButton;
    Ref<Button> FadeButton;
    Ref<Object> Palette;
    Ref<Object> CellPanel;
    Ref<Label> PaletteToggleText;
    Ref<Object> TabsContent;
    Ref<Object> KindsRoot;
    Ref<Object> KindsContent;
    Ref<Object> ItemsContent;
    Ref<ScrollView> ItemsScroll;
    Ref<Object> SelectionPanel;
    Ref<Label> SelectionTitle;
    Ref<Button> SpawnerButton;
    Ref<Button> DialogButton;
    Ref<Button> ItemEditButton;
    Ref<Button> CellEditButton;

private:
    JournalWindowControls& OpenModal(std::string_view key);
    void PlaceToast();
    void NotePress();
    void ModalOpened();
    /// The height of the toast over the bottom nearest to `lowest`, at or above it first, at which its text keeps off
    /// the windows and the controls; none where there is no such height. `lowest` while the text has no lines yet.
    std::optional<float> ClearHeight(const UiRect& toast, float lowest);

    Ref<Object> _canvas;
    Ref<Object> _root;
    Ref<Label> _toast;
    double _toastUntil = 0;
    /// The frames in which the toast was shown and the player last pressed a key, a button or the screen.
    int64_t _toastFrame = 0;
    int64_t _pressFrame = 0;
    Ref<Object> _modal;
    /// Whether the player pressed anything between the toast and the opening of the window in front: the kit's own,
    /// or one of those of other canvases.
    bool _modalOpenedByPress = false;
    bool _besideOpenedByPress = false;
    bool _besideOpen = false;
    std::vector<Ref<Object>> _windowsBeside;
    // Buffers of the toast's placing, kept so that a frame allocates nothing.
    std::vector<Rect> _inTheWay;
};

}  // namespace cinder
