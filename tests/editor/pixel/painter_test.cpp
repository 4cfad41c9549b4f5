// The paint window of a custom item in the running editor: drawing with real presses and drags, the tools, colours,
// zoom, undo and the item's properties, and what it hands back.

#include <algorithm>
#include <cctype>
#include <optional>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "client/shell/localization/localization_manager.h"
#include "editor/core/kit/custom_item_editor_outlet.h"
#include "editor/core/kit/map_editor_ui.h"
#include "editor/maps/items/custom_item_storage.h"
#include "editor/maps/painter/custom_item_editor.h"
#include "engine/assets/pack/bitmap.h"
#include "engine/input/key_code.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

using Tool = CustomItemEditor::Tool;

// The indices are those of the buttons Preset11 and Preset14, so a test can press a button and
// compare the pixels with the constant.
constexpr Color32 kRed = CustomItemEditor::kPresets[11];
constexpr Color32 kYellow = CustomItemEditor::kPresets[14];

// A record that can be accepted once something is drawn: its id is twelve lowercase hex digits. It
// has no picture, so the window opens on a blank canvas of 32 by 32.
CustomItem NewItem() {
    CustomItem item;
    item.id = "a1b2c3d4e5f6";
    item.name = "Мой предмет";
    return item;
}

/// A picture of `width` by `height` whose lower left pixel is `corner`, the rest transparent.
CustomItem WithPicture(int width, int height, Color32 corner) {
    // The vector starts at zero, which is transparent. Its first four bytes are the lower left
    // pixel because Encode takes the rows from the bottom up.
    CustomItem item = NewItem();
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    rgba[0] = corner.r, rgba[1] = corner.g, rgba[2] = corner.b, rgba[3] = corner.a;
    item.png = CustomItem::Encode(rgba, width, height);
    return item;
}

// Opens the paint window over a running editor and works it through its buttons, named by their
// path under MapItemPainter. Press, At and Stroke return the fixture, so a test reads as a chain
// of actions, and what the window hands back ends up in done and cancels.
class Painter : public EditorPlay {
protected:
    void SetUp() override { ASSERT_TRUE(OpenEditor()); }

public:
    // Sets done and cancel itself, replacing those a caller may have put into options; the other
    // options pass through. It does not clear the results of an earlier window. The two frames let
    // the window appear before it is looked for.
    void Open(const CustomItem& item, CustomItemEditor::Options options = {}) {
        options.done = [this](CustomItem finished) { done = std::move(finished); };
        options.cancel = [this] { ++cancels; };
        Service<CustomItemEditorOutlet>().Open(*Editor().Ui(), item, std::move(options));
        RunFrames(2);
        ASSERT_TRUE(CustomItemEditor::Showing());
    }

    // Showing gives null when no window is open, so Window and Canvas may be called only while one
    // is. A test that needs the drawing after Accept copies the canvas beforehand.
    static CustomItemEditor& Window() { return *CustomItemEditor::Showing(); }
    static const PixelCanvas& Canvas() { return Window().Canvas(); }

    /// The middle of a pixel of the canvas on the screen.
    Vec2 Pixel(int x, int y) {
        // Measured anew at each call, so the point follows zoom, pan and a change of size. On a
        // canvas 32 wide, x = 0 lies 0.5 / 32 of the way across; y counts from the bottom. A point
        // kept from before a zoom may lie over another pixel afterwards.
        const Rect area = player.Find("MapItemPainter/CanvasImage").Require<UiRect>().ScreenArea();
        return area.Min() + area.Size() * Vec2((x + 0.5f) / Canvas().Width(), (y + 0.5f) / Canvas().Height());
    }
    // Taken from the frame and not from the canvas image, which moves as the canvas is panned.
    Vec2 FrameCentre() { return player.Find("MapItemPainter/CanvasFrame").Require<UiRect>().ScreenArea().Center(); }
    Painter& Press(std::string_view part) {
        player.Click("MapItemPainter/" + std::string(part));
        return *this;
    }
    Painter& At(Vec2 point) {
        player.Click(point);
        return *this;
    }
    Painter& Stroke(Vec2 from, Vec2 to) {
        player.Drag(from, to);
        return *this;
    }
    int InkedPixels() {
        int inked = 0;
        // Counts by alpha alone, so the colour of a pixel does not matter.
        for (const Color32 pixel : Canvas().Pixels()) inked += pixel.a != 0 ? 1 : 0;
        return inked;
    }

