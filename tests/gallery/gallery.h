#pragma once

#include <span>
#include <string>
#include <string_view>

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

    /// Draws the screen into build/gallery/windows/<test>[-<view>].<language>.png. A clipped label, a word broken
    /// across lines, a raw text key, a missing glyph or controls and texts that lie over each other are a failure.
    void Picture(std::string_view view = {});

    /// Comes in by the road as `character` and stands in the first location, his HUD over the world. On a phone the
    /// menus are tapped.
    void EnterWorld(std::string_view character = "Путник");
};

}  // namespace cinder
