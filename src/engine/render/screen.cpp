/*
 * Answers questions about the display by forwarding them to the shared window service. Only the
 * covered edges and the quality level are kept here, each as a service of its own that starts at
 * its defaults.
 */
#include "engine/render/screen.h"

#include "engine/render/window.h"
#include "engine/scene/service.h"

namespace cinder::Screen {
namespace {

struct Quality {
    int level = kHighestQuality;
};

struct CoveredEdges {
    Vec2 low;
    Vec2 high;
};

}  // namespace

int Width() {
    return Service<Window>().Size().x;
}

int Height() {
    return Service<Window>().Size().y;
}

Vec2 Size() {
    return Service<Window>().Size();
}

Rect SafeArea() {
    const auto& covered = Service<CoveredEdges>();
    // The high edges are insets from the right and top: at 1000 by 600, low (0, 20) and high (0,
    // 40) give (0, 20) to (1000, 560).
    return Rect::FromMinMax(covered.low, Size() - covered.high);
}

void SetCoveredEdges(Vec2 low, Vec2 high) {
    Service<CoveredEdges>() = {low, high};
}

Vec2i NativeSize() {
    return Service<Window>().NativeSize();
}

WindowMode Mode() {
    return Service<Window>().Mode();
}

std::optional<Vec2i> WindowedSize() {
    return Service<Window>().WindowedSize();
}

void SetResolution(int width, int height, WindowMode mode) {
    Service<Window>().SetResolution({width, height}, mode);
}

Vec2 FromWindowPoint(Vec2 point) {
    const Vec2 pixel = point * Service<Window>().PixelsPerPoint();
    // Flips y after scaling, since the height is in pixels: at 2 pixels per point and height 600,
    // (10, 20) becomes (20, 560).
    return {pixel.x, Size().y - pixel.y};
}

int TargetFrameRate() {
    return Service<Window>().TargetFrameRate();
}

void SetTargetFrameRate(int rate) {
    Service<Window>().SetTargetFrameRate(rate);
}

int QualityLevel() {
    return Service<Quality>().level;
}

void SetQualityLevel(int level) {
    Service<Quality>().level = Clamp(level, 0, kHighestQuality);
}

}  // namespace cinder::Screen