    // Empty until a drawing is accepted. It then keeps its value, so a test that accepts twice has
    // to reset it in between.
    std::optional<CustomItem> done;
    int cancels = 0;
};

TEST_F(Painter, AMirroredStrokeAFillAndAnUndoneResizeAreHandedBackTheRightWayUp) {
    Open(NewItem());
    EXPECT_EQ(player.Read("MapItemPainter/Title"), "Рисунок предмета");
    Press("Preset11").Press("Mirror");
    player.Drag(Pixel(0, 0), Pixel(5, 2));
    // The pointer passes through pixels between the two ends, and each move draws its own line: no gap on the way.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // On 32 columns x pairs with 31 - x, so the stroke's column 5 appears again at column
            // 26.
            EXPECT_EQ(Canvas().At(x, y), Canvas().At(31 - x, y)) << "mirrored " << x << "," << y;
            if (Canvas().At(x, y).a != 0 && x < 16) EXPECT_TRUE(x <= 5 && y <= 2) << x << "," << y;
        }
    }
    // The path between the two ends depends on how the pointer moves, so the test asks only for
    // some red pixel in each of the six columns.
    for (int x = 0; x <= 5; ++x) {
        EXPECT_TRUE(Canvas().At(x, 0) == kRed || Canvas().At(x, 1) == kRed || Canvas().At(x, 2) == kRed) << x;
    }
    EXPECT_EQ(Canvas().At(0, 0), kRed);
    EXPECT_EQ(Canvas().At(5, 2), kRed);
    EXPECT_EQ(Window().UndoSteps(), 1u) << "the stroke is one step";

    // The blank area is connected, so a fill at (15, 20) reaches the corner (0, 31) and stops at
    // the red strokes.
    Press("Fill").Press("Preset14").At(Pixel(15, 20));
    EXPECT_EQ(Canvas().At(0, 31), kYellow);
    EXPECT_EQ(Canvas().At(0, 0), kRed);
    // A copy, as Canvas returns a reference to the canvas that the resize below changes and that
    // Accept takes away with its window.
    const PixelCanvas drawn = Canvas();

    // Going down to 16 loses pixels, so undo has to bring back the whole earlier canvas, its size
    // together with its content.
    Press("Size16");
    EXPECT_EQ(Canvas().Width(), 16);
    Press("Undo");
    EXPECT_EQ(Canvas(), drawn);
    Press("KindItem").Press("Accept");

    ASSERT_TRUE(done);
    EXPECT_FALSE(Editor().Ui()->ModalOpen());
    EXPECT_EQ(done->kind, 1);
    EXPECT_EQ(done->w, 32);
    EXPECT_EQ(done->h, 32);
    const std::optional<CustomItem::Pixels> saved = done->Decode();
    ASSERT_TRUE(saved);
    EXPECT_EQ(PixelCanvas(*saved), drawn);
    // The stroke lies along the bottom of the picture file, whose rows run from the top.
    const std::optional<Bytes> file = FromBase64(done->png);
    ASSERT_TRUE(file);
    const std::optional<Bitmap> bitmap =
        DecodeBitmap({reinterpret_cast<const char*>(file->data()), file->size()}, CustomItem::kLargestPicture);
    ASSERT_TRUE(bitmap);
    // Bitmap counts rows from the top, so the lower left pixel of a picture 32 high is in row 31,
    // while PixelCanvas has it in row 0.
    const uint8_t* bottomLeft = bitmap->At(0, 31);
    EXPECT_EQ((Color32{bottomLeft[0], bottomLeft[1], bottomLeft[2], bottomLeft[3]}), kRed);
}

