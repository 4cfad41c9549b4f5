/*
 * Covers calls written into interface markup, such as a button's click, that are run on components
 * by name. A notebook component records what it was told, so a test can see which object a call
 * reached after the player's clicks. The cases cover choosing the target, cloning, switching a
 * call off, a window destroyed by its own call, and faults found when the template is built.
 */
#include <gmock/gmock.h>

#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/button.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

struct Notebook final : Component {
    static void Describe(TypeBuilder<Notebook>& type) {
        type.Method("Write", &Notebook::Write);
        type.Method("Burn", &Notebook::Burn);
    }

    void Write(std::string_view text) { page += text; }
    void Burn() { Owner().DestroyNow(); }

    std::string page;
};

class AuthoredHandlersTest : public Play {
protected:
    AuthoredHandlersTest() { App().RegisterComponents<Notebook>(); }
};

TEST_F(AuthoredHandlersTest, ReachTheNearestOrTheNamedComponentAndSurviveCloning) {
    // A bare component name goes to the nearest one, the row's and not the window's, and a name
    // before the colon picks another object. The colon and dot within the brackets belong to the
    // argument. The toggle's call has no argument, so it passes its new state, "true".
    Object& window = Show(R"xml(
        <canvas order="32000" layout="column" component="Notebook">
          <row name="Line" component="Notebook">
            <panel name="Copy (1)" component="Notebook"/>
            <button name="Sign" text="a" click="Notebook.Write(a: b.); Copy (1):Notebook.Write(c)"/>
            <toggle name="Tick" text="b" change="Notebook.Write"/>
          </row>
        </canvas>)xml");
    Object& line = window.Part("Line");
    // Subscribed on the original before cloning, so "code" missing from the clone's page shows
    // that only authored calls are copied.
    line.Part<Button>("Sign").OnClick.Subscribe([&] { line.Require<Notebook>().Write("code"); });
    Object& clone = line.Clone(&window);

    player.Click("Line[1]/Sign").Click("Line[1]/Tick");
    EXPECT_EQ(clone.Require<Notebook>().page, "a: b.true");
    EXPECT_EQ(clone.Part<Notebook>("Copy (1)").page, "c");
    EXPECT_EQ(window.Require<Notebook>().page, "");

    AuthoredHandlers& authored = line.Part<Button>("Sign").OnClick.authored;
    authored.SwitchOff("Write");
    player.Click("Line[0]/Sign");
    EXPECT_TRUE(authored.Names("Write"));
    EXPECT_EQ(line.Require<Notebook>().page, "code");
}

TEST_F(AuthoredHandlersTest, MayDestroyTheirOwnWindow) {
    // Burn destroys the window at once, so the second call and the later key press find their
    // target already gone.
    const Ref<Object> window = Show(R"xml(
        <canvas order="32000" component="Notebook"><button name="Burn" click="Notebook.Burn; Notebook.Write(x)"/></canvas>)xml");
    player.Click("Burn").Press(KeyCode::Return);
    EXPECT_FALSE(window);
}

TEST_F(AuthoredHandlersTest, AFaultyOneFailsItsTemplate) {
    const std::pair<std::string, std::string> cases[] = {{"Diary.Write", "no component type 'Diary'"},
                                                         {"Notebook.Read", "no method 'Read'"},
                                                         {"Write", "neither"},
                                                         {"Nowhere:SetActive(true)", "Nowhere"}};
    for (const auto& [call, fault] : cases) {
        EXPECT_THAT([&] { Template("<button click='" + call + "'/>"); },
                    testing::ThrowsMessage<XmlError>(testing::HasSubstr(fault)));
    }
}

}  // namespace
}  // namespace cinder
