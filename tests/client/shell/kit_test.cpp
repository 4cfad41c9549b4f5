/*
 * Exercises the shared pieces of the interface one at a time, mostly on small canvases written as
 * markup inside the tests. Each test shows its markup, takes the control it needs by name, acts
 * through the player or the control itself and reads the result. The pieces cover number formats,
 * the library of templates, rows, tabs, confirmations, key handling, countdowns and fitting. One
 * test reads the client's own XML documents instead, to check the icons of the windows.
 */
#include "base/culture.h"
#include "client/shell/kit/fitting/window_fit_cache.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/gold_format.h"
#include "client/shell/kit/text/text_line_click_handler.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/kit/widgets/confirmation_box.h"
#include "client/shell/kit/widgets/countdown_label.h"
#include "client/shell/kit/widgets/press_on_escape.h"
#include "client/shell/kit/widgets/tab_bar.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/templates/data.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

using Kit = Play;

/// A question that the client asks with the box.
constexpr char kQuestion[] = "menu.clear_all_question";

TEST(GoldFormat, GroupsThousandsAndRoundsHalvesToEven) {
    EXPECT_EQ(GoldFormat::Grouped(999), "999");
    EXPECT_EQ(GoldFormat::Grouped(-1234), "-1\u00A0234");
    // The lowest value has no positive counterpart in 64 bits, so a formatter that simply flips
    // the sign before grouping would overflow.
    EXPECT_EQ(GoldFormat::Grouped(INT64_MIN), "-9\u00A0223\u00A0372\u00A0036\u00A0854\u00A0775\u00A0808");

    // Taken from the current culture, so the expected texts hold whether the fraction follows a
    // point or a comma.
    const std::string point = Culture::Current().decimalSeparator;
    // Prices below ten keep one decimal, larger ones none. The halves are exact in binary and so
    // are true ties: 2.25 gives 2.2 and 2.75 gives 2.8, while 10.5 gives 10 and 11.5 gives 12. A
    // fraction of zero is dropped, as 9.96 shows.
    const std::vector<std::pair<float, std::string>> prices{
        {0.04f, "0"},  {2.25f, "2" + point + "2"}, {2.75f, "2" + point + "8"}, {9.96f, "10"}, {10.5f, "10"},
        {11.5f, "12"}, {1500, "1\u00A0500"},
    };
    for (const auto& [price, text] : prices) EXPECT_EQ(GoldFormat::Unit(price), text);
}

/// Whether some opaque pixel of the sprite has a hue: the white signs of buttons have none, being tinted like text.
bool IsInColour(const Sprite& sprite) {
    // The sprite may be a part of a larger texture, so each pixel is read at the area's offset.
    const Rect& area = sprite.Area();
    for (int y = 0; y < static_cast<int>(area.height); ++y) {
        for (int x = 0; x < static_cast<int>(area.width); ++x) {
            const Color32 pixel =
                sprite.GetTexture()->Pixel(static_cast<int>(area.x) + x, static_cast<int>(area.y) + y);
            // Equal red, green and blue make a grey, from black to white. Fully transparent pixels
            // are passed over, since their colour is never seen.
            if (pixel.a > 0 && (pixel.r != pixel.g || pixel.g != pixel.b)) return true;
        }
    }
    return false;
}

// Walks the document depth first and adds to the caller's list. The place is kept beside the key
// so that a failure can point at the element.
void CollectWindowIcons(const XmlElement& element, std::vector<std::pair<std::string, std::string>>& icons) {
    if (const std::string* icon = element.Find("icon"); element.name == "window" && icon && !icon->empty())
        icons.emplace_back(element.place.ToString(), *icon);
    for (const XmlElement& child : element.children) CollectWindowIcons(child, icons);
}

