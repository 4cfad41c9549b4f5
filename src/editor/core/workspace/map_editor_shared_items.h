#pragma once

#include <functional>

#include "editor/core/document/custom_item.h"

namespace cinder {

class MapEditorController;

/// What browses, downloads and publishes the drawn items that players share, in the editor's own windows. The editor's
/// Items section opens the browser from its "Из общего" tile, and its items manager publishes a line's item. The
/// default is an editor without shared items.
struct MapEditorSharedItemsOutlet {
    virtual ~MapEditorSharedItemsOutlet() = default;
    /// The browser, or the word that an account is needed. `onChanged` is called after a download was stored in the
    /// downloaded items; the first call's is kept for the editor's lifetime.
    virtual void Open(MapEditorController& /*editor*/, std::function<void()> /*onChanged*/) {}
    /// Publishes `item`; `done` hears whether it went up.
    virtual void Publish(MapEditorController& /*editor*/, CustomItem /*item*/, std::function<void()> /*onChanged*/,
                         std::function<void(bool)> done) {
        if (done) done(false);
    }
};

}  // namespace cinder