TEST_F(Painter, DrawnFromThePaletteItLiesInTheOwnFolderUnderANewIdTheRightWayUp) {
    player.Click("Sections/Section3").Click("ItemsContent/Нарисовать");
    ASSERT_TRUE(CustomItemEditor::Showing());
    // Nothing is drawn yet, so the press is refused with a message and the window stays open for
    // the rest of the test.
    Press("Accept");
    EXPECT_TRUE(player.Sees("Холст пустой — нарисуйте что-нибудь"));
    Press("Preset11").Press("Mirror").Stroke(Pixel(2, 1), Pixel(9, 6));
    Press("Fill").Press("Preset14").At(Pixel(16, 28));
    Press("Size16").Press("Undo");
    // Fill is still the chosen tool after the undo, so the pen has to be picked again. This stroke
    // comes after the resize and its undo, which shows that the restored canvas still takes input.
    Press("Pen").Stroke(Pixel(15, 30), Pixel(15, 31));
    const PixelCanvas drawn = Canvas();
    Press("KindItem").Press("Accept");
    EXPECT_TRUE(player.Sees("«Мой предмет» сохранён во вкладке «Мои предметы»"));

    const std::vector<CustomItem> mine = CustomItemStorage::List(false);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].id.size(), 12u);
    // The id was not given by the test: it is made for the new item, as twelve hex digits with no
    // capitals.
    EXPECT_TRUE(std::ranges::all_of(mine[0].id, [](char c) { return std::isxdigit(c) && !std::isupper(c); }));
    EXPECT_EQ(mine[0].kind, 1);
    const std::optional<CustomItem::Pixels> saved = mine[0].Decode();
    ASSERT_TRUE(saved);
    EXPECT_EQ(PixelCanvas(*saved), drawn);
    EXPECT_EQ(PixelCanvas(*saved).At(2, 1), kRed) << "row 0 is the bottom";
    EXPECT_TRUE(player.Finds("ItemsContent/Мой предмет")) << "its tile in the palette";
}

// The picker's press chooses the pen, yet the rest of its drag paints nothing: a drag paints only when its own press
// began a stroke. As written, the drag would draw on from the end of the stroke before, with no step to undo it.
TEST_F(Painter, ThePickerTakesAColourOpaqueAndItsDragPaintsNothingUnlikeTheWrittenRule) {
    // The corner is half transparent, so the picked colour shows whether alpha is taken along: 128
    // in the picture becomes 255 in the pen.
    Open(WithPicture(32, 32, {100, 50, 20, 128}));
    Press("Pick").At(Pixel(0, 0));
    EXPECT_EQ(Window().CurrentColor(), (Color32{100, 50, 20, 255}));
    EXPECT_EQ(Window().CurrentTool(), Tool::Pen);

    // An ordinary stroke comes first, so that there is an earlier end point from which a wrongly
    // continued drag would draw.
    Press("Preset11").Stroke(Pixel(10, 10), Pixel(12, 10));
    const PixelCanvas stroked = Canvas();
    const size_t steps = Window().UndoSteps();
    Press("Pick");
    // The press lands on a transparent pixel: the colour stays red, yet the tool still goes back
    // to the pen.
    player.Drag(Pixel(20, 20), Pixel(25, 28));
    EXPECT_EQ(Canvas(), stroked);
    EXPECT_EQ(Window().UndoSteps(), steps);
    EXPECT_EQ(Window().CurrentColor(), kRed) << "a transparent pixel keeps the colour";
    EXPECT_EQ(Window().CurrentTool(), Tool::Pen);
}

TEST_F(Painter, UndoKeepsFortyStepsAndSaysSoWhenNothingIsLeft) {
    Open(NewItem());
    Press("Undo");
    EXPECT_TRUE(player.Sees("Отменять нечего"));

    // The first fill covers the whole blank canvas, so the second, at (4, 4), meets its own
    // colour.
    Press("Preset0").Press("Fill").At(Pixel(3, 3));
    Press("Fill").At(Pixel(4, 4));
    EXPECT_EQ(Window().UndoSteps(), 2u) << "a fill on its own colour still takes a step";
    Press("Undo").Press("Undo");
    EXPECT_TRUE(Canvas().IsBlank());

    Press("Size32");
    EXPECT_EQ(Window().UndoSteps(), 0u) << "the size the canvas has";
    Press("Pen");
    // Forty-one different pixels: 0 to 31 on the bottom row, then columns 0 to 8 of the next one.
    // As none is painted twice, the pixels left at the end tell how many strokes could not be
    // undone.
    for (int stroke = 0; stroke < 41; ++stroke) player.Click(Pixel(stroke % 32, stroke / 32));
    EXPECT_EQ(Window().UndoSteps(), 40u);
    for (int undo = 0; undo < 40; ++undo) Press("Undo");
    EXPECT_EQ(InkedPixels(), 1) << "the first stroke was dropped";
    // Gives the message from the start of the test time to go, so that the last check sees a new
    // one.
    player.Wait(3s);
    Press("Undo");
    EXPECT_TRUE(player.Sees("Отменять нечего"));
}