// A window's title shows a picture in colour beside it, as the journal's and the inventory's do, and not one of the
// white signs that buttons tint, which stands untinted there as a flat white blot.
TEST_F(Kit, EveryWindowTitleShowsAPictureInColour) {
    std::vector<std::pair<std::string, std::string>> icons;
    for (const std::string& key : Resources::List(EntryKind::Xml, "")) CollectWindowIcons(ReadDocument(key), icons);
    // Without a lower bound the test would pass on an empty list, for example if the attribute had
    // another name.
    ASSERT_GT(icons.size(), 20u);
    for (const auto& [place, key] : icons) {
        const Asset<Sprite> sprite = Resources::Probe<Sprite>(key);
        // Fatal because the sprite is dereferenced on the next line.
        ASSERT_TRUE(sprite) << place << ": " << key;
        EXPECT_TRUE(IsInColour(*sprite)) << place << ": " << key;
    }
}

TEST_F(Kit, TheNewestEnabledLibraryAnswersFirst) {
    Object& older = Show(R"(<object component="UiPrefabLibrary"><object name="Old" libraryTemplate="Card"/>
                              <object name="Mute" libraryControl="Mute"/></object>)");
    Object& newer = Show(
        R"(<object component="UiPrefabLibrary"><object name="New" libraryTemplate="Card"><object/></object></object>)");

    Object& copy = UiPrefabLibrary::Create("Card");
    EXPECT_EQ(copy.Name(), "New");
    // A copy handed out is an ordinary object, but whatever lies under a library, however deep,
    // counts as a template.
    EXPECT_FALSE(UiPrefabLibrary::IsTemplate(copy));
    EXPECT_TRUE(UiPrefabLibrary::IsTemplate(newer.Part("New/Object")));
    // The newer library has no such control, so the search goes on to the older one. It returns
    // the control itself and not a copy, hence the comparison of addresses.
    EXPECT_EQ(UiPrefabLibrary::Control("Mute", newer), &older.Part("Mute"));

    // A library that is switched off is passed over, and the older "Card" answers in its place.
    newer.SetActive(false);
    EXPECT_EQ(UiPrefabLibrary::Create("Card").Name(), "Old");
    EXPECT_THROW(UiPrefabLibrary::Create("Nothing"), MissingPart);
    // The template exists but carries no Label, which is reported in the same way as a missing
    // name.
    EXPECT_THROW(UiPrefabLibrary::Create<Label>("Card"), MissingPart);
    EXPECT_THROW(UiPrefabLibrary::Control("Nothing", older), MissingPart);
}

TEST_F(Kit, RowsComeAndGoAtOnceAndBindingsAddUp) {
    auto& window = Show(R"(<canvas><window name="List" size="400 400"><column name="Rows">
        <listRow name="RowTemplate" active="false"><button name="Take" text="?"/></listRow></column></window></canvas>)")
                       .Part<JournalWindowControls>("List");
    Object& content = window.PartObject("Rows");

    int clicks = 0;
    auto& row = window.AddRow(content);
    // The third argument is the key of the button's text, which is why the click below looks for
    // "Да".
    row.Bind("Take", [&] { clicks += 1; }, "common.yes");
    // A second binding joins the first instead of replacing it: one click adds 1 and 10.
    row.Bind("Take", [&] { clicks += 10; });
    player.Click("List/Да");
    EXPECT_EQ(clicks, 11);
    JournalWindowControls::ClearRows(content);
    // The inactive template lives in the same column and has to survive, or no further row could
    // be added.
    EXPECT_EQ(content.ChildCount(), 1);

    // A row's own button may clear the list it stands in.
    for (const char* text : {"a", "b", "c"}) {
        auto& added = window.AddRow(content);
        added.Part<Label>("Label").SetText(text);
        // The clicked row is destroyed while its own handler runs. The handler holds the column
        // and not the row, so it does not refer to what it removes.
        added.Bind("Take", [&] { JournalWindowControls::ClearRows(content); });
    }
    // Three rows and the template.
    EXPECT_EQ(content.ChildCount(), 4);
    // Indexes start at 0, so this is the middle row.
    player.Click("Row[1]/b");
    EXPECT_EQ(content.ChildCount(), 1);
}

