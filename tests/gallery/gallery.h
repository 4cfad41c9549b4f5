#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ref.h"
#include "tests/support/play/play.h"

namespace cinder {

/// A caption of a sample that is no window of the game, in the two languages of the pictures.
struct SampleWords {
    std::string_view ru, en;
};

/// A play test that is run once in each language, to take pictures of windows. Each area has a file of these, whose
/// names begin with the area's:
///
///     TEST_P(Gallery, ItemsInventory) {
///         player.Press(KeyCode::I);
///         Picture();
///     }
class Gallery : public Play, public testing::WithParamInterface<std::string_view> {
protected:
    Gallery();

    /// The markup of such a sample, written in Russian, in the language of the picture: each of `words` is the whole
    /// value of an attribute, as `text="Письмо ${i}"`, so that one never replaces a part of another.
    std::string InPictureLanguage(std::string_view markup, std::span<const SampleWords> words) const;

    /// Puts a sample of the test's own into the game, as `Play::Show` does. Its texts are no window's, and do not
    /// follow the language.
    Object& Show(std::string_view markup);

    /// Draws the screen into build/gallery/windows/<test>[-<view>].<language>.png. A clipped label, a word broken
    /// across lines, a raw text key, a missing glyph or controls and texts that lie over each other are a failure.
    /// Then the player changes the language and back: a text that then differs from what it said before, or from what
    /// the same window opened in the other language says, is a failure too.
    ///
    /// With GALLERY_PRESS=P the player then presses, at the test's picture P (counted from 0), each control within
    /// reach in turn, and a `[ PRESSES  ]` line tells for each what followed; GALLERY_PRESS=P:K begins with control K
    /// of those that the picture shows.
    void Picture(std::string_view view = {});

    /// Comes in by the road as `character` and stands in the first location, his HUD over the world. On a phone the
    /// menus are tapped.
    void EnterWorld(std::string_view character = "Путник");

private:
    std::vector<Ref<Object>> _samples;
    int _pictures = 0;
    /// Presses each control of picture `name` from the `first`, and tells what each did.
    void PressEachControl(std::string_view name, size_t first);
    /// The texts on the screen, beside the paths of their objects.
    std::vector<std::pair<std::string, std::string>> ReadTexts();
    /// Those in `language`, which the player changes to while they show.
    std::vector<std::pair<std::string, std::string>> ReadTextsIn(std::string_view language);
    void CompareAcrossLanguages(const std::filesystem::path& picture);
};

}  // namespace cinder
