/*
 * Checks which object a press in the world reaches when colliders overlap, when a layer is skipped
 * and when a window lies on top. Pressable objects add their name to one shared string when
 * pressed, and Press posts a finger down and then up, running frames after both, before it takes
 * the string out and leaves it empty for the next press.
 */
#include "engine/input/input.h"
#include "engine/input/install.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/pointer/install.h"
#include "engine/ui/controls/install.h"
#include "engine/ui/events/pointer_relay.h"
#include "tests/support/ui/ui_test.h"

namespace cinder {
namespace {

class WorldPointer : public UiTest {
protected:
    WorldPointer() {
        InstallInput(app);
        InstallControls(app);
        InstallWorldPointer(app);
    }

    /// Something that takes presses, with its collider on a child.
    Object& Pressable(const std::string& name, Vec3 position) {
        Object& object = Object::Create(name);
        object.SetPosition(position);
        object.Add<PointerRelay>().Down.Subscribe([this, name] { _pressed += name; });
        Object& shape = Object::Create("Shape", &object);
        shape.Add<CircleCollider>().SetRadius(10);
        // The child is returned because it holds the collider, so it is the child's layer that
        // makes presses skip it.
        return shape;
    }

    std::string Press(Vec2 position) {
        Input::Post(input_event::FingerAt{0, position});
        RunFrames();
        Input::Post(input_event::FingerUp{0});
        RunFrames(2);
        return std::exchange(_pressed, {});
    }

private:
    std::string _pressed;
};

TEST_F(WorldPointer, APressReachesTheFrontmostColliderThatWantsItUnlessAWindowCoversIt) {
    Pressable("chest", {20, 20, 1});
    Object& crate = Pressable("crate", {30, 20, 0});
    Object& roof = Object::Create("Roof");
    roof.Add<BoxCollider>().SetSize(Vec2(200));

    // With radius 10, x 15 lies in the chest's circle alone, while x 25 lies in both and the crate
    // at z 0 wins over the chest at z 1. The roof takes no presses, so it neither blocks these nor
    // answers at (50, 50).
    EXPECT_EQ(Press({15, 20}), "chest");
    EXPECT_EQ(Press({25, 20}), "crate");
    EXPECT_EQ(Press({50, 50}), "");
    crate.SetLayer(Physics::kIgnoreRaycastLayer);
    EXPECT_EQ(Press({25, 20}), "chest");
    Open(R"(<image size="64 64"/>)");
    EXPECT_EQ(Press({15, 20}), "");
}

}  // namespace
}  // namespace cinder
