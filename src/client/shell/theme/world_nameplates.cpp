#include "client/shell/theme/world_nameplates.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"
#include "engine/text/font.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"

namespace cinder::WorldNameplates {
namespace {

constexpr std::string_view kScaleKey = "settings_worldNameSize";
constexpr float kCapitalHeight = 0.5f;  // World units.
constexpr char32_t kReferenceGlyph = U'М';
constexpr int kReferenceSize = 32;
constexpr float kUsualCapRatio = 0.75f;
constexpr int kMaxFontSize = 512;
constexpr int kPixelSearch = 3;
/// Heights are whole pixels, so misses closer than this are ties that rounding made.
constexpr float kSameMiss = 1e-3f;
constexpr float kSmallestScale = 1e-5f;
constexpr float kSmallestPixelsPerUnit = 0.01f;

struct ScaledCanvas {
    Vec3 baseScale;
    int count = 0;
};

struct State {
    std::optional<float> scale;
    std::map<Ref<Canvas>, ScaledCanvas> scaledCanvases;
    std::map<std::tuple<std::string, FontStyle, int>, float> glyphHeights;
    Signal<> changed;
};

Asset<Font> FontOf(const Label& label) {
    return label.GetFont() ? label.GetFont() : Font::Default();
}

/// In pixels; 0 when the font lacks the glyph.
float GlyphHeight(const Label& label, int pixelSize) {
    const Asset<Font> font = FontOf(label);
    const auto [entry, isNew] =
        Service<State>().glyphHeights.try_emplace({font->Key(), label.GetFontStyle(), pixelSize});
    if (isNew) {
        const auto bounds = font->GlyphBounds(kReferenceGlyph, static_cast<float>(pixelSize), label.GetFontStyle());
        entry->second = bounds ? bounds->height : 0;
    }
    return entry->second;
}

/// In the label's own units. Its world scale already holds the factor, so the letters grow with their canvas alone.
float WantedHeight(const Label& label) {
    return Scale() * kCapitalHeight / std::max(std::abs(label.Owner().WorldScale().y), kSmallestScale);
}

int WholeSize(float size) {
    return Clamp(RoundToInt(size), 1, kMaxFontSize);
}

}  // namespace

float Scale() {
    const auto& scale = Service<State>().scale;
    if (!scale) ReloadFromPreferences();
    return *scale;
}

void Set(float value, bool save) {
    auto& state = Service<State>();
    value = std::isfinite(value) ? Clamp(value, kMinScale, kMaxScale) : 1;
    const bool changed = !state.scale || !Approximately(*state.scale, value);
    state.scale = value;
    if (save) Service<Preferences>().SetFloat(kScaleKey, value);
    if (!changed) return;

    for (const auto& [canvas, scaled] : state.scaledCanvases) {
        if (canvas) canvas->Owner().SetLocalScale(scaled.baseScale * value);
    }
    state.changed.Raise();
}

void ReloadFromPreferences() {
    Set(Service<Preferences>().GetFloat(kScaleKey, 1), false);
}

Signal<>& Changed() {
    return Service<State>().changed;
}

Ref<Canvas> AttachCanvas(const Canvas* canvas) {
    if (!canvas || canvas->Mode() != CanvasMode::World) return nullptr;

    const float factor = Scale();
    Canvas& root = canvas->Root();
    ScaledCanvas& scaled =
        Service<State>().scaledCanvases.try_emplace(root, ScaledCanvas{root.Owner().LocalScale()}).first->second;
    ++scaled.count;
    root.Owner().SetLocalScale(scaled.baseScale * factor);
    return root;
}

void DetachCanvas(const Ref<Canvas>& root) {
    auto& canvases = Service<State>().scaledCanvases;
    const auto entry = canvases.find(root);
    if (entry == canvases.end() || --entry->second.count > 0) return;

    if (root) root->Owner().SetLocalScale(entry->second.baseScale);
    canvases.erase(entry);
}

bool IsWorld(const Label& label) {
    const Canvas* canvas = label.GetCanvas();
    return canvas && canvas->Mode() == CanvasMode::World;
}

int FontSize(const Label& label) {
    const float referenceHeight = GlyphHeight(label, kReferenceSize);
    const float capRatio = referenceHeight > 0 ? referenceHeight / kReferenceSize : kUsualCapRatio;
    const float pixelsPerUnit = std::max(label.PixelsPerUnit(), kSmallestPixelsPerUnit);
    const float wantedPixels = WantedHeight(label) * pixelsPerUnit;
    const float exactPixels = wantedPixels / capRatio;

    // Glyphs are rendered at whole pixel sizes and their capitals are whole pixels tall, so no size may give the
    // wanted height. The pixel size whose capitals come nearest wins, and of those the one nearest the font's
    // outlines: that choice rests on the pixels alone, so every name on the screen is drawn alike, whatever its scale.
    int best = WholeSize(exactPixels / pixelsPerUnit);
    float bestMiss = std::numeric_limits<float>::max();
    float bestDrift = std::numeric_limits<float>::max();
    const int nearest = RoundToInt(exactPixels);
    for (int pixels = std::max(1, nearest - kPixelSearch); pixels <= nearest + kPixelSearch; ++pixels) {
        const int size = WholeSize(static_cast<float>(pixels) / pixelsPerUnit);
        const int rendered = std::max(1, RoundToInt(pixelsPerUnit * static_cast<float>(size)));
        const float height = GlyphHeight(label, rendered);
        if (height < 1) continue;
        const float miss = std::abs(height - wantedPixels);
        const float drift = std::abs(static_cast<float>(rendered) - exactPixels);
        const bool nearer = miss < bestMiss - kSameMiss;
        if (nearer || (miss <= bestMiss + kSameMiss && drift < bestDrift)) {
            best = size;
            bestMiss = miss;
            bestDrift = drift;
        }
    }
    return best;
}

float ExactFontSize(const Label& label) {
    const float capRatio = FontOf(label)->CapHeight(label.GetFontStyle());
    return WantedHeight(label) / (capRatio > 0 ? capRatio : kUsualCapRatio);
}

}  // namespace cinder::WorldNameplates
