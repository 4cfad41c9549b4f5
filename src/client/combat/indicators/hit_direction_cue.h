#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Camera;
class Image;
class NpcView;
class Sprite;
class UiRect;
struct PlayerDamageMsg;

/// A red glow at the screen's edge towards a creature that hit the local player from out of view, so that a bite from
/// beyond the screen says where it came from. It lasts `fadeSeconds`, fading over the last three fifths of them; a hit
/// by what the camera shows, or by what cannot be told, shows none.
class HitDirectionCue final : public Component {
public:
    static void Describe(TypeBuilder<HitDirectionCue>& type);

    /// Where the creature that dealt `msg` stands: the nearest living one that attacks now, of that name when one of
    /// them has it; none when no creature near the player attacks.
    static NpcView* FindAttacker(const PlayerDamageMsg& msg, Vec2 player);
    /// The unit direction from the screen's middle towards `world`, or none when the camera shows it.
    static std::optional<Vec2> OffScreenDirection(const Camera& camera, Vec2 world);

    void OnHit(const PlayerDamageMsg& msg);
    /// The share of the glow left, 0 when none shows.
    float Strength() const;

    Ref<UiRect> container;  ///< The glow lies on its border.
    Ref<Image> glow;
    // The glow of each edge, brightest along it, with its pivot in the middle of that edge.
    Asset<Sprite> top;
    Asset<Sprite> bottom;
    Asset<Sprite> left;
    Asset<Sprite> right;
    float glowScale = 5;  ///< Screen units to each pixel of the art.
    float fadeSeconds = 1.5f;
    float attackerReach = 40;  ///< World units: a creature farther from the player did not bite him.

private:
    void OnStart() override;
    void OnFrame() override;
    void TrySubscribe();
    void Place(Vec2 dir);

    const void* _client = nullptr;  ///< The connection listened to.
    float _left = 0;
};

}  // namespace cinder
