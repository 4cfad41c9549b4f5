/*
 * Repairs labels by invalidating their meshes, in two independent ways. A replaced atlas page sets
 * a flag, and a late frame then invalidates every active label. Besides that, a recurring sweep
 * queues the world labels, inspects a slice of the queue each frame, and invalidates those that
 * have text but no glyphs.
 */
#include "client/shell/kit/text/dynamic_font_rebuild_healer.h"

#include "base/log.h"
#include "base/text.h"
#include "client/shell/theme/ui_active_graphics.h"
#include "client/shell/theme/world_nameplates.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr double MinHealInterval = 0.25;
constexpr double SweepInterval = 1.5;
constexpr int MaxHealAttemptsPerText = 3;
constexpr int SweepSliceSize = 96;

void VisitLabels(const std::function<void(Label&)>& visit) {
    const auto visitIfLabel = [&](Graphic& graphic) {
        if (auto* label = dynamic_cast<Label*>(&graphic)) visit(*label);
    };
    UiActiveGraphics::Visit(visitIfLabel, UiActiveGraphics::Space::ScreenAndWorld);
}

void ReportBlank(const Label& label) {
    const Canvas& canvas = *label.GetCanvas();
    Log::Warning(
        "[Текст] Пустая подпись «{}» на {}/{}: canvas={}, ppu={}, scaleFactor={}, rect=({}, {}), fontSize={}, "
        "bestFit={} — перегенерируем.",
        label.Text(), label.Owner().Root().Name(), label.Owner().Name(), canvas.Owner().Name(), label.PixelsPerUnit(),
        canvas.ScaleFactor(), label.GetRect().Width(), label.GetRect().Height(), label.FontSize(), label.IsBestFit());
}

}  // namespace

void DynamicFontRebuildHealer::OnEnable() {
    Listen(Service<GlyphAtlas>().PageReplaced, &DynamicFontRebuildHealer::OnFontTextureRebuilt);
}

void DynamicFontRebuildHealer::OnLateFrame() {
    SweepStep();
    // The flag stays set until the interval has passed, so several page changes within 0.25
    // seconds share one pass.
    if (_atlasRebuilt && Time::UnscaledNow() >= _nextHealTime) HealAfterRebuild();
}

void DynamicFontRebuildHealer::HealAfterRebuild() {
    // Cleared before the visit, so that a page replaced during it asks for another pass.
    _atlasRebuilt = false;
    _nextHealTime = Time::UnscaledNow() + MinHealInterval;
    VisitLabels(&Label::InvalidateMesh);
}

void DynamicFontRebuildHealer::SweepStep() {
    // A sweep starts only when the last queue is used up and 1.5 seconds have passed since that
    // sweep began.
    if (_sweepTexts.empty() && Time::UnscaledNow() >= _nextSweepTime) {
        _nextSweepTime = Time::UnscaledNow() + SweepInterval;
        // Drops the counts of labels that no longer exist, so the map does not grow with each
        // label ever seen.
        std::erase_if(_healAttempts, [](const auto& entry) { return !entry.first; });
        VisitLabels([this](Label& label) {
            if (WorldNameplates::IsWorld(label)) _sweepTexts.emplace_back(label);
        });
    }
    // With 300 labels queued, a sweep takes four frames: three of 96 and one of 12.
    for (int inspected = 0; inspected < SweepSliceSize && !_sweepTexts.empty(); ++inspected) {
        if (Label* label = _sweepTexts.back().Get(); label && label->IsActiveAndEnabled()) Inspect(*label);
        _sweepTexts.pop_back();
    }
}

void DynamicFontRebuildHealer::Inspect(Label& label) {
    // Asked again because the label may have changed since it was queued.
    if (!WorldNameplates::IsWorld(label)) return;
    // A text that shows glyphs is whole, and needs no copy of its plain text to tell.
    if (!label.Arranged().Glyphs().empty()) {
        // Success clears the count, so a label that goes blank later gets its full number of
        // attempts.
        _healAttempts.erase(label);
        return;
    }
    if (IsBlank(label.PlainText())) return;
    int& attempts = _healAttempts[label];
    if (attempts >= MaxHealAttemptsPerText) return;
    // Only the first attempt is logged. After three without glyphs the label is left alone until
    // it shows some.
    if (attempts++ == 0) ReportBlank(label);
    label.InvalidateMesh();
}

}  // namespace cinder
