#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/ui/core/ui_component.h"

namespace cinder {

class CanvasRenderer;

enum class CanvasMode {
    Overlay,  ///< Covers the screen, over everything that cameras draw.
    Camera,   ///< Covers the view of a camera, sorted among its sprites. Without a camera it is an overlay.
    World,    ///< Stands in the world like a sprite.
};

/// Draws the graphics below it, in the order of the tree. Disabling it hides them while their objects stay active.
///
/// A canvas inside another takes mode, camera and scale from the outermost one, its root, and is drawn in its turn
/// unless it overrides the sorting.
class Canvas final : public UiComponent {
public:
    static void Describe(TypeBuilder<Canvas>& type);

    Canvas& Root() const;
    bool IsRoot() const { return &Root() == this; }

    CanvasMode Mode() const;
    void SetMode(CanvasMode mode);
    Camera* GetCamera() const { return Root()._camera.Get(); }
    void SetCamera(Ref<Camera> camera);
    /// The camera through which the canvas is seen: none for an overlay, the main one for a world canvas without its
    /// own.
    Camera* ViewCamera() const;

    /// Screen pixels to a unit of the canvas; 1 in the world.
    float ScaleFactor() const { return Root()._scaleFactor; }

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    /// Has no meaning for an overlay.
    const std::string& SortingLayerName() const { return _sortingLayer; }
    void SetSortingLayerName(std::string name);
    bool OverridesSorting() const { return _overrideSorting; }
    /// Also frees the canvas from the masks above it.
    void SetOverrideSorting(bool overrides);
    /// Whether the canvas has its own place in the drawing order.
    bool SortsItself() const { return _overrideSorting || IsRoot(); }

    /// Whether upright images and labels are moved to whole pixels. Read from the root.
    bool IsPixelPerfect() const { return Root()._pixelPerfect; }
    /// Whether pointers can hit the graphics on it.
    bool IsHitTarget() const { return _hitTarget; }
    void SetHitTarget(bool hitTarget) { _hitTarget = hitTarget; }
    /// Whether a shown graphic on the canvas's object or below it takes pointers, whatever lets them through on the
    /// way. What lies below the object is looked at again only once a child came or went or a rectangle below marked
    /// a change, so that a crowd's name plates, which take none, cost a pointer next to nothing.
    bool HoldsHitTargets() const;

    /// Whether this canvas and all those around it are enabled.
    bool IsShown() const;

    /// Brings the rectangle and the place in the drawing order up to date. Runs by itself before each frame is drawn.
    void Refresh();
    /// Tells the cameras that draw the canvas among their sprites where its graphics came, went or changed. Runs by
    /// itself once the layout is settled and again before each camera draws.
    void FollowContent();

private:
    friend class CanvasList;

    void OnCreate() override { Enter(&UiRect::Parts::canvas, this); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnParentChanged() override;

    /// The canvas around this one, found once for as long as no canvas comes, goes or moves.
    Canvas* Outer() const;
    /// The mode that this canvas, as a root, gives all the canvases within it.
    CanvasMode ModeAsRoot() const;
    void CoverScreen();
    void RefreshRenderer(const Canvas& root);

    CanvasMode _mode = CanvasMode::Overlay;
    Ref<Camera> _camera;
    std::string _sortingLayer = "Default";
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    bool _pixelPerfect = true;
    bool _hitTarget = true;
    float _scaleFactor = 1;
    int _birth = 0;  // Among canvases of one order, the younger is in front.
    Ref<CanvasRenderer> _renderer;

    /// The canvas around, as found while the canvases stood as they did at `foundIn`. Making or unmaking a canvas,
    /// a copy too, changes how they stand.
    struct FoundOuter {
        FoundOuter() { ++nesting; }
        FoundOuter(const FoundOuter&) { ++nesting; }
        FoundOuter& operator=(const FoundOuter& other) {
            if (this != &other) foundIn = 0;
            return *this;
        }
        ~FoundOuter() { ++nesting; }

        /// Counts the changes to how the canvases stand in the tree.
        static inline uint64_t nesting = 1;
        Canvas* outer = nullptr;
        uint64_t foundIn = 0;
    };
    mutable FoundOuter _outer;

    /// Whether a graphic below the canvas's object took pointers in the interface's generation `foundIn`, when the
    /// object had `children` children; and the generation in which they were last found unchanged since.
    struct HitTargetsBelow {
        HitTargetsBelow() = default;
        // A copy holds other objects: it looks for itself.
        HitTargetsBelow(const HitTargetsBelow&) {}
        HitTargetsBelow& operator=(const HitTargetsBelow&) {
            foundIn.reset();
            return *this;
        }

        bool any = false;
        std::optional<uint64_t> foundIn;
        std::optional<uint64_t> unchangedIn;
        int children = 0;
    };
    mutable HitTargetsBelow _hitTargetsBelow;
};

}  // namespace cinder
