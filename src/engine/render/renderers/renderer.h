#pragma once

#include <cstdint>

#include "engine/assets/asset.h"
#include "engine/render/bounds.h"
#include "engine/render/resources/shader_properties.h"
#include "engine/render/sorting/sorting_layers.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace cinder {

class Material;
class Painter;
class RendererIndex;
struct Paint;
struct View;

/// Something that cameras draw among the sprites of the world. A subclass says where it is and draws itself;
/// one that overrides `OnEnable` or `OnDisable` calls this class's too.
class Renderer : public Component, public Sorted {
public:
    static void Describe(TypeBuilder<Renderer>& type);

    /// The shared material; where none was set, the default of this kind of renderer.
    const Asset<Material>& GetMaterial() const { return _material ? _material : DefaultMaterial(); }
    /// Null goes back to the default.
    void SetMaterial(Asset<Material> material) {
        _material = std::move(material);
        AppearanceChanged();
    }
    /// Whether a material was set, rather than the default.
    bool HasMaterial() const { return _material != nullptr; }
    /// Values for this renderer alone. One that has any is drawn in a batch of its own.
    ShaderProperties& Properties() {
        AppearanceChanged();
        return _properties;
    }

    /// Hides the renderer whatever the code that enables and disables it does. Setting what it is already changes
    /// nothing and tells no one, as what hides a swimmer's parts sets it in every frame.
    bool IsForcedHidden() const { return _forcedHidden; }
    void SetForcedHidden(bool hidden) {
        if (hidden == _forcedHidden) return;
        _forcedHidden = hidden;
        AppearanceChanged();
        OnForcedHiddenChanged();
    }

    /// Stands still unless its setters change it, as ground and what lies flat on it do: cameras then draw it once
    /// into their pictures of the still world (`StillWorld`) rather than each frame, as long as it is lit and nothing
    /// that moves is drawn before it.
    bool IsStill() const { return _still; }
    void SetStill(bool still);
    /// Whether what it draws can be kept in a picture: a subclass says no for what depends on more than its setters.
    virtual bool CanDrawStill() const { return true; }
    /// Whether each pixel that it draws in `view` takes its colour whole or is left as it was, so that drawing it
    /// again over anything leaves the pixels that drawing it there once did: the still world's pictures then hold it
    /// wherever it is in the drawing order. No, unless a subclass knows.
    virtual bool DrawsOpaqueOrNothing(const View& /*view*/) const { return false; }

    /// Around all that it draws, in its object's space. Known while inactive too.
    virtual Bounds LocalBounds() const = 0;
    virtual Bounds WorldBounds() const;

    /// Called for each camera that sees it, back to front.
    virtual void Draw(Painter& painter) = 0;
    /// Asks for what `Draw` first reads beyond the renderer itself, lying elsewhere in memory, to be fetched, as the
    /// painting does of a renderer a few places before it draws it. Nothing, unless a subclass knows.
    virtual void FetchDrawingAhead() const {}
    /// The z by which it is sorted.
    virtual float SortDepth(const Bounds& worldBounds) const { return worldBounds.Center().z; }
    virtual bool JoinsSortingGroups() const { return true; }
    /// Orders renderers that nothing else orders: the one that was first enabled later is in front.
    uint32_t Serial() const { return _serial; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// To be called whenever `LocalBounds` or `SortDepth` may answer differently. Moving the object needs no call.
    void BoundsChanged();
    /// To be called whenever what it draws changes otherwise, so that the pictures of the still world that hold it
    /// are drawn again.
    void AppearanceChanged() {
        if (_still) BoundsChanged();
    }
    /// With this renderer's material and properties.
    Paint BasePaint() const;
    virtual const Asset<Material>& DefaultMaterial() const;
    /// After `SetForcedHidden`, for a subclass that tells others what it shows.
    virtual void OnForcedHiddenChanged() {}

private:
    friend class DrawOrder;
    friend class StillDepth;
    friend class StillWorld;

    void OnTransformChanged() final { BoundsChanged(); }
    void OnParentChanged() final { _groupsSeen = 0; }
    /// Moves it to the index's list of its new layer.
    void OnLayerChanged() final;

    // What each frame reads of every renderer in view, and a move of its object, lies first, beside the lines of the
    // component that those read too: the renderers of a crowd lie all over the heap.
    bool _forcedHidden = false;
    bool _still = false;
    uint32_t _slot = 0;
    /// Null while it is not enabled.
    RendererIndex* _index = nullptr;
    Asset<Material> _material;
    ShaderProperties _properties;
    uint32_t _serial = 0;
    /// The sorting layer and order with which the still world's pictures last drew it.
    int32_t _stillLayer = 0;
    int _stillOrder = 0;
    /// The number by which the still world's pictures of its depth name it, given in the round `_stillIdRound` of
    /// their numbering (zero for none).
    uint32_t _stillId = 0;
    uint64_t _stillIdRound = 0;
    /// Whether the still world's pictures can stand for it, as the still world found in the painting of a camera
    /// numbered `_keptIn` (zero for none): nothing of that changes while a camera paints.
    bool _kept = false;
    uint64_t _keptIn = 0;
    /// The sorting group that `DrawOrder` last found above the renderer, good while its groups are those it had
    /// then (`_groupsSeen`, zero for never) and no ancestor changed its parent.
    void* _group = nullptr;
    uint32_t _groupsSeen = 0;
};

}  // namespace cinder
