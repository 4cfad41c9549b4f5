/*
 * Shapes short texts, arranges them in boxes and checks line breaks, overflow, font fitting and
 * caret positions. Widths are taken from sample strings measured in the current style, so the
 * expectations don't depend on the metrics of a font. Each check first calls Arrange, which shapes
 * the text and then lays it out, and then reads the layout. A change of the style therefore shows
 * only after the next Arrange. Lines are written with a bar between them, which makes a wrong
 * break easy to see.
 */
#include "engine/text/text_layout.h"

#include "engine/assets/resources.h"
#include "engine/text/font.h"
#include "tests/support/ui/ui_test.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TextLayoutTest : public UiTest {
protected:
    // Keeps the source in a member, because Lines later cuts pieces out of it by the layout's byte
    // offsets.
    void Arrange(std::string_view source, Vec2 box) {
        text = source;
        layout.Shape(text, style);
        layout.Arrange(box);
    }

    float WidthOf(std::string_view sample) const { return MeasureText(sample, style).x; }

    /// The source of each line, with '|' between them.
    std::string Lines() const {
        std::string lines;
        for (const TextLayout::Line& line : layout.Lines()) {
            // Lines hold character indices, while the string is UTF-8, where a Cyrillic letter
            // takes two bytes; hence the conversion at both ends.
            const size_t start = layout.ByteOffsetOf(line.first);
            lines += (line.first > 0 ? "|" : "") + text.substr(start, layout.ByteOffsetOf(line.end) - start);
        }
        return lines;
    }

    /// A text, the sample whose width it is laid out in, and the lines it then has.
    struct Breaking {
        const char* text;
        const char* fits;
        const char* lines;
    };

    /// Lays the text out in its width: it has those lines, and the height it asks for is the one it takes.
    void ExpectBreaks(const Breaking& breaking) {
        // The height of 1000 is ample, so the width alone decides the breaks.
        Arrange(breaking.text, {WidthOf(breaking.fits), 1000});
        EXPECT_EQ(Lines(), breaking.lines) << breaking.text;
        EXPECT_FLOAT_EQ(layout.Size().y, layout.PreferredHeight(WidthOf(breaking.fits))) << breaking.text;
    }

    TextStyle style{.size = 20, .alignment = Alignment::TopLeft};
    std::string text;
    TextLayout layout;
};

TEST_F(TextLayoutTest, EveryFontHasTheGamesLettersAndSymbolsInEveryStyle) {
    for (const char* key : {"Fonts/PTSans", "Fonts/LiberationSans"}) {
        for (const auto fontStyle : {FontStyle::Normal, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldItalic}) {
            style = {.font = Resources::Load<Font>(key), .fontStyle = fontStyle};
            Arrange("ЁёЯяӘәҒғҚқҢңӨөҰұҮүҺһІі ▲▼▶●★✓✔✎∞×≈←↑→↓↔⇋‹›«»№…·•", {});
            EXPECT_THAT(layout.MissingCharacters(), IsEmpty()) << key;
        }
    }
    // Tab, line break and zero-width space need no glyph and must not be reported as missing.
    Arrange("a漢\t\n\u200B", {});
    EXPECT_THAT(layout.MissingCharacters(), ElementsAre(U'漢'));
}

TEST_F(TextLayoutTest, BreaksLinesWhereAReaderExpects) {
    // A line may end after a hyphen inside a word, but a minus stays with its number and a
    // no-break space holds its two sides together. A dash does not open a line while a word can
    // come with it: in the sixth case the third word would fit on the first line, its dash would
    // not, so both go down. With no width at all, each line still takes one character.
    const Breaking cases[] = {
        {"один два три", "один два", "один два |три"},
        {"один два", "один два", "один два"},
        {"где-нибудь", "где-нибу", "где-|нибудь"},
        {"урон -15", "урон -1", "урон |-15"},
        {"дороги — больше", "дороги —", "дороги — |больше"},
        {"лес и дороги — больше", "лес и дороги", "лес и |дороги — |больше"},
        {"a fish - the lake", "a fish", "a |fish - |the |lake"},
        {"вода —", "вода", "вода |—"},  // nothing else can open the line
        {"за 12\u00A0480", "за 12 48", "за |12\u00A0480"},
        {"0000000", "000", "000|000|0"},
        {"00", "", "0|0"},
        {"a\n\nb\n", "wide", "a\n|\n|b\n|"},
        {"", "wide", ""},
    };
    for (const Breaking& breaking : cases) ExpectBreaks(breaking);

    Arrange("0000000", {WidthOf("000"), 1000});
    // Zeros without a space or dash can be broken only inside the run, at 3, 3 and 1, which counts
    // as splitting a word.
    EXPECT_TRUE(layout.SplitsWord());
    Arrange("где-нибудь", {WidthOf("где-нибу"), 1000});
    EXPECT_FALSE(layout.SplitsWord()) << "broken after its dash";
    Arrange("один два три", {WidthOf("один два"), 1000});
    EXPECT_FALSE(layout.SplitsWord());
}

