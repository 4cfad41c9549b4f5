/*
 * Moves images onto and off the shared hue-shift materials. Apply() filters by sprite name,
 * binding and present material, then picks the material by whether a selection is recorded. A
 * selected image is painted white while shifted, so its record keeps the colour asked for, and
 * Release() writes that back. A record counts only while the image still shows the colour last
 * written, so recolouring by other code voids it.
 */
#include "client/shell/theme/shifted_images.h"

#include "base/log.h"
#include "client/shell/theme/bindings/ui_theme_binding.h"
#include "client/shell/theme/bindings/ui_theme_target.h"
#include "client/shell/theme/color_rules.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace {

constexpr std::string_view kShader = "UI/UiHueShift";

bool MatchesSkin(const Sprite* sprite) {
    if (!sprite) return false;
    const std::string& name = sprite->Name();
    return name.starts_with("Btn_") || name.starts_with("Win_") || name == UIThemeBinding::kJournalFrameSprite;
}

}  // namespace

const Asset<Material>& ShiftedImages::EnsureMaterial() {
    // The flag goes up before the attempt, so a missing shader is sought once and later calls
    // return the empty material without another warning.
    if (std::exchange(_shaderSought, true)) return _material;

    _material = Material::Create("UiTheme (shared)", kShader);
    if (_material) {
        _selectionMaterial = Material::Create("UiTheme selected (shared)", kShader);
        _selectionMaterial->SetFloat("_UiSelected", 1);
    } else {
        Log::Warning("[UiTheme] Шейдер Resources/UI/UiHueShift не найден — цвет интерфейса не работает.");
    }
    return _material;
}

bool ShiftedImages::IsShifted(const Image& image) const {
    // An image without a material must be ruled out first, or it would equal our own materials
    // while they are still unset.
    return image.GetMaterial() && (image.GetMaterial() == _material || image.GetMaterial() == _selectionMaterial);
}

void ShiftedImages::Apply(Image& image, bool force) {
    // Force skips only the name check; a binding that refuses the material still has its way.
    if (!force && !MatchesSkin(image.GetSprite().get())) return;
    if (const auto* binding = image.Owner().Get<UIThemeBinding>(); binding && !binding->AcceptsShiftMaterial()) return;
    // An image already under one of ours passes, so it can change between the two when its
    // selection changes.
    if (!EnsureMaterial() || (image.GetMaterial() && !IsShifted(image))) return;

    Selection* selection = FindSelection(image);
    if (selection) {
        // A selected colour with alpha 0.8 becomes white with alpha 0.8. The record must change
        // together with the image, or FindSelection() would no longer match it and the authored
        // colour could not be restored.
        selection->renderedColor = colors::kWhite.WithAlpha(selection->authoredColor.a);
        image.SetColor(selection->renderedColor);
    }
    image.SetMaterial(selection ? _selectionMaterial : _material);
}

void ShiftedImages::ApplyExplicitTargets() {
    for (const UiThemeTarget* target : UiThemeTarget::All()) {
        for (Image* image : target->Images()) Apply(*image, true);
    }
}

void ShiftedImages::Release(Image& image) {
    if (!IsShifted(image)) return;
    if (Selection* selection = FindSelection(image)) {
        // Image and record agree again, so the selection outlives the release and a later Apply()
        // can whiten it anew.
        selection->renderedColor = selection->authoredColor;
        image.SetColor(selection->authoredColor);
    }
    image.SetMaterial(nullptr);
}

void ShiftedImages::ReleaseAll() {
    if (!_material) return;
    // Hidden images are included, or a closed window would reopen still under the material.
    for (Image* image : Scenes::FindComponents<Image>(Include::Inactive)) {
        if (!IsShifted(*image)) continue;
        Release(*image);
        // Journal frames take the theme's colours from the shader, shifted or not.
        const auto* binding = image->Owner().Get<UIThemeBinding>();
        if (binding && binding->UsesJournalFrame() && binding->AllowsUserTint()) image->SetMaterial(_material);
    }
}

void ShiftedImages::NoteSelection(Image& image, bool selected) {
    if (selected) {
        // Both colours start as the one now shown, since nothing has been whitened yet.
        _selections[image] = {image.GetColor(), image.GetColor()};
    } else {
        _selections.erase(image);
    }
}

void ShiftedImages::PruneSelections() {
    std::erase_if(_selections, [](const auto& entry) {
        const auto& [image, selection] = entry;
        // The reference is tested first, so an image that is gone is never asked for its colour.
        return !image || !SameColor(image->GetColor(), selection.renderedColor);
    });
}

ShiftedImages::Selection* ShiftedImages::FindSelection(Image& image) {
    const auto found = _selections.find(image);
    return found != _selections.end() && SameColor(image.GetColor(), found->second.renderedColor) ? &found->second
                                                                                                  : nullptr;
}

}  // namespace cinder
