/*
 * Gives flat laboratory wall sprites a visible thickness by building a coloured mesh for each
 * panel. AttachRoomPanels picks the wall sprites of a room and configures one component with them;
 * Rebuild then turns each panel into two ends, joins ends that meet at a corner and works out
 * where the top face's far edge runs. MakePanel draws a panel from its two ends, either at once
 * or, in large rooms, when a camera first sees its sector. The ends are owned by `_ends`, while
 * joints, buckets and waiting sectors hold raw pointers to them, so these must be dropped
 * together.
 */
#include "editor/core/walls/lab_wall_thickness.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/text.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/material_field.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

constexpr Color32 kEndFaceColor{79, 92, 99, 255};
constexpr Color32 kLipColor{74, 90, 96, 255};
constexpr Color32 kTopFaceColor{140, 154, 157, 255};
// Squared, so that distances can be compared without taking a root.
constexpr float kJoinSquared = LabWallThickness::JoinTolerance * LabWallThickness::JoinTolerance;
constexpr float kShortestNormal = 0.00001f;

// std::map needs a strict order and the vector type has none of its own: by x first, then by y.
struct BucketLess {
    bool operator()(Vec2i a, Vec2i b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
};

Vec2 Normalised(Vec2 v) {
    const float length = glm::length(v);
    return length < kShortestNormal ? Vec2(0) : v / length;
}

/// The name without the folders of its key.
std::string_view OwnName(std::string_view name) {
    const size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

void LabWallThickness::Describe(TypeBuilder<LabWallThickness>& type) {
    type.Field("panels", &LabWallThickness::panels);
    type.Field("surfaceMaterial", &LabWallThickness::surfaceMaterial);
}

// Compares in lower case and without folders. A name that merely starts with the short Russian
// word for a wall needs the second marker as well.
bool LabWallThickness::IsPanelSprite(const Sprite* sprite) {
    if (!sprite) return false;
    const std::string name = ToLower(OwnName(sprite->Name()));
    return name.starts_with("laboratory_wall_") || Contains(name, ToLower("Стена лаборатории")) ||
           (name.starts_with(ToLower("Стена")) && Contains(name, ToLower("Online4S")));
}

void LabWallThickness::AttachRoomPanels(Object& room, std::span<SpriteRenderer* const> renderers) {
    // A room that already has the component is left untouched, so a second call does not add its
    // renderers.
    if (room.Get<LabWallThickness>() || renderers.empty()) return;
    std::vector<Ref<SpriteRenderer>> found;
    for (SpriteRenderer* renderer : renderers) {
        if (renderer && IsPanelSprite(renderer->GetSprite().get())) found.emplace_back(*renderer);
    }
    if (found.empty()) return;
    // Read before `found` is moved from. The first panel's material serves the meshes of all the
    // panels.
    const Asset<Material> material = found.front()->GetMaterial();
    room.Add<LabWallThickness>().Configure(std::move(found), material);
}

// The cell is as wide as the join tolerance, so two points within it are at most one cell apart on
// each axis. It takes floor and not a plain cast, which would round -0.5 up to 0 and merge the
// cells on both sides of zero.
Vec2i LabWallThickness::Bucket(Vec2 point) {
    return {static_cast<int>(std::floor(point.x / JoinTolerance)),
            static_cast<int>(std::floor(point.y / JoinTolerance))};
}

// Rounds and then clamps, so that an alpha of 1.2, or 306, becomes 255 and does not wrap round in
// the byte.
uint8_t LabWallThickness::OpacityByte(float alpha) {
    return static_cast<uint8_t>(std::clamp(std::nearbyint(alpha * 255.0f), 0.0f, 255.0f));
}

// While the component is inactive this only stores the fields; OnEnable builds from them later.
void LabWallThickness::Configure(std::vector<Ref<SpriteRenderer>> renderers, Asset<Material> material) {
    panels = std::move(renderers);
    surfaceMaterial = std::move(material);
    if (IsActiveAndEnabled()) Rebuild();
}

void LabWallThickness::RefreshPlacement() {
    if (IsActiveAndEnabled()) Rebuild();
}

void LabWallThickness::OnEnable() {
    Rebuild();
}

void LabWallThickness::OnDisable() {
    ClearParts();
}

// Recolours the mesh in place when a lone panel fades, with no rebuild. It is limited to one panel
// because `lastOpacity` holds a single value, the alpha of the panel built last.
void LabWallThickness::SyncSinglePanelOpacity() {
    if (panels.size() != 1 || meshes.size() != 1 || !panels[0]) return;
    const uint8_t alpha = OpacityByte(panels[0]->GetColor().a);
    if (alpha == lastOpacity) return;
    Mesh& mesh = *meshes[0];
    std::vector<Vertex> vertices(mesh.Vertices().begin(), mesh.Vertices().end());
    for (Vertex& vertex : vertices) vertex.color.a = alpha;
    mesh.SetVertices(vertices);
    lastOpacity = alpha;
}

// Stops the camera hook and empties `pending` before `_ends`, as the sectors point into it. The
// parts are children of their panels, so a part may already be gone with its panel. `panels`
// stays, which lets OnEnable build again.
void LabWallThickness::ClearParts() {
    StopCameraTracking();
    pending.clear();
    for (const Ref<Object>& part : parts) {
        if (!part) continue;
        part->SetActive(false);
        part->Destroy();
    }
    parts.clear();
    meshes.clear();
    _ends.clear();
}

void LabWallThickness::Rebuild(bool lazyAllowed) {
    ClearParts();
    if (panels.empty() || !surfaceMaterial) return;

    // The two ends of each panel, in world space at its own depth.
    std::map<Vec2i, std::vector<End*>, BucketLess> buckets;
    for (const Ref<SpriteRenderer>& panel : panels) {
        if (!panel || !panel->IsEnabled() || !panel->GetSprite()) continue;
        const Bounds local = panel->LocalBounds();
        const Vec3 c = local.Center();
        const Vec3 e = local.Extents();
        const Object& object = panel->Owner();
        const auto world = [&](float x, float y) { return Vec2(object.LocalToWorld(Vec3(x, y, c.z))); };
        // Each end has its own allocation, so the raw pointers to it stay valid while `_ends`
        // grows.
        auto left = std::make_unique<End>();
        auto right = std::make_unique<End>();
        left->top = world(c.x - e.x, c.y + e.y);
        left->bottom = world(c.x - e.x, c.y - e.y);
        right->top = world(c.x + e.x, c.y + e.y);
        right->bottom = world(c.x + e.x, c.y - e.y);
        // Upside down in the world, as under a negative vertical scale.
        if (left->top.y + right->top.y < left->bottom.y + right->bottom.y) {
            std::swap(left->top, left->bottom);
            std::swap(right->top, right->bottom);
        }
        if (std::abs(right->top.x - left->top.x) < kMinPanelWidth) continue;  // Seen edge-on.
        left->opposite = right.get();
        right->opposite = left.get();
        left->source = *panel;
        right->source = *panel;
        buckets[Bucket(left->top)].push_back(left.get());
        buckets[Bucket(right->top)].push_back(right.get());
        // Left and right go in as neighbours: the loops that step by 2 count on indices k and k +
        // 1 being one panel.
        _ends.push_back(std::move(left));
        _ends.push_back(std::move(right));
    }

    // Each end joins the nearest top corner of another panel within the tolerance; ties go to the first found.
    for (const auto& end : _ends) {
        // The comparison is strict, so a corner at exactly the tolerance does not join.
        float best = kJoinSquared;
        const Vec2i home = Bucket(end->top);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const auto found = buckets.find(home + Vec2i(dx, dy));
                if (found == buckets.end()) continue;
                for (End* other : found->second) {
                    if (other->source == end->source) continue;
                    const Vec2 d = other->top - end->top;
                    if (const float squared = glm::dot(d, d); squared < best) {
                        end->joint = other;
                        best = squared;
                    }
                }
            }
        }
    }
    // Only a joint that both ends chose holds.
    for (const auto& end : _ends) {
        // If A chose B but B chose a nearer C, A is left open. Dropping a one-sided choice cannot
        // break a mutual pair, so the order of the ends does not matter. Joined ends share the
        // midpoint: tops at x 2.0 and 2.25 both get a front at 2.125.
        if (end->joint && end->joint->joint == end.get()) {
            end->front = (end->top + end->joint->top) * 0.5f;
        } else {
            end->joint = nullptr;
            end->front = end->top;
        }
    }
    // Away from the viewer on the floor, where y counts double.
    for (const auto& end : _ends) {
        // Needs every `front` settled first. The perpendicular is taken with y doubled: d = (2, 1)
        // is (2, 2) on the floor and gives (-2, 2), normalised to about (-0.71, 0.71). The flip
        // makes both ends of a panel agree, since the other end sees d = (-2, -1).
        const Vec2 d = end->opposite->front - end->front;
        Vec2 normal = Normalised(Vec2(-2 * d.y, d.x));
        if (d.x < 0) normal = -normal;
        end->floorNormal = normal;
    }
    for (const auto& end : _ends) {
        Vec2 normal = end->floorNormal;
        if (end->joint) {
            // The mitre of two walls: dividing the sum by 1 + dot keeps the thickness even along
            // both. The floor stops the corner from shooting far out when the normals are nearly
            // opposite and 1 + dot nears zero. Both joined ends compute the same point, so their
            // top faces meet.
            normal = (normal + end->joint->floorNormal) /
                     std::max(kMitreFloor, glm::dot(normal, end->joint->floorNormal) + 1);
        }
        // Halving y turns the floor direction back into the drawn one.
        end->outer = end->front + Vec2(normal.x, normal.y * 0.5f) * kThickness;
    }

