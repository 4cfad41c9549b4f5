#include "engine/render/still_depth.h"

#include <string>
#include <string_view>
#include <utility>

#include "base/log.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/shader.h"

namespace cinder {
namespace {

using StillGrid::kTileCells;

/// Unique among all still worlds, so that a renderer's number of one round never passes for another's.
uint64_t NextRound() {
    static uint64_t last = 0;
    return ++last;
}
/// The numbers of renderers and their places are kept in rows of this many pixels.
constexpr int kPlacesAcross = 256;

/// Draws, where a renderer's texture is opaque, the number that its colour holds, and nothing where it is clear.
constexpr std::string_view kNamingShader = R"(#pragma blend opaque
vec4 Shade() {
    if (MainTexture(vUv).a < 0.5) discard;
    return vColor;
}
)";
/// Sets the depth to the place of the renderer whose number the picture holds, which `_Places` tells, as the frame
/// draws it at: 0 where it holds none, behind all.
constexpr std::string_view kDepthShader = R"(#pragma blend opaque
uniform sampler2D _Places;
vec4 Shade() {
    ivec2 id = ivec2(round(MainTexture(vUv).rg * 255.0));
    vec3 place = round(texelFetch(_Places, id.yx, 0).rgb * 255.0);
    gl_FragDepth = dot(place, vec3(65536.0, 256.0, 1.0)) / 16777216.0;
    return vec4(0.0);
}
)";

/// A number of up to 24 bits in the colour channels, the highest byte first.
Color32 Encoded(uint32_t number) {
    return {static_cast<uint8_t>(number >> 16), static_cast<uint8_t>(number >> 8), static_cast<uint8_t>(number), 255};
}
/// A renderer's number in red and green, the higher byte first, which is all that a picture of them keeps.
Color32 EncodedId(uint32_t id) {
    return {static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id), 0, 255};
}

}  // namespace

bool StillDepth::BeginRoundIfDue() {
    if (_idRound != 0 && _lastId < kIdsInRound / 2) return false;
    const bool ended = _idRound != 0;
    _idRound = NextRound();
    _lastId = 0;
    return ended;
}

uint32_t StillDepth::IdOf(Renderer& renderer) {
    if (renderer._stillIdRound != _idRound || renderer._stillId == 0) {
        if (_lastId + 1 >= kIdsInRound) return 0;
        renderer._stillId = ++_lastId;
        renderer._stillIdRound = _idRound;
    }
    return renderer._stillId;
}

void StillDepth::DrawNames(Painter& painter, std::span<Renderer* const> named) {
    if (!named.empty() && !_naming) {
        _naming = std::make_shared<Material>("Still world's names",
                                             Shader::Create("Still world's names", std::string(kNamingShader)));
    }
    for (Renderer* renderer : named) {
        const uint32_t id = IdOf(*renderer);
        if (id == 0) continue;
        painter.PaintAs(_naming.get(), EncodedId(id));
        Log::Guard("naming the still world", [&] { renderer->Draw(painter); });
    }
    painter.PaintAsGiven();
}

void StillDepth::NotePlaces(Places& places, std::span<Renderer* const> sorted, size_t first,
                            const std::vector<bool>& opaqueOrNothing) {
    if (!places.places) {
        places.places =
            Texture::Create("Still world's places", kPlacesAcross, kIdsInRound / kPlacesAcross, {.holdsData = true});
        places.properties = std::make_unique<ShaderProperties>();
        places.properties->SetTexture("_Places", places.places);
    }
    Texture& texture = *places.places;
    _placedNow.clear();
    _placedAgain.resize(kIdsInRound);
    for (size_t index = first; index < sorted.size(); ++index) {
        if (!opaqueOrNothing[index]) continue;
        const Renderer& renderer = *sorted[index];
        if (renderer._stillIdRound != _idRound || renderer._stillId == 0) continue;
        const uint32_t id = renderer._stillId;
        const int x = static_cast<int>(id % kPlacesAcross);
        const int y = static_cast<int>(id / kPlacesAcross);
        const Color32 place = Encoded(static_cast<uint32_t>(index + 1));
        if (texture.Pixel(x, y) != place) texture.SetPixel(x, y, place);
        _placedNow.push_back(id);
        _placedAgain[id] = true;
    }
    // Those no longer in view are behind all.
    for (const uint32_t id : places.placed) {
        if (!_placedAgain[id]) {
            texture.SetPixel(static_cast<int>(id % kPlacesAcross), static_cast<int>(id / kPlacesAcross), {});
        }
    }
    for (const uint32_t id : _placedNow) _placedAgain[id] = false;
    std::swap(places.placed, _placedNow);
}

bool StillDepth::PaintDepth(Painter& painter, const Places& places, const StillPages& pages, Vec2i origin,
                            std::span<const NamingTile> tiles, std::span<const uint32_t> firstLoose, Vec2i firstCell,
                            int cellsAcross) {
    if (!_depth) {
        _depth = std::make_shared<Material>("Still world's depth",
                                            Shader::Create("Still world's depth", std::string(kDepthShader)));
    }
    painter.SetDepth(Depth::Written);
    bool drawn = false;
    for (const auto& [key, slot] : tiles) {
        const StillPages::Page& page = pages.PageOf(slot);
        if (!page.ids) continue;
        const Vec2i tileCell = Vec2i(key.x, key.y) * kTileCells - firstCell;
        const struct Paint paint{
            .texture = page.ids.get(), .material = _depth.get(), .properties = places.properties.get()};
        StillGrid::ForEachBox(
            Vec2i(0), Vec2i(kTileCells - 1), _boxes,
            [&](int x, int y) {
                const auto cell = static_cast<size_t>((tileCell.y + y) * cellsAcross + tileCell.x + x);
                return firstLoose[cell] != StillGrid::kNoPlace;
            },
            [&](const StillGrid::CellBox& box) {
                StillPages::DrawCells(painter, origin, key, slot, paint, box);
                drawn = true;
            });
    }
    painter.SetDepth(Depth::Ignored);
    return drawn;
}

}  // namespace cinder
