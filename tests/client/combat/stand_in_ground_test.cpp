#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/pack/pack.h"
#include "engine/assets/pack/sprite_record.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/stand_in.h"

namespace cinder {
namespace {

constexpr int32_t kForest = 3;

// The stand-in knows from the scene where a tree's crown or a roof is drawn over whoever stands behind it, as the
// client draws it: behind its foot, within what it draws, mirrored as it is drawn; what never turns see-through, as
// a bush, hides nobody.
TEST(StandInGround, ACrownHidesWhoeverStandsBehindItAndNobodyInFrontOrBesideIt) {
    Application app;
    // A trunk up to 2 units, and a crown above it that reaches farther to the right than to the left.
    const SpriteRecord tree{
        .page = "Деревья",
        .width = 60,
        .height = 96,
        .silhouette = {{{-0.2f, 0}, {0.2f, 0}, {0.2f, 2}, {-0.2f, 2}}, {{-1, 2}, {1.5f, 2}, {1.5f, 4}, {-1, 4}}}};
    const std::string scene = R"(<scene>
  <object name="Чанк 0 0">
    <object name="Берёза" position="10 0 0" component="SpriteRenderer" sprite="World/Берёза">
      <DecorTransparencyZone baked="true"/>
    </object>
    <object name="Берёза" position="20 0 0" component="SpriteRenderer" sprite="World/Берёза" flipX="true">
      <DecorTransparencyZone baked="true"/>
    </object>
    <object name="Куст" position="30 0 0" component="SpriteRenderer" sprite="World/Берёза"/>
  </object>
</scene>)";
    Service<AssetLibrary>().Mount("ground", Pack::FromBytes(Pack::Build({
                                                {EntryKind::Xml, "Scenes/Online", "", scene},
                                                {EntryKind::Sprite, "World/Берёза", "", tree.Encode()},
                                            })));
    standin::StandIn server(standin::Options{.clock = std::make_shared<SimulatedClock>()});

    struct Case {
        Vec2 at;
        bool hidden;
        const char* where;
    };
    for (const Case& each : {
             Case{{10, 3}, true, "behind the trunk, within the crown"},
             Case{{10, 0.5f}, true, "just behind the trunk"},
             Case{{11.2f, 1.5f}, true, "beside the trunk, his head within the crown"},
             Case{{11.2f, 0.5f}, false, "beside the trunk, below the crown"},
             Case{{10, -0.5f}, false, "in front of the tree"},
             Case{{12, 3}, false, "beyond the crown's right side"},
             Case{{10, 4.5f}, false, "above the crown"},
             Case{{18.7f, 3}, true, "within the crown of the mirrored tree, which reaches farther to the left"},
             Case{{21.5f, 3}, false, "beyond the mirrored crown's right side"},
             Case{{30, 3}, false, "behind the bush"},
         }) {
        EXPECT_EQ(standin::IsUnderCover(server, kForest, each.at), each.hidden) << each.where;
    }
}

}  // namespace
}  // namespace cinder
