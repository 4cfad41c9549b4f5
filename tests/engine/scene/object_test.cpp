/*
 * Exercises the object tree: placement under moving parents, notice of moves, searches, cloning,
 * and filling components by name. Rack gives descriptions a list of nested places, references and
 * a method to work with, and its second base lets searches ask for a class that is not a
 * Component. Two of the tests alternate reads and moves, because a part is told of a move only if
 * it was read since the last one. They run once with a parent whose moves walk the tree and once
 * with one that moves as a whole.
 */
#include "engine/scene/object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/scene/types/described.h"
#include "engine/scene/types/type_builder.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

using testing::ElementsAre;

struct Named {
    virtual ~Named() = default;
};

struct Rack final : Component, Named {
    struct Place {
        int count = 1;
        Ref<Object> marker;
        // A template over the visitor and the place, so one listing serves const and mutable
        // places alike. Its names are the ones used in paths such as places[1].marker.
        static void Fields(auto& field, auto& self) {
            field("count", self.count);
            field("marker", self.marker);
        }
    };

    static void Describe(TypeBuilder<Rack>& type) {
        type.Field("places", &Rack::places).Field("partner", &Rack::partner).Field("offset", &Rack::offset);
        type.Method("Grow", &Rack::Grow);
    }
    // Added places take their defaults, so each has a count of 1 and an empty marker.
    void Grow(int count) { places.resize(places.size() + count); }

    std::vector<Place> places;
    Ref<Rack> partner;
    Vec2 offset{1, 2};
};

using Objects = EngineTest;

TEST_F(Objects, KeepTheirPlaceUnderAMirroredAndTurnedParentFarFromTheOrigin) {
    Object& parent = Object::Create("parent");
    parent.SetPosition(Vec2(15000, -130));
    parent.SetLocalRotation(RotationZ(90));
    parent.SetLocalScale({-2, 2, 1});
    Object& child = Object::Create("child");
    // Seen from the parent the child is at (1, 4). Undoing the turn of 90 degrees gives (4, -1),
    // and dividing by the scale (-2, 2) gives the local place (-2, -0.5) expected below.
    child.SetPosition(Vec2(15001, -126));

    child.SetParent(&parent);
    // Near 15000 neighbouring floats are about 0.001 apart, so the world position can't be held to
    // the tolerance used near the origin.
    EXPECT_LT(Distance(child.Position2D(), {15001, -126}), 0.002f);
    EXPECT_LT(Distance(child.LocalPosition(), {-2, -0.5f, 0}), 1e-5f);

    parent.SetPosition(Vec2());
    EXPECT_LT(Distance(child.Position2D(), {1, 4}), 1e-5f);
    // Keeping the local placement turns the local numbers into world ones, whereas the plain
    // SetParent above kept the child where it stood in the world.
    child.SetParent(nullptr, Keep::LocalPlacement);
    EXPECT_LT(Distance(child.Position2D(), {-2, -0.5f}), 1e-5f);
    // An object can't go under its own descendant, as that would close a loop.
    EXPECT_THROW(parent.SetParent(&Object::Create("inner", &parent)), std::logic_error);
}

