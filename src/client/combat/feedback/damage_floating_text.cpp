#include "client/combat/feedback/damage_floating_text.h"

#include "base/random.h"
#include "client/combat/feedback/floating_text_pool.h"
#include "client/world/world_layers.h"
#include "engine/platform/storage/preferences.h"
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

struct SharedState {
    Ref<Canvas> _rootCanvas;
    bool _disabledCached = false;
    double _disabledCheckedAt = -10;
    Random random;
};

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
    Canvas& root = FloatingTextPool::SharedCanvas(Service<SharedState>()._rootCanvas, kCanvasTemplate, sourceCanvas);
    root.SetOverrideSorting(true);
    root.SetSortingLayerName(std::string(WorldSorting::kPlayer));
    root.SetSortingOrder(TopSortingOrder);
    return root.Owner();
}

void DamageFloatingText::Spawn(const Asset<Template>& source, const Canvas* sourceCanvas, Vec3 worldPosition,
                               std::string_view text, Color color, float duration, float riseDistance) {
    if (IsDisabled() || !source) return;
    Object& shown = FloatingTextPool::Get(source, GetRoot(sourceCanvas));
    shown.SetPosition(worldPosition);
    Label* label = shown.Get<Label>();
    if (label) {
        label->SetText(text);
        label->SetColor(color);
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