TEST_F(Kit, TabsSwitchTheirPages) {
    Object& canvas =
        Show(R"(<canvas><tabs anchor="top" pages="First, Second"><button text="1"/><button text="2"/></tabs>
                               <label name="First" text="один"/><label name="Second" text="два"/></canvas>)");
    // The first page is the one shown before any click. Pages belong to buttons by their order in
    // the list, so the second button brings up "Second".
    EXPECT_FALSE(player.Sees("два"));
    player.Click("Tabs/2");
    EXPECT_EQ(canvas.Part<TabBar>("Tabs").Selected(), 1);
    EXPECT_TRUE(player.Sees("два"));
    EXPECT_FALSE(player.Sees("один"));
}

TEST_F(Kit, AConfirmationActsOnlyOnYesAndEndsWithItsAsker) {
    auto& asker = Show("<canvas/>").Require<UiRect>();
    int confirmed = 0;
    int cancelled = 0;
    const auto ask = [&] {
        ConfirmationBox::Ask(asker, {.textKey = kQuestion}, [&] { ++confirmed; }, [&] { ++cancelled; });
    };
    const std::string question = L::T(kQuestion);

    ask();
    // Escape counts as an answer of no, so it runs the second action.
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(player.Sees(question));
    EXPECT_EQ(cancelled, 1);
    ask();
    // The second question takes the place of the first, without either action of the first being
    // run.
    ask();
    player.Click("ConfirmationBox/Confirm");
    EXPECT_FALSE(player.Sees(question));
    ask();
    // A box whose asker is switched off goes away by itself some frames later, again without an
    // answer.
    asker.Owner().SetActive(false);
    RunFrames(2);
    EXPECT_FALSE(player.Sees(question));
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 1) << "a box replaced or gone with its asker was not answered no";
}

TEST_F(Kit, AConfirmationAsksAgainInTheLanguageThePlayerChangesTo) {
    auto& asker = Show("<canvas/>").Require<UiRect>();
    // The texts are given as keys and not as finished words, so an open box can look them up again
    // when the language changes.
    ConfirmationBox::Ask(asker, {.textKey = kQuestion, .confirmKey = "common.yes"}, [] {});
    RunFrames();
    EXPECT_EQ(player.Read("ConfirmationBox/Question"), "Удалить все настройки и сохранённый вход на этом устройстве?");
    EXPECT_EQ(player.Read("ConfirmationBox/Confirm/Label"), "Да");
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(player.Read("ConfirmationBox/Question"), "Delete all settings and the saved sign-in on this device?");
    EXPECT_EQ(player.Read("ConfirmationBox/Confirm/Label"), "Yes");
    EXPECT_EQ(player.Read("ConfirmationBox/Cancel/Label"), "Cancel");
    LocalizationManager::SetLanguage("ru");
    EXPECT_EQ(player.Read("ConfirmationBox/Confirm/Label"), "Да");
}

TEST_F(Kit, AQuestionMadeWithANameFollowsTheLanguageAndOnlyItsAskerTakesItBack) {
    Object& canvas = Show(R"(<canvas><panel name="Asker"/><panel name="Other"/></canvas>)");
    auto& asker = canvas.Part<UiRect>("Asker");
    auto& other = canvas.Part<UiRect>("Other");
    // A function supplies the text, as a question with a name in it has no key of its own. It is
    // called again on a change of language, so it must not return a text stored beforehand.
    ConfirmationBox::Ask(asker, {.text = [] { return L::T("common.yes") + ", Волк?"; }}, [] {});
    RunFrames();
    EXPECT_EQ(player.Read("ConfirmationBox/Question"), "Да, Волк?");
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(player.Read("ConfirmationBox/Question"), "Yes, Волк?");
    LocalizationManager::SetLanguage("ru");

    EXPECT_TRUE(ConfirmationBox::IsOpenFor(asker));
    EXPECT_FALSE(ConfirmationBox::IsOpenFor(other));
    // Closing on behalf of a panel that did not ask leaves the question standing.
    ConfirmationBox::CloseFor(other);
    EXPECT_TRUE(player.Finds("ConfirmationBox/Question"));
    ConfirmationBox::CloseFor(asker);
    EXPECT_FALSE(player.Finds("ConfirmationBox/Question"));
    EXPECT_FALSE(ConfirmationBox::IsOpenFor(asker));
}