TEST_F(Painter, AFillOnItsOwnColourChangesNothingSoLeavingAsksNothing) {
    // A canvas of one pixel that already has the colour the window starts with, so the fill cannot
    // change anything.
    Open(WithPicture(1, 1, CustomItemEditor::kFirstColor));
    Press("Fill").At(Pixel(0, 0));
    EXPECT_EQ(Window().UndoSteps(), 1u);
    // Changed goes by the content and not by the number of steps: one step is recorded here, and
    // still Cancel closes the window at once.
    EXPECT_FALSE(Window().Changed());
    Press("Cancel");
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(Editor().Ui()->ModalOpen());
}

TEST_F(Painter, ButtonsZoomAboutTheMiddleTheWheelAboutThePointerAndTheRightButtonPans) {
    Open(NewItem());
    // Each press multiplies the zoom by 1.5: two give 2.25 and three 3.375. Nine would give about
    // 38.4, but the zoom stops at kMostZoom. At the other end it does not go below 1.
    Press("ZoomIn").Press("ZoomIn");
    EXPECT_FLOAT_EQ(Window().Zoom(), 2.25f);
    Press("ZoomIn");
    EXPECT_FLOAT_EQ(Window().Zoom(), 3.375f);
    for (int press = 0; press < 6; ++press) Press("ZoomIn");
    EXPECT_FLOAT_EQ(Window().Zoom(), CustomItemEditor::kMostZoom);
    Press("ZoomReset");
    EXPECT_FLOAT_EQ(Window().Zoom(), 1);
    Press("ZoomOut");
    EXPECT_FLOAT_EQ(Window().Zoom(), 1);

    // At zoom 1 the canvas fits and cannot move.
    player.MouseDown(Pixel(10, 10), MouseButton::Right).Hover(Pixel(20, 12)).MouseUp(MouseButton::Right);
    EXPECT_EQ(Window().Pan(), Vec2(0));
    EXPECT_TRUE(Canvas().IsBlank()) << "the right button paints nothing";

    const Vec2 centre = FrameCentre();
    // A point off the middle, since a zoom about the middle would leave the middle where it is and
    // prove nothing about the pointer. One notch of the wheel is a factor of 1.25.
    const Vec2 aside = Pixel(24, 16);
    const Vec2 under = Pixel(24, 16);
    player.Scroll(aside, 1);
    EXPECT_FLOAT_EQ(Window().Zoom(), 1.25f);
    EXPECT_NEAR(Pixel(24, 16).x, under.x, 1.0f) << "the pixel under the pointer stays there";
    player.Scroll(aside, -1);
    EXPECT_FLOAT_EQ(Window().Zoom(), 1);

    Press("ZoomIn").Press("ZoomIn");
    // Taken at zoom 2.25, where the canvas is larger than its frame and has room to move. The
    // canvas follows the pointer one to one, so 40 across moves the pixel by 40.
    const Vec2 before = Pixel(16, 16);
    player.MouseDown(centre, MouseButton::Right).Hover(centre + Vec2(40, 0)).MouseUp(MouseButton::Right);
    EXPECT_GT(Window().Pan().x, 0);
    EXPECT_NEAR(Pixel(16, 16).x - before.x, 40, 2);
    // Far more than the canvas can move, so the pan ends at its limit. The next drag in the same
    // direction then has to leave it unchanged.
    player.MouseDown(centre, MouseButton::Right).Hover(centre + Vec2(4000, 0)).MouseUp(MouseButton::Right);
    const float slack = Window().Pan().x;
    player.MouseDown(centre, MouseButton::Right).Hover(centre + Vec2(100, 0)).MouseUp(MouseButton::Right);
    EXPECT_FLOAT_EQ(Window().Pan().x, slack) << "not past the canvas's edge";
    EXPECT_TRUE(Canvas().IsBlank());
}

