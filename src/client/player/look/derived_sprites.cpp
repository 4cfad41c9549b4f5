#include "client/player/look/derived_sprites.h"

#include <string>
#include <unordered_map>

#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"

namespace cinder {

namespace {

struct Lineage {
    std::weak_ptr<Sprite> copy;
    Asset<Sprite> source;
};

/// Past this many notes those of copies that are gone are forgotten.
constexpr size_t kMostNotes = 512;

std::unordered_map<const Sprite*, Lineage>& Lineages() {
    static std::unordered_map<const Sprite*, Lineage> lineages;
    return lineages;
}

}  // namespace

Asset<Sprite> SpriteLike(const Asset<Sprite>& source, const Bitmap& pixels, std::string_view suffix) {
    auto texture = Texture::Create(source->Name() + std::string(suffix), pixels,
                                   {.filter = TextureFilter::Point, .wrap = TextureWrap::Clamp});
    // The copy draws where the source does, so an icon that leaves out the empty margins finds them in it too.
    const Rect whole{0, 0, static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
    const Rect drawn = source->Area().Size() == whole.Size() ? source->DrawnArea() : whole;
    auto copy = std::make_shared<Sprite>(
        texture->Name(), std::move(texture), whole,
        SpriteLayout{.pivot = source->Pivot(), .pixelsPerUnit = source->PixelsPerUnit()}, std::span(&drawn, 1));
    NoteCopy(copy, source);
    return copy;
}

void NoteCopy(const Asset<Sprite>& copy, const Asset<Sprite>& source) {
    if (!copy || !source || copy == source) return;
    auto& lineages = Lineages();
    if (lineages.size() >= kMostNotes) {
        std::erase_if(lineages, [](const auto& note) { return note.second.copy.expired(); });
    }
    lineages[copy.get()] = {copy, source};
}

Asset<Sprite> OriginalOf(const Asset<Sprite>& sprite) {
    Asset<Sprite> original = sprite;
    const auto& lineages = Lineages();
    // A copy's address is another's only once it is gone, which the weak pointer tells.
    for (auto found = lineages.find(original.get()); found != lineages.end() && found->second.copy.lock() == original;
         found = lineages.find(original.get())) {
        original = found->second.source;
    }
    return original;
}

}  // namespace cinder