TEST_F(Kit, EnterAnswersYesToTheQuestionInFrontNotToTheButtonThatAskedIt) {
    Button& ask = Show(R"(<canvas><button name="Ask" text="Спросить"/></canvas>)").Part<Button>("Ask");
    int asked = 0;
    int confirmed = 0;
    ask.OnClick.Subscribe(ask, [&] {
        ++asked;
        ConfirmationBox::Ask(ask, {.textKey = kQuestion}, [&] { ++confirmed; });
    });
    // The click leaves the button as the last control used. Enter must still go to the box that
    // the click opened.
    player.Click("Ask").Press(KeyCode::Return);
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(player.Sees(L::T(kQuestion)));
    player.Press(KeyCode::KeypadEnter);
    EXPECT_EQ(asked, 1) << "the question took the keyboard from the button behind it";
}

TEST_F(Kit, EnterInAFieldConfirmsTheDialogOnceWhetherOrNotTheFieldAnswersItItself) {
    Object& dialog = Show(R"(<canvas><column name="Dialog">
        <input name="Text"/><input name="Number"/>
        <button name="Save" text="Сохранить"><PressOnEnter/></button>
    </column></canvas>)");
    int saved = 0;
    int numbers = 0;
    Button& save = dialog.Part<Button>("Save");
    save.OnClick.Subscribe(save, [&] { ++saved; });
    InputField& number = dialog.Part<InputField>("Number");
    // Having a subscriber for the submit is what makes this field answer the key itself. The field
    // named Text has none.
    number.OnSubmit.Subscribe(number, [&] { ++numbers; });

    // The key passes from the field on to the button, which carries PressOnEnter.
    player.Fill("Dialog/Text", "Ягоды тут").Press(KeyCode::Return);
    EXPECT_EQ(saved, 1) << "a field that has no use for the key leaves it to the dialog's button";
    player.Fill("Dialog/Number", "12").Press(KeyCode::KeypadEnter);
    EXPECT_EQ(numbers, 1);
    EXPECT_EQ(saved, 1) << "the field that took the key answered it, and the button not again";
    player.Press(KeyCode::Return);
    EXPECT_EQ(saved, 2) << "with no field being typed in, the key is the button's";
}

