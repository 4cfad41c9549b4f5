#pragma once

#include "engine/assets/asset.h"

namespace cinder {

class Font;

namespace GameFonts {

/// The font of labels that code makes: the theme's, else a plain one.
Asset<Font> Sans();

}  // namespace GameFonts
}  // namespace cinder
