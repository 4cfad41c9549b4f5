#pragma once

#include <string>
#include <string_view>

#include "base/color.h"
#include "base/math.h"
#include "base/rect.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class SpriteRenderer;
class Texture;

/// Carried by a seasonal event's scenes, with the event's key: cuts decoration from a sprite atlas and lays it on a
/// flat coloured ground, and names the event's resource folder and ground colour.
class SeasonalSceneDecor final : public Component {
public:
    static void Describe(TypeBuilder<SeasonalSceneDecor>& type);

    /// One decoration sprite from `rect` (pixels from the atlas's lower left), standing at `position`; with
    /// `collision` its base blocks.
    SpriteRenderer& Add(const Asset<Texture>& atlas, std::string_view objectName, Rect rect, Vec2 position,
                        bool collision);
    /// A flat ground of one colour, `size` units wide and high, centred on `position`.
    SpriteRenderer& AddGround(Vec2 position, Vec2 size, Color32 colour);

    /// The resource folder of an event.
    static std::string Folder(std::string_view key);
    /// The colour of an event's ground.
    static Color32 Ground(std::string_view key);

    std::string eventKey;
    bool safeZone = false;
};

}  // namespace cinder
