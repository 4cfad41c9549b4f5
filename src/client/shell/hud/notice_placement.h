#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/math.h"
#include "base/rect.h"
#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Canvas;
class Control;
class Label;
class Object;
class UiRect;

/// Keeps the shown notification lines off the windows behind them: beside them where they leave room, even over a
/// caption of the HUD there; else, for a line that answers what the player did in the interface, in a window, off its
/// buttons, fields, slots, title strip and frame, and off its captions and list rows too wherever it leaves room; a
/// line shown before the player opened a window answers nothing in it (MenuGameOnline::WindowOpened). A
/// notice of the world stays beside the windows, or goes on unseen while they leave it no room. While a line is shown,
/// the panel of the lines moves up or down by the least distance that frees every line, and back to its own place once
/// nothing is in the way; in a window whose captions and controls fill that column, it steps aside into the free room
/// beside them before it would stand over them. Where there is no such place for all of them, the world's lines and
/// then the later lines go on unseen until there is. A line that stands over a window shows the backdrop authored just
/// before it, named as the line with "Backdrop" after, so that it reads over what the window shows. What is marked
/// `NoticesKeepOff` they never stand over, below them or drawn over them, as the tutorial's plate. It looks for that
/// place again only once the lines, the screen, the interface below them or such a part over them changed. It sits on
/// that panel.
class NoticePlacement final : public Component {
public:
    /// Moves the panel now; the frame does it by itself.
    void Place();
    /// Where `area`, a part of the lines' panel on the screen as it stands now, lies at the panel's own place. The
    /// parts of the HUD that make room for the lines make it there, so that they and the lines, which step aside from
    /// them, do not go round each other.
    static Rect HomeArea(const Object& part, Rect area);
    /// Appends the lines shown now, of every panel of them, to `lines`.
    static void CollectShownLines(std::vector<Label*>& lines);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

    /// What the lines may take when there is no room clear of everything and beside the windows: the HUD's captions
    /// beside them, then a window's free room, then the rows of a list, and then captions too.
    enum class Yield { Nothing, HudCaptions, Windows, Rows, Captions };

    /// The shown canvases below the lines' layer but for their own, in the order in which they are drawn, into
    /// `_canvases`.
    void ListCanvases(const Canvas& own);
    /// The screen areas of the parts that the lines keep off and that other canvases draw over them, into `_over`.
    void CollectOver(const Canvas& own);
    /// Whether the place found last may no longer hold: the lines, the screen or what is shown below them changed.
    bool MustPlaceAgain(const Canvas& own, const Rect& screen);
    /// Whether what the tree of `object` shows changed since the last search where it may matter to the lines, below
    /// a mask if `masked`, and one that a row filled at that search if `filled`.
    bool ShownChanged(const Object& object, const Rect& screen, bool masked, bool filled) const;
    /// Whether nothing of the tree of `object` is, or was at the last search, in the lines' way or over what is.
    bool OutOfTheWay(const Object& object, const Rect& screen, bool masked, bool filled) const;
    void CollectControls(const Canvas& own, const Rect& screen);
    /// Takes in what the tree of `object` shows within `clip`. Below a mask, `filled` tells whether a row has been
    /// found that fills all that the mask shows.
    template <class DrawnBefore>
    void Walk(Object& object, Rect clip, bool masked, bool* filled, const Rect& screen, const DrawnBefore& drawnBefore);
    class ScreenAreaOnce;
    /// Takes in what a rect drawn before the lines shows within `clip`: a window's backdrop hides what was found
    /// below it, and a control, a title strip, a caption or a row is in the way.
    void TakeDrawn(Object& object, const UiRect& rect, ScreenAreaOnce& screenArea, const Rect& clip, bool masked,
                   bool* filled, const Rect& screen);
    /// How many boxes the search has found in the lines' way so far.
    size_t FoundCount() const;
    /// Takes what a window's backdrop covers out of what was found before it, and keeps the backdrop among what the
    /// search found hiding something.
    void HideWhatIsBelow(Object& backdrop, const Rect& area);
    /// A window's title strip, the window with its frame's clearance, and the bands along the edges of its frame.
    void TakeTitleStrip(const Object& strip, const Rect& onScreen, const Rect& clip);
    /// Whether `object` draws a panel set into a window, as the craft window's recipe grid, whose edges a line lies
    /// inside or beside and never across.
    static bool IsPanelOfAWindow(const Object& object);
    /// The bands along the edges of `outer`, into the strips.
    void TakeEdges(const Rect& outer, const Rect& clip);
    /// What the lines keep off, each kind of it apart.
    struct Boxes {
        const std::vector<Rect>& controls;
        const std::vector<Rect>& captions;
        const std::vector<Rect>& rows;
        const std::vector<Rect>& strips;
        const std::vector<Rect>& windows;
    };
    bool Fits(Vec2 shift, const Rect& screen, Yield yield, const Boxes& boxes) const;
    /// The nearest free place straight above or below `side`, a sideways shift, keeping off `boxes`.
    std::optional<float> NearestFreeAt(float side, const Rect& screen, Yield yield, const Boxes& boxes) const;
    /// Of what the lines keep off, what lies across the column that they take at `side`, into the `_near` buffers.
    Boxes NearTheColumn(float side);
    /// Leaves one more line unseen for the search: the last of the world's, else the last answer but the first shown.
    /// False when none is left to leave.
    bool DropALine();
    std::optional<Vec2> NearestFree(const Rect& screen, Yield yield);
    /// The nearest place that yields the least.
    std::optional<Vec2> FreePlace(const Rect& screen);
    /// The shown lines' screen areas, as they would stand at the panel's own place, into `_lines`, with their labels,
    /// whether each answers the player, and their backdrops' areas.
    void GatherLines(const UiRect& panel, const Canvas& canvas);
    /// Finds what is in the lines' way and the place that frees them, dropping lines while there is none, and
    /// remembers what it found it for.
    void SearchPlace(const Canvas& own, const Rect& screen);
    /// Tells the HUD of a window that has come in front of the lines since the last search, and reads again which of
    /// them answer the player.
    void NoteNewWindows();
    /// Hides the lines that the last search left unseen, and shows the others.
    void ShowSeenLines(std::optional<Vec2> free);
    /// Moves the panel to `shift` screen pixels right of and above its own place.
    void ShiftTo(Vec2 shift);
    /// How far the panel stands from its own place now, in screen pixels.
    Vec2 Shift() const;
    /// Shows the backdrops of the lines that stand over a window at `shift`, fading with their lines, and hides the
    /// others.
    void ShowBackdrops(std::optional<Vec2> shift);
    UiRect* BackdropOf(const Label& line) const;

