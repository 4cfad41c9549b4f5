/*
 * Remembers the authored reference size, match mode and root anchors of a canvas, then rewrites
 * them so that the content lies in the safe area and four masks cover the strips around it. Every
 * frame asks for a refresh, which returns early while the screen size and safe area equal those
 * last fitted. Each fit starts from the remembered values, so repeated fits do not add up, and
 * disabling the component puts them back.
 */
#include "client/shell/kit/fitting/journal_screen_fit.h"

#include <array>

#include "engine/platform/storage/preferences.h"
#include "engine/render/screen.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/core/canvas.h"

namespace cinder {
namespace {

constexpr std::string_view CutoutMaskKey = "settings_cutout_mask";
constexpr int kStepOrder = -1000;
constexpr Rect kWholeScreen{0, 0, 1, 1};

// A safe area from x = 100 to 2000 on a screen 2000 wide becomes 0.05 to 1. An empty result counts
// as the whole screen, which also keeps Fit from dividing by a zero size.
Rect AsFraction(const Rect& area, Vec2 screenSize) {
    const Rect fraction = Rect::FromMinMax(area.Min() / screenSize, area.Max() / screenSize).Intersection(kWholeScreen);
    return fraction.IsEmpty() ? kWholeScreen : fraction;
}

}  // namespace

void JournalScreenFit::Describe(TypeBuilder<JournalScreenFit>& type) {
    type.Order(kStepOrder);
    type.Field("contentRoots", &JournalScreenFit::_contentRoots);
    type.Field("cutoutMaskToggle", &JournalScreenFit::_cutoutMaskToggle);
    type.Field("cutoutMasks", &JournalScreenFit::_cutoutMasks);
}

void JournalScreenFit::OnEnable() {
    _showCutoutMask = Service<Preferences>().GetBool(CutoutMaskKey, true);
    if (_cutoutMaskToggle) {
        _cutoutMaskToggle->SetOnSilently(_showCutoutMask);
        Listen(_cutoutMaskToggle->OnValueChanged, &JournalScreenFit::SetCutoutMask);
    }
    Refresh();
}

void JournalScreenFit::SetContentRoots(std::vector<Ref<UiRect>> roots) {
    // The old roots get their anchors back before the list is replaced; the next Refresh then
    // captures the new ones.
    Restore();
    _contentRoots = std::move(roots);
    if (IsActiveAndEnabled()) Refresh();
}

void JournalScreenFit::SetCutoutMask(bool visible) {
    _showCutoutMask = visible;
    Service<Preferences>().SetBool(CutoutMaskKey, visible);
    // Clearing the last fit gets Refresh past its early return. If nothing is fitted, as while
    // disabled, the new choice waits for the next fit.
    if (std::exchange(_fittedTo, std::nullopt)) Refresh();
}

void JournalScreenFit::Refresh() {
    const Display display{Screen::Size(), Screen::SafeArea()};
    if (_fittedTo == display || display.size.x <= 0 || display.size.y <= 0) return;
    if (!_authored) _authored = Capture();
    if (!_authored) return;

    // Set only after a successful capture, so that a failed one is tried again on the next frame.
    _fittedTo = display;
    // The switch is offered only on a screen that has a cut-out.
    if (_cutoutMaskToggle)
        _cutoutMaskToggle->Owner().SetActive(AsFraction(display.safeArea, display.size) != kWholeScreen);
    // Without a toggle the content stays in the safe area even when the masks are off.
    const bool takesWholeScreen = _cutoutMaskToggle && !_showCutoutMask;
    const Rect area = takesWholeScreen ? kWholeScreen : AsFraction(display.safeArea, display.size);
    Fit(area);
    PlaceMasks(_showCutoutMask ? area : kWholeScreen);
}

std::optional<JournalScreenFit::Authored> JournalScreenFit::Capture() const {
    const auto* canvas = Owner().Get<Canvas>();
    auto* scaler = Owner().Get<CanvasScaler>();
    if (!scaler || !canvas || !canvas->IsRoot() || canvas->Mode() == CanvasMode::World) return std::nullopt;

    Authored authored{scaler, scaler->ReferenceSize(), scaler->Match(), {}};
    for (const Ref<UiRect>& root : _contentRoots) {
        if (root && root->Owner().Parent() == &Owner())
            authored.anchors.push_back({root, root->AnchorMin(), root->AnchorMax()});
    }
    return authored;
}

void JournalScreenFit::Fit(const Rect& area) {
    // A larger reference lets the content keep its authored size in the smaller area.
    _authored->scaler->SetMatch(ScreenMatch::Expand);
    // A 1920 x 1080 reference and an area 0.9 wide and 1 high give about 2133 x 1080, of which 0.9
    // is again 1920 units.
    _authored->scaler->SetReferenceSize(_authored->reference / area.Size());
    for (const auto& [rect, min, max] : _authored->anchors) {
        if (rect) rect->SetAnchors(area.Min() + area.Size() * min, area.Min() + area.Size() * max);
    }
}

void JournalScreenFit::PlaceMasks(const Rect& area) {
    // The side strips take the full height and the other two only the width between them, so none
    // overlap. The order is that of _cutoutMasks, and a whole-screen area leaves all four empty
    // and hidden.
    const std::array strips{
        Rect::FromMinMax({0, 0}, {area.x, 1}),
        Rect::FromMinMax({area.Right(), 0}, {1, 1}),
        Rect::FromMinMax({area.x, 0}, {area.Right(), area.y}),
        Rect::FromMinMax({area.x, area.Top()}, {area.Right(), 1}),
    };
    if (_cutoutMasks.size() != strips.size()) return;

    for (size_t side = 0; side < strips.size(); ++side) {
        UiRect* mask = _cutoutMasks[side].Get();
        if (!mask) continue;
        mask->SetAnchors(strips[side].Min(), strips[side].Max());
        mask->SetOffsets({0, 0}, {0, 0});
        mask->Owner().SetActive(!strips[side].IsEmpty());
    }
}

void JournalScreenFit::Restore() {
    _fittedTo.reset();
    if (_authored && _authored->scaler) {
        // For the whole screen, Fit's arithmetic yields the authored reference and anchors. It
        // also sets the match mode, which therefore has to be put back after it.
        Fit(kWholeScreen);
        _authored->scaler->SetMatch(_authored->match);
    }
    _authored.reset();
    PlaceMasks(kWholeScreen);
}

}  // namespace cinder
