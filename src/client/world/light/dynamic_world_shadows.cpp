/*
 * Draws the shadows that sprites cast on the ground, as flat silhouettes that lean and fade with
 * the game hour. Work runs at three rates: a scan lists the casters into _pendingSources and then
 * _sources, a more frequent selection narrows them to _visible, and each late frame projects those
 * anew, since they may move. An owner, which is an actor, a sorting group or a lone sprite, is
 * picked or dropped as a whole, so that no figure keeps half a shadow. Quads of one texture share
 * one mesh.
 */
#include "client/world/light/dynamic_world_shadows.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "base/log.h"
#include "base/math.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/view/camera/mobile_render_scale.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/world/depth/world_actor_depth.h"
#include "client/world/depth/world_depth_surface.h"
#include "client/world/world_layers.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/shader.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/sorting/sorting_group.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

constexpr double kScanPeriod = 2;
constexpr double kSelectionPeriod = 0.15;
constexpr double kScanSliceSeconds = 0.0008;
// The clock is read once for this many renderers, not for each.
constexpr int kScanCheckEvery = 32;
constexpr float kMaxOpacity = 0.35f;
constexpr float kMidday = 12;
// The alpha is a placeholder here; Project sets it for each caster.
constexpr Color32 kShadowColor{12, 17, 27, 0};
constexpr int kShadowOrder = -1;

int SpriteBudget(int quality) {
    return quality == 0 ? 128 : quality == 1 ? 256 : 384;
}

// With four corners for each sprite, even 384 selected casters need 1536 vertices, so the sprite
// budget is normally reached first.
int VertexBudget(int quality) {
    return quality == 0 ? 4096 : 16384;
}

// GameMinutes is used as hours and GameSeconds as minutes: 18 and 30 make 18.5. Without the HUD it
// is midday, so shadows are still drawn.
float GameHour() {
    const MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    return hud ? static_cast<float>(hud->GameMinutes) + static_cast<float>(hud->GameSeconds) / 60 : kMidday;
}

template <class T>
T* NearestUp(const Object& object) {
    for (const Object* at = &object; at; at = at->Parent())
        if (T* found = at->Get<T>()) return found;
    return nullptr;
}

// Goes on to the root instead of stopping at the first group, so that nested groups count as one
// owner with one foot.
SortingGroup* OutermostSortingGroup(const Object& object) {
    SortingGroup* outermost = nullptr;
    for (const Object* at = &object; at; at = at->Parent())
        if (SortingGroup* group = at->Get<SortingGroup>()) outermost = group;
    return outermost;
}

// Weak references rather than pointers, because a scan may wait for frames between two of them and
// the renderers may be destroyed meanwhile.
std::vector<Ref<SpriteRenderer>> RenderersUnder(const Object& root) {
    std::vector<Ref<SpriteRenderer>> renderers;
    for (SpriteRenderer* renderer : root.FindAllInChildren<SpriteRenderer>(Include::Inactive))
        renderers.push_back(*renderer);
    return renderers;
}

// Characters carried across scene loads.
std::vector<Ref<WorldActorDepth>> CarriedActors() {
    std::vector<Ref<WorldActorDepth>> carried;
    Scenes::VisitObjects(Include::ActiveOnly, [&](Object& object) {
        if (WorldActorDepth* actor = object.Get<WorldActorDepth>();
            actor && actor->IsActiveAndEnabled() && object.GetScene() == &Scenes::Persistent())
            carried.push_back(*actor);
        return false;
    });
    return carried;
}

