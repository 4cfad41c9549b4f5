#pragma once

#include <cstddef>

#include "base/color.h"
#include "base/ref.h"
#include "editor/core/document/map_editor_catalog.h"
#include "editor/core/workspace/overlay_quads.h"

namespace cinder {

class MeshRenderer;
class Object;

/// The grid lines over the whole map, every tenth brighter, and the marks: the axes through the map's middle with
/// diamonds at the middle and at the middles of the sides ("Линии и разметка"). It is off while it draws nothing.
class GridOverlay {
public:
    /// Makes the overlay's holder under `parent`.
    GridOverlay(Object& parent, const MapEditorCatalog& catalog);

    /// Draws the lines, the marks, both or neither, for a map of that many cells.
    void RebuildOverlay(float sizeX, float sizeY, bool lines, bool marks);
    size_t QuadCount() const { return _overlay.QuadCount(); }

private:
    void AddLine(float gx0, float gy0, float gx1, float gy1, float width, Color color);
    void AddMark(float gx, float gy, float r);

    const MapEditorCatalog& _cat;
    Ref<MeshRenderer> _overlayRenderer;
    OverlayQuads _overlay;
};

}  // namespace cinder
