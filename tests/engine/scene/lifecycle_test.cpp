/*
 * Checks which hooks a component receives, in what order, and when objects are released, by having
 * probes write a diary. A hook adds a line to the shared Diary service and may then run an action
 * that changes the tree from inside the hook. Tests build objects, run frames and take the lines;
 * taking them empties the diary, so an expectation covers only what happened since the previous
 * one. The second fixture adds a signal, to show who still hears news while a subtree is switched
 * off.
 */
#include <gmock/gmock.h>

#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct Diary {
    std::vector<std::string> lines;
};

/// Writes each hook into the diary, and runs an action in the hook that the test names.
class Probe : public Component {
public:
    std::map<std::string, std::function<void()>> actions;

protected:
    void Note(const std::string& hook) {
        // The line is written before the action runs, so hooks that the action sets off appear
        // after the one that caused them.
        Service<Diary>().lines.push_back(Owner().Name() + ' ' + hook);
        if (actions.contains(hook)) actions[hook]();
    }

private:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

// Its order of -100 puts its start, frame and late steps before those of a plain Probe, even when
// it is created later.
class EarlyProbe final : public Probe {
public:
    static void Describe(TypeBuilder<EarlyProbe>& type) { type.Order(-100); }
};

class Lifetime : public EngineTest {
protected:
    static std::vector<std::string> Diarised() { return std::exchange(Service<Diary>().lines, {}); }
};

TEST_F(Lifetime, HooksRunInOrderAndDestructionWaitsForTheEndOfTheFrame) {
    const Ref<Probe> a = Object::Create("a").Add<Probe>();
    Object::Create("b").Add<EarlyProbe>();
    EXPECT_THAT(Diarised(), ElementsAre("a create", "a enable", "b create", "b enable"));

    // Destroy leaves the object alive for now: it still goes through start, frame and late in the
    // coming frame, and only then does the reference turn false.
    a->Owner().Destroy();
    EXPECT_TRUE(a);
    RunFrames();
    EXPECT_THAT(Diarised(),
                ElementsAre("b start", "a start", "b frame", "a frame", "b late", "a late", "a disable", "a destroy"));
    EXPECT_FALSE(a);
    EXPECT_THROW(a->IsEnabled(), DeadReference);
}

TEST_F(Lifetime, LiveCountsFollowCreationAndTheReleaseAtTheEndOfTheFrame) {
    const size_t objects = Object::LiveCount();
    const size_t components = Component::LiveCount();
    Object& parent = Object::Create("parent");
    Object::Create("child", &parent).Add<Probe>();
    parent.Add<Probe>();
    // A detached object counts as live too, but this pointer owns it, so it and its probe are what
    // remains of the three after the parent goes.
    const std::unique_ptr<Object> detached = Object::CreateDetached("template");
    detached->Add<Probe>();
    EXPECT_EQ(Object::LiveCount(), objects + 3);
    EXPECT_EQ(Component::LiveCount(), components + 3);

    parent.Destroy();
    EXPECT_EQ(Object::LiveCount(), objects + 3) << "released at the end of the frame";
    RunFrames();
    EXPECT_EQ(Object::LiveCount(), objects + 1);
    EXPECT_EQ(Component::LiveCount(), components + 1);
}

TEST_F(Lifetime, NothingWakesUnderAnInactiveAncestor) {
    Object& parent = Object::Create("parent");
    parent.SetActive(false);
    // Disabled before it ever woke, this probe gets its create once the parent is active, but no
    // enable or start. The removed one never had a create, so it gets no destroy either.
    Object::Create("kept", &parent).Add<Probe>().SetEnabled(false);
    Object::Create("removed", &parent).Add<Probe>().DestroyNow();
    RunFrames();
    EXPECT_THAT(Diarised(), IsEmpty());

    parent.SetActive(true);
    RunFrames();
    EXPECT_THAT(Diarised(), ElementsAre("kept create"));
}

TEST_F(Lifetime, AHookMayUndoWhatCalledIt) {
    auto tree = Object::CreateDetached("a");
    Object& a = *tree;
    // No hook runs while the tree is detached, which leaves time to set the action before Adopt
    // calls create. That create switches the object off, so neither its own enable nor the child's
    // create follows; activating it later resumes at enable.
    a.Add<Probe>().actions["create"] = [&] { a.SetActive(false); };
    Object::Create("child", &a).Add<Probe>();
    Object::Adopt(std::move(tree));
    EXPECT_THAT(Diarised(), ElementsAre("a create"));

    // The destruction happens in the middle of the frame step, so the child, though started, never
    // gets its frame.
    a.Get<Probe>()->actions["frame"] = [&] { a.DestroyNow(); };
    a.SetActive(true);
    RunFrames();
    EXPECT_THAT(Diarised(), ElementsAre("a enable", "child create", "child enable", "a start", "child start", "a frame",
                                        "a disable", "child disable", "a destroy", "child destroy"));
}

TEST_F(Lifetime, AnExceptionEndsOnlyItsStep) {
    // Using an empty Ref throws, which costs only this hook: b still gets its frame and a its late
    // step, and the log holds one error.
    Object::Create("a").Add<Probe>().actions["frame"] = [] { Ref<Object>()->SetActive(true); };
    Object::Create("b").Add<Probe>();
    RunFrames();
    EXPECT_THAT(Diarised(), testing::IsSupersetOf({"b frame", "a late"}));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Probe")));
}

TEST_F(Lifetime, DelayedDestructionAndFixedStepsFollowGameTime) {
    int fixedSteps = 0;
    app.AddSystem(FramePhase::Physics, [&] { ++fixedSteps; });
    const Ref<Object> object = Object::Create("a");
    object->Destroy(1s);
    Time::SetScale(0.5f);
    // At half speed 1.9 s is 0.95 s of game time, short of the delay of 1 s; another 0.2 s makes
    // 1.05 s and passes it. The scale counts although it was set after the call to Destroy.
    RunFor(1.9s);
    EXPECT_TRUE(object);
    RunFor(0.2s);
    EXPECT_FALSE(object);
    EXPECT_EQ(fixedSteps, 52);
}

TEST_F(Lifetime, ListeningEndsOnDisable) {
    struct Listener final : Component {
        void OnEnable() override { Listen(App().OnFocus, &Listener::Hear); }
        void Hear(bool) { ++heard; }
        int heard = 0;
    };
    auto& listener = Object::Create("a").Add<Listener>();
    app.SetFocus(false);
    listener.SetEnabled(false);
    app.SetFocus(true);
    listener.SetEnabled(true);
    app.SetFocus(false);
    // The change made while disabled is missed. A subscription that outlived the disable would
    // give 4: one for each of the first two changes and two for the last.
    EXPECT_EQ(listener.heard, 2);
}

/// What a subtree hears of itself while it is switched off: a speaker raises news from its `OnDisable` and tries to
/// start a routine on a neighbour; listeners inside the subtree and one outside it note the news in the diary.
class SwitchingOff : public Lifetime {
protected:
    struct News {
        Signal<> said;
    };
    class Listener final : public Probe {
        void OnEnable() override {
            Listen(Service<News>().said, [this] { Note("heard"); });
            Note("enable");
        }
    };

