/*
 * Supplies the bare sprite of a body part, from the registry's current fields when a registry
 * exists and otherwise from resources loaded on demand.
 */
#include "client/player/view/figure/bare_body.h"

#include <array>
#include <optional>
#include <string>

#include "client/player/player_client_registry.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/service.h"

namespace cinder::BareBody {

namespace {

/// Kept with the running game, whose resources they are.
struct BareSprites {
    std::array<std::optional<Asset<Sprite>>, kBodyPartCount> sprites;
};

}  // namespace

const Asset<Sprite>& SpriteOf(BodyPart part) {
    auto& sprite = Service<BareSprites>().sprites[static_cast<size_t>(part)];
    // Tests the optional, not the asset inside it, so a load that yields null is remembered too
    // and not tried again.
    if (!sprite) sprite = Resources::Load<Sprite>("playernull/" + std::string(Bones::NameOf(part)));
    return *sprite;
}

Asset<Sprite> Current(BodyPart part) {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) return SpriteOf(part);
    using Registry = PlayerClientRegistry;
    // Indexed by the value of BodyPart, so the order here must match that enumeration; a part
    // added there needs its field at the same place, or the lookup reads a wrong or null member
    // pointer.
    constexpr Asset<Sprite> Registry::* kFields[kBodyPartCount] = {
        &Registry::Sprite_body,     &Registry::Sprite_body_lp, &Registry::Sprite_body_pp, &Registry::Sprite_body_lpp,
        &Registry::Sprite_body_ppp, &Registry::Sprite_body_t,  &Registry::Sprite_body_ll, &Registry::Sprite_body_pl,
        &Registry::Sprite_body_lg,  &Registry::Sprite_body_pg, &Registry::Sprite_body_ln, &Registry::Sprite_body_lb,
        &Registry::Sprite_body_pn,  &Registry::Sprite_body_pb};
    return registry->*kFields[static_cast<size_t>(part)];
}

}  // namespace cinder::BareBody
