#include "client/player/look/derived_sprites.h"

#include <string>

#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"

namespace cinder {

Asset<Sprite> SpriteLike(const Asset<Sprite>& source, const Bitmap& pixels, std::string_view suffix) {
    auto texture = Texture::Create(source->Name() + std::string(suffix), pixels,
                                   {.filter = TextureFilter::Point, .wrap = TextureWrap::Clamp});
    return Sprite::Create(std::move(texture), {.pivot = source->Pivot(), .pixelsPerUnit = source->PixelsPerUnit()});
}

}  // namespace cinder