// How far below its group's origin the lowest caster of a group reaches, found once a scan for each group.
float GroupFootOffset(SortingGroup& group, const SpriteRenderer& renderer,
                      std::map<const SortingGroup*, float>& footOffsets) {
    if (const auto known = footOffsets.find(&group); known != footOffsets.end()) return known->second;
    // Starting from the renderer that asked gives a sensible foot even if no member passes the
    // test below.
    float lowest = renderer.WorldBounds().min.y;
    for (SpriteRenderer* member : group.Owner().FindAllInChildren<SpriteRenderer>())
        if (member->IsEnabled() && member->GetSprite() && DynamicWorldShadows::IsCaster(*member, &group, false))
            lowest = std::min(lowest, member->WorldBounds().min.y);
    // Kept relative to the group's origin, so the foot follows a group that moves between scans:
    // an origin at 10 with its lowest caster at 7.5 gives -2.5, and after a move to 12 the foot
    // lies at 9.5.
    return footOffsets[&group] = lowest - group.Owner().Position().y;
}

// The corners of a box round all that a caster's shadow may cover, whatever the hour: as far round it as it is tall,
// and for a character as far to either side of his feet as his top stands above them.
std::pair<Vec2, Vec2> ShadowReach(const DynamicWorldShadows::Source& source) {
    const Bounds box = source.sprite->WorldBounds();
    // A box from (0, 0) to (2, 3) is 3 tall and grows to (-3, -3) and (5, 6).
    const Vec3 size = box.Size();
    Vec2 low(box.min.x - size.y, box.min.y - size.y);
    Vec2 high(box.max.x + size.y, box.max.y + size.y);
    if (source.actor) {
        // The ground may lie below the box, as when the picture hangs above the feet. With the top
        // at 3 and the ground at -2 the reach is 5 to either side of the centre.
        const float ground = source.actor->GroundY();
        const float reach = std::abs(box.max.y - ground);
        low = glm::min(low, Vec2(box.Center().x - reach, ground));
        high = glm::max(high, Vec2(box.Center().x + reach, ground));
    }
    return {low, high};
}

// A caster of the scene's own objects, grouped with the actor or the sorting group it belongs to.
std::optional<DynamicWorldShadows::Source> SceneSourceOf(SpriteRenderer& renderer,
                                                         std::map<const SortingGroup*, float>& footOffsets) {
    WorldActorDepth* actor = NearestUp<WorldActorDepth>(renderer.Owner());
    SortingGroup* group = OutermostSortingGroup(renderer.Owner());
    if (!DynamicWorldShadows::IsCaster(renderer, group, actor != nullptr)) return std::nullopt;

    // An actor knows its own ground, so the group is measured just for casters without one.
    const float footOffset = group && !actor ? GroupFootOffset(*group, renderer, footOffsets) : 0;
    WorldDepthSurface* surface = renderer.Owner().Get<WorldDepthSurface>();
    // A surface counts only if it was made for this very renderer and its foot line has at least
    // two points; otherwise the caster stands on a flat foot.
    if (surface && (surface->source.Get() != &renderer || surface->localFoot.size() < 2)) surface = nullptr;
    // The address serves as an identity to compare and group by. The actor goes before the group,
    // so all parts of a character share one owner even inside a sorting group.
    const void* owner = actor   ? static_cast<const void*>(actor)
                        : group ? static_cast<const void*>(group)
                                : static_cast<const void*>(&renderer);
    return DynamicWorldShadows::Source{.sprite = renderer,
                                       .actor = actor ? Ref<WorldActorDepth>(*actor) : Ref<WorldActorDepth>(),
                                       .group = group ? Ref<SortingGroup>(*group) : Ref<SortingGroup>(),
                                       .groupFootOffset = footOffset,
                                       .surface = surface ? Ref<WorldDepthSurface>(*surface) : Ref<WorldDepthSurface>(),
                                       .ownerId = owner};
}

/// Keeps a scan that is spread across frames to a short slice of each.
class ScanPace {
public:
    explicit ScanPace(bool spreadAcrossFrames) : _spread(spreadAcrossFrames) {}

    /// Counts one more renderer, and tells whether the frame's slice is spent.
    bool Spent() {
        // Reads the clock at the 32nd renderer, the 64th and so on, so a slice can overrun by the
        // renderers in between. A scan that is not spread stops at the first test and never asks
        // for a wait.
        return _spread && ++_processed % kScanCheckEvery == 0 && Time::RealNow() - _sliceStart >= kScanSliceSeconds;
    }
    /// Begins the slice of a new frame.
    void Restart() { _sliceStart = Time::RealNow(); }

private:
    bool _spread;
    int _processed = 0;
    double _sliceStart = Time::RealNow();
};

