/*
 * Checks how colours, sprites, fonts and sizes reach what is on screen. A theme profile supplies
 * the values for roles, a hue shift recolours the surfaces on top of it, and separate settings
 * govern screen text and the names over heads in the world. Tests build small canvases inline,
 * change the profile or a setting, and then read either the colour in the mesh or a pixel of a
 * rendered frame. The colour window is also driven as a player would drive it, across a restart,
 * and the last test searches the templates themselves for icons that do not suit their role.
 */
#include "client/shell/journal/ui_theme_panel.h"
#include "client/shell/theme/bindings/ui_theme_binding.h"
#include "client/shell/theme/bindings/ui_world_text_theme.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_text_theme.h"
#include "client/shell/theme/ui_theme.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "client/shell/theme/ui_theme_profile.h"
#include "client/shell/theme/world_nameplates.h"
#include "engine/assets/resources.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/service.h"
#include "engine/templates/data.h"
#include "engine/templates/expander.h"
#include "engine/templates/template.h"
#include "engine/text/font.h"
#include "engine/text/world_text.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/play/play.h"
#include "tests/support/play/tinted.h"
#include "tests/support/render/render_test.h"

namespace cinder {
namespace {

using UIThemeCatalog::Authored;
using enum UIThemeColor;

class Theme : public Play {
protected:
    /// The colour in which the last vertex of a graphic is drawn.
    std::string Drawn(std::string_view address) {
        // For a label with rich text the last vertex belongs to the last glyph, so its inline
        // colour is what is read, without the alpha. The graphic needs at least one vertex, which
        // is why the labels here carry a "!".
        return Color::FromBytes(player.Find(address).Require<Graphic>().Mesh().vertices.back().color).ToHexRgb();
    }

    // Renders the frame and reads the middle of the element, so unlike Drawn it sees everything
    // that happens after the mesh is built. Anything lying over the centre would be read instead.
    Color32 PixelOf(std::string_view address) {
        const Vec2i center = player.Find(address).Require<UiRect>().ScreenArea().Center();
        return Shot{Service<RenderPipeline>().Capture()}.At(center.x, center.y);
    }

