/*
 * Holds the controls of the appearance panel and turns the editor's data into visible tiles, tab
 * marks and a large face. The editor first asks IsConfigured, because the other methods and the
 * editor itself use the required references without testing them. Tiles are clones of one template
 * button, thrown away and made again at each rebuild. Hiding the panel, directly or through a
 * parent, ends in OnDisable, which reports the end of the session once through Closed.
 */
#include "client/player/look/editor/character_look_editor_view.h"

#include <algorithm>

#include "client/player/look/character_parts.h"
#include "client/player/look/character_rig.h"
#include "client/player/look/editor/look_choices.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/render/resources/material_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/layout/grid_layout.h"
#include "shared/catalogs/characters/character_look.h"

namespace cinder {
namespace {

// The name of the tile template's child that CreateTile looks for. If the template has no child of
// this name, tiles are made without setting an icon.
constexpr std::string_view kTileIcon = "Иконка";
/// The name of a tile without a caption: a colour swatch.
constexpr std::string_view kSwatchName = "Цвет";

// Nine tabs fill rows of 6 and 3, thirteen fill rows of 8 and 5. With the default cell sizes both
// grids are about equally wide: 6 x 195 = 1170 and 8 x 148 = 1184, spacing aside.
constexpr int kPlayerTabColumns = 6;
constexpr int kEditorTabColumns = 8;

/// Shows a layer of the large head at the zoom, turning about the sprite's own pivot, so that layers of other heights
/// (a crest stands above the skull) still sit on the head.
void ShowLayer(Image* image, Asset<Sprite> sprite, Color tint, float zoom) {
    if (!image) return;
    // Taken before the move below, which leaves `sprite` empty.
    const Sprite* shown = sprite.get();
    image->SetSprite(std::move(sprite));
    image->SetColor(tint);
    image->SetEnabled(shown != nullptr);
    if (!shown) return;
    image->GetRect().SetPivot(shown->Pivot());
    // The size follows the sprite's own area: at zoom 5, an area of 20 by 24 gives an image of 100
    // by 120.
    image->GetRect().SetSize(Vec2(shown->Area().width, shown->Area().height) * zoom);
}

}  // namespace

// Closed is left out, since it belongs to a running session and is set by code.
void CharacterLookEditorView::Describe(TypeBuilder<CharacterLookEditorView>& type) {
    type.Field("title", &CharacterLookEditorView::title);
    type.Field("preview", &CharacterLookEditorView::preview);
    type.Field("previewMaterial", &CharacterLookEditorView::previewMaterial);
    type.Field("nameInput", &CharacterLookEditorView::nameInput);
    type.Field("hint", &CharacterLookEditorView::hint);
    type.Field("randomButton", &CharacterLookEditorView::randomButton);
    type.Field("confirmButton", &CharacterLookEditorView::confirmButton);
    type.Field("cancelButton", &CharacterLookEditorView::cancelButton);
    type.Field("confirmLabel", &CharacterLookEditorView::confirmLabel);
    type.Field("tabs", &CharacterLookEditorView::tabs);
    type.Field("playerTabSize", &CharacterLookEditorView::playerTabSize);
    type.Field("editorTabSize", &CharacterLookEditorView::editorTabSize);
    type.Field("tiles", &CharacterLookEditorView::tiles);
    type.Field("tileTemplate", &CharacterLookEditorView::tileTemplate);
    type.Field("faceHead", &CharacterLookEditorView::faceHead);
    type.Field("faceBeard", &CharacterLookEditorView::faceBeard);
    type.Field("faceHair", &CharacterLookEditorView::faceHair);
    type.Field("faceZoom", &CharacterLookEditorView::faceZoom);
    type.Field("normalColor", &CharacterLookEditorView::normalColor);
    type.Field("selectedColor", &CharacterLookEditorView::selectedColor);
    type.Field("previewBackground", &CharacterLookEditorView::previewBackground);
}

CharacterLookEditorView::CharacterLookEditorView()
    : normalColor(JournalPalette::Button()),
      selectedColor(JournalPalette::Selected()),
      previewBackground(JournalPalette::Window()) {}

// The tabs must number exactly kLookTabCount, because the editor indexes them by LookTab. The
// three face images are not asked for: ShowLayer skips a missing one.
bool CharacterLookEditorView::IsConfigured() const {
    const bool tabsSet = std::ssize(tabs) == kLookTabCount &&
                         std::ranges::all_of(tabs, [](const auto& tab) { return static_cast<bool>(tab); });
    return title && preview && previewMaterial && nameInput && hint && randomButton && confirmButton && cancelButton &&
           confirmLabel && tiles && tileTemplate && tabsSet;
}

Button& CharacterLookEditorView::CreateTile(Asset<Sprite> sprite, Color tint, std::string_view label,
                                            std::function<void()> click) {
    Object& tile = tileTemplate->Owner().Clone(tiles.Get());
    // An unlabelled tile gets the swatch name, so that its object is not left without one.
    tile.SetName(std::string(label.empty() ? kSwatchName : label));
    if (Object* iconObject = tile.FindDeep(kTileIcon)) {
        if (auto* icon = iconObject->Get<Image>()) {
            icon->SetSprite(sprite);
            icon->SetColor(tint);
            // A choice without a picture, such as "none", hides the icon instead of showing a
            // blank square in the tint.
            icon->SetEnabled(sprite != nullptr);
        }
    }
    // Inactive children are searched as well, because the clone may still be inactive here; it is
    // switched on only once it is filled.
    if (auto* caption = tile.FindInChildren<Label>(Include::Inactive)) caption->SetText(label);
    auto& button = tile.Require<Button>();
    button.OnClick.Reset();
    if (click) button.OnClick.Subscribe(*this, [click = std::move(click)] { click(); });
    tile.SetActive(true);
    return button;
}

void CharacterLookEditorView::ClearTiles() {
    if (!tiles) return;
    for (Object& tile : tiles->Children()) {
        // The template may itself be a child of the tile holder and has to survive, as CreateTile
        // clones it for the next set.
        if (&tile != &tileTemplate->Owner()) tile.Destroy();
    }
}

// Static, so it finds the colours through the panel above the button. The search includes inactive
// objects because the editor marks tabs and tiles before it shows the panel. A button outside such
// a panel is left unchanged.
void CharacterLookEditorView::SetSelected(Button& button, bool selected) {
    auto* view = button.Owner().FindInParents<CharacterLookEditorView>(Include::Inactive);
    Graphic* graphic = button.TargetGraphic();
    if (!view || !graphic) return;
    UiTheme::SetSelected(*graphic, selected, view->selectedColor, view->normalColor);
}

void CharacterLookEditorView::ArrangeTabs(bool withClothes) {
    if (tabs.empty() || !tabs.front()) return;
    // The grid is looked for on the parent of the first tab, so the tab buttons have to share that
    // parent. Without a grid the layout stays as the panel has it.
    Object* holder = tabs.front()->Owner().Parent();
    auto* grid = holder ? holder->Get<GridLayout>() : nullptr;
    if (!grid) return;
    grid->SetColumns(withClothes ? kEditorTabColumns : kPlayerTabColumns);
    grid->SetCellSize(withClothes ? editorTabSize : playerTabSize);
}

void CharacterLookEditorView::ShowFace(const CharacterLook& look) {
    ShowLayer(faceHead.Get(), CharacterRig::HeadPreview(&look), colors::kWhite, faceZoom);
    Color tint;
    // HairLayerSprite writes the tint through its last argument. It stays a statement of its own,
    // because inside the ShowLayer call the tint could be copied before it was written.
    auto beard = CharacterRig::HairLayerSprite(CharacterParts::Find(CharacterParts::HeadPart::Beard, look.beard),
                                               look.hairColor, tint);
    ShowLayer(faceBeard.Get(), std::move(beard), tint, faceZoom);
    auto hair = CharacterRig::HairLayerSprite(CharacterParts::Find(CharacterParts::HeadPart::Hair, look.hair),
                                              look.hairColor, tint);
    ShowLayer(faceHair.Get(), std::move(hair), tint, faceZoom);
}

// Leads to OnDisable if the panel was showing, and so to the end of a running session.
void CharacterLookEditorView::Hide() {
    Owner().SetActive(false);
}

void CharacterLookEditorView::OnEnable() {
    UiTheme::RequestScan();
}

void CharacterLookEditorView::OnDisable() {
    // Emptied before anything else happens, so the nested SetActive below cannot report twice, and
    // a Closed set anew during the callback is not wiped afterwards.
    auto closed = std::exchange(Closed, nullptr);
    if (!closed) return;
    // Hidden with its parent, it stays hidden when the parent comes back.
    if (Owner().IsActiveSelf()) Owner().SetActive(false);
    closed();
}

}  // namespace cinder