    if (lazyAllowed && _ends.size() > kLazyEnds) return QueueSectors();
    for (size_t k = 0; k + 1 < _ends.size(); k += 2) MakePanel(*_ends[k], *_ends[k + 1]);
}

void LabWallThickness::MakePanel(End& a, End& b) {
    SpriteRenderer* panel = a.source.Get();
    if (!panel) return;
    Object& edge = Object::Create(std::string(kEdgeName), &panel->Owner());
    edge.SetLayer(panel->Owner().Layer());
    // An identity transform under the panel, so the mesh moves along with it. It must be set
    // before the quads, which convert world points through this object.
    edge.SetLocalPosition(Vec3(0));
    edge.SetLocalRotation(Quat());
    edge.SetLocalScale(Vec3(1));
    const float z = panel->Owner().Position().z - kDepthOffset;
    const uint8_t alpha = OpacityByte(panel->GetColor().a);

    auto& renderer = edge.Add<MeshRenderer>();
    Mesh& mesh = renderer.CreateMesh(std::string(kMeshName));
    const auto quad = [&](Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Color32 color) {
        color.a = alpha;
        const auto vertex = [&](Vec2 p) { return Vertex{.position = edge.WorldToLocal(Vec3(p, z)), .color = color}; };
        mesh.AddQuad(vertex(p0), vertex(p1), vertex(p2), vertex(p3));
    };
    for (const End* end : {&a, &b}) {
        // Only an open end shows a side face; at a joint the neighbouring panel continues there.
        if (!end->joint) {
            quad(end->bottom, end->bottom + (end->outer - end->front), end->outer, end->top, kEndFaceColor);
        }
    }
    // The lip is a strip just below the front top edge, and the top face runs from that edge back
    // to the outer points.
    const Vec2 lip(0, kLipHeight);
    quad(a.front - lip, b.front - lip, b.front, a.front, kLipColor);
    quad(a.front, b.front, b.outer, a.outer, kTopFaceColor);
    renderer.SetMaterial(surfaceMaterial);
    renderer.SetSortingLayerId(panel->SortingLayerId());
    renderer.SetSortingOrder(panel->SortingOrder());

    lastOpacity = alpha;
    parts.emplace_back(edge);
    meshes.push_back(renderer.GetMesh());
}