/// The casters of the scene's own objects, under these roots.
Routine CollectSceneSources(std::vector<Ref<Object>> roots, std::vector<DynamicWorldShadows::Source>* destination,
                            ScanPace* pace) {
    // Lives as long as the routine, so a group met again after a wait is not measured twice.
    std::map<const SortingGroup*, float> footOffsets;
    for (const Ref<Object>& root : roots) {
        if (!root) continue;
        for (const Ref<SpriteRenderer>& renderer : RenderersUnder(*root)) {
            if (pace->Spent()) {
                co_await NextFrame();
                pace->Restart();
            }
            // Tested after the wait, since the renderer may have been destroyed during it.
            if (!renderer) continue;
            if (auto source = SceneSourceOf(*renderer, footOffsets)) destination->push_back(*source);
        }
    }
}

/// The casters of the characters carried across scene loads, each drawn with its actor.
Routine CollectCarriedSources(std::vector<DynamicWorldShadows::Source>* destination, ScanPace* pace) {
    for (const Ref<WorldActorDepth>& actor : CarriedActors()) {
        if (!actor) continue;
        for (const Ref<SpriteRenderer>& renderer : RenderersUnder(actor->Owner())) {
            if (pace->Spent()) {
                co_await NextFrame();
                pace->Restart();
            }
            // A renderer below a nested actor belongs to that nearer actor; taking it here too
            // would list it under two owners.
            if (!renderer || NearestUp<WorldActorDepth>(renderer->Owner()) != actor.Get()) continue;
            if (!DynamicWorldShadows::IsCaster(*renderer, nullptr, true)) continue;
            destination->push_back({.sprite = renderer, .actor = actor, .ownerId = actor.Get()});
        }
    }
}

/// Whether the box that a caster's shadow may cover meets the view, which is `half` on either side of `centre`.
bool ReachesView(const DynamicWorldShadows::Source& source, Vec2 centre, Vec2 half) {
    const auto [low, high] = ShadowReach(source);
    return high.x >= centre.x - half.x && low.x <= centre.x + half.x && high.y >= centre.y - half.y &&
           low.y <= centre.y + half.y;
}

/// Orders casters with the characters first, and then by how near their owners stand to `eye`, keeping each owner's
/// together.
void SortNearestFirst(std::vector<DynamicWorldShadows::Source>& sources, Vec3 eye) {
    // Measures from the owner where there is one, so all its casters get the same distance and
    // stay side by side after sorting.
    const auto reference = [](const DynamicWorldShadows::Source& source) {
        if (source.actor) return source.actor->Owner().Position();
        if (source.group) return source.group->Owner().Position();
        return source.sprite->WorldBounds().Center();
    };
    std::ranges::stable_sort(sources, [&](const DynamicWorldShadows::Source& a, const DynamicWorldShadows::Source& b) {
        if (static_cast<bool>(a.actor) != static_cast<bool>(b.actor)) return static_cast<bool>(a.actor);
        const float da = LengthSquared(reference(a) - eye);
        const float db = LengthSquared(reference(b) - eye);
        if (da != db) return da < db;
        // Two owners at equal distance would otherwise mix their casters, and WholeOwnersWithin
        // counts on each owner forming one unbroken run.
        return std::less<const void*>()(a.ownerId, b.ownerId);
    });
}

