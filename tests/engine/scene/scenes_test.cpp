/*
 * Loads, activates and unloads scenes defined in code and checks the order of the events and the
 * fate of the objects in them. Scene contents come from two coroutines, one that finishes at once
 * and one that throws after a frame. The fixture subscribes to the scene events before it starts
 * the app and then empties its record, so each test begins with Menu active and no news.
 */
#include "engine/scene/scenes.h"

#include <gmock/gmock.h>

#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

Routine BuildRock(Object& content, float&) {
    Object::Create("Rock", &content);
    co_return;
}

// Leaves an object and a progress of 0.5 behind before it throws one frame later, so a test can
// look at the load both midway and after its failure.
Routine FailHalfway(Object& content, float& progress) {
    Object::Create("Half", &content);
    progress = 0.5f;
    co_await NextFrame();
    throw std::runtime_error("cut short");
}

class SceneLoading : public EngineTest {
protected:
    SceneLoading() {
        Scenes::Define({"Menu", 0, BuildRock});
        Scenes::Define({"Forest", 3, BuildRock});
        // Reads the first root, so a scene reported here must have at least one; BuildRock
        // provides it. The suffix would give away a scene announced while its objects are still
        // inactive.
        Scenes::OnLoaded().Subscribe([this](Ref<Scene> scene, LoadMode) {
            news.push_back("loaded " + scene->Name() + ((*scene->Roots().begin()).IsActive() ? "" : " asleep"));
        });
        Scenes::OnUnloaded().Subscribe([this](Ref<Scene> scene) { news.push_back("unloaded " + scene->Name()); });
        Scenes::OnActiveChanged().Subscribe(
            [this](Ref<Scene>, Ref<Scene> to) { news.push_back("active " + to->Name()); });
        app.Start();
        news.clear();
    }

    std::vector<std::string> news;
};

TEST_F(SceneLoading, TwoCopiesLoadInTurnAndTheActiveOneIsReplacedWhenUnloaded) {
    EXPECT_FALSE(Scenes::Unload(Scenes::Active())) << "the only scene stays";
    // No scene is defined with index 4, so the operation returned converts to false.
    EXPECT_FALSE(Scenes::Load(4, LoadMode::Additive));

    const SceneOperation first = Scenes::Load(3, LoadMode::Additive);
    const SceneOperation second = Scenes::Load("Forest", LoadMode::Additive);
    EXPECT_FALSE(Scenes::SetActive(*first.GetScene())) << "it is still loading";
    RunFrames(2);
    EXPECT_TRUE(second.Succeeded());
    EXPECT_EQ(Scenes::Active().Name(), "Menu");

    // Both objects start in Menu, the active scene. Only the one moved to the second Forest
    // outlives the unloading.
    const Ref<Object> moved = Object::Create("Moved");
    const Ref<Object> left = Object::Create("Left");
    moved->MoveToScene(*second.GetScene());
    Scenes::Unload(Scenes::Active());
    RunFrames();
    // The new active scene is announced before the old one is reported unloaded.
    EXPECT_THAT(news, ElementsAre("loaded Forest", "loaded Forest", "active Forest", "unloaded Menu"));
    EXPECT_TRUE(moved);
    EXPECT_FALSE(left);
}

TEST_F(SceneLoading, ASingleLoadSparesOnlyPersistentObjects) {
    const Ref<Object> kept = Object::CreatePersistent("Kept");
    const Ref<Object> rock = Scenes::FindObject("Rock");
    Scenes::Load(3, LoadMode::Single);
    RunFrames();
    EXPECT_TRUE(kept);
    EXPECT_FALSE(rock);
    EXPECT_EQ(Scenes::All().size(), 1u);
    // Both scenes build an object of this name, so the build index is what proves that the new one
    // was found.
    EXPECT_EQ(Scenes::FindObject("Rock")->GetScene()->BuildIndex(), 3);
}

TEST_F(SceneLoading, AFailedLoadLeavesNothingBehindAndTheNextGoesOn) {
    const SceneOperation broken = Scenes::Load({"Broken", 9, FailHalfway}, LoadMode::Single);
    const SceneOperation next = Scenes::Load(3, LoadMode::Additive);
    RunFrames();
    // One frame in, the failing load has stored its progress and not yet thrown.
    EXPECT_EQ(broken.Progress(), 0.5f);
    RunFrames(2);
    EXPECT_TRUE(broken.IsDone());
    EXPECT_FALSE(broken.Succeeded());
    EXPECT_TRUE(next.Succeeded());
    // Inactive objects are searched too, since a leftover of a half-built scene could be asleep.
    EXPECT_EQ(Scenes::FindObject("Half", Include::Inactive), nullptr);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("cut short")));
}

}  // namespace
}  // namespace cinder