TEST_F(Painter, TwoFingersZoomOnlyOnceTheirMiddleIsOverTheCanvas) {
    Open(NewItem());
    const Rect frame = player.Find("MapItemPainter/CanvasFrame").Require<UiRect>().ScreenArea();
    // Thirty above the top edge of the frame, as y grows upwards on the screen.
    const Vec2 above(frame.Center().x, frame.y + frame.height + 30);
    player.Touch(0, above - Vec2(60, 0)).Touch(1, above + Vec2(60, 0));
    player.Touch(0, above - Vec2(120, 0)).Touch(1, above + Vec2(120, 0));
    EXPECT_FLOAT_EQ(Window().Zoom(), 1) << "their middle is outside the frame";
    EXPECT_TRUE(Canvas().IsBlank());

    const Vec2 inside = frame.Center();
    // The fingers have not been lifted, so this is the same gesture carried on over the canvas.
    // Spreading them from 80 to 160 apart now zooms.
    player.Touch(0, inside - Vec2(40, 0)).Touch(1, inside + Vec2(40, 0));
    player.Touch(0, inside - Vec2(80, 0)).Touch(1, inside + Vec2(80, 0));
    EXPECT_GT(Window().Zoom(), 1.2f);
    player.Lift(0).Lift(1);
    EXPECT_TRUE(Canvas().IsBlank()) << "neither finger landed on the canvas";
}

TEST_F(Painter, ThePictureFixesTheCanvasAndWithoutOneTheRecordsSizeDoes) {
    CustomItem tall = WithPicture(20, 40, kRed);
    // The record says 8 by 8 and the picture is 20 by 40; the picture wins.
    tall.w = tall.h = 8;
    Open(tall);
    EXPECT_EQ(Canvas().Width(), 20);
    EXPECT_EQ(Canvas().Height(), 40);
    EXPECT_EQ(Canvas().At(0, 0), kRed) << "row 0 is the bottom";

    CustomItem blank = NewItem();
    // Without a picture the record's size is used, each side held between 1 and 64: 0 becomes 1
    // and 100 becomes 64.
    blank.w = 0;
    blank.h = 100;
    Open(blank);
    EXPECT_EQ(Canvas().Width(), 1);
    EXPECT_EQ(Canvas().Height(), 64);

    CustomItem garbled = NewItem();
    // Text that cannot be decoded as a picture counts as no picture, so the window opens blank at
    // the record's size and does not fail.
    garbled.png = "не картинка";
    Open(garbled);
    EXPECT_EQ(Canvas().Width(), 32);
    EXPECT_TRUE(Canvas().IsBlank());
}

TEST_F(Painter, KindWidthAndFootprintAreSetByTheirButtons) {
    CustomItem item = NewItem();
    item.units = 0.5f;
    item.fw = 3;
    item.fh = 2;
    Open(item);
    EXPECT_EQ(player.Read("MapItemPainter/FootprintValue"), "3×2");
    EXPECT_FALSE(player.Finds("MapItemPainter/Description"));
    // The buttons deal in squares: from 3×2, plus goes to 4×4, which is also the largest. Minus
    // then passes 3, 2 and 1 to none in four presses, and the fifth changes nothing.
    Press("FootprintPlus");
    EXPECT_EQ(player.Read("MapItemPainter/FootprintValue"), "4×4");
    Press("FootprintPlus");
    EXPECT_EQ(player.Read("MapItemPainter/FootprintValue"), "4×4");
    for (int press = 0; press < 5; ++press) Press("FootprintMinus");
    EXPECT_EQ(player.Read("MapItemPainter/FootprintValue"), "нет");

    EXPECT_EQ(player.Read("MapItemPainter/UnitsValue"), "0.5");
    Press("UnitsMinus");
    EXPECT_EQ(player.Read("MapItemPainter/UnitsValue"), "0.5");
    // The least width depends on the kind. Decor begins at 1 and lifts 0.5 to it; going back to
    // the item kind does not bring the 0.5 back.
    Press("KindDecor");
    EXPECT_EQ(player.Read("MapItemPainter/UnitsValue"), "1");
    Press("KindItem");
    EXPECT_EQ(player.Read("MapItemPainter/UnitsValue"), "1");
    EXPECT_FALSE(player.Finds("MapItemPainter/FootprintValue"));
    EXPECT_TRUE(player.Finds("MapItemPainter/Description"));
    // More presses than are needed, to show that the width stops at 8.
    for (int press = 0; press < 20; ++press) Press("UnitsPlus");
    EXPECT_EQ(player.Read("MapItemPainter/UnitsValue"), "8");

    CustomItem masked = NewItem();
    // A mask of the item's own has no square size to step from, so the label shows a word in place
    // of numbers.
    masked.cells = "20";
    masked.cw = 2;
    masked.ch = 1;
    Open(masked);
    EXPECT_EQ(player.Read("MapItemPainter/FootprintValue"), "своя");
    Press("FootprintMinus");
    EXPECT_EQ(player.Read("MapItemPainter/FootprintValue"), "нет") << "either button drops the mask";
}

