/*
 * Dresses a location for winter as the component is created: it swaps the materials of scenery
 * already in the scene, then builds snow, trails, props, firs, weather and a fire light under one
 * generated child. The village and forest layouts drive the helpers here. `SnowGround` has to run
 * before `Trail`, as it makes the material that the trails share. `Trail` records each route in
 * `routes`, and `Grove` reads them together with `entry` to leave paths and the arrival point
 * clear. The materials and meshes made along the way are kept in the `owned` lists until the
 * component is destroyed.
 */
#include "client/world/seasonal/new_year_scene_decor.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "base/log.h"
#include "base/math.h"
#include "base/random.h"
#include "client/world/depth/decor_transparency_zone.h"
#include "client/world/light/seasonal_atmosphere_lights.h"
#include "client/world/outline.h"
#include "client/world/seasonal/new_year_blizzard.h"
#include "client/world/world_layers.h"
#include "engine/assets/resources.h"
#include "engine/physics/colliders.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/shader.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/scenes.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"

namespace cinder {
namespace {

constexpr std::string_view kWinterizeShader = "NewYear/NewYearWinterize";
constexpr std::string_view kGroundSplatShader = "NewYear/NewYearGroundSplat";
constexpr std::string_view kSnowSurfaceShader = "NewYear/NewYearSnowSurface";
constexpr std::string_view kPropFolder = "NewYear/Prefabs/";
constexpr float kPropDepth = -2;
constexpr int kPropOrder = 10;

constexpr std::array<Color32, 3> kGarlandPalette{{{255, 211, 104, 255}, {224, 94, 76, 255}, {121, 207, 199, 255}}};

// Needs a renderer that has a sprite, which `Winterize` checks first. The words are matched
// anywhere in the name and by exact bytes, so case counts, and a word spelled with either of two
// letters is listed twice.
bool IsFoliage(const SpriteRenderer& renderer) {
    const std::string& name = renderer.Owner().Name();
    for (const std::string_view word : {"Береза", "Берёза", "Ель", "Дерево", "Куст"})
        if (name.find(word) != std::string::npos) return true;
    return renderer.GetSprite()->Name().starts_with("Лесные объекты_");
}

bool IsGroundSplat(const Material& material) {
    const auto& shader = material.GetShader();
    return shader &&
           (shader->Name() == "CinderBarrow/Ground Splat" || shader->Name() == "CinderBarrow/New Year Ground Splat");
}

// Looks at the roots alone, by exact name, and gives every match in scene order, since several
// roots can share a name.
std::vector<Object*> RootsNamed(Scene& scene, std::initializer_list<std::string_view> names) {
    std::vector<Object*> roots;
    for (Object& root : scene.Roots())
        if (std::ranges::find(names, root.Name()) != names.end()) roots.push_back(&root);
    return roots;
}

/// The winter copy of a sprite's material: a ground splat keeps its settings under the winter splat shader, and
/// everything else takes the winter shader, told whether the sprite is foliage.
Asset<Material> WinterMaterial(const Material& current, const Asset<Texture>& texture, bool foliage,
                               const Asset<Shader>& winterize, const Asset<Shader>& groundSplat) {
    Asset<Material> material;
    // The copy keeps its settings and only changes its shader. Without the winter splat shader a
    // ground splat takes the other branch and gets the plain winter material.
    if (groundSplat && IsGroundSplat(current)) {
        material = current.Copy();
        material->SetShader(groundSplat);
    } else {
        material = std::make_shared<Material>("", winterize);
        material->SetFloat("_Foliage", foliage ? 1 : 0);
    }
    material->SetMainTexture(texture);
    material->SetName("NewYear_" + (texture ? texture->Name() : std::string()));
    return material;
}

Vertex At(Vec2 point, Vec2 uv = Vec2(0), Color32 color = {255, 255, 255, 255}) {
    return {.position = Vec3(point, 0), .color = color, .uv = uv};
}

}  // namespace

void NewYearSceneDecor::Describe(TypeBuilder<NewYearSceneDecor>& type) {
    type.Field("safeZone", &NewYearSceneDecor::safeZone);
}

// Rounds to the nearest whole pixel, so the result lies at most half a pixel from `value`.
double NewYearSceneDecor::Snap(double value) {
    return std::nearbyint(value * PixelsPerUnit) / PixelsPerUnit;
}

void NewYearSceneDecor::OnCreate() {
    // An owner that already has the generated child is left alone, so nothing is laid twice.
    for (const Object& child : Owner().Children())
        if (child.Name() == kGeneratedName) return;
    Winterize();
    // Read before the layout is built, because `HidesArrival` needs it for the groves.
    if (Scene* scene = Owner().GetScene()) {
        if (const auto roots = RootsNamed(*scene, {"Вход"}); !roots.empty()) entry = roots.front()->Position2D();
    }
    generated = Object::Create(std::string(kGeneratedName), &Owner());
    SnowGround();
    if (safeZone) {
        BuildVillage();
        PlaceStreetPosts();
    } else {
        BuildForest();
    }
    Object& weather = Object::Create("Winter_Weather", generated.Get());
    // Set before the weather's first late frame, which builds its layers from the budget that this
    // flag picks.
    weather.Add<NewYearBlizzard>().safeZone = safeZone;
    if (safeZone)
        WarmFire(-281, 210.6f);
    else
        WarmFire(-194, -91.5f);
}

void NewYearSceneDecor::OnDestroy() {
    ownedMaterials.clear();
    ownedMeshes.clear();
    spriteMaterials.clear();
}

void NewYearSceneDecor::Winterize() {
    const Asset<Shader> winterize = Shader::Find(kWinterizeShader);
    Scene* scene = Owner().GetScene();
    // Without the winter shader the old scenery keeps its looks, and `OnCreate` still builds the
    // rest.
    if (!winterize || !scene) return;
    const Asset<Shader> groundSplat = Shader::Find(kGroundSplatShader);
    // Renderers with the same material, texture and foliage flag share one winter material, so the
    // number of copies follows the distinct combinations and not the number of sprites.
    std::map<std::tuple<const Material*, const Texture*, bool>, Asset<Material>> shared;
    for (Object* root : RootsNamed(*scene, {"Декорации", "Трава"})) {
        for (SpriteRenderer* renderer : root->FindAllInChildren<SpriteRenderer>(Include::Inactive)) {
            const Asset<Sprite>& sprite = renderer->GetSprite();
            const Asset<Material>& current = renderer->GetMaterial();
            if (!sprite || !current) continue;
            const Asset<Texture>& texture = sprite->GetTexture();
            const bool foliage = IsFoliage(*renderer);
            // `[]` enters a null for a new key. Through the reference, the material made below
            // lands in the map, where the next renderer with that key finds it.
            Asset<Material>& material = shared[{current.get(), texture.get(), foliage}];
            if (!material) {
                material = WinterMaterial(*current, texture, foliage, winterize, groundSplat);
                ownedMaterials.push_back(material);
            }
            renderer->SetMaterial(material);
        }
    }
}

void NewYearSceneDecor::SnowGround() {
    const Asset<Shader> snow = Shader::Find(kSnowSurfaceShader);
    // `trailMaterial` is not made on this path, and `Trail` then records its routes without
    // drawing.
    if (!snow) return;
    auto ground = std::make_shared<Material>("NewYear_Snow", snow);
    trailMaterial = std::make_shared<Material>("NewYear_Trail", snow);
    trailMaterial->SetFloat("_Kind", 1);
    ownedMaterials.push_back(ground);
    ownedMaterials.push_back(trailMaterial);

    // The village's sheet covers x from -425 to -115 and y from 105 to 335; the forest's covers x
    // from -470 to 630 and y from -500 to 300.
    const Vec2 centre = safeZone ? Vec2(-270, 220) : Vec2(80, -100);
    const Vec2 half = (safeZone ? Vec2(310, 230) : Vec2(1100, 800)) * 0.5f;
    auto mesh = std::make_shared<Mesh>("ContinuousSnow");
    for (const Vec2& corner : {Vec2(-half.x, -half.y), Vec2(half.x, -half.y), half, Vec2(-half.x, half.y)})
        mesh->AddVertex(At(centre + corner));
    // The corners run round from the lower left, so the two triangles meet along the diagonal from
    // 0 to 2.
    mesh->AddTriangle(0, 1, 2);
    mesh->AddTriangle(0, 2, 3);
    MeshObject("ContinuousSnow", std::move(mesh), std::move(ground), SortingLayers::kDefaultName, -998);
}

MeshRenderer& NewYearSceneDecor::MeshObject(std::string_view name, std::shared_ptr<Mesh> mesh, Asset<Material> material,
                                            std::string_view sortingLayer, int order) {
    Object& object = Object::Create(std::string(name), generated.Get());
    auto& renderer = object.Add<MeshRenderer>();
    // Stored before the move below, which leaves `mesh` empty.
    ownedMeshes.push_back(mesh);
    renderer.SetMesh(std::move(mesh));
    renderer.SetMaterial(std::move(material));
    renderer.SetSorting(sortingLayer, order);
    return renderer;
}

Object& NewYearSceneDecor::Group(Object& parent, std::string_view name) {
    return Object::Create(std::string(name), &parent);
}

Asset<Material> NewYearSceneDecor::SpriteMaterial(const Asset<Texture>& texture) {
    // One lit material for each texture, shared by the props that use it. If the creation fails
    // the entry stays null, so the next prop with that texture tries again.
    Asset<Material>& material = spriteMaterials[texture.get()];
    if (!material) {
        material = Material::Create("NewYear_" + (texture ? texture->Name() : std::string()), kLitShader);
        if (material) {
            material->SetMainTexture(texture);
            ownedMaterials.push_back(material);
        }
    }
    return material;
}

SpriteRenderer* NewYearSceneDecor::Prop(Object& group, std::string_view assetKey, std::string_view objectName, double x,
                                        double y, bool solid, bool flip) {
    // Only the last part of the key picks the prefab: "Decor/Lantern" loads
    // "NewYear/Prefabs/Lantern". A key without a slash is used whole, as `npos + 1` is 0.
    const std::string_view segment = assetKey.substr(assetKey.rfind('/') + 1);
    const auto prop = Resources::Probe<Template>(std::string(kPropFolder) + std::string(segment));
    if (!prop) {
        Log::Error("Missing winter prop prefab: {}", segment);
        return nullptr;
    }
    Object& object = prop->Instantiate(&group);
    object.SetName(std::string(objectName));
    object.SetLocalPosition(Vec3(static_cast<float>(Snap(x)), static_cast<float>(Snap(y)), kPropDepth));
    auto* renderer = object.Get<SpriteRenderer>();
    if (!renderer) return nullptr;
    renderer->SetFlipX(flip);
    renderer->SetSorting(WorldSorting::kHouses, kPropOrder);
    renderer->SetSortPoint(SpriteSortPoint::Pivot);
    if (renderer->GetSprite()) renderer->SetMaterial(SpriteMaterial(renderer->GetSprite()->GetTexture()));
    if (solid) {
        if (const auto layer = Layers::Find(WorldSorting::kHouses)) object.SetLayer(*layer);
        const Vec2 size = renderer->GetSprite() ? renderer->GetSprite()->Size() : Vec2(0);
        // A strip at the foot and not the whole picture: a sprite 5 by 4 gets a box 3.1 by 0.64.
        // The minimums give a tiny or missing sprite a box of 0.5 by 0.28.
        const Vec2 box(std::max(0.5f, 0.62f * size.x), std::max(0.28f, 0.16f * size.y));
        auto& collider = object.Add<BoxCollider>();
        collider.SetSize(box);
        // Raised by half its height, so that the lower edge of the box lies on the pivot.
        collider.SetOffset(Vec2(0, box.y / 2));
    }
    SeeThroughWhereItCovers(object);
    return renderer;
}

void NewYearSceneDecor::SeeThroughWhereItCovers(Object& prop) {
    // A prop sorts above whoever stands about it, so it is drawn over him wherever he stands, in front of it too, and
    // the walk grid keeps him off more than its base, where the fade that the scene gives its decor would find him: it
    // is faded as the plan's trees and houses are, wherever what it draws covers the local player.
    const bool active = prop.IsActiveSelf();
    // Off while the zone is added, so that the zone first becomes active with `baked` already set.
    // The old state is put back, and an inactive prop stays inactive.
    prop.SetActive(false);
    prop.Add<DecorTransparencyZone>().baked = true;
    prop.SetActive(active);
}

MeshRenderer* NewYearSceneDecor::Trail(std::string_view name, float width, std::span<const Vec2> points) {
    // Recorded ahead of the return below, so that groves keep off a trail even when there is no
    // material to draw it with.
    routes.emplace_back(points.begin(), points.end());
    if (!trailMaterial || points.size() < 2) return nullptr;
    float total = 0;
    for (size_t k = 0; k + 1 < points.size(); ++k) total += Length(points[k + 1] - points[k]);
    const bool closed = Length(points.back() - points.front()) < 0.05f;

    auto mesh = std::make_shared<Mesh>(std::string(name));
    const size_t last = points.size() - 1;
    float before = 0;
    for (size_t k = 0; k < last; ++k) {
        // A Catmull-Rom curve from `p1` to `p2` takes its slopes from the neighbours `p0` and
        // `p3`; at either end of the list the end point stands in for the missing one. Where two
        // spans join, both have the slope along `p3 - p1` of the earlier one, so the strip goes on
        // without a kink.
        const Vec2 p0 = points[k == 0 ? 0 : k - 1];
        const Vec2 p1 = points[k];
        const Vec2 p2 = points[k + 1];
        const Vec2 p3 = points[std::min(k + 2, last)];
        const Vec2 a = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3;
        const Vec2 b = -p0 + 3.0f * p1 - 3.0f * p2 + p3;
        const float length = Length(p2 - p1);
        // Three steps for each unit of length, and at least four: a span of 5 units gets 15, one
        // of 0.5 gets 4.
        const int n = std::max(4, static_cast<int>(std::ceil(3 * length)));
        for (int j = 0; j <= n; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(n);
            const Vec2 curve = 0.5f * (2.0f * p1 + (p2 - p0) * t + a * (t * t) + b * (t * t * t));
            // Twice the derivative of `curve`; the factor does not matter, as the normal below is
            // brought to length 1.
            const Vec2 direction = (p2 - p0) + 2.0f * a * t + 3.0f * b * (t * t);
            const Vec2 normal = Normalized(Vec2(-direction.y, direction.x));
            // A trail 3.1 wide wavers between 1.395 and 1.705 to each side. The waver depends on
            // the position alone, so the last pair of a span and the first pair of the next one
            // coincide.
            const float half = width / 2 * (1 + 0.1f * std::sin(0.7f * curve.x + 0.8f * curve.y));
            const float along = before + t * length;
            // Measured along the straight spans, as `total` is, so that `v` comes to 0 at both
            // ends. On an open trail 10 units long, 3 along gives 3 and 8 along gives 2; a ring
            // has no ends and gets a constant 10.
            const float v = closed ? 10 : std::min(along, total - along);
            const uint32_t first = mesh->AddVertex(At(curve - normal * half, Vec2(-1, v)));
            mesh->AddVertex(At(curve + normal * half, Vec2(1, v)));
            // The first pair of a span has no earlier pair in it to join, and at the very start of
            // the mesh `first - 2` would wrap below zero.
            if (j > 0) {
                mesh->AddTriangle(first - 2, first, first + 1);
                mesh->AddTriangle(first - 2, first + 1, first - 1);
            }
        }
        before += length;
    }
    return &MeshObject(name, std::move(mesh), trailMaterial, WorldSorting::kRoads, 100);
}

MeshRenderer* NewYearSceneDecor::FestivalLights(double x, double y) {
    const Asset<Shader> snow = Shader::Find(kSnowSurfaceShader);
    if (!snow) return nullptr;
    auto material = std::make_shared<Material>("NewYear_Garlands", snow);
    material->SetFloat("_Kind", 2);
    ownedMaterials.push_back(material);

    auto mesh = std::make_shared<Mesh>("Festival_Garlands");
    // Rows of 7, 6, 5 and 4 bulbs, 22 in all, narrowing from 1.9 units at the bottom to 0.76 at
    // the top.
    for (int row = 0; row < 4; ++row) {
        for (int j = 0; j < 7 - row; ++j) {
            // Runs from -0.5 at the left bulb to 0.5 at the right. The divisor goes from 6 down to
            // 3 here and would reach 0 in a seventh row.
            const double e = static_cast<double>(j) / (6 - row) - 0.5;
            const auto bx = static_cast<float>(Snap(x + (1.9 - 0.38 * row) * e));
            // The ends of a row hang 0.11 units higher than its middle, so it sags like a string.
            const auto by = static_cast<float>(Snap(y + 0.72 * row + 0.55 + 0.22 * std::abs(e)));
            const Color32 color = kGarlandPalette[static_cast<size_t>((row + j) % 3)];
            mesh->AddQuad(At({bx - 0.04f, by - 0.04f}, Vec2(0), color), At({bx + 0.04f, by - 0.04f}, Vec2(0), color),
                          At({bx + 0.04f, by + 0.04f}, Vec2(0), color), At({bx - 0.04f, by + 0.04f}, Vec2(0), color));
        }
    }
    const Vec2 star(static_cast<float>(x), static_cast<float>(y + 3.98));
    const Color32 gold = kGarlandPalette[0];
    mesh->AddQuad(At(star + Vec2(0, 0.18f), Vec2(0), gold), At(star + Vec2(0.12f, 0), Vec2(0), gold),
                  At(star - Vec2(0, 0.18f), Vec2(0), gold), At(star - Vec2(0.12f, 0), Vec2(0), gold));
    // The order is one above `kPropOrder`, so the lights are drawn over the tree, which is in the
    // same sorting layer.
    return &MeshObject("Festival_Garlands", std::move(mesh), std::move(material), WorldSorting::kHouses, 11);
}

void NewYearSceneDecor::Gate(Object& group, double x, double y, int sections) {
    // Not solid, as the box from `Prop` would stand in the opening. The two boxes added below
    // leave 1.31 units free on each side of the middle.
    SpriteRenderer* gate = Prop(group, "Structures/SouthGate", "Open_Winter_Gate", x, y, false, false);
    if (gate) {
        // `Prop` sets this layer on solid props only, so the gate gets it here for its own boxes.
        if (const auto layer = Layers::Find(WorldSorting::kHouses)) gate->Owner().SetLayer(*layer);
    }
    for (const int side : {-1, 1}) {
        if (gate) {
            auto& post = gate->Owner().Add<BoxCollider>();
            post.SetSize(Vec2(0.82f, 0.6f));
            post.SetOffset(Vec2(1.72f * static_cast<float>(side), 0.3f));
        }
        for (int k = 0; k < sections; ++k) {
            // The sections start 2.41 units from the middle and are 4.44 apart, so their centres
            // lie at 4.63 and 9.07. They are placed even when the gate's prefab is missing.
            Prop(group, "Structures/Fence", "Palisade_" + std::to_string(side) + "_" + std::to_string(k),
                 x + side * ((k + 0.5) * 4.44 + 2.41), y, true, side < 0);
        }
    }
}

void NewYearSceneDecor::Lanterns(Object& group, std::span<const Vec2> points) {
    for (size_t k = 0; k < points.size(); ++k)
        Prop(group, "Decor/Lantern", "Trail_Lantern_" + std::to_string(k), points[k].x, points[k].y, false, k % 2 == 1);
}

Object& NewYearSceneDecor::Grove(Object& parent, float x, float y, int count, int seed) {
    Object& grove = Group(parent, "Grove_" + std::to_string(seed));
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        // Both numbers are drawn before the tests, so a dropped fir does not shift the ones after
        // it, and the same seed gives the same places again.
        const auto u1 = static_cast<float>(random.NextDouble());
        const auto u2 = static_cast<float>(random.NextDouble());
        const Vec2 point(x - 2.5f + 5 * u1, y - 1.4f + 2.8f * u2);
        if (NearRoute(point, 2.5f) || HidesArrival(point)) continue;
        // The name keeps the index of the attempt, so the numbers in a grove have gaps where firs
        // were dropped.
        Prop(grove, i == 0 || i == 2 ? "Structures/FestivalTree" : "Decor/YoungFir", "Snow_Fir_" + std::to_string(i),
             point.x, point.y, false, i % 2 == 0);
    }
    return grove;
}

bool NewYearSceneDecor::NearRoute(Vec2 point, float clearance) const {
    for (const std::vector<Vec2>& route : routes)
        for (size_t k = 0; k + 1 < route.size(); ++k)
            if (DistanceToSegment(point, route[k], route[k + 1]) < clearance) return true;
    return false;
}

bool NewYearSceneDecor::HidesArrival(Vec2 point) const {
    if (!entry) return false;
    // A fir in front is drawn up from its foot over the player, as high as a festival tree; one level with him may be
    // sorted either way.
    constexpr float kHalfWidth = 2.5f;
    constexpr float kTallest = 5;
    constexpr float kBehind = 0.5f;
    const Vec2 offset = point - *entry;
    // With the entry at (0, 0), a fir at (1, -3) is dropped, while one at (1, 1) behind it and one
    // at (3, -3) to the side are kept.
    return std::abs(offset.x) < kHalfWidth && offset.y > -kTallest && offset.y < kBehind;
}

void NewYearSceneDecor::WarmFire(float x, float y) {
    Object& fire = Object::Create("Warming_Fire_Light", generated.Get());
    fire.SetPosition(Vec3(x, y, -2));
    fire.Add<NewYearWarmLight>().Initialize();
}

}  // namespace cinder