// A static holds the game of a fuzz target, which therefore ends at exit, after the statics that began after it.
TEST(PressOnEscape, AWindowThatClosesOnEscapeEndsWithAGameHeldByAStatic) {
    // This style runs the test's binary again for the child, so the static game below starts in a
    // fresh process and not in a copy of a running one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit() destroys the statics, and with them the game that still holds the window. The
    // child must get through that and return 0: a crash on the way would give another status.
    EXPECT_EXIT(
        {
            static const Application game;
            Object::Create("Window").Add<PressOnEscape>();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(Kit, ACountdownFinishesOnceAtZero) {
    auto& timer =
        Show(R"(<canvas><label name="Timer" component="CountdownLabel"/></canvas>)").Part<CountdownLabel>("Timer");
    int finished = 0;
    timer.OnFinished.Subscribe([&] { ++finished; });
    timer.Start(2s);
    // Half a second is left, which is rounded up to 00:01. Zero appears only when the time is
    // really over.
    RunFor(1.5s);
    EXPECT_EQ(player.Read("Timer"), "00:01");
    // Runs past the end by half a second, so a second call of OnFinished would be counted too.
    RunFor(1s);
    EXPECT_EQ(player.Read("Timer"), "00:00");
    EXPECT_EQ(finished, 1);
}

TEST_F(Kit, AWindowIsFittedAgainOnlyAfterAChange) {
    Object& window = Show("<object/>");
    WindowFitCache fit;
    const WindowFitCache::Inputs inputs{
        .available = {1000, 600}, .authored = {800, 600}, .inset = 20, .minimum = 0.5f, .portion = Vec2(0.9f)};
    EXPECT_TRUE(fit.Apply(window, inputs));
    // Neither the inputs nor the window have changed, so nothing is done.
    EXPECT_FALSE(fit.Apply(window, inputs));
    // The scale is altered from outside while the inputs stay the same. The cache must notice that
    // as well, and not compare the inputs alone.
    window.SetLocalScale(Vec3(1));
    EXPECT_TRUE(fit.Apply(window, inputs));
    // The height decides: 600 * 0.9 - 20 = 520, and 520 / 600 = 0.8667. The width would allow 880
    // / 800 = 1.1, and the smaller of the two is taken.
    EXPECT_NEAR(window.LocalScale().y, 0.8667f, 1e-4f);
}

TEST_F(Kit, AWindowFitsIntoTheRectangleOfItsArea) {
    Object& canvas = Show(R"(<canvas><panel name="Area" size="500 300"><panel name="Window" size="800 600"/>
                             <panel name="Empty" size="0 600"/></panel></canvas>)");
    Object& area = *canvas.Find("Area");
    Object& window = *canvas.Find("Area/Window");
    WindowFitCache fit;
    EXPECT_TRUE(fit.FitInto(area, window, {.inset = 20, .minimum = 0.1f}));
    // Again the height is the tighter side: 280 / 600 is about 0.467, against 480 / 800 = 0.6 for
    // the width.
    EXPECT_NEAR(window.LocalScale().x, (300.0f - 20) / 600, 1e-4f);
    EXPECT_FALSE(fit.FitInto(area, window, {.inset = 20, .minimum = 0.1f}));

    // A window that asks for no size, or one without a rectangle, is left as it is.
    WindowFitCache other;
    EXPECT_FALSE(other.FitInto(area, *canvas.Find("Area/Empty"), {}));
    EXPECT_FALSE(other.FitInto(area, Object::Create("Loose"), {}));
}

TEST_F(Kit, AClickOnAWrappedLineReportsItsLogicalLine) {
    // At a width of 90 the first line does not fit and wraps, so rows on the screen and lines of
    // the text no longer match.
    auto& label =
        Show(R"(<canvas><label name="Lines" anchor="top-left" size="90 300" fontSize="20" align="top-left"/></canvas>)")
            .Part<Label>("Lines");
    label.SetText("первая строка\nвторая");
    std::vector<int> clicked;
    TextLineClickHandler::Attach(label, [&](int line) { clicked.push_back(line); });

    const float top = label.GetRect().ScreenArea().Top();
    // Depths are measured down from the top edge. 10 and 36 hit the two rows of the first line, 60
    // hits the second line, and 200 lies below the text and reports nothing: four clicks, three
    // entries.
    for (const float depth : {10, 36, 60, 200}) player.Click(Vec2(20, top - depth));
    EXPECT_EQ(clicked, (std::vector{0, 0, 1}));
}

TEST_F(Kit, AWorldLabelThatDrawsNothingIsReportedOnce) {
    int warnings = 0;
    const Log::Hook hook(
        [&](LogLevel, std::string_view line) { warnings += line.starts_with("[Текст] Пустая подпись"); });
    // The zero-width space makes a text that is not empty and yet draws nothing. The label beside
    // it is visible and must not be reported.
    Show("<canvas mode='world'><label text='\u200B'/><label text='Видно'/></canvas>");
    // The same text on a canvas that is not in the world adds no warning.
    Show("<canvas><label text='\u200B'/></canvas>");
    // Long enough for a check that repeats itself to report the same label again, which would
    // raise the count above one.
    RunFor(8s);
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace cinder
