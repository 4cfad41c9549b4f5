/*
 * Writes the same ammunition state to the touch and the keyboard widgets, skipping those that are
 * not assigned. A bar shows either a plain fill or layers: `SetLayers` empties the bar and shows
 * coloured copies in its place, and `SetFill` hides the copies before filling the bar itself. The
 * copies and the bar's first colour are remembered for each bar.
 */
#include "client/shell/hud/ammo_hud.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/math.h"
#include "engine/scene/object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr Color kIncendiary{0.95f, 0.1f, 0.1f, 1};
constexpr Color kArmourPiercing{0.25f, 0.6f, 1.0f, 1};

Object* KeyboardRoot(const AmmoHud& hud) {
    // Without an assigned root, the object of the keyboard bar stands in for it.
    if (hud.ammoPcRoot) return hud.ammoPcRoot.Get();
    return hud.bar_perezarad_pc ? &hud.bar_perezarad_pc->Owner() : nullptr;
}

}  // namespace

Color AmmoHud::LayerColor(int32_t type, Color baseColor) {
    switch (type) {
        case 1: return kIncendiary.WithAlpha(baseColor.a);
        case 2: return kArmourPiercing.WithAlpha(baseColor.a);
        default: return baseColor;
    }
}

void AmmoHud::SetText(std::string_view text) {
    if (Perezarid_text) Perezarid_text->SetText(text);
    if (Perezarid_text_pc) Perezarid_text_pc->SetText(text);
}

void AmmoHud::ShowMelee(bool melee) {
    SetShown(ammoPcCartridges, !melee);
    SetShown(ammoPcBlade, melee);
    SetShown(ammoMobileCartridges, !melee);
    SetShown(ammoMobileBlade, melee);
}

void AmmoHud::SetFill(float fill) {
    HideLayers();
    if (bar_perezarad) bar_perezarad->SetFillAmount(fill);
    if (bar_perezarad_pc) bar_perezarad_pc->SetFillAmount(fill);
}

void AmmoHud::SetLayers(std::span<const AmmoLayer> bottomFirst, int32_t capacity) {
    ApplyAmmoLayers(bar_perezarad.Get(), bottomFirst, capacity);
    ApplyAmmoLayers(bar_perezarad_pc.Get(), bottomFirst, capacity);
    _ammoLayersShown = true;
}

void AmmoHud::HideLayers() {
    if (!_ammoLayersShown) return;
    _ammoLayersShown = false;
    for (const auto& [bar, copies] : _ammoLayerClones) {
        for (const Ref<Image>& copy : copies) {
            if (copy) copy->Owner().SetActive(false);
        }
    }
}

bool AmmoHud::HasText() const {
    return Perezarid_text || Perezarid_text_pc;
}

void AmmoHud::ShowLayout(bool keyboard) {
    Object* keyboardRoot = KeyboardRoot(*this);
    // With no keyboard layout to switch to, the touch layout is left as it is.
    if (!keyboardRoot) return;
    keyboardRoot->SetActive(keyboard);
    SetShown(ammoMobileRoot, !keyboard);
}

Object* AmmoHud::UnusedLayout(bool keyboard) const {
    Object* keyboardRoot = KeyboardRoot(*this);
    if (!keyboardRoot) return nullptr;
    return keyboard ? ammoMobileRoot.Get() : keyboardRoot;
}

void AmmoHud::ApplyAmmoLayers(Image* bar, std::span<const AmmoLayer> layers, int32_t capacity) {
    if (layers.empty() || !bar) return;
    // Only the first call for a bar stores its colour; later ones reuse it.
    const Color baseColor = _ammoBarBaseColor.try_emplace(bar, bar->GetColor()).first->second;

    Object& barObject = bar->Owner();
    std::vector<Ref<Image>>& copies = _ammoLayerClones[bar];
    std::erase_if(copies, [](const Ref<Image>& copy) { return !copy; });
    while (copies.size() < layers.size()) {
        Object& copy = barObject.Clone(barObject.Parent());
        copy.SetName(fmt::format("{}_слой{}", barObject.Name(), copies.size()));
        // Copies follow the bar in order: with the bar at index 4, they go to 5, 6 and so on.
        copy.SetSiblingIndex(barObject.SiblingIndex() + static_cast<int>(copies.size()) + 1);
        Image& image = copy.Require<Image>();
        image.SetHitTarget(false);
        copies.emplace_back(image);
    }

    std::vector<float> fills(layers.size());
    // A capacity of 0 or less counts as 1, which avoids dividing by zero.
    const float room = static_cast<float>(std::max(capacity, 1));
    int32_t total = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        // Fills are running totals. With 10 ordinary and 5 incendiary cartridges in a capacity of
        // 30, they are 0.33 and 0.5.
        total += layers[i].count;
        fills[i] = Clamp01(static_cast<float>(total) / room);
    }

    bar->SetFillAmount(0);
    const bool visible = barObject.IsActive() || barObject.IsActiveSelf();
    for (size_t k = 0; k < copies.size(); ++k) {
        Image& copy = *copies[k];
        // Copies left over from a magazine with more layers are hidden, not destroyed.
        if (k >= layers.size()) {
            copy.Owner().SetActive(false);
            continue;
        }
        // The first copy takes the top layer, which has the longest fill, and later copies take
        // shorter ones. In the example above, red reaches 0.5 and the ordinary colour covers it up
        // to 0.33, so each layer shows only its own stretch.
        const size_t layer = layers.size() - 1 - k;
        copy.SetColor(LayerColor(layers[layer].type, baseColor));
        copy.SetFillAmount(fills[layer]);
        copy.Owner().SetActive(visible);
    }
}

}  // namespace cinder
