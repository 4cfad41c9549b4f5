/*
 * Turns a graphics quality into a render scale, lower on mobile than on desktop, and hands the
 * same index on as the screen's quality level.
 */
#include "client/player/view/camera/mobile_render_scale.h"

#include <algorithm>
#include <array>

#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/screen.h"
#include "engine/scene/service.h"

namespace cinder::MobileRenderScale {
namespace {

constexpr std::array Scales{0.5f, 0.6f, 0.75f};
constexpr std::array DesktopScales{0.6f, 0.8f, 1.0f};
constexpr int kHighest = 2;

}  // namespace

int SavedQuality() {
    // Nothing stored means the highest quality; a stored 7 reads as 2.
    return std::clamp(Service<Preferences>().GetInt(kQualityKey, kHighest), 0, kHighest);
}

void ApplySaved() {
    Apply(SavedQuality());
}

void Apply(int quality) {
    // Clamped before the cast, since a negative number would become a huge index. Quality 1 gives
    // 0.6 on mobile and 0.8 on desktop.
    const auto index = static_cast<size_t>(std::clamp(quality, 0, kHighest));
    const auto& scales = Service<Platform>().isMobile ? Scales : DesktopScales;
    Service<RenderPipeline>().SetRenderScale(scales[index]);
    // The lamps and the snow afford as much as the picture does.
    Screen::SetQualityLevel(static_cast<int>(index));
}

void SetQuality(int quality) {
    const int clamped = std::clamp(quality, 0, kHighest);
    // Stores the clamped value, so the preference matches what is applied.
    Service<Preferences>().SetInt(kQualityKey, clamped);
    Apply(clamped);
}

}  // namespace cinder::MobileRenderScale