TEST_F(TextLayoutTest, AWrappedTextLeavesNoWordAloneOnItsLastLine) {
    // Filling each line as far as it goes would leave the last word alone in the first case, so
    // the word before it comes down too. That word brings its dash along. A word after an explicit
    // line break stays alone, since nothing may cross that break.
    const Breaking onTheLeft[] = {
        {"один два три четыре пять", "один два три четыре", "один два три |четыре пять"},
        {"один два три четыре пять ", "один два три четыре", "один два три |четыре пять "},
        {"раз два три-четыре", "раз два три-", "раз два |три-четыре"},
        {"раз два три — четыре", "раз два три —", "раз два |три — четыре"},
        {"oooo oo oo oooooooo", "oooo oo oo", "oooo oo oo |oooooooo"},  // the two would not fit together
        {"один два три четыре\nпять", "один два три четыре", "один два три четыре\n|пять"},
    };
    for (const Breaking& breaking : onTheLeft) {
        ExpectBreaks(breaking);  // as many lines as before
        EXPECT_FALSE(layout.Overflows()) << breaking.text;
    }

    const Vec2 box{WidthOf("один два три четыре"), 1000};
    style.alignment = Alignment::Center;
    Arrange("один два три четыре пять", box);
    EXPECT_EQ(Lines(), "один два три |четыре пять");
    // The preferred height must come from the same breaks as the arranged text, or a box sized by
    // it would not match.
    EXPECT_FLOAT_EQ(layout.Size().y, layout.PreferredHeight(box.x));
    Arrange("один два", {WidthOf("один два"), 1000});
    EXPECT_EQ(Lines(), "один два") << "what fits stays on one line";
}

TEST_F(TextLayoutTest, TagsChangeTheWidthOnlyThroughTheStyle) {
    EXPECT_EQ(WidthOf("ab<color=#00000000>cd</color>"), WidthOf("abcd"));
    EXPECT_GT(WidthOf("<b>Автомат</b>"), WidthOf("Автомат"));
    style.richText = false;
    // With rich text off, the tags are measured as seven more visible characters.
    EXPECT_GT(WidthOf("<i>a</i>"), 3 * WidthOf("a"));
}

TEST_F(TextLayoutTest, OverflowIsShownCutOrElided) {
    const Vec2 oneLine{WidthOf("один два"), 10};
    Arrange("один два три", oneLine);
    // Twelve characters give ten glyphs, since the two spaces draw nothing.
    EXPECT_EQ(layout.Glyphs().size(), 10);
    EXPECT_TRUE(layout.Overflows());

    style.overflow = TextOverflow::Truncate;
    Arrange("один два три", oneLine);
    // The second line is cut whole, leaving the seven letters of the first, though the box is only
    // 10 high for a font size of 20.
    EXPECT_EQ(layout.Glyphs().size(), 7);

    style.overflow = TextOverflow::Ellipsis;
    for (const bool wrap : {true, false}) {
        style.wrap = wrap;
        Arrange("один два три", {oneLine.x, 24});
        // The last glyph must be the ellipsis itself, and the line with it must still fit the
        // width.
        EXPECT_EQ(layout.Glyphs().back().index, Font::Default()->Find(U'…', FontStyle::Normal).index);
        EXPECT_LE(layout.Size().x, oneLine.x);
        EXPECT_TRUE(layout.Overflows());
        // A text that fits exactly keeps its last letter and gets no ellipsis.
        Arrange("один два", {oneLine.x, 24});
        EXPECT_FALSE(layout.Overflows());
    }
}

TEST_F(TextLayoutTest, BestFitShrinksRatherThanSplitAWord) {
    // Measured at size 20 before best fit is on, so that exactly this size fills the width in the
    // first case.
    const float width = WidthOf("Выносливость");
    style.bestFit = true;
    Arrange("Выносливость", {width, 500});
    EXPECT_EQ(layout.FontSize(), 20);
    Arrange("Выносливость", {5000, 500});
    EXPECT_EQ(layout.FontSize(), style.maxSize);
    Arrange("Выносливость", {5, 5});
    EXPECT_EQ(layout.FontSize(), style.minSize);
}

TEST_F(TextLayoutTest, CaretsAndHitsAgree) {
    style.alignment = Alignment::BottomRight;
    Arrange("один два\n\nтри", {WidthOf("один д"), 200});
    for (size_t index = 0; index <= layout.CharacterCount(); ++index) {
        // Five units below the caret's position is a point within its line, as y grows upward. The
        // loop includes the index after the last character, because there is one caret more than
        // characters.
        EXPECT_EQ(layout.IndexAt(layout.CaretPosition(index) - Vec2(0, 5)), index);
    }
    EXPECT_EQ(layout.IndexAt({-99, 99}), 0);
    EXPECT_EQ(layout.IndexAt({999, -999}), layout.CharacterCount());
    EXPECT_NEAR(layout.CaretPosition(layout.CharacterCount()).x, WidthOf("один д"), 0.01);
    // The box runs from 0 at its top down to -200, so bottom alignment puts the lower edge of the
    // last line there.
    EXPECT_NEAR(layout.Lines().back().top - layout.Lines().back().height, -200, 0.01);
}

}  // namespace
}  // namespace cinder