TEST_F(Objects, FollowTheirParentWhicheverOfThemWereReadSinceItLastMovedAlsoWhenItMovesAsAWhole) {
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole);
        Object& parent = Object::Create("parent");
        parent.SetMovesAsWhole(whole);
        std::vector<Object*> children, grandchildren;
        for (const float x : {1.0f, 2.0f, 3.0f}) {
            children.push_back(&Object::Create("child", &parent));
            children.back()->SetLocalPosition({x, 0, 0});
            grandchildren.push_back(&Object::Create("grandchild", children.back()));
            grandchildren.back()->SetLocalPosition({0, x, 0});
        }
        const auto expectPlaces = [&](Vec2 origin) {
            for (size_t index = 0; index < children.size(); ++index) {
                // Plain addition is enough because nothing here is turned or scaled, and the small
                // whole numbers are exact as floats, so places can be compared for equality. Local
                // positions are read afresh, which covers the steps that change them.
                const Vec2 child = origin + Vec2(children[index]->LocalPosition());
                EXPECT_EQ(children[index]->Position2D(), child) << index;
                EXPECT_EQ(grandchildren[index]->Position2D(), child + Vec2(grandchildren[index]->LocalPosition()))
                    << index;
            }
        };
        // Each step reads only some of the tree before the parent moves again.
        const std::vector<std::function<void()>> steps = {
            [] {},
            [&] { static_cast<void>(children[0]->Position()); },
            [&] { static_cast<void>(grandchildren[2]->Position()); },
            [&] {
                static_cast<void>(children[1]->Position());
                children[1]->SetLocalPosition({5, 0, 0});
            },
            [&] {
                static_cast<void>(grandchildren[0]->Position());
                grandchildren[0]->SetParent(children[2], Keep::LocalPlacement);
                // Back under its first parent, so that the pairs of child and grandchild by index
                // still hold in expectPlaces.
                grandchildren[0]->SetParent(children[0], Keep::LocalPlacement);
            },
            [&] {
                // A tree that was read before it was adopted, and one that was read before it went.
                std::unique_ptr<Object> tree = Object::CreateDetached("tree");
                Object& leaf = Object::Adopt(Object::CreateDetached("leaf"), tree.get());
                static_cast<void>(leaf.Position());
                Object& adopted = Object::Adopt(std::move(tree), &parent);
                static_cast<void>(Object::Create("gone", &parent).Position());
                parent.Child(parent.ChildCount() - 1).DestroyNow();
                parent.SetPosition(Vec2(-4, 4));
                EXPECT_EQ(leaf.Position2D(), Vec2(-4, 4));
                // Takes the leaf along, so neither reference may be used after this.
                adopted.DestroyNow();
            },
            [&] {
                // A part that moves as a whole itself, below one that does or not, and then no longer does.
                children[1]->SetMovesAsWhole(true);
                static_cast<void>(grandchildren[1]->Position());
                children[1]->SetLocalPosition({2, 0, 0});
                parent.SetPosition(Vec2(-8, 3));
                // The child's new x of 2 and the grandchild's own y of 2 are added to the parent's
                // place: (-8 + 2, 3 + 2).
                EXPECT_EQ(grandchildren[1]->Position2D(), Vec2(-6, 5));
                children[1]->SetMovesAsWhole(false);
            },
            [&] {
                // A part that was read, taken out and read, and put back while the parent moved.
                static_cast<void>(grandchildren[1]->Position());
                grandchildren[1]->SetParent(nullptr, Keep::LocalPlacement);
                static_cast<void>(grandchildren[1]->Position());
                // The parent moves while the grandchild is out of its tree, so the place read
                // outside must not survive the return.
                parent.SetPosition(Vec2(7, 7));
                grandchildren[1]->SetParent(children[1], Keep::LocalPlacement);
            },
            [&] {
                // An ancestor that moves, plainly and then as a whole, above the parent.
                Object& holder = Object::Create("holder");
                static_cast<void>(grandchildren[0]->Position());
                parent.SetParent(&holder, Keep::LocalPlacement);
                static_cast<void>(grandchildren[0]->Position());
                holder.SetPosition(Vec2(3, 3));
                // The first child adds (1, 0) and its grandchild (0, 1); for the third pair below
                // it is (3, 0) and (0, 3).
                EXPECT_EQ(grandchildren[0]->Position2D(), parent.Position2D() + Vec2(1, 1));
                holder.SetMovesAsWhole(true);
                static_cast<void>(grandchildren[2]->Position());
                holder.SetPosition(Vec2(-3, 3));
                EXPECT_EQ(grandchildren[2]->Position2D(), parent.Position2D() + Vec2(3, 3));
            },
        };
        for (size_t index = 0; index < steps.size(); ++index) {
            SCOPED_TRACE(index);
            steps[index]();
            // Each step ends at a place of its own, (10, -1) after the first and (90, -1) after
            // the ninth, so a position left over from an earlier step would show.
            const Vec2 origin(10.0f * static_cast<float>(index + 1), -1);
            parent.SetPosition(origin);
            expectPlaces(origin);
        }
    }
}