TEST_F(Painter, AcceptingWantsAPictureAndAnUsableRecordAndNamesABlankNameForTheItem) {
    Open(NewItem());
    // Spaces alone count as no name. The blank canvas is refused first; once something is drawn,
    // the same window is accepted and the default name takes the place of the spaces.
    player.Fill("MapItemPainter/Name", "   ");
    Press("Accept");
    EXPECT_TRUE(player.Sees("Холст пустой — нарисуйте что-нибудь"));
    EXPECT_FALSE(done);

    player.Click(Pixel(5, 5));
    Press("KindItem");
    player.Fill("MapItemPainter/Description", "  Светит ночью  ");
    Press("Accept");
    ASSERT_TRUE(done);
    EXPECT_EQ(done->name, "Мой предмет");
    EXPECT_EQ(done->desc, "Светит ночью");

    // done still holds the first item, and without the reset the check that the second was refused
    // would fail.
    done.reset();
    CustomItem nameless = NewItem();
    // An id that is not twelve hex digits makes the record unusable. The window stays open after
    // the message, so the drawing is not lost.
    nameless.id = "НЕ ID";
    Open(nameless);
    player.Click(Pixel(5, 5));
    Press("Accept");
    EXPECT_TRUE(player.Sees("Предмет не получился — попробуйте ещё раз"));
    EXPECT_FALSE(done);
    EXPECT_TRUE(CustomItemEditor::Showing());
}

// Enter keeps the drawing, as "Готово" does, from the name's field too.
TEST_F(Painter, EnterKeepsTheDrawingAsDoneDoes) {
    Open(NewItem());
    player.Click(Pixel(5, 5));
    player.Fill("MapItemPainter/Name", "Фонарь").Press(KeyCode::Return);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->name, "Фонарь");
}

// Departs from the default name being the Russian literal whatever the language, as both languages are asked for:
// a new drawing, and one whose name is left blank, is named in the player's language.
TEST_F(Painter, AnEnglishPlayersNewItemIsNamedInEnglish) {
    LocalizationManager::SetLanguage("en");
    RunFrames(2);
    // The tile is still found by its Russian name, as the path goes by the object's name and not
    // by the text shown on it.
    player.Click("Sections/Section3").Click("ItemsContent/Нарисовать");
    ASSERT_TRUE(CustomItemEditor::Showing());
    EXPECT_EQ(player.Read("MapItemPainter/Name"), "My item");
    // Covers the second way to the default name: it was read from the field above, and here it has
    // to be filled in on accepting.
    player.Fill("MapItemPainter/Name", "  ");
    player.Click(Pixel(5, 5));
    Press("Accept");
    const std::vector<CustomItem> mine = CustomItemStorage::List(false);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].name, "My item");
}

TEST_F(Painter, NamesAreCutToThirtyTextUnitsWithoutSplittingACharacter) {
    Open(NewItem());
    std::string faces;
    // Each face takes two UTF-16 units, so twenty are 40 units long and the limit of 30 leaves
    // fifteen whole ones. Counted in bytes, at four a face, the cut would come much earlier.
    for (int face = 0; face < 20; ++face) faces += "😀";
    player.Fill("MapItemPainter/Name", faces);
    std::string fifteen;
    for (int face = 0; face < 15; ++face) fifteen += "😀";
    EXPECT_EQ(player.Read("MapItemPainter/Name"), fifteen);
}

