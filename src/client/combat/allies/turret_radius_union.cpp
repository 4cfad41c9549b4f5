/*
 * Once per late frame the union asks its registered providers for their circles, gathers these by
 * colour and sorting layer, and hands each gathering to a shader as an array on one quad. The
 * providers, the shader and the instance are static, while the groups with their meshes and
 * materials belong to the instance. The first registration that finds the shader usable creates
 * that instance; without the shader nothing is registered, and callers fall back to circles of
 * their own.
 */
#include "client/combat/allies/turret_radius_union.h"

#include <algorithm>
#include <limits>

#include "base/log.h"
#include "client/world/world_layers.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/shader.h"
#include "engine/render/sorting/sorting_layers.h"
#include "engine/render/vertex.h"
#include "engine/scene/object.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

constexpr float kQuadMargin = 0.1f;

}  // namespace

void RadiusCircleSorting(const Object& root, int32_t& layerId, int& order) {
    // Inactive sprites are searched too, so an object that is hidden at the moment still yields
    // its own layer. A first sprite at order 5 on a layer other than the players' puts the circle
    // at 4.
    if (const SpriteRenderer* first = root.FindInChildren<SpriteRenderer>(Include::Inactive)) {
        layerId = first->SortingLayerId();
        order = first->SortingOrder() - 1;
    } else {
        layerId = SortingLayers::IdOf(WorldSorting::kPlayer);
        order = -50;
    }
    // What stands in the world is drawn on the players' layer until it is sorted among the houses and trees; a circle
    // on that layer would lie over their crowns, so it goes on the ground under them instead.
    if (layerId == SortingLayers::IdOf(WorldSorting::kPlayer)) {
        layerId = SortingLayers::IdOf(WorldSorting::kHouses);
        order = kGroundOrder;
    }
}

bool TurretRadiusUnion::IsAvailable() {
    if (!_shaderChecked) {
        // The flag is set before the probe, so a missing shader is remembered as well: it is
        // neither looked up nor warned about again until `ResetStatics`.
        _shaderChecked = true;
        _shader = Resources::Probe<Shader>(ShaderPath);
        if (_shader && !_shader->IsSupported()) _shader = nullptr;
        if (!_shader) Log::Warning("[TurretRadiusUnion] Шейдер недоступен — круги турелей рисуются по отдельности.");
    }
    return _shader != nullptr;
}

void TurretRadiusUnion::Register(Component& view) {
    if (!IsAvailable()) return;
    // A view that registers twice is listed once, so its circle does not take two of the limited
    // places.
    if (std::ranges::find(Views, &view, &Ref<Component>::Get) == Views.end()) Views.emplace_back(view);
    if (!_instance) _instance = Object::CreatePersistent("TurretRadiusUnion").Add<TurretRadiusUnion>();
}

void TurretRadiusUnion::Unregister(Component& view) {
    std::erase_if(Views, [&](const Ref<Component>& entry) { return entry.Get() == &view; });
}

void TurretRadiusUnion::ResetStatics() {
    Views.clear();
    _instance = nullptr;
    _shader = nullptr;
    _shaderChecked = false;
}

