/*
 * Feeds two small kinds of view to the registry base class and checks what its table holds after
 * snapshots, deltas, single spawns, destroyed views and a closed connection. The crate kind
 * records what the base calls on it, in counters and a list that the tests read back. The post
 * kind adds almost nothing of its own, so what its views show comes from the base. Most tests run
 * frames between changing the table and looking at it, so that destroyed objects and raised events
 * have taken effect.
 */
#include "client/world/registry/world_registry.h"

#include <gtest/gtest.h>

#include "engine/scene/types/type_builder.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

// An entry with present set to false asks for the removal of the crate with that id; the registry
// reads it through IsGone.
struct CrateState {
    int32_t id = 0;
    bool present = true;
    int32_t level = 0;
};

struct CrateView final : Component {
    static void Describe(TypeBuilder<CrateView>&) {}
    int32_t level = 0;
    // Counts the Apply calls on this one view. A view that is kept goes on counting, while one
    // made anew starts from 0, which tells an update from a replacement.
    int32_t updates = 0;
};

class CrateRegistry final : public WorldRegistry<CrateState, CrateView> {
public:
    static void Describe(TypeBuilder<CrateRegistry>&) {}
    using WorldRegistry::Upsert;

    // Read once, when the first crate needs its template, so a test that wants another text must
    // set it before the first spawn.
    std::string crateTemplate = R"(<object name="Crate" component="CrateView"/>)";
    int templatesBuilt = 0;
    // Ids in the order in which the base announced their removal.
    std::vector<int32_t> removed;

private:
    int32_t IdOf(const CrateState& s) const override { return s.id; }
    std::string_view TemplateFor(const CrateState&) const override { return "Prefabs/Crate"; }
    bool IsGone(const CrateState& s) const override { return !s.present; }
    // Builds the template on first use and hands out the same one afterwards; templatesBuilt would
    // rise above 1 if the cached one were not reused.
    Asset<Template> ResolveTemplate(const CrateState&) override {
        if (!_template) {
            ++templatesBuilt;
            _template = std::make_shared<Template>(crateTemplate);
        }
        return _template;
    }
    void Apply(CrateView& view, const CrateState& s, bool) override {
        view.level = s.level;
        ++view.updates;
    }
    void OnRemoving(int32_t id, CrateView&) override { removed.push_back(id); }

    Asset<Template> _template;
};

struct PostState {
    int32_t id = 0;
    Vec2 pos{};
};

struct PostView final : Component {
    static void Describe(TypeBuilder<PostView>&) {}
    void Init(int32_t id) { initialisedAs = id; }
    int32_t initialisedAs = 0;
};

/// A kind that says only its id and template, and takes the rest from the base.
class PostRegistry final : public WorldRegistry<PostState, PostView> {
public:
    static void Describe(TypeBuilder<PostRegistry>&) {}

private:
    int32_t IdOf(const PostState& s) const override { return s.id; }
    std::string_view TemplateFor(const PostState&) const override { return "Prefabs/Post"; }
    Asset<Template> ResolveTemplate(const PostState&) override {
        if (!_template) _template = std::make_shared<Template>(R"(<object name="Post" component="PostView"/>)");
        return _template;
    }
    // Left empty on purpose: the id and the place that the tests find on a post can then only have
    // been set by the base.
    void Apply(PostView&, const PostState&, bool) override {}
    bool EmptiesItself() const override { return true; }

    Asset<Template> _template;
};

class WorldRegistryTest : public EngineTest {
protected:
    // The initialiser of registry below runs before this body, so the crate registry already sits
    // on its object when the components are registered and the first frame runs.
    WorldRegistryTest() {
        app.RegisterComponents<CrateView, CrateRegistry, PostView, PostRegistry>();
        RunFrames();
    }
    CrateRegistry& registry = Object::Create("Registry").Add<CrateRegistry>();
};