TEST_F(Painter, LeavingAfterChangesAsksAndGoingBackKeepsEverything) {
    Open(NewItem());
    Press("Preset22");
    player.Drag(Pixel(3, 3), Pixel(9, 9));
    player.Fill("MapItemPainter/Name", "Фонарь");
    Press("ZoomIn");
    // The drawing, the name and the zoom have all been changed by now, so going back has to
    // restore each of them. Only the drag counts as a step; the name and the zoom add none.
    const PixelCanvas drawn = Canvas();
    Press("Cancel");
    EXPECT_EQ(ModalName(), "MapAsk");
    EXPECT_TRUE(player.Sees("Выйти без сохранения?"));
    EXPECT_TRUE(player.Sees("Рисунок не сохранён — изменения пропадут."));
    Answer("Вернуться");
    ASSERT_TRUE(CustomItemEditor::Showing());
    EXPECT_EQ(Canvas(), drawn);
    EXPECT_EQ(Window().UndoSteps(), 1u);
    EXPECT_FLOAT_EQ(Window().Zoom(), 1.5f);
    EXPECT_EQ(player.Read("MapItemPainter/Name"), "Фонарь");
    // Cancel alone reports nothing while the question is open; the callback runs once, after the
    // answer to leave.
    EXPECT_EQ(cancels, 0);

    Press("Cancel");
    Answer("Выйти");
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(done);
    EXPECT_FALSE(Editor().Ui()->ModalOpen());
}

TEST_F(Painter, AStartingPictureIsOneStepAndNamesWhereItCameFrom) {
    Open(NewItem());
    EXPECT_FALSE(player.Finds("MapItemPainter/PickBase")) << "no picker, no button";

    CustomItemEditorOptions::Picked picked;
    std::function<void()> back;
    CustomItemEditorOptions options;
    options.title = "Правка";
    options.pickBase = [&](CustomItemEditorOptions::Picked onPicked, std::function<void()> onBack) {
        picked = std::move(onPicked);
        back = std::move(onBack);
        Editor().Ui()->Busy(KitTexts::Plain("Выбор картинки"));
    };
    Open(NewItem(), options);
    EXPECT_EQ(player.Read("MapItemPainter/Title"), "Правка");
    player.Fill("MapItemPainter/Name", "Нож");
    Press("PickBase");
    ASSERT_TRUE(picked && back);
    back();
    RunFrames(2);
    EXPECT_EQ(player.Read("MapItemPainter/Name"), "Нож") << "the typed name was kept";
    EXPECT_EQ(Window().UndoSteps(), 0u);

    Press("PickBase");
    const CustomItem knife = WithPicture(10, 6, kYellow);
    picked(*knife.Decode(), "item:knife", "Нож охотника");
    RunFrames(2);
    EXPECT_EQ(Canvas().Width(), 10);
    EXPECT_EQ(Canvas().Height(), 6);
    EXPECT_EQ(Window().UndoSteps(), 1u);
    Press("Undo");
    EXPECT_EQ(Canvas().Width(), 32);
    // No step is left, so this press changes nothing. The picture is then handed over again
    // through the callback kept from before, as the undo has just taken it away.
    Press("Undo");
    picked(*knife.Decode(), "item:knife", "Нож охотника");
    RunFrames(2);
    Press("Accept");
    ASSERT_TRUE(done);
    EXPECT_EQ(done->baseKey, "item:knife");
    EXPECT_EQ(done->baseName, "Нож охотника");
    // The typed name stays, and the name of the starting picture goes only into baseName. The size
    // handed back is that of the picked picture.
    EXPECT_EQ(done->name, "Нож");
    EXPECT_EQ(done->w, 10);
}

TEST_F(Painter, RecentColoursComeBackNewestFirstAndAColourEndsTheEraser) {
    Open(NewItem());
    // Red, yellow, red: the third press puts red back in front of yellow, even though its pixel
    // was red already.
    for (const int preset : {11, 14, 11}) Press(fmt::format("Preset{}", preset)).At(Pixel(preset, 1));
    // Departs from showing the recent swatches again only at the next press of a control: the colour of a stroke is
    // the first swatch as soon as the stroke begins.
    const auto swatch = [this](int index) {
        return player.Find(fmt::format("MapItemPainter/Recent/Swatch[{}]/Color", index)).Require<Image>().GetColor();
    };
    EXPECT_EQ(swatch(0).ToBytes(), kRed);
    EXPECT_EQ(swatch(1).ToBytes(), kYellow);
    // At least two and not exactly two, because the list is static and belongs to no single
    // window.
    ASSERT_GE(CustomItemEditor::Recent().size(), 2u);
    EXPECT_EQ(CustomItemEditor::Recent()[0], kRed);
    EXPECT_EQ(CustomItemEditor::Recent()[1], kYellow);

    Press("Eraser");
    player.Click("MapItemPainter/Recent/Swatch[1]");
    EXPECT_EQ(Window().CurrentColor(), kYellow);
    EXPECT_EQ(Window().CurrentTool(), Tool::Pen);
    // The eraser is chosen again because taking a colour had switched to the pen. An erased pixel
    // is zero in all four channels, not merely transparent.
    Press("Eraser").At(Pixel(11, 1));
    EXPECT_EQ(Canvas().At(11, 1), Color32{});
    const Rect square = player.Find("MapItemPainter/SV").Require<UiRect>().ScreenArea();
    // One pixel inside the upper right corner of the square, where saturation and value are
    // greatest, so that the click still lands on it.
    player.Click(square.Min() + Vec2(square.width - 1, square.height - 1));
    EXPECT_EQ(Window().CurrentTool(), Tool::Pen);
    EXPECT_GT(Window().CurrentColor().r, 250) << "full saturation and value at the hue of yellow";
    EXPECT_LT(Window().CurrentColor().b, 10);
}

