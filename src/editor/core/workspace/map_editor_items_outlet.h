#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/core/document/custom_item.h"

namespace cinder {

class MapEditorController;
class MapEditorUI;

/// The pixel paint window of drawn items and the items that players share, which the map editor's other half
/// provides. The default is an editor without them.
struct MapEditorItemsOutlet {
    /// A starting picture for the paint window: its pixels row by row from the bottom one, four bytes r, g, b, a a
    /// pixel, its size, and the key and name of where it came from.
    using PickedBase = std::function<void(std::vector<uint8_t> rgba, int width, int height, std::string baseKey,
                                          std::string baseName)>;

    struct PaintOptions {
        /// Gets the finished, normalised copy once the window has closed.
        std::function<void(CustomItem)> done;
        /// May be empty.
        std::function<void()> cancel;
        /// The window's request for a starting picture: the editor's base picker, which calls one of the two.
        std::function<void(PickedBase onPicked, std::function<void()> onBack)> pickBase;
    };

    virtual ~MapEditorItemsOutlet() = default;

    /// Opens the paint window as the editor's modal window, on its own copy of `item`.
    virtual void OpenPainter(MapEditorUI& /*ui*/, const CustomItem& /*item*/, PaintOptions /*options*/) {}
    /// The browser of shared items; `onChanged` hears each downloaded item once it is in the downloaded folder.
    virtual void OpenShared(MapEditorController& /*editor*/, std::function<void()> /*onChanged*/) {}
    /// Publishes an own item; `done` hears once, whether or not it went.
    virtual void PublishItem(MapEditorController& /*editor*/, const CustomItem& /*item*/,
                             std::function<void(bool)> done) {
        if (done) done(false);
    }
};

}  // namespace cinder
