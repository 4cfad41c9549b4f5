#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/text_layout.h"
#include "engine/text/text_quads.h"
#include "engine/text/text_style.h"
#include "engine/ui/graphics/graphic.h"

namespace cinder {

/// A text in a rectangle. Pointers pass through it unless it is made a hit target.
class Label : public Graphic {
public:
    static void Describe(TypeBuilder<Label>& type);

    Label() { SetHitTarget(false); }

    const std::string& Text() const { return _text; }
    void SetText(std::string_view text);
    /// The text as it reads on screen, without tags.
    std::string PlainText() const;

    const TextStyle& Style() const { return _style; }
    void SetStyle(const TextStyle& style);

    /// None stands for the default font.
    const Asset<Font>& GetFont() const { return _style.font; }
    void SetFont(Asset<Font> font) { Restyle(_style.font, std::move(font)); }
    float FontSize() const { return _style.size; }
    void SetFontSize(float size) { Restyle(_style.size, size); }
    FontStyle GetFontStyle() const { return _style.fontStyle; }
    Alignment GetAlignment() const { return _style.alignment; }
    void SetAlignment(Alignment alignment) { Restyle(_style.alignment, alignment); }
    bool IsRichText() const { return _style.richText; }
    void SetRichText(bool richText) { Restyle(_style.richText, richText); }
    bool Wraps() const { return _style.wrap; }
    void SetWrap(bool wrap) { Restyle(_style.wrap, wrap); }
    TextOverflow Overflow() const { return _style.overflow; }
    void SetOverflow(TextOverflow overflow) { Restyle(_style.overflow, overflow); }
    bool IsBestFit() const { return _style.bestFit; }
    void SetBestFit(bool bestFit) { Restyle(_style.bestFit, bestFit); }
    float MinFontSize() const { return _style.minSize; }
    void SetMinFontSize(float size) { Restyle(_style.minSize, size); }
    float MaxFontSize() const { return _style.maxSize; }
    void SetMaxFontSize(float size) { Restyle(_style.maxSize, size); }

    const TextEffects& Effects() const { return _effects; }
    void SetEffects(const TextEffects& effects) { ChangeMesh(_effects, effects); }

    /// These are right at once, also while the label is inactive. For another text, see `MeasureText`.
    float PreferredWidth() const;
    /// At the rectangle's present width.
    float PreferredHeight() const;

    /// Lines, carets and glyphs in the present rectangle. Its positions count from `TextCorner()`.
    const TextLayout& Arranged() const;
    /// The top left corner of the rectangle.
    Vec2 TextCorner() const { return {GetRect().Area().x, GetRect().Area().Top()}; }

    /// What its lines take, in the rectangle's space, however the text is aligned; empty when it shows nothing.
    Rect LinesArea() const;
    /// The same in screen pixels.
    Rect LinesOnScreen() const;
    /// Where its letters are drawn on the screen: its lines without the room that each keeps above and below them.
    Rect InkOnScreen() const;

    /// A text arranged and painted as the label would draw it, whose glyphs can go to the glyph page a few a frame
    /// before it shows, so that the frame that first draws it need not make them all.
    struct Forecast {
        TextLayout layout;
        TextPaint paint;

        /// Puts on the page at most `most` of its glyphs that the page lacks; whether the page holds them all.
        bool PrepareGlyphs(size_t most) const { return PrepareTextGlyphs(layout, paint, most); }
    };
    /// `text` in the label's style, effects and scale, in its present rectangle: the glyphs come out as it will draw
    /// them while the rectangle keeps its width.
    Forecast Foresee(std::string_view text) const;

    /// Whether some of the text is cut off or runs out of the rectangle.
    bool IsClipped() const { return Arranged().Overflows(); }
    /// Whether a word of it is broken across two lines, as the rectangle is narrower than the word.
    bool SplitsWord() const { return Arranged().SplitsWord(); }
    /// The characters that show as an empty box.
    std::vector<char32_t> MissingCharacters() const { return Shaped().MissingCharacters(); }

    SizeWish Measure(Axis axis) override;
    std::optional<Rect> DrawnArea() override;
    PixelFit GetPixelFit() const override { return PixelFit::Origin; }

protected:
    void BuildMesh(UiMesh& mesh) override;
    bool DependsOnScale() const override { return true; }

private:
    template <class Value>
    void Restyle(Value& member, std::type_identity_t<Value> value) {
        if (member == value) return;
        member = std::move(value);
        InvalidateText();
    }
    void InvalidateText();
    TextLayout& Shaped() const;

    std::string _text;
    TextStyle _style;
    TextEffects _effects;
    mutable TextLayout _layout;
    mutable bool _isShaped = false;
    mutable std::optional<Vec2> _arrangedIn;
};

}  // namespace cinder
