#pragma once

#include <ostream>
#include <string_view>

#include "base/rect.h"
#include "engine/ui/core/ui_rect.h"
#include "tests/support/render/render_test.h"

namespace cinder {

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << '{' << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << '}';
}

/// An application with text, canvases and the game's resources but not its styles, on the small screen of `RenderTest`.
class UiTest : public RenderTest {
protected:
    UiTest();

    /// Builds `markup` on a new overlay canvas whose units are pixels, lays it out, and makes it `root`.
    Object& Open(std::string_view markup);

    template <class T = UiRect>
    T& Part(std::string_view path) const {
        return root->Part<T>(path);
    }
    /// Where a part is on the screen, after pending layout.
    Rect AreaOf(std::string_view path) const;

    Ref<Object> root;
};

}  // namespace cinder
