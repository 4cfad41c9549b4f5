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
class Image;
class InputField;
class Label;
class Material;
class RawImage;
class Sprite;
struct CharacterLook;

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
    /// Draws the look's head, beard and hair large; nothing without the face's images.
    void ShowFace(const CharacterLook& look);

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
    /// The head drawn large beside the figure, so that the face can be judged: the head with its features, the beard
    /// and the hair, one over the other about the same point. Optional: a panel without them shows the figure alone.
    Ref<Image> faceHead;
    Ref<Image> faceBeard;
    Ref<Image> faceHair;
    float faceZoom = 5;  ///< Screen pixels to each pixel of the head.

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
