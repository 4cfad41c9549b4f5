#include "client/player/view/figure/bare_body.h"

#include <array>
#include <optional>
#include <string>

#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"

namespace cinder::BareBody {

const Asset<Sprite>& SpriteOf(BodyPart part) {
    static std::array<std::optional<Asset<Sprite>>, kBodyPartCount> sprites;
    auto& sprite = sprites[static_cast<size_t>(part)];
    if (!sprite) sprite = Resources::Load<Sprite>("playernull/" + std::string(Bones::NameOf(part)));
    return *sprite;
}

}  // namespace cinder::BareBody