/// The casters of sorted ones, in order, whose owners fit the budget whole: an owner that would overrun it is left
/// out, and those after it still get their turn.
std::vector<DynamicWorldShadows::Source> WholeOwnersWithin(const std::vector<DynamicWorldShadows::Source>& sorted,
                                                           int budget) {
    std::vector<DynamicWorldShadows::Source> kept;
    for (size_t start = 0; start < sorted.size();) {
        size_t end = start;
        while (end < sorted.size() && sorted[end].ownerId == sorted[start].ownerId) ++end;
        // With a budget of 128, runs of 100, 40 and 20 keep the first and the third: 140 would be
        // too many, 120 fits.
        if (static_cast<int>(kept.size() + (end - start)) <= budget)
            kept.insert(kept.end(), sorted.begin() + static_cast<ptrdiff_t>(start),
                        sorted.begin() + static_cast<ptrdiff_t>(end));
        start = end;
    }
    return kept;
}

}  // namespace

void DynamicWorldShadows::Describe(TypeBuilder<DynamicWorldShadows>& type) {
    type.Order(1200);  // After the actors' depth sorting has placed them.
}

bool DynamicWorldShadows::ShadowsEnabled() {
    return Service<Preferences>().GetInt(kPreferenceKey) != 0;
}

void DynamicWorldShadows::SetEnabled(bool enabled) {
    Service<Preferences>().SetInt(kPreferenceKey, enabled ? 1 : 0);
}

void DynamicWorldShadows::Boot() {
    // For the application's life: the signal ends with it.
    Scenes::OnLoaded().Subscribe([](const Ref<Scene>& scene, LoadMode) {
        if (scene) Install(*scene);
    });
    // Scenes that were loaded before the subscription get their holder here. A scene reached both
    // ways still has one, because Install returns the one it finds.
    for (const Ref<Scene>& scene : Scenes::All())
        if (scene && scene->IsLoaded()) Install(*scene);
}

bool DynamicWorldShadows::SupportsScene(std::string_view name) {
    // The exceptions are whole names, so "Online 5" passes while "Online 4 S" needs an entry of
    // its own. An excepted name still goes on to the tests below, none of which it meets.
    if (name == "Online" ||
        (name.starts_with("Online ") && name != "Online 4" && name != "Online 4 S" && name != "Online 7"))
        return true;
    return name == "Home" || name == "ClanBase" || name == "SceneSessionDefense" || name.ends_with(" Wilds") ||
           name.ends_with(" SafeZone");
}

DynamicWorldShadows* DynamicWorldShadows::Install(Scene& scene) {
    if (!scene.IsLoaded() || !SupportsScene(scene.Name())) return nullptr;
    for (Object& root : scene.Roots())
        if (auto* existing = root.Get<DynamicWorldShadows>()) return existing;
    // The holder becomes a root of the scene, which is where the loop above looks for it on a
    // later call. It is moved before the component is added, so the component is created in the
    // scene it serves.
    Object& holder = Object::Create("DYNAMIC_WORLD_SHADOWS");
    holder.MoveToScene(scene);
    return &holder.Add<DynamicWorldShadows>();
}

Vec2 DynamicWorldShadows::SunDirection(float hour, float& opacity) {
    // Wraps the hour into one day: 25 becomes 1, and -1 becomes 23.
    const float h = std::clamp(hour - 24 * std::floor(hour / 24), 0.0f, 24.0f);
    // Runs from 0 at 6 o'clock to 1 at 20 o'clock and is clamped outside, which leaves the night
    // with no opacity.
    const float a = Clamp01((h - 6) / 14);
    // Reaches 1 after an eighth of the day, at 7:45, and falls again from 18:15; the cubic below
    // smooths both ramps. At 7 o'clock b is about 0.57 and the opacity about 0.21.
    const float b = Clamp01(8 * std::min(a, 1 - a));
    opacity = kMaxOpacity * (3 * b * b - 2 * b * b * b);
    // The shadow's offset for each unit of height: sideways from 0.85 in the morning to -0.85 in
    // the evening, and shortest at 13 o'clock with about (0, 0.28).
    return {0.85f - 1.7f * a, 0.55f - 0.27f * Clamp01(std::sin(kPi * a))};
}

