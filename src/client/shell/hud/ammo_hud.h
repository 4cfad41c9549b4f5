#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/ref.h"

namespace cinder {

class Image;
class Label;
class Object;

/// Cartridges of one kind, lying together in a magazine.
struct AmmoLayer {
    int32_t count = 0;
    /// 0 ordinary, 1 incendiary, 2 armour-piercing.
    int32_t type = 0;
};

/// The ammunition read-out of the HUD, once for touch and once for keyboard play. A magazine of mixed cartridges is
/// drawn as coloured copies of a fill bar, one for each layer.
class AmmoHud {
public:
    /// An incendiary layer is red and an armour-piercing one blue; others keep the bar's colour. The alpha is the
    /// bar's.
    static Color LayerColor(int32_t type, Color baseColor);

    void SetText(std::string_view text);
    /// The read-out of a melee weapon or of bare hands, which tells whether a swing is ready, beside a blade in place
    /// of the cartridges.
    void ShowMelee(bool melee);
    void SetFill(float fill);
    void SetLayers(std::span<const AmmoLayer> bottomFirst, int32_t capacity);
    void HideLayers();
    bool HasText() const;
    bool LayersShown() const { return _ammoLayersShown; }
    /// Shows the keyboard layout or the touch one.
    void ShowLayout(bool keyboard);
    /// The root of the layout that `ShowLayout(keyboard)` keeps hidden, or none.
    Object* UnusedLayout(bool keyboard) const;

    Ref<Label> Perezarid_text;
    Ref<Image> bar_perezarad;
    Ref<Object> ammoPcRoot;
    Ref<Object> ammoMobileRoot;
    Ref<Label> Perezarid_text_pc;
    Ref<Image> bar_perezarad_pc;
    Ref<Object> ammoPcCartridges;
    Ref<Object> ammoPcBlade;
    Ref<Object> ammoMobileCartridges;
    Ref<Object> ammoMobileBlade;

private:
    void ApplyAmmoLayers(Image* bar, std::span<const AmmoLayer> layers, int32_t capacity);

    // Copies are made on demand and kept, so that a fuller magazine later needs none.
    std::map<const Image*, std::vector<Ref<Image>>> _ammoLayerClones;
    std::map<const Image*, Color> _ammoBarBaseColor;
    bool _ammoLayersShown = false;
};

}  // namespace cinder
