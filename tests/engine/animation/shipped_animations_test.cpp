/*
 * Loads every clip and controller of the main shipped pack, telling them by the root element of
 * their XML.
 */
#include "base/xml.h"
#include "engine/animation/animation_controller.h"
#include "engine/assets/asset_library.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

using ShippedAnimations = EngineTest;

TEST_F(ShippedAnimations, AllLoad) {
    // Stops the test on failure, since without the pack the loop could find nothing to load and
    // pass.
    ASSERT_TRUE(Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack));
    for (const std::string& key : Resources::List(EntryKind::Xml, "")) {
        const std::string root = XmlElement::Parse(Resources::Read(EntryKind::Xml, key)->bytes, key).name;
        if (root == "clip") EXPECT_TRUE(Resources::Load<AnimationClip>(key));
        if (root == "controller") EXPECT_TRUE(Resources::Load<AnimationController>(key));
    }
}

}  // namespace
}  // namespace cinder