TEST_F(WorldRegistryTest, SnapshotReplacesTheTableAndDeltaMergesIntoIt) {
    const std::vector<CrateState> first{{1, true, 1}, {2, true, 1}, {3, true, 1}};
    registry.ReplaceAll(first);
    // Against the table {1, 2, 3}, this snapshot drops 1 and 3, which it does not name, updates 2
    // in place and creates 4.
    const std::vector<CrateState> second{{2, true, 5}, {4, true, 1}};
    registry.ReplaceAll(second);
    RunFrames();

    EXPECT_EQ(registry.removed, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(registry.Find(1), nullptr);
    ASSERT_NE(registry.Find(2), nullptr);
    EXPECT_EQ(registry.Find(2)->level, 5);
    // One Apply from each snapshot: the view of crate 2 was kept, not rebuilt.
    EXPECT_EQ(registry.Find(2)->updates, 2);

    // One entry of each sort: 4 is removed by its flag, 5 is new, and 2 changes its level from 5
    // to 6.
    const std::vector<CrateState> delta{{4, false, 0}, {5, true, 2}, {2, true, 6}};
    registry.Merge(delta);
    RunFrames();
    EXPECT_EQ(registry.Find(4), nullptr);
    ASSERT_NE(registry.Find(5), nullptr);
    EXPECT_EQ(registry.Find(2)->level, 6);
    // Five different crates were made, all from one template.
    EXPECT_EQ(registry.templatesBuilt, 1);
}

TEST_F(WorldRegistryTest, AViewDestroyedElsewhereIsMadeAgain) {
    CrateView* view = registry.Spawn({7, true, 1});
    ASSERT_NE(view, nullptr);
    // The object goes without the registry being asked, so its entry must not be handed out as a
    // live view afterwards.
    view->Owner().Destroy();
    RunFrames();
    EXPECT_EQ(registry.Find(7), nullptr);

    bool created = false;
    EXPECT_NE(registry.Upsert({7, true, 2}, created), nullptr);
    EXPECT_TRUE(created);
}

TEST_F(WorldRegistryTest, ClosingTheConnectionEmptiesTheTable) {
    registry.Spawn({1, true, 1});
    registry.Spawn({2, true, 1});
    Service<SessionNews>().OnClosing.Raise();
    RunFrames();
    EXPECT_TRUE(registry.Views().empty());
    EXPECT_EQ(registry.removed.size(), 2u);
}

TEST_F(WorldRegistryTest, ANewViewStandsAtItsEntrysPlaceUnderTheRootAndIsToldItsId) {
    PostRegistry& posts = Object::Create("Posts").Add<PostRegistry>();
    Object& root = Object::Create("Root");
    posts.viewsRoot = root;
    RunFrames();
    PostView* view = posts.Spawn({9, {3, -2}});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->initialisedAs, 9);
    EXPECT_EQ(view->Owner().Parent(), &root);
    EXPECT_EQ(view->Owner().Position2D(), (Vec2{3, -2}));

    // A kind that empties the table itself keeps it over a close of the connection.
    Service<SessionNews>().OnClosing.Raise();
    RunFrames();
    EXPECT_EQ(posts.Find(9), view);
}

TEST_F(WorldRegistryTest, TheNearestViewThatTheFilterTakesIsTheFirstByIdStrictlyWithinReachOrTheLastUpToIt) {
    PostRegistry& posts = Object::Create("Posts").Add<PostRegistry>();
    RunFrames();
    // Seen from the origin the posts lie 3, 2, 2 and 1 away, so 2 and 3 tie once the filter
    // refuses 4.
    for (const PostState& post : std::vector<PostState>{{1, {3, 0}}, {2, {0, 2}}, {3, {-2, 0}}, {4, {1, 0}}})
        posts.Spawn(post);
    const auto all = [](const PostView&) { return true; };
    const auto butTheFourth = [](const PostView& view) { return view.initialisedAs != 4; };
    // Stands 0 for no view found, which no post here has as its id.
    const auto id = [](const PostView* view) { return view ? view->initialisedAs : 0; };

    EXPECT_EQ(id(posts.NearestWithin({0, 0}, 5, all)), 4);
    EXPECT_EQ(id(posts.NearestWithin({0, 0}, 5, butTheFourth)), 2) << "of two as near, the first by id";
    EXPECT_EQ(id(posts.NearestWithin({0, 0}, 1, all)), 0) << "at the radius is out of reach";
    EXPECT_EQ(id(posts.NearestWithin({3, 0}, 0.5f, all)), 1);

    EXPECT_EQ(id(posts.NearestWithin({0, 0}, 5, butTheFourth, Reach::UpTo)), 3) << "of two as near, the last by id";
    EXPECT_EQ(id(posts.NearestWithin({0, 0}, 1, all, Reach::UpTo)), 4) << "at the radius is within reach";
    EXPECT_EQ(id(posts.NearestWithin({0, 0}, 0.9f, all, Reach::UpTo)), 0);
}

TEST_F(WorldRegistryTest, ATemplateWithoutTheViewMakesNothing) {
    // The object can be built but carries no CrateView, so the spawn yields null and leaves no
    // entry behind.
    registry.crateTemplate = R"(<object name="Crate"/>)";
    EXPECT_EQ(registry.Spawn({1, true, 1}), nullptr);
    EXPECT_TRUE(registry.Views().empty());
}

}  // namespace
}  // namespace cinder
