/*
 * Wires the world code into the application. It offers two services behind outlet interfaces,
 * registers the world's component types, lets weather and light install themselves, and declares
 * the location scenes. The two structs keep no state: each call goes straight to a static
 * function, so code that knows just the outlet reaches the loaders without including them.
 * InstallWorld does all this in one pass and leaves behind one subscription, which goes on acting
 * at later scene loads.
 */
#include "client/world/install.h"

#include "client/combat/npcs/remote_npc_prefabs.h"
#include "client/outlets/location_loader_outlet.h"
#include "client/outlets/npc_templates_outlet.h"
#include "client/world/culling/chank.h"
#include "client/world/culling/fps_display.h"
#include "client/world/culling/ground_block_coverage.h"
#include "client/world/culling/spatial_hashing_manager_2d.h"
#include "client/world/depth/decor_transparency_zone.h"
#include "client/world/depth/fades_with.h"
#include "client/world/depth/transparency_manager.h"
#include "client/world/depth/world_actor_depth.h"
#include "client/world/depth/world_depth_surface.h"
#include "client/world/grids/grid_server_editor.h"
#include "client/world/ground/location_ground.h"
#include "client/world/ground/scenery_shadows.h"
#include "client/world/interaction/perehod_scens.h"
#include "client/world/interaction/world_interaction_anchor.h"
#include "client/world/light/install.h"
#include "client/world/scenery/built_in_location_sprites.h"
#include "client/world/scenery/world_prop_appearance_bindings.h"
#include "client/world/seasonal/new_year_blizzard.h"
#include "client/world/seasonal/new_year_scene_decor.h"
#include "client/world/seasonal/seasonal_remote_scene_loader.h"
#include "client/world/seasonal/seasonal_scene_decor.h"
#include "client/world/weather/install.h"
#include "client/world/world_layers.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "engine/templates/template.h"
#include "shared/catalogs/locations/location_scenes.h"

namespace cinder {
namespace {

struct LocationLoader final : LocationLoaderOutlet {
    RoutineOf<Ref<Scene>> LoadScene(int32_t idScene) override { return SeasonalRemoteSceneLoader::LoadScene(idScene); }
    void Release(int32_t idScene) override { SeasonalRemoteSceneLoader::Release(idScene); }
};

struct NpcTemplates final : NpcTemplatesOutlet {
    // The outlet's signature has no second argument, so whoever calls through it gets true here.
    RoutineOf<bool> EnsureForScene(int32_t idScene) override { return RemoteNpcPrefabs::EnsureForScene(idScene, true); }
    Asset<Template> Load(std::string_view path) override { return RemoteNpcPrefabs::Load(path); }
};

}  // namespace

void InstallWorld(Application& app) {
    WorldLayers::Define();
    // From here on, code that asks for the outlet type is answered by the struct above.
    ProvideService<LocationLoaderOutlet, LocationLoader>();
    ProvideService<NpcTemplatesOutlet, NpcTemplates>();

    app.RegisterComponents<WorldInteractionAnchor, PerehodScens, WorldPropAppearanceBindings, BuiltInLocationSprites>();
    app.RegisterComponents<WorldActorDepth, WorldDepthSurface, DecorTransparencyZone, TransparencyManager, FadesWith>();
    app.RegisterComponents<SpatialHashingManager2D, GroundBlockCoverage, Chank, ManagerChank, FPSDisplay>();
    app.RegisterComponents<LocationGround, SceneryShadows, GridServerEditor, FenceGridFootprint>();
    InstallWeather(app);
    InstallLight(app);
    app.RegisterComponents<NewYearBlizzard, NewYearSceneDecor, SeasonalSceneDecor>();
    // One definition for each row of the location table, so a location added there needs no change
    // here.
    for (const auto& scene : LocationScenes::All()) DefineAuthoredScene(std::string(scene.name), scene.index);

    // The handler captures nothing and so depends on no object's lifetime, which lets it stay
    // subscribed. The load mode is ignored: additive and single loads are treated alike.
    Scenes::OnLoaded().Subscribe([](const Ref<Scene>& scene, LoadMode) { DecorTransparencyZone::SceneLoaded(*scene); });
}

}  // namespace cinder
