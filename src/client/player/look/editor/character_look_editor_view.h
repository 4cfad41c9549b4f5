#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Button;
class InputField;
class Label;
class Material;
class RawImage;
class Sprite;

/// The panel of the appearance window, which `CharacterLookEditor` fills. Menus include its template.
class CharacterLookEditorView final : public Component {
public:
    static constexpr std::string_view kResourcePath = "UI/CharacterLookEditorPanel";

    static void Describe(TypeBuilder<CharacterLookEditorView>& type);

    bool IsConfigured() const;
    /// A tile whose icon shows `sprite` in `tint`; a tile without a caption is a colour swatch.
    Button& CreateTile(Asset<Sprite> sprite, Color tint, std::string_view label, std::function<void()> click);
    void ClearTiles();
    static void SetSelected(Button& button, bool selected);
    /// Arranges the tab buttons for nine tabs, or for all thirteen.
    void ArrangeTabs(bool withClothes);
    void Hide();

    Ref<Label> title;
    Ref<RawImage> preview;
    Asset<Material> previewMaterial;
    Ref<InputField> nameInput;
    Ref<Label> hint;
    Ref<Button> randomButton;
    Ref<Button> confirmButton;
    Ref<Button> cancelButton;
    Ref<Label> confirmLabel;
    std::vector<Ref<Button>> tabs;
    Ref<Object> tiles;
    Ref<Button> tileTemplate;

    Vec2 playerTabSize{195, 59};  ///< Cells of the tab buttons without the clothes tabs.
    Vec2 editorTabSize{148, 59};  ///< And with them.
    Color normalColor;
    Color selectedColor;
    Color previewBackground;

    /// Called once, when the panel is next hidden.
    std::function<void()> Closed;

    CharacterLookEditorView();

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cinder