void DynamicWorldShadows::OnCreate() {
    // Without the shader this scene draws no shadows; the player's setting stays as it is.
    const Asset<Shader> shader = Shader::Find(kShader);
    if (!shader || !shader->IsSupported()) {
        // Qualified because the class's own static SetEnabled hides the inherited one, and would
        // write the player's setting instead of switching this component off.
        Component::SetEnabled(false);
        return;
    }
    _material = Material::Create("Dynamic world shadows", kShader);
}

Routine DynamicWorldShadows::CollectSources(std::vector<Source>* destination, bool spreadAcrossFrames) {
    // Lives in this routine's frame. Both collectors are awaited before it ends, so the pointer
    // they hold stays valid across their waits.
    ScanPace pace(spreadAcrossFrames);
    Scene* scene = Owner().GetScene();
    if (!scene) co_return;

    std::vector<Ref<Object>> roots;
    for (Object& root : scene->Roots())
        if (&root != &Owner()) roots.push_back(root);
    co_await CollectSceneSources(std::move(roots), destination, &pace);
    co_await CollectCarriedSources(destination, &pace);
}

Routine DynamicWorldShadows::ScanIncrementally() {
    // Keeps OnLateFrame from starting a second scan, which would clear the list that this one is
    // still filling. Selections go on using the old _sources meanwhile.
    _scanning = true;
    _pendingSources.clear();
    co_await CollectSources(&_pendingSources, true);
    FinishScan();
    _scanning = false;
}

void DynamicWorldShadows::Scan() {
    _pendingSources.clear();
    StartRoutine(CollectSources(&_pendingSources, false));  // Runs to its end at once: it never waits.
    FinishScan();
}

void DynamicWorldShadows::FinishScan() {
    _sources = _pendingSources;
    _pendingSources.clear();
    // Makes the next late frame that draws select from the new list at once, without waiting out
    // the selection period.
    _nextSelection = 0;
}

// Asked at selection and again at drawing, because a caster may be destroyed, hidden or faded
// between the two.
bool DynamicWorldShadows::IsDrawable(const Source& source) {
    const SpriteRenderer* sprite = source.sprite.Get();
    // What a swimmer hides under the water casts nothing either.
    return sprite && sprite->IsEnabled() && !sprite->IsForcedHidden() && sprite->Owner().IsActive() &&
           sprite->GetSprite() && sprite->GetColor().a > 0.01f;
}

void DynamicWorldShadows::Select(int budget) {
    _visible.clear();
    _visibleOwners.clear();
    if (!_view)
        if (Camera* main = Camera::Main()) _view = *main;
    if (!_view) return;
    const Vec2 centre(_view->Owner().Position());
    // The camera's size is half its height, so size 5 at aspect 2 gives 10 and 5.
    const Vec2 half(_view->Size() * _view->Aspect(), _view->Size());
    const LayerMask mask = _view->CullingMask();
    const auto shown = [&](const Source& source) {
        return IsDrawable(source) && Layers::Contains(mask, source.sprite->Owner().Layer());
    };

    // The first pass finds owners with at least one caster near the view, and the second takes all
    // their shown casters, also those outside it. Thus an owner at the edge is weighed against the
    // budget in full.
    for (const Source& source : _sources)
        if (shown(source) && ReachesView(source, centre, half)) _visibleOwners.insert(source.ownerId);
    for (const Source& source : _sources)
        if (shown(source) && _visibleOwners.contains(source.ownerId)) _visible.push_back(source);

    // Sorting has to come first: the budget goes to the front of the list and relies on unbroken
    // runs of owners.
    SortNearestFirst(_visible, _view->Owner().Position());
    _visible = WholeOwnersWithin(_visible, budget);
}

const DynamicWorldShadows::Geometry& DynamicWorldShadows::GetGeometry(const Sprite& sprite) {
    if (const auto known = _geometry.find(&sprite); known != _geometry.end()) return known->second;
    Geometry& geometry = _geometry[&sprite];
    for (const Vertex& corner : sprite.Corners()) {
        geometry.vertices.emplace_back(corner.position);
        geometry.uv.push_back(corner.uv);
    }
    // Two triangles that share the diagonal from corner 0 to corner 2, which needs the sprite's
    // corners in order round the quad.
    geometry.triangles = {0, 1, 2, 0, 2, 3};
    geometry.heightScale = ShadowHeightScale(&sprite);
    return geometry;
}