// Departs from remembering a colour at a press of the pen alone: a fill uses its colour too, which then comes first
// among the recent ones. A fill that changes nothing remembers nothing.
TEST_F(Painter, AFillsColourComesFirstAmongTheRecentOnesAsAStrokesDoes) {
    Open(NewItem());
    Press("Preset11").At(Pixel(1, 1));
    Press("Fill").Press("Preset14").At(Pixel(15, 20));
    ASSERT_EQ(Canvas().At(15, 20), kYellow);
    EXPECT_EQ(player.Find("MapItemPainter/Recent/Swatch[0]/Color").Require<Image>().GetColor().ToBytes(), kYellow);
    ASSERT_GE(CustomItemEditor::Recent().size(), 2u);
    EXPECT_EQ(CustomItemEditor::Recent()[0], kYellow);
    EXPECT_EQ(CustomItemEditor::Recent()[1], kRed);
    // The tool is still Fill, as a preset changes only the colour here, and the pixel at (1, 1)
    // was drawn red at the start.
    Press("Preset11").At(Pixel(1, 1));
    EXPECT_EQ(CustomItemEditor::Recent()[0], kYellow) << "the red pixel stood red already";
}

// Departs from marking only the active tool, mirror, grid and kind buttons: the size button of the canvas's own
// square size shows as on too, since nothing else on the window tells the canvas's size, and an English brush is
// "Brush 1" and not "Size 1", which read as one of those sizes beside them.
TEST_F(Painter, TheCanvasSizeInUseShowsOnItsButtonAndTheBrushIsNotCalledASize) {
    LocalizationManager::SetLanguage("en");
    Open(NewItem());
    // A button shows that it is on by the colour of its own image, so that is compared with the
    // kit's colour for it.
    const auto on = [this](int side) {
        return player.Find(fmt::format("MapItemPainter/Size{}", side)).Require<Image>().GetColor() ==
               MapEditorUI::OnColor();
    };
    EXPECT_EQ(player.Read("MapItemPainter/Brush/Label"), "Brush 1");
    EXPECT_TRUE(on(32));
    EXPECT_FALSE(on(16));
    Press("Size16");
    EXPECT_TRUE(on(16));
    EXPECT_FALSE(on(32));
    Press("Undo");
    EXPECT_TRUE(on(32)) << "the size comes back with the picture";
    EXPECT_FALSE(on(16));

    // A canvas of 20 by 40 is not square, so none of the four buttons may show as on.
    Open(WithPicture(20, 40, kRed));
    for (const int side : {16, 32, 48, 64}) EXPECT_FALSE(on(side)) << side;
}

// The zoom's, the width's and the footprint's steps are the minus and plus pictures of the game's own settings, half
// as high as their buttons at least, as the spawner's are: as the small text "−" and "+" they were hard to see.
TEST_F(Painter, TheStepsArePicturesThatFillHalfTheirButtons) {
    Open(NewItem());
    for (const std::string_view part :
         {"ZoomOut", "ZoomIn", "UnitsMinus", "UnitsPlus", "FootprintMinus", "FootprintPlus"}) {
        const Object& button = player.Find(fmt::format("MapItemPainter/{}", part));
        const Object* glyph = button.Find("Glyph");
        ASSERT_NE(glyph, nullptr) << part;
        // Both heights are measured on the screen, so the comparison holds at whatever scale the
        // interface is drawn.
        EXPECT_GE(glyph->Require<UiRect>().ScreenArea().height, button.Require<UiRect>().ScreenArea().height / 2)
            << part;
    }
}

}  // namespace
}  // namespace cinder