    /// How far the panel stands from its own place, in its canvas's units, which a change of the screen keeps.
    Vec2 _moved{0};
    /// The order of the lines' own layer, on the scale of every canvas.
    int32_t _order = 0;
    float _frameClearance = 0;  ///< In screen pixels.
    Vec2 _backdropPadding{0};   ///< In screen pixels.
    bool _hiddenForEditor = false;
    float _alphaBeforeEditor = 1;
    std::vector<Rect> _controls;
    std::vector<Rect> _captions;
    std::vector<Rect> _rows;
    std::vector<Rect> _strips;
    /// The windows with their frames' clearance, which the lines keep out of while there is room beside them.
    std::vector<Rect> _windows;
    // Buffers of the search, kept so that a frame allocates nothing.
    std::vector<Rect> _lines;
    /// What lies across the column of a sideways shift, by kind.
    std::vector<Rect> _nearControls, _nearCaptions, _nearRows, _nearStrips, _nearWindows;
    /// The backdrop of each placed line, about the panel's centre in its own units, as the line stands now.
    std::vector<Rect> _backdropAreas;
    std::vector<Label*> _labels;
    std::vector<Label*> _placed;
    /// For each placed line, whether it answers the player and may go into a window.
    std::vector<char> _answers;
    std::vector<Canvas*> _canvases;
    std::vector<const Object*> _chain;
    // What the last search found, and what it was found for.
    std::optional<uint64_t> _placedIn;  ///< The layout's generation as the search read it.
    std::optional<Vec2> _free;
    /// For each placed line, whether the search found it a place.
    std::vector<char> _seen;
    Rect _placedScreen;
    std::vector<Rect> _placedLines;
    std::vector<Label*> _placedLabels;
    std::vector<char> _placedAnswers;
    std::vector<Canvas*> _placedCanvases;
    /// The parts kept off that are drawn over the lines, now and at the last search.
    std::vector<Rect> _over, _placedOver;
    /// What the last search kept the lines off, or found hiding what was drawn before it.
    std::vector<Ref<Object>> _inTheWay;
    /// The frames of the windows that the last search found, and those of the one before, which tell it of a window
    /// that has come in front of the lines since.
    std::vector<Ref<Object>> _frames, _framesBefore;
    /// The masks of which a row fills all that they show, at the last search.
    std::vector<Ref<Object>> _filledMasks;
};

}  // namespace cinder
