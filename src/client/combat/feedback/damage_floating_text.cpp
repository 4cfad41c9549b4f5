#include "client/combat/feedback/damage_floating_text.h"

#include <cmath>

#include "base/random.h"
#include "client/combat/feedback/floating_text_pool.h"
#include "client/world/world_layers.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr std::string_view kCanvasTemplate = "DamageFloatingTextCanvas";
constexpr float kMaxDrift = 0.2f;
constexpr double kSettingLifetime = 1;
/// How many lines above where it was asked for a number may start, clear of those that still rise there.
constexpr int kMostLinesUp = 2;
/// The world height between a number and the one that starts above it.
constexpr float kLeading = 0.1f;

struct SharedState {
    Ref<Canvas> _rootCanvas;
    bool _disabledCached = false;
    double _disabledCheckedAt = -10;
    Random random;
};

/// The world width of what `label` shows, and the height of one of its lines.
Vec2 WorldSize(const Label& label) {
    const Vec3 scale = label.Owner().WorldScale();
    return {label.PreferredWidth() * std::abs(scale.x), label.FontSize() * std::abs(scale.y)};
}

/// Where a number of the size `size` shows at `at` clear of those that still rise from there, damage and healing at
/// one moment among them: a line above the highest of them that it would cover, at most a few lines up, or else where
/// it was asked for, over the one that has faded most.
Vec3 ClearOfOthers(const Object& root, const Object& shown, Vec3 at, Vec2 size) {
    Vec3 place = at;
    for (int line = 0; line <= kMostLinesUp; ++line) {
        const Object* covered = nullptr;
        for (const Object& other : root.Children()) {
            const auto* rising = other.Get<DamageFloatingText>();
            const auto* label = other.Get<Label>();
            if (&other == &shown || !other.IsActiveSelf() || !rising || !rising->IsEnabled() || !label) continue;
            const Vec2 apart = glm::abs(Vec2(other.Position()) - Vec2(place));
            const Vec2 theirs = WorldSize(*label);
            if (apart.x < (size.x + theirs.x) / 2 && apart.y < (size.y + theirs.y) / 2 &&
                (!covered || other.Position().y > covered->Position().y)) {
                covered = &other;
            }
        }
        if (!covered) return place;
        if (line == kMostLinesUp) break;
        place.y = covered->Position().y + (size.y + WorldSize(covered->Require<Label>()).y) / 2 + kLeading;
    }
    return at;
}

}  // namespace

bool DamageFloatingText::IsDisabled() {
    auto& state = Service<SharedState>();
    const double now = Time::UnscaledNow();
    if (now - state._disabledCheckedAt >= kSettingLifetime || now < state._disabledCheckedAt) {
        state._disabledCached = Service<Preferences>().GetInt(DisabledPrefsKey, 0) == 1;
        state._disabledCheckedAt = now;
    }
    return state._disabledCached;
}

Object& DamageFloatingText::GetRoot(const Canvas* sourceCanvas) {
    // Each number is as large as any other, whichever canvas the first of them came from.
    Canvas& root =
        FloatingTextPool::SharedCanvas(Service<SharedState>()._rootCanvas, kCanvasTemplate, sourceCanvas, true);
    root.SetOverrideSorting(true);
    root.SetSortingLayerName(std::string(WorldSorting::kPlayer));
    root.SetSortingOrder(TopSortingOrder);
    return root.Owner();
}

void DamageFloatingText::Spawn(const Asset<Template>& source, const Canvas* sourceCanvas, Vec3 worldPosition,
                               std::string_view text, Color color, float duration, float riseDistance) {
    if (IsDisabled() || !source) return;
    Object& root = GetRoot(sourceCanvas);
    Object& shown = FloatingTextPool::Get(source, root);
    shown.SetPosition(worldPosition);
    Label* label = shown.Get<Label>();
    if (label) {
        label->SetText(text);
        label->SetColor(color);
        shown.SetPosition(ClearOfOthers(root, shown, worldPosition, WorldSize(*label)));
    }
    auto& animator = FloatingTextPool::UseAnimator<DamageFloatingText>(shown);
    animator.SetPoolTemplate(source);
    animator.Init(label, duration, riseDistance);
}

void DamageFloatingText::Init(Label* tmp, float duration, float riseDistance) {
    const float drift = Service<SharedState>().random.Range(-kMaxDrift, kMaxDrift);
    Start(tmp, duration, Vec3(drift, riseDistance, 0));
}

}  // namespace cinder
