#include "client/combat/feedback/floating_text_pool.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "client/shell/kit/ui_prefab_library.h"
#include "engine/render/camera.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"

namespace cinder::FloatingTextPool {
namespace {

/// Idle copies by template. It lives as long as the application, so a new one starts empty.
struct Pools {
    std::map<Asset<Template>, std::vector<Ref<Object>>> parked;
};

/// How far from the shared canvas, in world units, its texts may stand and still be drawn: farther than any location
/// reaches. The canvas stays where it was made while its texts rise over whatever was hit, so its area, by which the
/// camera decides whether to draw it, has to take in the whole world.
constexpr float kWorldReach = 100000;

void CoverTheWorld(Canvas& canvas) {
    const float scale = std::max(std::abs(canvas.Owner().WorldScale().x), std::abs(canvas.Owner().WorldScale().y));
    if (scale > 0) canvas.GetRect().SetSizeDelta(Vec2(2 * kWorldReach / scale));
}

}  // namespace

Object& Get(const Asset<Template>& source, Object& root) {
    auto& parked = Service<Pools>().parked;
    if (const auto stack = parked.find(source); stack != parked.end()) {
        while (!stack->second.empty()) {
            const Ref<Object> text = stack->second.back();
            stack->second.pop_back();
            if (!text) continue;
            if (text->Parent() != &root) text->SetParent(&root, Keep::LocalPlacement);
            text->SetActive(true);
            return *text;
        }
    }
    return source->Instantiate(&root);
}

Canvas& SharedCanvas(Ref<Canvas>& canvas, std::string_view templateKey, const Canvas* source, bool ownScale) {
    if (!canvas) {
        canvas = UiPrefabLibrary::Create<Canvas>(templateKey);
        if (Camera* camera = source ? source->GetCamera() : nullptr) canvas->SetCamera(camera);
        canvas->Owner().SetActive(true);
        if (source) {
            if (!ownScale) canvas->Owner().SetLocalScale(source->Owner().WorldScale());
            canvas->Owner().SetRotation(source->Owner().Rotation());
        }
        CoverTheWorld(*canvas);
    }
    if (!canvas->GetCamera() && Camera::Main()) canvas->SetCamera(Camera::Main());
    return *canvas;
}

void ResetStatics() {
    Service<Pools>().parked.clear();
}

void Release(Object* text, const Asset<Template>& source) {
    if (!text) return;
    if (!source) return text->Destroy();
    auto& stack = Service<Pools>().parked[source];
    if (!text->IsActiveSelf() && std::ranges::find(stack, Ref<Object>(text)) != stack.end()) return;
    if (std::ssize(stack) >= kMaxParked) return text->Destroy();
    text->SetActive(false);
    stack.emplace_back(text);
}

}  // namespace cinder::FloatingTextPool
