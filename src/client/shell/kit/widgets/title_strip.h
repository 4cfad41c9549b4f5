#pragma once

#include <span>

#include "engine/scene/component.h"

namespace cinder {

/// Marks the title strip of a window, which the notification lines keep off as they keep off captions and rows, unless
/// there is no other room for them. It also tells which windows are open.
class TitleStrip final : public Component {
public:
    /// Those of the windows that are open, in the order in which they opened.
    static std::span<TitleStrip* const> Shown();

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cinder