DynamicWorldShadows::Batch& DynamicWorldShadows::BatchFor(const SpriteRenderer& renderer) {
    // Needs a renderer with a sprite; Render has tested that with IsDrawable before it projects.
    const Asset<Texture>& texture = renderer.GetSprite()->GetTexture();
    Batch& batch = _batches[texture.get()];
    if (!batch.renderer) {
        Object& atlas = Object::Create("Shadow atlas", &Owner());
        atlas.SetLayer(renderer.Owner().Layer());
        auto& mesh = atlas.Add<MeshRenderer>();
        mesh.CreateMesh("Projected silhouettes");
        mesh.SetMaterial(_material);
        mesh.SetSortingLayer(WorldSorting::kHouses);
        mesh.SetSortingOrder(kShadowOrder);
        // The material is shared by all batches, so the texture is set as a property of this
        // renderer alone.
        mesh.Properties().SetTexture("_MainTex", texture);
        batch.renderer = mesh;
    }
    return batch;
}

void DynamicWorldShadows::Render(Vec2 direction, float opacity, int vertexBudget) {
    // The batches stay, with their renderers, so a texture that returns to view needs no new
    // object.
    for (auto& [texture, batch] : _batches) {
        batch.vertices.clear();
        batch.triangles.clear();
    }
    _visibleSpriteCount = 0;
    _vertexCount = 0;
    AllowOwnersWithin(vertexBudget);

    for (const Source& source : _visible) {
        if (!IsDrawable(source) || !_allowedOwners.contains(source.ownerId)) continue;
        const Geometry& geometry = GetGeometry(*source.sprite->GetSprite());
        const int count = static_cast<int>(geometry.vertices.size());
        // A height scale of zero or less marks a picture that casts nothing; AllowOwnersWithin
        // leaves it out of the costs in the same way.
        if (geometry.heightScale <= 0 || _vertexCount + count > vertexBudget) continue;
        Project(source, geometry, direction, opacity);
        ++_visibleSpriteCount;
        _vertexCount += count;
    }

    for (auto& [texture, batch] : _batches) {
        MeshRenderer& renderer = *batch.renderer;
        // A batch that got no casters this frame is switched off and its mesh emptied, so no old
        // silhouettes remain.
        const bool drawn = !batch.vertices.empty();
        renderer.SetEnabled(drawn);
        Mesh& mesh = *renderer.GetMesh();
        mesh.SetVertices(batch.vertices);
        mesh.SetTriangles(batch.triangles);
    }
}

// Adds up each owner's vertices first and then admits owners in the order of _visible, so
// characters and near owners are served before the rest. An owner too big for what is left is
// passed over, and smaller ones after it may still fit.
void DynamicWorldShadows::AllowOwnersWithin(int vertexBudget) {
    _ownerVertexCosts.clear();
    _allowedOwners.clear();
    for (const Source& source : _visible) {
        if (!IsDrawable(source)) continue;
        const Geometry& geometry = GetGeometry(*source.sprite->GetSprite());
        if (geometry.heightScale > 0) _ownerVertexCosts[source.ownerId] += static_cast<int>(geometry.vertices.size());
    }
    int total = 0;
    for (const Source& source : _visible) {
        const auto cost = _ownerVertexCosts.find(source.ownerId);
        if (cost == _ownerVertexCosts.end()) continue;
        if (total + cost->second <= vertexBudget) {
            total += cost->second;
            _allowedOwners.insert(source.ownerId);
        }
        // The owner's further casters find no cost and are skipped, so it is counted once.
        _ownerVertexCosts.erase(cost);
    }
}

