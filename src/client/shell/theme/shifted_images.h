#pragma once

#include <unordered_map>

#include "base/color.h"
#include "base/ref.h"
#include "engine/assets/asset.h"

namespace cinder {

class Image;
class Material;

/// Puts images under the two materials of the hue shift, and takes them out again.
///
/// A selected image is made white under the selection material, which alone makes it look selected.
class ShiftedImages {
public:
    /// None when the shader is missing, which is logged once.
    const Asset<Material>& EnsureMaterial();
    bool IsShifted(const Image& image) const;

    /// Without `force`, only an image with a sprite of the skin is taken. One with a material of its own never is.
    void Apply(Image& image, bool force = false);
    /// Forces the images under every enabled `UiThemeTarget`.
    void ApplyExplicitTargets();
    void Release(Image& image);
    void ReleaseAll();

    /// Call it once the image has the colour that it is meant to show.
    void NoteSelection(Image& image, bool selected);
    /// Forgets selected images that are gone, or that other code has recoloured.
    void PruneSelections();

private:
    struct Selection {
        Color authoredColor;  ///< What the caller asked for.
        Color renderedColor;  ///< What is written into the image.
    };

    Selection* FindSelection(Image& image);

    Asset<Material> _material;
    Asset<Material> _selectionMaterial;
    bool _shaderSought = false;
    std::unordered_map<Ref<Image>, Selection> _selections;
};

}  // namespace cinder
