/*
 * Drives one sample window with every common control in it as a player would, by mouse, keys and
 * fingers, and checks both what the controls hold and what can be seen. The window is built with
 * the fixture, and the parameterised tests then resize the screen, so they also cover laying out a
 * window that already exists. Steps within a test build on each other: a toggle set early is
 * checked later, and the clipboard keeps what an earlier step cut. The last tests look at how a
 * switched-off control dims what it holds.
 */
#include "tests/support/play/sample_window.h"

#include "engine/platform/desktop.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/play/play.h"
#include "tools/drive/sight.h"

namespace cinder {
namespace {

class SampleWindow : public Play {
protected:
    template <class T>
    T& Part(std::string_view path) {
        return window.Part<T>(path);
    }

    /// A point of a part, by shares of its size.
    Vec2 At(std::string_view path, Vec2 share) {
        // Shares are not limited to the part: {1.2, 3} lies a fifth of its width past the right
        // edge and two heights above the top, as y grows upwards. Drags use this to overshoot.
        const Rect area = Part<UiRect>(path).ScreenArea();
        return area.Min() + area.Size() * share;
    }

    Object& window = Show(kSampleWindow);
};

class SampleWindowAtSize : public SampleWindow, public testing::WithParamInterface<Vec2i> {
    // The window was already shown by the base class's member initialiser, so this resize makes it
    // lay itself out again.
    void SetUp() override { player.Resize(GetParam().x, GetParam().y); }
};

INSTANTIATE_TEST_SUITE_P(, SampleWindowAtSize, testing::Values(Vec2i(960, 540), Vec2i(1280, 720), Vec2i(2400, 1080)));

TEST_P(SampleWindowAtSize, WorksByMouse) {
    player.Click("Недоступно");
    EXPECT_FALSE(player.Sees("Сохранено"));
    player.Fill("Sample/Login", "Странник").Click("Показать подсказку").Click("Sample/Save");
    EXPECT_EQ(player.Read("Sample/Login"), "Странник");
    EXPECT_TRUE(player.Sees("Это подсказка") && player.Sees("Сохранено"));

    // Pulled past the end, the slider must stop at its greatest value, 10; a click at its middle
    // then gives 5.
    player.Drag("Volume/Handle", At("Volume", {1.2f, 3}));
    EXPECT_EQ(Part<Slider>("Volume").Value(), 10);
    player.Click(At("Volume", {0.5f, 0.5f}));
    EXPECT_EQ(Part<Slider>("Volume").Value(), 5);

    player.Click("Sample/Sort").Click("По имени");
    EXPECT_EQ(Part<Dropdown>("Sort").Value(), 2);
    EXPECT_EQ(player.Read("Sample/Sort"), "По имени");
    // The point lies on the toggle that was switched on above. Had the click gone through the
    // list, the toggle would now be off.
    player.Click("Sample/Sort").Click(At("ShowHelp", {0.5f, 0.5f}));
    EXPECT_FALSE(Part<Dropdown>("Sort").IsOpen());
    EXPECT_TRUE(Part<Toggle>("ShowHelp").IsOn()) << "the click that closes the list must not reach what is behind it";

    EXPECT_FALSE(player.Sees("Строка 30"));
    // Scrolling down first makes the drag mean something: the handle is pulled beyond the top of
    // the list, where the position is 1.
    player.ScrollTo("Строка 30").Click("Строка 30").Drag("List/Handle[1]", At("List", {1, 2}));
    EXPECT_NEAR(Part<ScrollView>("List").VerticalPosition(), 1, 0.001);
    EXPECT_EQ(drive::FindTextFaults(), std::vector<std::string>());
}

TEST_P(SampleWindowAtSize, WorksByKeys) {
    // Each Tab has to land on the very next control, so a change in the window's order breaks
    // every step after it.
    player.Click("Sample/Login").Type("Ада").Press(KeyCode::Tab).Type("тайна");
    EXPECT_EQ(player.Read("Sample/Password"), "тайна");
    EXPECT_FALSE(player.Sees("тайна"));
    player.Press(KeyCode::Tab).Press(KeyCode::Space);
    EXPECT_TRUE(Part<Toggle>("ShowHelp").IsOn());
    player.Press(KeyCode::Tab).Press(KeyCode::RightArrow);
    EXPECT_EQ(Part<Slider>("Volume").Value(), 4);
    // The first Return opens the list, the arrow moves on to the option with index 1, and the
    // second Return picks it.
    player.Press(KeyCode::Tab).Press(KeyCode::Return).Press(KeyCode::DownArrow).Press(KeyCode::Return);
    EXPECT_EQ(Part<Dropdown>("Sort").Value(), 1);
    player.Press(KeyCode::Tab).Press(KeyCode::Return);
    EXPECT_TRUE(player.Sees("Сохранено"));
    player.Press(KeyCode::Tab);
    EXPECT_TRUE(Part<InputField>("Notes").IsEditing()) << "disabled controls are passed over";

    // Login is the first stop, so going back from it wraps round to the last, and the list must
    // scroll to show what took the focus.
    player.Click("Sample/Login").Press(KeyCode::LeftShift, KeyCode::Tab);
    EXPECT_TRUE(player.Sees("Строка 30")) << "going round backwards scrolls to the last row";
}

TEST_P(SampleWindowAtSize, WorksByTwoFingersAtOnce) {
    int rowClicks = 0;
    Part<Button>("Content/Row").OnClick.Subscribe([&] { ++rowClicks; });

    player.Touch(0, "Volume/Handle").Touch(1, "Строка 1");
    // Touching again with the same finger moves it. Finger 0 is not lifted until the end, so the
    // slider stays held through the steps that follow.
    player.Touch(0, At("Volume", {1, 0.5f})).Touch(1, At("List", {0.5f, 1.2f})).Wait(0.5s).Lift(1);
    EXPECT_EQ(Part<Slider>("Volume").Value(), 10);
    EXPECT_LT(Part<ScrollView>("List").VerticalPosition(), 0.9f);
    // A touch that turned into scrolling gives up its click.
    EXPECT_EQ(rowClicks, 0);

    player.Touch(1, At("Volume", {0, 0.5f})).Lift(1);
    EXPECT_EQ(Part<Slider>("Volume").Value(), 10) << "the first finger still holds the slider";
    player.Touch(1, "Sample/Save").Lift(1).Lift(0);
    EXPECT_TRUE(player.Sees("Сохранено"));
}

TEST_F(SampleWindow, ANestedListPassesOnWhatItCannotScroll) {
    auto& list = Part<ScrollView>("List");
    auto& strip = Part<ScrollView>("Strip");
    // Mostly sideways with a little upward drift, so the inner strip takes the whole drag and the
    // outer list must not move.
    player.Drag(At("Strip", {0.8f, 0.6f}), At("Strip", {0.2f, 0.7f}));
    EXPECT_GT(strip.NormalizedPosition().x, 0.2f);
    EXPECT_NEAR(list.VerticalPosition(), 1, 0.001);

    const float across = strip.NormalizedPosition().x;
    // This one is mostly upward, which the strip cannot scroll, so it must reach the list while
    // the strip stays where it was.
    player.Drag(At("Strip", {0.5f, 0.5f}), At("Strip", {0.52f, 2}));
    EXPECT_NEAR(strip.NormalizedPosition().x, across, 0.02);
    EXPECT_LT(list.VerticalPosition(), 0.95f);
}

TEST_F(SampleWindow, AFlungListCoastsToRestAndFollowsItsShrinkingContent) {
    auto& list = Part<ScrollView>("List");
    // The finger is lifted straight after moving, with no rest, which is what leaves the list with
    // speed to coast on.
    player.Touch(0, At("List", {0.5f, 0.2f})).Touch(0, At("List", {0.5f, 0.4f})).Lift(0);
    const float released = list.VerticalPosition();
    player.Wait(4s);
    EXPECT_LT(list.VerticalPosition(), released - 0.05f);

    int changes = 0;
    list.OnValueChanged.Subscribe([&] { ++changes; });
    // A list at rest must stop reporting changes, not creep on by tiny amounts.
    player.Wait(0.2s);
    EXPECT_EQ(changes, 0);

    // Three rows fit without scrolling, so the list has to come back to the first row and put its
    // scrollbar away.
    for (Object& row : list.Content()->Owner().Children()) row.SetActive(row.SiblingIndex() < 3);
    RunFrames();
    EXPECT_TRUE(player.Sees("Строка 1"));
    EXPECT_FALSE(window.Part("Window/List/Scrollbar").IsActive());
}

TEST_F(SampleWindow, TextIsSelectedCutAndPastedWithinTheLimit) {
    player.Fill("Sample/Login", "один два").Press(KeyCode::Home);
    // From the start of the line this selects the first word without the space after it, so
    // cutting leaves " два", four characters.
    player.KeyDown(KeyCode::LeftShift).Press(KeyCode::LeftControl, KeyCode::RightArrow).KeyUp(KeyCode::LeftShift);
    player.Press(KeyCode::LeftControl, KeyCode::X).Press(KeyCode::End);
    player.Press(KeyCode::LeftControl, KeyCode::V).Press(KeyCode::LeftControl, KeyCode::V).Type("!");
    // Two pastes of four characters bring the text to twelve, the limit, and the "!" is refused.
    // Characters are counted, not bytes, as these letters take two bytes each in UTF-8.
    EXPECT_EQ(player.Read("Sample/Login"), " дваодинодин");

    // The double click selects the word but not the space before it. One Backspace must remove the
    // whole emoji, though it is several bytes long.
    player.DoubleClick(At("Login", {0.1f, 0.5f})).Type("😀").Press(KeyCode::Backspace);
    EXPECT_EQ(player.Read("Sample/Login"), " ");

    player.Fill("Sample/Password", "тайна")
        .Press(KeyCode::LeftControl, KeyCode::A)
        .Press(KeyCode::LeftControl, KeyCode::C);
    // The word cut from the login is still on the clipboard, which shows that the copy changed
    // nothing.
    EXPECT_EQ(Service<Desktop>().Clipboard(), "один") << "a password is never copied";
}

TEST_F(SampleWindow, AFieldAdmitsOnlyWhatItsTypeAndItsValidatorAllow) {
    auto& login = Part<InputField>("Login");
    // All three start from the same typed text. Integer keeps the digits and a leading minus;
    // Decimal also keeps the first point, but neither the comma nor the second minus. Plain loses
    // just the space, to the validator, and the line break, as this field has one line.
    const std::pair<ContentType, std::string_view> cases[] = {
        {ContentType::Plain, "-1.5a-2,3"}, {ContentType::Integer, "-1523"}, {ContentType::Decimal, "-1.523"}};
    // Returning 0 refuses a character; any other value is what gets entered.
    login.validate = [](std::string_view, int, char32_t character) { return character == ' ' ? 0 : character; };
    for (const auto& [type, expected] : cases) {
        login.SetContentType(type);
        player.Fill("Sample/Login", "-1.5 a\n-2,3");
        EXPECT_EQ(login.Text(), expected);
    }
}

TEST_F(SampleWindow, EnterEndsALineAndBreaksANote) {
    std::vector<std::string> events;
    auto& login = Part<InputField>("Login");
    login.OnValueChanged.Subscribe([&](const std::string& text) { events.push_back("change " + text); });
    login.OnEndEdit.Subscribe([&](const std::string& text) { events.push_back("end " + text); });
    login.OnSubmit.Subscribe([&](const std::string& text) { events.push_back("submit " + text); });
    login.SetTextSilently("а");
    player.Click("Sample/Login").Type("б").Press(KeyCode::Return).Click("Sample/Login").Click(Vec2(5, 5));
    // Setting the text silently reports nothing, so the list begins with the typed letter. Enter
    // ends the edit before it submits, while clicking elsewhere ends it without submitting.
    EXPECT_EQ(events, (std::vector<std::string>{"change аб", "end аб", "submit аб", "end аб"}));
    EXPECT_FALSE(InputField::IsAnyEditing());

    player.Click("Sample/Notes")
        .Type("раз")
        .Press(KeyCode::Return)
        .Type("два")
        .Press(KeyCode::UpArrow)
        .Press(KeyCode::Home)
        .Type(">");
    EXPECT_EQ(player.Read("Sample/Notes"), ">раз\nдва");
}

TEST_F(SampleWindow, ALongTextKeepsItsCaretInView) {
    for (const char* name : {"Password", "Notes"}) {
        // Long enough to overflow both the single line and the box of wrapped lines, so each field
        // has to scroll to its caret.
        player.Fill(window.Part(name), std::string(400, 'W'));
        const auto& field = Part<InputField>(name);
        const Label& label = *field.TextLabel();
        // The caret's place is relative to the corner of the text, so that corner is added before
        // converting through the label's own rectangle to the screen.
        const Vec2 caret = label.TextCorner() + label.Arranged().CaretPosition(field.CaretPosition());
        EXPECT_TRUE(field.GetRect().ContainsScreenPoint(label.GetRect().LocalToScreen(caret))) << name;
    }
}

TEST_F(SampleWindow, AGroupDisablesAndDimsItsControls) {
    auto& save = Part<Button>("Save");
    window.Add<CanvasGroup>().SetInteractable(false);
    player.Click("Sample/Save").Wait(0.5s);
    // Submitting from code obeys the disabled group just as a click does, whereas Fire below runs
    // the handlers regardless.
    save.Submit();
    EXPECT_FALSE(player.Sees("Сохранено"));
    EXPECT_EQ(save.TargetGraphic()->Tint(), save.Tints().disabled);
    EXPECT_EQ(window.Part<Graphic>("Save/Label").Tint(), save.Tints().disabled) << "its caption is switched off too";
    save.Fire();
    EXPECT_TRUE(player.Sees("Сохранено"));
}

/// A slot's button with its icon, its key's digit, a count that shows only at times, and a toggle of its own.
constexpr std::string_view kSlotButton = R"xml(
<panel name="Slots" size="200 120">
  <button name="Slot" style="plain" size="80">
    <image name="Icon" margin="6" hitTarget="false"/>
    <label name="Digit" text="1" align="top-left" wrap="false"/>
    <panel name="CountBox" active="false"><label name="Count" text="5" align="bottom-right" wrap="false"/></panel>
    <toggle name="Pin" anchor="top-right" size="30"/>
  </button>
</panel>
)xml";

TEST_F(SampleWindow, ASwitchedOffControlDimsAllItHoldsButTheControlsWithin) {
    Object& slots = Show(kSlotButton);
    auto& slot = slots.Part<Button>("Slot");
    const auto tint = [&](std::string_view path) { return slots.Part<Graphic>(path).Tint(); };
    const std::vector<std::string_view> content{"Slot/Icon", "Slot/Digit", "Slot/CountBox/Count"};

    slot.SetInteractable(false);
    // Tints fade over time, so they are compared only after half a second.
    player.Wait(0.5s);
    EXPECT_EQ(slot.TargetGraphic()->Tint(), slot.Tints().disabled);
    // The count is in an inactive panel at this point, and must be dimmed all the same.
    for (std::string_view path : content) EXPECT_EQ(tint(path), slot.Tints().disabled) << path;
    // Shown later, the count is as dim as the rest.
    slots.Part("Slot/CountBox").SetActive(true);
    EXPECT_EQ(tint("Slot/CountBox/Count"), slot.Tints().disabled);
    // The toggle is a control in its own right, so it keeps its own state and its normal tint
    // inside a disabled button.
    const auto& pin = slots.Part<Toggle>("Slot/Pin");
    EXPECT_EQ(pin.TargetGraphic()->Tint(), pin.Tints().normal) << "the toggle within is still live";

    slot.SetInteractable(true);
    player.Wait(0.5s);
    for (std::string_view path : content) EXPECT_EQ(tint(path), colors::kWhite) << path;
}

}  // namespace
}  // namespace cinder
