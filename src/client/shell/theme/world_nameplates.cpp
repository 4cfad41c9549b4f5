#include "client/shell/theme/world_nameplates.h"

#include <cmath>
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
constexpr int kMaxRefinements = 3;
constexpr float kSmallestScale = 1e-5f;
constexpr float kSmallestPixelsPerUnit = 0.01f;

struct ScaledCanvas {
    Vec3 baseScale;
    int count = 0;
};

struct State {
    std::optional<float> scale;
    std::map<Ref<Canvas>, ScaledCanvas> canvases;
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

    for (const auto& [canvas, scaled] : state.canvases) {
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
        Service<State>().canvases.try_emplace(root, ScaledCanvas{root.Owner().LocalScale()}).first->second;
    ++scaled.count;
    root.Owner().SetLocalScale(scaled.baseScale * factor);
    return root;
}

void DetachCanvas(const Ref<Canvas>& root) {
    auto& canvases = Service<State>().canvases;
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
    const float wanted = WantedHeight(label);
    const float pixelsPerUnit = std::max(label.PixelsPerUnit(), kSmallestPixelsPerUnit);

    // Glyphs are rendered on whole pixels, so the estimate is corrected by what it really gives.
    int size = WholeSize(wanted / capRatio);
    for (int round = 0; round < kMaxRefinements; ++round) {
        const float height = GlyphHeight(label, std::max(1, RoundToInt(pixelsPerUnit * static_cast<float>(size))));
        if (height < 1) break;
        const int corrected = WholeSize(pixelsPerUnit * wanted * static_cast<float>(size) / height);
        if (std::exchange(size, corrected) == corrected) break;
    }
    return size;
}

float ExactFontSize(const Label& label) {
    const float capRatio = FontOf(label)->CapHeight(label.GetFontStyle());
    return WantedHeight(label) / (capRatio > 0 ? capRatio : kUsualCapRatio);
}

}  // namespace cinder::WorldNameplates