// The first source that applies wins: the actor's ground, the trunk of a forest tree, the group's
// measured foot, and last the bottom of the sprite's own box.
float DynamicWorldShadows::FootOf(const Source& source) {
    const SpriteRenderer& renderer = *source.sprite;
    if (source.actor) return source.actor->GroundY();
    if (const auto trunk = Service<ModesOutlet>().ForestTreeTrunk(renderer.Owner())) return trunk->y;
    if (source.group) return source.group->Owner().Position().y + source.groupFootOffset;
    return renderer.WorldBounds().min.y;
}

void DynamicWorldShadows::Project(const Source& source, const Geometry& geometry, Vec2 direction, float opacity) {
    const SpriteRenderer& renderer = *source.sprite;
    Batch& batch = BatchFor(renderer);
    const float foot = FootOf(source);
    Color32 color = kShadowColor;
    // An opaque sprite at opacity 0.35 gets 89, and a half transparent one 44.
    color.a = static_cast<uint8_t>(Clamp01(renderer.GetColor().a) * opacity * 255);

    // Indices count within the whole batch: the third quad starts at 8, so its corners 0 to 3
    // become 8 to 11.
    const auto first = static_cast<uint32_t>(batch.vertices.size());
    for (size_t index = 0; index < geometry.vertices.size(); ++index) {
        Vec2 local = geometry.vertices[index];
        if (renderer.FlipX()) local.x = -local.x;
        if (renderer.FlipY()) local.y = -local.y;
        const Vec3 world = renderer.Owner().LocalToWorld(Vec3(local, 0));
        // A surface gives the ground under each corner separately, so a wide building on a
        // slanting foot line is not projected from one level.
        const float ground = source.surface ? source.surface->GroundY(world.x) : foot;
        // A corner on the ground stays where it is and higher ones slide further. With direction
        // (0, 0.28) and height scale 1, a corner 2 above ground 5 lands at 5.56.
        const float height = world.y - ground;
        batch.vertices.push_back({.position = Vec3(world.x + direction.x * geometry.heightScale * height,
                                                   ground + direction.y * geometry.heightScale * height, 0),
                                  .color = color,
                                  .uv = geometry.uv[index]});
    }
    for (const uint32_t corner : geometry.triangles) batch.triangles.push_back(first + corner);
}

void DynamicWorldShadows::Hide() {
    for (auto& [texture, batch] : _batches)
        if (batch.renderer) batch.renderer->SetEnabled(false);
    _visibleSpriteCount = 0;
    _vertexCount = 0;
}

void DynamicWorldShadows::OnDisable() {
    _scanRoutine.Stop();
    // A stopped routine never reaches the line that clears the flag, and with it still set no scan
    // would start after enabling again.
    _scanning = false;
    Hide();
}

void DynamicWorldShadows::OnLateFrame() {
    if (!_material) return;
    // Several loaded scenes may each have a holder, but just the active one draws, so carried
    // characters do not get a shadow from each.
    if (!ShadowsEnabled() || Owner().GetScene() != &Scenes::Active()) return Hide();
    if (!_view) {
        Camera* main = Camera::Main();
        _view = main ? Ref<Camera>(*main) : Ref<Camera>();
    }
    if (!_view) return Hide();
    float opacity = 0;
    const Vec2 direction = SunDirection(GameHour(), opacity);
    // At night it returns before the scan and the selection, so neither costs anything until
    // morning.
    if (opacity < 0.001f) return Hide();

    const int quality = MobileRenderScale::SavedQuality();
    const double now = Time::UnscaledNow();
    if (!_scanning && now >= _nextScan) {
        // Counted from the start of a scan. One that takes longer than the period is followed by
        // the next as soon as it has ended.
        _nextScan = now + kScanPeriod;
        _scanRoutine = StartRoutine(ScanIncrementally());
    }
    // A change of quality changes the budget, so it selects at once.
    if (now >= _nextSelection || quality != _lastQuality) {
        _lastQuality = quality;
        _nextSelection = now + kSelectionPeriod;
        Select(SpriteBudget(quality));
    }
    Render(direction, opacity, VertexBudget(quality));
}

void DynamicWorldShadows::OnDestroy() {
    _batches.clear();
}

}  // namespace cinder