TEST_F(Objects, AChangeOfPlaceReachesWhatTakesNoteOfItInOrderAsComponentsComeAndGo) {
    struct Watcher final : Component {
        void OnTransformChanged() override { heard->push_back(name); }
        std::vector<std::string>* heard = nullptr;
        std::string name;
    };
    // The same whether the parent's moves walk the tree or it moves as a whole and tells them from its list.
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole);
        std::vector<std::string> heard;
        Object& parent = Object::Create("parent");
        parent.SetMovesAsWhole(whole);
        Object& object = Object::Create("object", &parent);
        Object& child = Object::Create("child", &object);
        const auto watch = [&](Object& on, std::string name) -> Watcher& {
            auto& watcher = on.Add<Watcher>();
            watcher.heard = &heard;
            watcher.name = std::move(name);
            return watcher;
        };
        const auto move = [&] {
            heard.clear();
            // Reads the whole tree first, inactive parts too, since a part that was not read would
            // stay silent and drop out of the expected order.
            parent.VisitTree(Include::Inactive, [](const Object& part) {
                static_cast<void>(part.Position());
                return false;
            });
            parent.SetPosition(parent.Position2D() + Vec2(1, 0));
            return heard;
        };
        watch(child, "child");
        Watcher& a = watch(object, "a");
        // Takes no note of moves, so it sits between a and b without appearing in what is heard.
        object.Add<Rack>();
        Watcher& b = watch(object, "b");
        // An object's components hear in the order they were added, and its children follow in
        // sibling order.
        EXPECT_THAT(move(), ElementsAre("a", "b", "child"));
        // What was not read since it last heard of a move hears of none.
        heard.clear();
        parent.SetPosition(parent.Position2D() + Vec2(1, 0));
        EXPECT_THAT(heard, testing::IsEmpty());
        watch(object, "c");
        EXPECT_THAT(move(), ElementsAre("a", "b", "c", "child"));
        b.DestroyNow();
        EXPECT_THAT(move(), ElementsAre("a", "c", "child"));
        a.DestroyNow();
        EXPECT_THAT(move(), ElementsAre("c", "child"));
        watch(object, "d");
        EXPECT_THAT(move(), ElementsAre("c", "d", "child"));
        watch(object, "e");
        EXPECT_THAT(move(), ElementsAre("c", "d", "e", "child"));
        Object& late = Object::Create("late", &object);
        watch(late, "late");
        EXPECT_THAT(move(), ElementsAre("c", "d", "e", "child", "late"));
        late.SetAsFirstSibling();
        EXPECT_THAT(move(), ElementsAre("c", "d", "e", "late", "child"));
        late.DestroyNow();
        EXPECT_THAT(move(), ElementsAre("c", "d", "e", "child"));
        child.SetParent(nullptr);
        EXPECT_THAT(move(), ElementsAre("c", "d", "e"));
        child.SetParent(&parent);
        EXPECT_THAT(move(), ElementsAre("c", "d", "e", "child"));
    }
}

TEST_F(Objects, AreSearchedInHierarchyOrder) {
    Object& root = Object::Create("Корень");
    // Both children bear the same name, and only the second holds the part that the path below
    // asks for, so Find has to go on past the first match.
    Object& hidden = Object::Create("Ряд", &root);
    Object& shown = Object::Create("Ряд", &root);
    Named* first = &Object::Create("Ящик", &hidden).Add<Rack>();
    Named* second = &Object::Create("Бочка", &shown).Add<Rack>();
    hidden.SetActive(false);

    EXPECT_THAT(root.FindAllInChildren<Named>(), ElementsAre(second));
    EXPECT_THAT(root.FindAllInChildren<Named>(Include::Inactive), ElementsAre(first, second));
    EXPECT_EQ(root.Find("Ряд/Бочка"), &shown.Child(0));
    // Find starts at the root's direct children, so the bare name of a deeper object finds
    // nothing, whereas Part looks deeper, into inactive objects too.
    EXPECT_EQ(root.Find("Бочка"), nullptr);
    EXPECT_EQ(&root.Part<Named>("Ящик"), first);
    EXPECT_THROW(root.Part("Полка"), MissingPart);

    shown.SetAsFirstSibling();
    EXPECT_THAT(root.FindAllInChildren<Named>(Include::Inactive), ElementsAre(second, first));
}

