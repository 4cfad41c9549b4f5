#pragma once

#include <functional>
#include <string>

#include "editor/core/document/custom_item.h"

namespace cinder {

class MapEditorUI;

/// What the caller of the pixel editor of custom items gives it.
struct CustomItemEditorOptions {
    /// A picture to start from, at most 64 by 64 pixels, with the key and the name of where it came from.
    using Picked = std::function<void(CustomItem::Pixels pixels, std::string baseKey, std::string baseName)>;

    std::string title = "Рисунок предмета";
    /// Receives the finished, normalised record. May be absent.
    std::function<void(CustomItem)> done;
    /// Called when the player leaves without saving. May be absent.
    std::function<void()> cancel;
    /// Shows a picker of starting pictures in place of the paint window, which answers with one of the two
    /// callbacks. Without it the paint window offers no starting picture.
    std::function<void(Picked onPicked, std::function<void()> onBack)> pickBase;
};

/// What the map editor asks of the pixel editor of custom items. The default is an editor without one.
struct CustomItemEditorOutlet {
    virtual ~CustomItemEditorOutlet() = default;
    /// Opens the paint window as the kit's modal window on a copy of `item`; the caller's record stays as it is.
    virtual void Open(MapEditorUI& /*ui*/, const CustomItem& /*item*/, CustomItemEditorOptions /*options*/) {}
};

}  // namespace cinder