void TurretRadiusUnion::OnLateFrame() {
    // Groups outlive the frame and only their circles are emptied, which lets the renderers,
    // meshes and materials be used again.
    for (const auto& group : _groups) group->circles.clear();
    std::vector<Group*> filled;
    // Walking backwards makes the erase below harmless to the loop: it shifts only entries that
    // were already visited.
    for (size_t i = Views.size(); i-- > 0;) {
        Component* component = Views[i].Get();
        auto* provider = dynamic_cast<IRadiusUnionCircle*>(component);
        // The cast yields null both for a null component and for one that does not carry the
        // interface; either way the entry is dropped.
        if (!provider) {
            Views.erase(Views.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Vec2 center;
        float radius = 0;
        Color color;
        int32_t layerId = 0;
        int order = 0;
        if (!provider->TryGetRadiusCircle(center, radius, color, layerId, order)) continue;
        Group& group = GetGroup(color, layerId);
        // The first circle of the frame replaces last frame's order, then the lowest wins: orders
        // 4 and 2 draw the whole group at 2.
        group.order = group.circles.empty() ? order : std::min(group.order, order);
        group.circles.emplace_back(center.x, center.y, radius, 0);
    }
    const Camera* camera = Camera::Main();
    _sortOrigin = camera ? camera->Owner().Position2D() : Vec2(0);
    for (const auto& group : _groups) Draw(*group);
}

void TurretRadiusUnion::Draw(Group& group) {
    // The mesh is a raw pointer obtained from this renderer, so it is not touched once the
    // renderer is gone.
    if (!group.renderer) return;
    if (group.circles.empty()) return group.renderer->SetEnabled(false);
    // Sorting is needed only when some circles must be left out. Of 70 circles, the 64 whose
    // centres lie nearest the main camera are kept, or nearest the world origin without a camera.
    if (group.circles.size() > MaxCircles) {
        const auto away = [&](const Vec4& c) { return LengthSquared(Vec2(c) - _sortOrigin); };
        std::ranges::sort(group.circles, {}, away);
    }
    const size_t count = std::min<size_t>(group.circles.size(), MaxCircles);
    // The bounds start inside out, so the first circle sets both corners. A circle at (3, 2) with
    // radius 5 gives (-2, -3) to (8, 7), and the margin widens that to (-2.1, -3.1) and (8.1,
    // 7.1).
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (size_t i = 0; i < MaxCircles; ++i) {
        // The whole array goes to the material each time, so the places past the count are zeroed
        // and keep no circles of another group.
        _buffer[i] = i < count ? group.circles[i] : Vec4(0);
        if (i >= count) continue;
        const Vec4& c = group.circles[i];
        low = glm::min(low, Vec2(c.x - c.z, c.y - c.z));
        high = glm::max(high, Vec2(c.x + c.z, c.y + c.z));
    }
    low -= Vec2(kQuadMargin);
    high += Vec2(kQuadMargin);
    // The corner order must match the triangle indices set in `GetGroup`: lower left, lower right,
    // upper left, upper right.
    const Vertex quad[] = {{.position = Vec3(low.x, low.y, 0)},
                           {.position = Vec3(high.x, low.y, 0)},
                           {.position = Vec3(low.x, high.y, 0)},
                           {.position = Vec3(high.x, high.y, 0)}};
    group.mesh->SetVertices(quad);
    group.material->SetColor(ColorId, group.color);
    group.material->SetFloat(CountId, static_cast<float>(count));
    group.material->SetVectors(CirclesId, _buffer);
    group.renderer->SetSortingLayerId(group.layerId);
    group.renderer->SetSortingOrder(group.order);
    group.renderer->SetEnabled(true);
}

TurretRadiusUnion::Group& TurretRadiusUnion::GetGroup(Color color, int32_t layerId) {
    for (const auto& group : _groups) {
        if (group->layerId == layerId && SameColor(group->color, color)) return *group;
    }
    auto group = std::make_unique<Group>();
    group->color = color;
    group->layerId = layerId;
    Object& object = Object::Create("TurretRadiusUnion_Group", &Owner());
    // `Draw` writes world positions into the mesh, so the group's object must not add an offset of
    // its own.
    object.SetLocalPosition(Vec3(0));
    MeshRenderer& renderer = object.Add<MeshRenderer>();
    Mesh& mesh = renderer.CreateMesh("TurretRadiusUnionQuad");
    // Four blank vertices give the triangle indices something to refer to until `Draw` puts in the
    // real corners.
    const Vertex corners[4] = {};
    mesh.SetVertices(corners);
    const uint32_t triangles[] = {0, 2, 1, 2, 3, 1};
    mesh.SetTriangles(triangles);
    group->material = std::make_shared<Material>("TurretRadiusUnion", _shader);
    renderer.SetMaterial(group->material);
    group->renderer = renderer;
    group->mesh = &mesh;
    return *_groups.emplace_back(std::move(group));
}

void TurretRadiusUnion::OnDestroy() {
    _groups.clear();
    ReleaseInstance(_instance, *this);
}

// One circle of a fixed size.

void RadiusUnionCircle::Describe(TypeBuilder<RadiusUnionCircle>& type) {
    type.Field("radius", &RadiusUnionCircle::radius);
    type.Field("color", &RadiusUnionCircle::color);
}

bool RadiusUnionCircle::TryAttach(Object* target, float radius, Color color) {
    if (!target || !TurretRadiusUnion::IsAvailable()) return false;
    // The new circle has radius 0 and so offers nothing to draw, even if it registers before its
    // radius is set below.
    auto& circle = target->Add<RadiusUnionCircle>();
    circle.radius = radius;
    circle.color = color;
    return true;
}

bool RadiusUnionCircle::TryGetRadiusCircle(Vec2& center, float& r, Color& c, int32_t& sortingLayerId,
                                           int& sortingOrder) {
    center = Owner().Position2D();
    r = radius;
    c = color;
    if (!_sortCached) {
        RadiusCircleSorting(Owner(), _layerId, _order);
        _sortCached = true;
    }
    sortingLayerId = _layerId;
    sortingOrder = _order;
    return IsActiveAndEnabled() && radius > 0;
}

}  // namespace cinder
