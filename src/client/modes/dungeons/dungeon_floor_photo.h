#pragma once

#include <span>
#include <string_view>

#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Sprite;
class Texture;

/// The map of a dungeon floor, which has no drawn one: the placed rooms photographed once from above, shown as a
/// sprite on the minimap's layer where they lie. The component owns the photo and frees it with its object.
class DungeonFloorPhoto final : public Component {
public:
    static void Describe(TypeBuilder<DungeonFloorPhoto>& type);

    static constexpr int kTextureCap = 2048;
    static constexpr float kMostPixelsPerUnit = 16;
    static constexpr int kCaptureLayer = 31;
    static constexpr int kSortingOrder = -900;
    static constexpr std::string_view kGlobalLightTemplate = "Global Light 2D";

    /// The photographed size of a floor: pixels per unit, and the texture's width and height.
    struct Size {
        float pixelsPerUnit = 0;
        int width = 0;
        int height = 0;
    };
    static Size SizeFor(float width, float height, int textureCap = kTextureCap);

    /// The new "Карта" object, or null when there is nothing to photograph or the photo failed.
    static Object* Capture(std::span<const Ref<Object>> rooms);

    Asset<Texture> texture;
    Asset<Sprite> sprite;

private:
    void OnDestroy() override;
};

}  // namespace cinder