TEST_F(Objects, FindTheirComponentsByClassHoweverTheyWereAdded) {
    struct Shelf final : Component, Named {};
    struct Crate : Component {};
    struct Barrel final : Crate {};
    // Only Rack is added by name, so only it is registered; the local classes are found and cloned
    // without that.
    app.RegisterComponents<Rack>();
    Object& object = Object::Create("store");
    Shelf& shelf = object.Add<Shelf>();
    Barrel& barrel = object.Add<Barrel>();
    Rack& added = object.Add<Rack>();
    auto& named = dynamic_cast<Rack&>(*object.Add("Rack"));

    EXPECT_EQ(object.Get<Rack>(), &added);
    EXPECT_THAT(object.GetAll<Rack>(), ElementsAre(&added, &named));
    EXPECT_EQ(object.Get<Shelf>(), &shelf);
    EXPECT_THAT(object.GetAll<Named>(), ElementsAre(&shelf, &added, &named));
    EXPECT_EQ(object.Get<Crate>(), &barrel);
    EXPECT_EQ(object.Get<Barrel>(), &barrel);

    const Object& copy = object.Clone();
    EXPECT_EQ(copy.GetAll<Rack>().size(), 2u);
    ASSERT_NE(copy.Get<Shelf>(), nullptr);
    // The shelf was added first, and the first match for Named in the copy is again its shelf, so
    // the order survives cloning.
    EXPECT_EQ(copy.Get<Named>(), copy.Get<Shelf>());
    ASSERT_NE(copy.Get<Barrel>(), nullptr);
    EXPECT_EQ(copy.Get<Crate>(), copy.Get<Barrel>());
}

TEST_F(Objects, ACloneRedirectsOnlyTheReferencesWithinIt) {
    Rack& outside = Object::Create("outside").Add<Rack>();
    Rack& rack = Object::Create("rack").Add<Rack>();
    rack.partner = outside;
    // The marker is a child of the rack, thus inside what is cloned, and the copy refers to its
    // own marker; the partner lies outside and stays the same.
    rack.places = {{5, Object::Create("marker", &rack.Owner())}};

    Object& copy = rack.Owner().Clone();
    EXPECT_EQ(copy.Require<Rack>().partner, &outside);
    EXPECT_EQ(copy.Require<Rack>().places.at(0).count, 5);
    EXPECT_EQ(copy.Require<Rack>().places.at(0).marker, copy.Find("marker"));
}

TEST_F(Objects, ComponentsAreMadeFilledAndCalledByName) {
    app.RegisterComponents<Rack>();
    Object& object = Object::Create("rack");
    EXPECT_EQ(object.Add("Unknown"), nullptr);
    auto& rack = dynamic_cast<Rack&>(*object.Add("Rack"));

    // Only y is given, so x keeps its default of 1.
    SetField(rack, "offset", *Json::Parse(R"({"y": 7})"));
    SetField(rack, "places", *Json::Parse(R"([{"count": 3}])"));
    // The list has one place after the line above, so naming index 1 makes a second; Grow then
    // adds 2, giving the 4 checked below.
    SetReference(rack, "places[1].marker", object);
    SetReference(rack, "partner", object);
    CallMethod(rack, "Grow", "2");

    EXPECT_EQ(rack.offset, Vec2(1, 7));
    ASSERT_EQ(rack.places.size(), 4u);
    EXPECT_EQ(rack.places[0].count, 3);
    EXPECT_EQ(rack.places[1].marker, &object);
    EXPECT_EQ(ReferencedObject(rack, "partner"), &object);
    // A path can make a list longer, but an index this large is refused with an error.
    EXPECT_THROW(SetField(rack, "places[2000000000].count", 1), FieldError);
    EXPECT_THROW(CallMethod(rack, "Shrink"), FieldError);
}

}  // namespace
}  // namespace cinder
