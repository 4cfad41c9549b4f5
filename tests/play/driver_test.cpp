#include <sstream>
#include <utility>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/physics/colliders.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/events/pointers.h"
#include "tests/support/play/play.h"
#include "tests/support/play/sample_window.h"
#include "tools/drive/script.h"
#include "tools/drive/sight.h"

namespace cinder {
namespace {

using testing::HasSubstr;

/// Tells the count of each press it takes.
struct PressCounter final : Component, PressHandler {
    explicit PressCounter(std::string& story) : story(story) {}

    void OnPointerDown(const PointerEvent& event) override { story += fmt::format("{} ", event.clickCount); }

    std::string& story;
};

class Driver : public Play {
protected:
    std::string Run(std::string_view script) {
        std::ostringstream output;
        drive::Script(script, "script").Run(player, output);
        return output.str();
    }
};

TEST_F(Driver, RunsAScript) {
    Show(kSampleWindow);
    const auto picture = session.DataFolder() / "shots/sample.png";
    const std::string output = Run(R"(
        # A comment.
        resize 960 540
        click Sample/Login
        type "два слова"
        key Ctrl+Backspace
        key Shift+7
        expect Sample/Login "два 7"
        touch 0 Sample/Slider.handleRect
        touch 0 900,270
        touch 0 up
        expect no Сохранено
        click Sample/Сохранить
        wait Сохранено
        tree
        shot )" + picture.string());
    EXPECT_THAT(output, HasSubstr("Volume <Slider> 10"));
    EXPECT_THAT(output, testing::Not(HasSubstr("Строка 30")));
    EXPECT_TRUE(exists(picture));
}

TEST_F(Driver, AFailedStepNamesItsLineAndItsReason) {
    Show(kSampleWindow);
    const std::pair<std::string, std::string> cases[] = {
        {"wait 1\njump", "script:2: jump: there is no such command"},
        {"drag Save", "usage: drag FROM TO"},
        {"click Sample/Nothing", "nothing active is called"},
        {"click \"Строка 30\"", "is not on the screen"},
        {"expect Sample/Save Отмена", "it reads \"Сохранить\""},
        {"click Sample/Sort\nclick Sample/Login", "is covered by Sample/Window/Column/Sort/Popup/Backdrop"}};
    for (const auto& [script, reason] : cases) {
        EXPECT_THAT([&] { Run(script); }, testing::ThrowsMessage<drive::StepFailed>(HasSubstr(reason)));
    }
}

// Two clicks on one field, however near or far apart and whatever the frames take, never select a word as a double
// click would: the second comes down where the caret goes, and what is typed lands beside the caret.
TEST_F(Driver, TwoClicksInARowAreNeverTakenForADoubleClick) {
    Show(kSampleWindow);
    player.Fill("Sample/Login", "два слова");
    const Rect field = drive::VisibleArea(player.Find("Sample/Login"));
    const Vec2 word = {field.x + 24, field.Center().y};
    const std::pair<const char*, Vec2> cases[] = {
        {"at one point", word}, {"a pixel apart", word + Vec2(1.5f, 0)}, {"apart on one field", word + Vec2(40, 0)}};
    for (const auto& [name, second] : cases) {
        SCOPED_TRACE(name);
        player.Fill("Sample/Login", "два слова");
        player.Click(word).Click(second).Type("Z");
        std::string text = player.Read("Sample/Login");
        EXPECT_EQ(text.size(), std::string("два слова").size() + 1) << text;
        if (const size_t z = text.find('Z'); z != std::string::npos) text.erase(z, 1);
        EXPECT_EQ(text, "два слова") << "a word was selected and typed over";
    }
}

// The game counts two presses on one thing as a double click however far apart they are, so two clicks or taps on one
// button, or two clicks on one thing in the world, that land well apart are no double click either.
TEST_F(Driver, TwoClicksFarApartOnOneThingAreNeverTakenForADoubleClick) {
    std::string story;
    Object& card =
        Show(R"(<canvas order="32000"><image name="Card" size="200 100"><image name="Face" size="40"/></image>
                           </canvas>)")
            .Part("Card");
    card.Add<PressCounter>(story);
    const Vec2 face = drive::VisibleArea(player.Find("Card/Face")).Center();
    player.Click(face).Click(face + Vec2(70, 0));
    EXPECT_EQ(std::exchange(story, {}), "1 1 ") << "on one button";
    player.Tap(face).Tap(face).Tap(face + Vec2(70, 0));
    EXPECT_EQ(story, "1 1 1 ") << "tapped";
    card.Parent()->Destroy();

    ASSERT_TRUE(EnterTheWorld());
    story.clear();
    Object& chest = Object::Create("Chest");
    chest.SetPosition(Vec3(Here() + Vec2(4, 0), -50));
    chest.Add<BoxCollider>().SetSize(Vec2(6, 2));
    chest.Add<PressCounter>(story);
    RunFrames(2);
    // Two points of the world well apart on it, which the view may shift a little as the first click turns him.
    const auto onChest = [&](float x) {
        return fmt::format("world:{},{}", chest.Position().x + x, chest.Position().y);
    };
    for (const float x : {-1.5f, 1.5f}) {
        const Vec2 point = Camera::Main()->WorldToScreen(Vec2(chest.Position()) + Vec2(x, 0));
        ASSERT_EQ(Pointers::PressTargetAt(point), &chest) << x;
    }
    player.Click(onChest(-1.5f)).Click(onChest(1.5f));
    EXPECT_EQ(story, "1 1 ") << "on one thing in the world";
}

TEST_F(Driver, FindsTextFaults) {
    Show(R"(<canvas name="Faults" order="32000" layout="column">
              <label text="Очень длинная надпись" size="30 20"/><label text="crate.title"/><label text="&#x10FFF0;"/>
              <label text="Выносливость" size="60 200"/>
            </canvas>)");
    EXPECT_THAT(drive::FindTextFaults(),
                testing::IsSupersetOf({HasSubstr("no room"), HasSubstr("raw text key"), HasSubstr("U+10FFF0"),
                                       HasSubstr("a word split across lines in \"Выносливость\"")}));
}

TEST_F(Driver, FindsControlsAndTextsThatLieOverEachOther) {
    Show(R"(<canvas name="Layout" order="32000">
              <button name="Card" text="Карта" anchor="top-left" margin="20 20" size="200 120">
                <button name="OnTheCard" text="Скрыть" anchor="bottom" size="80 24"/>
              </button>
              <button name="Left" text="Левая" anchor="top-left" margin="300 20" size="120 40"/>
              <button name="Right" text="Правая" anchor="top-left" margin="400 30" size="120 40"/>
              <label name="Long" text="Надпись, которая длиннее своего места" anchor="top-left" margin="300 120"
                     size="100 24" wrap="false"/>
              <button name="Under" text="Под" anchor="top-left" margin="380 110" size="120 40"/>
              <button name="Apart" text="Отдельно" anchor="top-left" margin="20 300" size="120 40"/>
              <label name="Version" text="Версия 0.1" anchor="top-left" margin="20 400" size="200 24" wrap="false"/>
              <label name="Notice" text="Ячейка закреплена" anchor="top-left" margin="60 408" size="200 24"
                     wrap="false"/>
              <label name="Beside" text="Рядом" anchor="top-left" margin="300 400" size="200 24" wrap="false"/>
            </canvas>)");
    // A button on a card and a caption on its button are parts of what they lie on, and a caption that runs into a
    // button is told once, not again for the button's own caption.
    EXPECT_THAT(
        drive::FindOverlaps(),
        testing::UnorderedElementsAre(HasSubstr("Left overlaps Layout/Right"),
                                      HasSubstr("the text of Layout/Long runs into Layout/Under"),
                                      HasSubstr("the text of Layout/Version runs into the text of Layout/Notice")));
}

TEST_F(Driver, ARestartKeepsTheDataFolder) {
    RunFrames();
    Service<Preferences>().SetInt("kept", 7);
    session.Restart();
    EXPECT_EQ(Service<Preferences>().GetInt("kept"), 7);
}

}  // namespace
}  // namespace cinder