    // The edit goes to a copy, so the loaded profile itself stays untouched, and Refresh then
    // makes the copy the current one.
    static void Retheme(const std::function<void(UIThemeProfile&)>& edit) {
        const auto profile = std::make_shared<UIThemeProfile>(*UIThemeCatalog::Load());
        edit(*profile);
        UIThemeCatalog::Refresh(profile);
    }
};

TEST(HueShift, IsClampedAndNeutralOnlyNearItsRest) {
    // Hue is a turn and wraps: 1.25 becomes 0.25, and -0.25 becomes 0.75. Saturation and value are
    // clamped instead, 3 down to 2 and 0.2 up to 0.5.
    const HueShift wild = HueShift{1.25f, 3, 0.2f}.Clamped();
    EXPECT_EQ(Vec3(wild.hue, wild.sat, wild.val), Vec3(0.25f, 2, 0.5f));
    EXPECT_EQ(HueShift{-0.25f}.Clamped().hue, 0.75f);
    // 0.998 is only 0.002 short of a full turn, so it counts as no turn at all. A saturation of
    // 1.009 still passes as neutral, 1.01 no longer does.
    EXPECT_TRUE((HueShift{0.998f, 1.009f, 1}.IsNeutral()));
    EXPECT_FALSE((HueShift{0, 1.01f, 1}.IsNeutral()));
    EXPECT_FALSE(HueShift().DarkensSelection());
    EXPECT_TRUE((HueShift{0, 1, 0.5f}.DarkensSelection()));
}

TEST(BadgeBackground, KeepsItsTextReadable) {
    const Color dark = Color::FromRgb(0x131E25), light = Color::FromRgb(0xFFD077),
                fill = Color::FromRgb(0xF2B13E, 0.5f);
    // Black reads well on amber, so the fill stays. White does not, so the dark colour replaces
    // it, at the fill's own alpha of 0.5. Mid grey reads badly on both colours offered, and black
    // is the way out.
    EXPECT_EQ(BadgeBackground(fill, colors::kBlack, dark, light), fill);
    EXPECT_EQ(BadgeBackground(fill, colors::kWhite, dark, light), dark.WithAlpha(0.5f));
    EXPECT_EQ(BadgeBackground(fill, Color::FromRgb(0x787878), dark, light), colors::kBlack.WithAlpha(0.5f));
}

TEST_F(Theme, CodeSwitchesBoundElementsBetweenRolesOnly) {
    Object& canvas = Show(R"(<canvas><image name="Tab" role="Button"/><image name="Odd" role="Button"/>
                               <label name="Alarm" role="Text" text="!"/><label name="Free" text="!"/></canvas>)");
    // The selected colour belongs to a role, so the bound image moves to that role. Pure red does
    // not, so the bound "Odd" keeps its button colour and the bound label shows a themed tone in
    // place of FF0000. Only "Free", which has no role, takes the red as given.
    canvas.Part<Image>("Tab").SetColor(JournalPalette::Selected());
    for (const char* name : {"Odd", "Alarm", "Free"}) canvas.Part<Graphic>(name).SetColor(colors::kRed);

    EXPECT_EQ(Drawn("Tab"), "764F20");
    EXPECT_EQ(Drawn("Odd"), "354952");
    EXPECT_EQ(Drawn("Alarm"), "FF9787");
    EXPECT_EQ(Drawn("Free"), "FF0000");
}

TEST_F(Theme, AProfileWithoutShapesOrFontsGivesElementsBackTheirOwn) {
    Object& canvas = Show(R"(<canvas><panel name="Bar" sprite="UI/Skin/Win_Fill" role="Window" fillAmount="0.5"/>
                               <label name="Caption" role="Text" text="!"/></canvas>)");
    auto& bar = canvas.Part<Image>("Bar");
    const Asset<Sprite> ownSprite = bar.GetSprite();
    WorldText& sign = Object::Create("Sign").Add<WorldText>();
    sign.Owner().Add<UIWorldTextTheme>();
    const Asset<Font> themedFont = Resources::Probe<Font>("Fonts/LiberationSans");
    // The fill amount makes this image a filled one. That is checked first because the themed
    // sprite turns it into a sliced one, and the last part expects the filled type back.
    ASSERT_EQ(bar.GetImageType(), ImageType::Filled);

    Retheme([&](UIThemeProfile& profile) {
        profile.windowSprite = Resources::Probe<Sprite>("UI/Skin/Btn_Face");
        profile.font = themedFont;
    });
    EXPECT_EQ(bar.GetSprite(), Resources::Probe<Sprite>("UI/Skin/Btn_Face"));
    EXPECT_EQ(bar.GetImageType(), ImageType::Sliced);
    EXPECT_EQ(canvas.Part<Label>("Caption").GetFont(), themedFont);
    EXPECT_EQ(sign.GetFont(), themedFont);

    Retheme([](UIThemeProfile& profile) {
        profile.windowSprite = nullptr;
        // All four font fields are emptied together, so no font of the profile is left for any
        // kind of text.
        profile.font = profile.readingFont = profile.headingFont = profile.tmpFont = nullptr;
    });
    EXPECT_EQ(bar.GetSprite(), ownSprite);
    EXPECT_EQ(bar.GetImageType(), ImageType::Filled);
    EXPECT_EQ(canvas.Part<Label>("Caption").GetFont(), nullptr) << "Its own font is the default one";
    EXPECT_EQ(sign.GetFont(), nullptr);
}

TEST_F(Theme, AnotherProfileRecoloursAndResizesWhatIsOnScreen) {
    Object& canvas =
        Show(R"(<canvas><image name="Back" role="Window"/><label name="Rich" role="Text" fontSize="15"/></canvas>)");
    auto& label = canvas.Part<Label>("Rich");
    label.SetText(UIThemeCatalog::RichText(Title, "!"));
    Retheme([](UIThemeProfile& profile) {
        profile.window = Color::FromRgb(0x102030);
        profile.title = Color::FromRgb(0xAABBCC);
        profile.textScale = 1.5f;
    });
    EXPECT_EQ(Drawn("Back"), "102030");
    EXPECT_EQ(Drawn("Rich"), "AABBCC");
    // 15 times 1.5 is 22.5, which becomes 22. The clone copies a label that is already scaled, and
    // scaling it again would give 33.
    EXPECT_EQ(label.FontSize(), 22);
    EXPECT_EQ(label.Owner().Clone(&canvas).Require<Label>().FontSize(), 22) << "A copy is not scaled twice";

    int announcements = 0;
    // The listener refreshes the catalog from inside the announcement. That must not announce
    // again, or the listener would call itself without end, hence the expected count of one.
    UIThemeCatalog::Changed().Subscribe(label, [&] {
        ++announcements;
        // While the announcement lasts, the colour of the profile just replaced is still
        // recognized as its role, so listeners can tell what an element used to be. Afterwards it
        // is an unknown colour and yields Preserve.
        EXPECT_EQ(UIThemeCatalog::Identify(Color::FromRgb(0x102030)), Window);
        UIThemeCatalog::Refresh();
    });
    Retheme([](UIThemeProfile& profile) { profile.window = colors::kBlack; });
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(UIThemeCatalog::Identify(Color::FromRgb(0x102030)), Preserve);
}

TEST_F(Theme, TheHueShiftReachesEveryKindOfSurfaceExactlyOnce) {
    // The panels come by their colour in different ways: through a role, a skin sprite, a code
    // call or a theme target. "Foreign" has the same authored colour as the window role but no tie
    // to the theme, so it must never shift.
    Object& canvas = Show(R"(<canvas><row even="true" anchor="top" height="40">
        <panel name="Bound" sprite="UI/Skin/Win_Track" role="Window"/>
        <panel name="Skinned" sprite="UI/Skin/Win_Fill" color="#222E35"/>
        <panel name="Frame" sprite="UI/Skin/JournalSlot" role="Window"/>
        <panel name="Flat" color="#FFFFFF"/>
        <panel name="Targeted" color="#222E35" component="UiThemeTarget"/>
        <panel name="Picked" sprite="UI/Skin/Win_Fill"/>
        <panel name="Foreign" color="#222E35"/></row></canvas>)");
    JournalPalette::Apply(canvas.Part<Image>("Flat"), JournalPalette::Window());
    UiTheme::Select(canvas.Part<Image>("Picked"), JournalPalette::Selected());
    // Compares each pixel with the authored colour shifted once. A surface reached by two
    // mechanisms would be turned twice, a hue of 0.3 ending at 0.6, and would miss the expected
    // colour. The wait before the capture lets the change arrive on screen.
    const auto expectShift = [&](HueShift shift) {
        RunFor(0.25s);
        for (const char* name : {"Bound", "Skinned", "Frame", "Flat", "Targeted"}) {
            EXPECT_THAT(PixelOf(name), IsAbout(shift.Apply(Authored(Window)))) << name;
        }
        EXPECT_THAT(PixelOf("Picked"), IsAbout(shift.Apply(Authored(Selected))));
        EXPECT_THAT(PixelOf("Foreign"), IsAbout(Authored(Window)));
    };

    UiTheme::Set(0.3f, 1.2f, 1.2f);
    expectShift({0.3f, 1.2f, 1.2f});
    UiTheme::ResetToDefault();
    expectShift({});
}

TEST_F(Theme, TheColourWindowsChoiceSurvivesARestart) {
    session.Start();
    UiThemePanel::Open();
    // A click lands in the middle of the slider, which sets the hue to half a turn. Leaving with
    // Escape keeps the choice.
    player.Click("SliderHue").Press(KeyCode::Escape);
    EXPECT_FALSE(UiThemePanel::IsOpen());

    session.Restart();
    session.Start();
    UiThemePanel::Open();
    // The window is already up when it is opened for text. The values read below are still those
    // of the windows' colour.
    UiThemePanel::Open(UiThemePanel::Mode::Text);
    // The hue told is the slider's own turn, in degrees: half a turn.
    EXPECT_EQ(player.Read("ValueHue"), "180°");
    // Half a turn of hue swaps each channel c for max + min - c: 222E35 is 34, 46, 53, so with a
    // sum of 87 it becomes 53, 41, 34, which is 352922.
    EXPECT_EQ(Drawn("JournalColors"), "352922");

    player.Find("SliderBrightness").Require<Slider>().SetValue(0.625f);
    player.Click("Preset2");
    EXPECT_EQ(player.Read("ValueHue"), "86°");
    EXPECT_EQ(player.Read("ValueBrightness"), "62%");
    player.Click("Reset");
    EXPECT_EQ(Drawn("JournalColors"), "222E35");
    EXPECT_EQ(player.Read("ValueHue"), "0°");
}

TEST_F(Theme, TheTextColourWindowOffersColoursForText) {
    session.Start();
    UiThemePanel::Open(UiThemePanel::Mode::Text);
    player.Click("Preset1");
    EXPECT_EQ(player.Read("ValueHue"), "46°");
    EXPECT_EQ(player.Read("ValueSaturation"), "52%");
    EXPECT_EQ(player.Read("ValueBrightness"), "100%");
}

// The preview is a small window with a button in it, under its title strip, so that it reads as neither tabs nor a
// pair of choices.
TEST_F(Theme, TheColourWindowPreviewsAButtonInAWindow) {
    session.Start();
    UiThemePanel::Open();
    // No frame has run since the window opened, so the layout is brought up to date by hand before
    // any rectangle is read.
    UpdateCanvases();
    const auto area = [&](const char* part) { return player.Find(part).Require<UiRect>().ScreenArea(); };
    const Rect window = area("Preview/SampleWindow");
    const Rect title = area("Preview/SampleWindow/SampleHeader");
    const Rect button = area("Preview/SampleButton");
    // With both opposite corners inside, the whole button is inside. The width is checked as well,
    // because a collapsed button would pass this and the overlap test with nothing to show.
    EXPECT_TRUE(window.Contains(button.Min()) && window.Contains(button.Max()));
    EXPECT_FALSE(button.Overlaps(title));
    EXPECT_GT(button.width, 0);
    EXPECT_TRUE(title.Contains(area("Preview/SampleWindow/Label").Center()));
    EXPECT_EQ(player.Read("Preview/SampleWindow/Label"), "Окно");
    EXPECT_EQ(player.Read("Preview/SampleButton/Label"), "Кнопка");
}

TEST_F(Theme, OneTextColourTakesTheScreenButNotTheWorld) {
    Object& screen = Show(R"(<canvas><label name="Plain" text="!"/><label name="Rich" role="Muted"/></canvas>)");
    auto& world =
        Show(R"(<canvas mode="world"><label name="Nick" role="Title" text="!"/></canvas>)").Part<Label>("Nick");
    screen.Part<Label>("Rich").SetText(UIThemeCatalog::RichText(Link, "!"));

    // A third of a turn at doubled saturation and full value is pure green, and every screen label
    // takes it, whatever its role or inline colour. The label on the world canvas keeps the
    // authored title colour.
    UiTextTheme::Set(1.0f / 3, 2, 1);
    EXPECT_EQ(Drawn("Plain"), "00FF00");
    EXPECT_EQ(Drawn("Rich"), "00FF00");
    EXPECT_EQ(world.Mesh().vertices.back().color, Authored(Title).ToBytes());

    // A colour set while the single text colour rules is remembered but not shown. After the reset
    // the label appears in that danger colour, not in the one it had at first.
    screen.Part<Label>("Plain").SetColor(Authored(Danger));
    RunFor(0.55s);
    EXPECT_EQ(Drawn("Plain"), "00FF00");
    UiTextTheme::ResetToDefault();
    EXPECT_EQ(Drawn("Plain"), "854A42");
    EXPECT_EQ(Drawn("Rich"), "80CCF7");
}

TEST_F(Theme, NameplatesHaveTheChosenHeightWhateverTheyHangOn) {
    Object& plate = Show(R"(<canvas mode="world" scale="0.01"><label name="Bound" style="nameplate" text="М"/>
        <label name="Exact" text="М"><UIWorldTextTheme uniformWorldName="true"/></label></canvas>)");
    Show(R"(<canvas><use widget="NameplateSizeRow" anchor="center" width="600"/></canvas>)");
    // Gives the height of a capital in world units: the font's cap height per unit of size, times
    // the font size, times the label's scale in the world. This makes labels of different sizes
    // and scales comparable.
    const auto capitalHeight = [&](std::string_view name) {
        const auto& label = plate.Part<Label>(name);
        return label.GetFont()->CapHeight(label.GetFontStyle()) * label.FontSize() * label.Owner().WorldScale().y;
    };

    // The value stands beyond the slider's end, so dragging the handle onto it goes to the
    // maximum.
    player.Drag("NameplateSize/Handle", "NameplateSize/Value");
    EXPECT_EQ(player.Read("NameplateSize/Value"), "140%");
    // 0.7 at 140% corresponds to 0.5 at 100%. The first label gets the wider tolerance since its
    // height may miss the mark slightly, while the exact one has to hit it.
    EXPECT_NEAR(capitalHeight("Bound"), 0.7f, 0.02f);
    EXPECT_NEAR(capitalHeight("Exact"), 0.7f, 0.001f);

    // The canvas is enlarged as well, 0.01 times 1.4 giving 0.014, and stays so while one of its
    // nameplates is active. When the last one is switched off it returns to its authored scale.
    plate.Part("Bound").SetActive(false);
    EXPECT_FLOAT_EQ(plate.LocalScale().x, 0.014f);
    plate.Part("Exact").SetActive(false);
    EXPECT_FLOAT_EQ(plate.LocalScale().x, 0.01f);

    session.Restart();
    EXPECT_EQ(WorldNameplates::Scale(), 1.4f);
    // NaN fails every comparison and could slip through a plain clamp, so it has to end as the
    // neutral 1.
    WorldNameplates::Set(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(WorldNameplates::Scale(), 1);
}

// Glyphs come in whole pixels, so a name may not reach its height exactly; a player's plate and a turret's, on canvases
// of other scales, still come out alike where the world is drawn at one size, in letters and in the ink around them.
TEST_F(Theme, NameplatesOnOneScreenAreDrawnAtOnePixelSizeWhateverTheirScale) {
    constexpr float kPixelsPerWorldUnit = 18;
    // Both values are in screen pixels, so results from canvases of different scales can be
    // compared directly.
    struct Drawn {
        int size;
        float outline;
    };
    const auto drawnAt = [&](float scale) {
        Label& label = Show(fmt::format(R"(<canvas mode="world" scale="{}"><label name="Name" style="nameplate"
            text="Раненый"/></canvas>)",
                                        scale))
                           .Part<Label>("Name");
        // One canvas unit covers "scale" world units, so it takes 18 times that many pixels: 0.72
        // at a scale of 0.04 and 0.18 at 0.01. The font size has to grow as the scale shrinks for
        // the product to stay the same.
        label.SetPixelsPerUnit(kPixelsPerWorldUnit * scale);
        return Drawn{RoundToInt(label.PixelsPerUnit() * label.FontSize()),
                     label.PixelsPerUnit() * label.Effects().outlineWidth};
    };
    const Drawn player = drawnAt(0.04f);
    EXPECT_FLOAT_EQ(player.outline, 2) << "the ink outline of the nameplate style";
    // 0.01 and 0.02 divide 0.04 evenly, 0.013 does not, so the rounding to whole pixels is put to
    // the test too.
    for (const float scale : {0.01f, 0.02f, 0.013f}) {
        const Drawn other = drawnAt(scale);
        EXPECT_EQ(other.size, player.size) << scale;
        EXPECT_FLOAT_EQ(other.outline, player.outline) << scale;
    }
}

// An icon that a role colours is drawn in greys, as the role's colour multiplies it: a coloured one under it comes out
// muddied, as the red seal of the unread mark or the gold star of the VIP line did under the accent. (The skins keep
// their dark rims under a role, so only the icons are asked.)
TEST_F(Theme, EveryIconThatARoleColoursIsDrawnInGreys) {
    std::vector<std::string> coloured;
    for (const std::string& key : Resources::List(EntryKind::Xml, "")) {
        // Not every XML resource describes an object, and only those that do can be loaded as a
        // template below.
        if (!Service<Expander>().MakesObject(ReadDocument(key).name)) continue;
        // Inactive children are searched too, so icons that a window shows only at times are also
        // covered.
        for (const Image* image : Resources::Load<Template>(key)->Root().FindAllInChildren<Image>(Include::Inactive)) {
            const auto* binding = image->Owner().Get<UIThemeBinding>();
            // Without a binding, or with Preserve, no role colour multiplies the image, so it may
            // be as colourful as it likes.
            if (!binding || binding->ColorRole() == Preserve || !image->GetSprite()) continue;
            if (!image->GetSprite()->Key().starts_with("UI/Icons/")) continue;
            if (!TakesItsRolesColour(*image))
                coloured.push_back(image->Owner().Path() + ": " + image->GetSprite()->Key());
        }
    }
    // Comparing whole lists, instead of stopping at the first icon, makes a failure print every
    // offender with its path.
    EXPECT_EQ(coloured, std::vector<std::string>{});
}

}  // namespace
}  // namespace cinder
