/*
 * Counts one effect down against the real clock. The setters store an absolute end time and a
 * duration, and OnFrame derives the text and the fill from them, so slow or skipped frames add no
 * drift. A flag ends that per-frame work once the time is up or when the effect has no duration. A
 * click hands the row to EffectInfoPanel.
 */
#include "client/combat/effects/effect_row.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/math.h"
#include "client/combat/effects/effect_info_panel.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr float kShortestDuration = 0.01f;

}  // namespace

void EffectRow::Describe(TypeBuilder<EffectRow>& type) {
    type.Field("icon", &EffectRow::icon);
    type.Field("progress", &EffectRow::progress);
    type.Field("timeText", &EffectRow::timeText);
}

void EffectRow::OnCreate() {
    if (Button* button = Owner().Get<Button>()) {
        button->SetTransition(Transition::None);
        button->OnClick.Subscribe(*this, [this] { EffectInfoPanel::Toggle(*this); });
    }
}

void EffectRow::SetRemainingTime(float remainingSeconds, float dur) {
    IsPersistent = dur <= 0;
    if (IsPersistent) {
        if (progress) progress->SetFillAmount(1);
        if (timeText) timeText->SetText("");
        _counting = false;
        return;
    }
    // The floor keeps the division in OnFrame away from zero.
    duration = std::max(dur, kShortestDuration);
    endTime = Time::RealNow() + std::max(remainingSeconds, 0.0f);
    _counting = true;
}

void EffectRow::SetEndTime(double end, float dur) {
    endTime = end;
    duration = std::max(dur, kShortestDuration);
    _counting = true;
}

void EffectRow::SetIcon(Asset<Sprite> sprite) {
    if (!icon) return;
    // Without a sprite the image would be a white square.
    icon->Owner().SetActive(static_cast<bool>(sprite));
    icon->SetSprite(std::move(sprite));
}

void EffectRow::SetIconColor(Color color) {
    if (icon) icon->SetColor(color);
}

Asset<Sprite> EffectRow::IconSprite() const {
    return icon ? icon->GetSprite() : nullptr;
}

Color EffectRow::IconColor() const {
    return icon ? icon->GetColor() : colors::kWhite;
}

double EffectRow::RemainingSeconds() const {
    return std::max(0.0, endTime - Time::RealNow());
}

void EffectRow::OnFrame() {
    if (!_counting) return;
    const double left = endTime - Time::RealNow();
    if (left <= 0) {
        if (progress) progress->SetFillAmount(0);
        if (timeText) timeText->SetText("00:00");
        // A row that ran out stays until the server takes the effect away.
        _counting = false;
        return;
    }
    // Rounding up keeps 00:00 off the row until the time is really up: 59.2 s left gives 60 and
    // shows 01:00. Minutes never carry into hours, so 3600 s reads 60:00.
    const int seconds = CeilToInt(left);
    if (timeText) timeText->SetText(fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
    // Remaining time longer than the duration gives a ratio above 1; the clamp then holds the bar
    // full.
    if (progress) progress->SetFillAmount(Clamp01(static_cast<float>(left / duration)));
}

}  // namespace cinder