// Groups the panels by the grid cell of their centre, so each waits in one sector and is built
// once. A sector's bounds may reach beyond its cell.
void LabWallThickness::QueueSectors() {
    std::map<Vec2i, size_t, BucketLess> byKey;
    for (size_t k = 0; k + 1 < _ends.size(); k += 2) {
        End* start = _ends[k].get();
        const SpriteRenderer* panel = start->source.Get();
        if (!panel) continue;
        const Bounds bounds = panel->WorldBounds();
        const Vec3 centre = bounds.Center();
        const Vec2i key(static_cast<int>(std::floor(centre.x / kSectorSize)),
                        static_cast<int>(std::floor(centre.y / kSectorSize)));
        // `pending.size()` is the index the new sector is about to get. The map keeps indices
        // because `pending` may move its elements as it grows.
        auto [at, isNew] = byKey.try_emplace(key, pending.size());
        if (isNew) pending.push_back({.bounds = bounds});
        Sector& sector = pending[at->second];
        const float z = panel->Owner().Position().z - kDepthOffset;
        Bounds box = bounds;
        // The outer corners can lie outside the sprite's bounds; without them a camera that sees
        // only the thickness would not trigger the build.
        box.Include(Vec3(start->outer, z));
        box.Include(Vec3(start->opposite->outer, z));
        sector.bounds.Include(box.min);
        sector.bounds.Include(box.max);
        sector.starts.push_back(start);
    }
    _cameraHook = Service<RenderPipeline>().BeforeCamera.Subscribe(
        *this, [this](Camera& camera) { PrepareVisibleSectors(camera); });
}

void LabWallThickness::PrepareVisibleSectors(Camera& camera) {
    if (pending.empty()) return;
    const Rect seen = camera.VisibleArea();
    // Runs backwards, so erasing a sector shifts only those already looked at: with three, erasing
    // index 1 moves the old index 2, which has had its turn.
    for (size_t i = pending.size(); i-- > 0;) {
        const Sector& sector = pending[i];
        const Rect box = Rect::FromMinMax(Vec2(sector.bounds.min), Vec2(sector.bounds.max));
        if (!seen.Overlaps(box)) continue;
        for (End* start : sector.starts) {
            // The panel may have been destroyed since it was queued.
            if (start->source) MakePanel(*start, *start->opposite);
        }
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Once the last sector is built, the later frames need no callback.
    if (pending.empty()) StopCameraTracking();
}

void LabWallThickness::StopCameraTracking() {
    _cameraHook.Cancel();
}

}  // namespace cinder