    Probe& AddSpeaker(Object& object, Component& neighbour) {
        Probe& speaker = object.Add<Probe>();
        speaker.actions["disable"] = [this, &neighbour] {
            Service<News>().said.Raise();
            routineStarted |= neighbour.StartRoutine([]() -> Routine { co_await NextFrame(); }).IsRunning();
        };
        return speaker;
    }

    /// The diary without the steps.
    static std::vector<std::string> Events() {
        std::vector<std::string> lines = Diarised();
        // One way of switching off runs a whole frame, whose steps would otherwise mix into lines
        // that are meant to be the same for every case.
        std::erase_if(lines, [](const std::string& line) {
            return line.ends_with(" start") || line.ends_with(" frame") || line.ends_with(" late");
        });
        return lines;
    }

    bool routineStarted = false;
    Listener& outsider = Object::Create("outsider").Add<Listener>();
};

TEST_F(SwitchingOff, NothingInTheSubtreeHearsItsNeighboursHooksWhileTheyStillRunInOrder) {
    struct Case {
        const char* what;
        std::function<void(Object& parent)> switchOff;
        bool destroys;
    };
    const Case cases[] = {
        {"switched off", [](Object& parent) { parent.SetActive(false); }, false},
        {"moved under an inactive parent",
         [](Object& parent) {
             Object& shelf = Object::Create("shelf");
             shelf.SetActive(false);
             parent.SetParent(&shelf);
         },
         false},
        {"destroyed", [](Object& parent) { parent.DestroyNow(); }, true},
        {"destroyed at the end of the frame",
         [this](Object& parent) {
             parent.Destroy();
             RunFrames();
         },
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Object& parent = Object::Create("parent");
        // One listener comes after the speaker on its own object, the other on a child.
        Listener& below = Object::Create("child", &parent).Add<Listener>();
        AddSpeaker(parent, below);
        parent.Add<Listener>();
        RunFrames();
        Diarised();

        test.switchOff(parent);
        // The speaker comes first on the parent, so neither inner listener has had its disable
        // when it speaks, and still they hear nothing.
        std::vector<std::string> expected{"parent disable", "outsider heard", "parent disable", "child disable"};
        if (test.destroys) expected.insert(expected.end(), {"parent destroy", "parent destroy", "child destroy"});
        EXPECT_EQ(Events(), expected);
        EXPECT_FALSE(routineStarted);
        // After destruction the reference to the listener is dead and must not be used.
        if (!test.destroys) EXPECT_FALSE(below.IsActiveAndEnabled());
    }
}

TEST_F(SwitchingOff, ANeighbourThatWakesTheSubtreeAgainLeavesEveryHookPairedAndEveryoneListening) {
    Object& parent = Object::Create("parent");
    Listener& listener = Object::Create("child", &parent).Add<Listener>();
    AddSpeaker(parent, listener).actions["disable"] = [&] {
        Service<News>().said.Raise();
        parent.SetActive(true);
    };
    RunFrames();
    Diarised();

    parent.SetActive(false);
    Service<News>().said.Raise();
    // The child was still owed its disable when the parent woke, so it gets disable and then
    // enable, not a second enable alone. The last news reaches both listeners, which shows that
    // the child is subscribed again.
    EXPECT_THAT(Events(), ElementsAre("parent disable", "outsider heard", "parent enable", "child disable",
                                      "child enable", "outsider heard", "child heard"));
    EXPECT_TRUE(listener.IsActiveAndEnabled());
}

}  // namespace
}  // namespace cinder
