#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Material;
class Mesh;
class MeshRenderer;
class SpriteRenderer;
class Texture;

/// Makes the two New Year locations winter as they load: recolours their decoration and grass, lays snow, builds the
/// village or the hunters' forest of winter props, trails, garlands, a gate, lanterns and firs, moves the street lamps
/// into the village, and adds the blizzard and a warm fire. All of it lives under one child.
class NewYearSceneDecor final : public Component {
public:
    static constexpr float PixelsPerUnit = 50;
    static constexpr std::string_view kGeneratedName = "GENERATED_NEW_YEAR";

    static void Describe(TypeBuilder<NewYearSceneDecor>& type);

    /// True in the village, false in the forest.
    bool safeZone = false;

    /// A value on the art's pixel grid: the nearest 1/50, halfway going to the even.
    static double Snap(double value);

    Object& Group(Object& parent, std::string_view name);
    SpriteRenderer* Prop(Object& group, std::string_view assetKey, std::string_view objectName, double x, double y,
                         bool solid, bool flip);
    MeshRenderer* Trail(std::string_view name, float width, std::span<const Vec2> points);
    MeshRenderer* FestivalLights(double x, double y);
    void Gate(Object& group, double x, double y, int sections);
    void Lanterns(Object& group, std::span<const Vec2> points);
    Object& Grove(Object& parent, float x, float y, int count, int seed);
    bool NearRoute(Vec2 point, float clearance) const;
    /// Whether a fir at `point` would stand over a player who has just arrived at the scene's entry, or in front of
    /// him.
    bool HidesArrival(Vec2 point) const;
    MeshRenderer& MeshObject(std::string_view name, std::shared_ptr<Mesh> mesh, Asset<Material> material,
                             std::string_view sortingLayer, int order);
    void WarmFire(float x, float y);

    Object* Generated() const { return generated.Get(); }

private:
    void OnCreate() override;
    void OnDestroy() override;

    void Winterize();
    void SnowGround();
    void BuildVillage();
    void BuildForest();
    void PlaceStreetPosts();
    Asset<Material> SpriteMaterial(const Asset<Texture>& texture);
    /// Makes a prop turn see-through wherever its picture covers the local player.
    static void SeeThroughWhereItCovers(Object& prop);

    std::vector<Asset<Material>> ownedMaterials;
    std::vector<std::shared_ptr<Mesh>> ownedMeshes;
    std::map<const Texture*, Asset<Material>> spriteMaterials;
    std::vector<std::vector<Vec2>> routes;
    /// Where players arrive, as the scene's "Вход" says.
    std::optional<Vec2> entry;
    Ref<Object> generated;
    Asset<Material> trailMaterial;
};

}  // namespace cinder
