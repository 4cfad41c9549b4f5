#pragma once

#include <cstddef>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "engine/assets/asset.h"
#include "engine/render/vertex.h"
#include "engine/text/text_style.h"

namespace cinder {

class TextLayout;
class Texture;

/// How an arranged text is to look.
struct TextPaint {
    /// Where the top left corner of the layout's box lies.
    Vec2 corner{0, 0};
    /// Its alpha also fades the effects and the runs that a tag colours.
    Color color = colors::kWhite;
    TextEffects effects{};
    /// Screen pixels to a unit of the layout. The glyphs are sharp at this scale when (0, 0) falls on a pixel's corner.
    float pixelsPerUnit = 1;
};

/// Replaces `corners` by four vertices for each visible glyph, in reading order: first all shadows, then all outlines,
/// then the letters. Returns the texture that they point into.
Asset<Texture> BuildTextQuads(const TextLayout& layout, const TextPaint& paint, std::vector<Vertex>& corners);
/// Puts on the glyph page, ahead of the frame that first draws the text, at most `most` of the glyphs that
/// `BuildTextQuads` would take for it and that the page lacks, so that their making can be spread over frames; whether
/// the page now holds them all.
bool PrepareTextGlyphs(const TextLayout& layout, const TextPaint& paint, size_t most);

}  // namespace cinder
