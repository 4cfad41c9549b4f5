#pragma once

#include <optional>
#include <utility>

#include "base/color.h"
#include "base/signal.h"
#include "engine/assets/asset.h"
#include "engine/ui/core/ui_component.h"
#include "engine/ui/graphics/ui_mesh.h"

namespace cinder {

class Material;

/// How a graphic is moved onto whole pixels on a pixel-perfect canvas.
enum class PixelFit { None, Origin, Edges };

/// Something that a canvas draws and a pointer can hit; an object has one at most. By itself it is a plain rectangle.
///
/// For a custom mesh, override `BuildMesh` and call `InvalidateMesh` when its inputs change. A subclass that overrides
/// `OnEnable` or `OnDisable` must call the one here.
class Graphic : public UiComponent {
public:
    static void Describe(TypeBuilder<Graphic>& type);

    Color GetColor() const { return _color; }
    void SetColor(Color color) { ChangeMesh(_color, color); }
    void SetAlpha(float alpha) { SetColor(_color.WithAlpha(alpha)); }
    /// Multiplies the finished mesh as it is drawn, so changing it builds nothing. Controls show their state with it.
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }

    /// None is the default material.
    const Asset<Material>& GetMaterial() const { return _material; }
    void SetMaterial(Asset<Material> material) { _material = std::move(material); }

    bool IsHitTarget() const { return _hitTarget; }
    /// Marks the rectangle as changed, so that what found no target on a canvas looks again.
    void SetHitTarget(bool hitTarget) {
        if (std::exchange(_hitTarget, hitTarget) != hitTarget) NoteChangedOnRect();
    }

    Canvas* GetCanvas() const { return GetRect().GetCanvas(); }

    /// The mesh after the object's vertex modifiers; built now if it is out of date.
    const UiMesh& Mesh();
    void InvalidateMesh();

    /// Screen pixels to a unit of the rectangle, as it was last drawn.
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    void SetPixelsPerUnit(float pixelsPerUnit);

    /// The room that the content asks of a layout. A height is asked for once the width is settled.
    virtual SizeWish Measure(Axis) { return {}; }
    /// An area that holds the whole mesh, if that is known without building it.
    virtual std::optional<Rect> DrawnArea() { return std::nullopt; }
    virtual PixelFit GetPixelFit() const { return PixelFit::None; }

    /// Raised when the mesh is out of date, a change of `PixelsPerUnit` that the mesh depends on included.
    Signal<> MeshInvalidated;

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// Fills the empty `mesh` for the rectangle's `Area()`.
    virtual void BuildMesh(UiMesh& mesh);
    /// Whether the mesh must be built again when `PixelsPerUnit` changes.
    virtual bool DependsOnScale() const { return false; }

    /// Sets a member on which the mesh depends, and tells whether that changed it.
    template <class Value>
    bool ChangeMesh(Value& member, std::type_identity_t<Value> value) {
        if (member == value) return false;
        member = std::move(value);
        InvalidateMesh();
        return true;
    }
    /// For a change to what `Measure` answers.
    void InvalidateLayout();

private:
    Color _color = colors::kWhite;
    Color _tint = colors::kWhite;
    Asset<Material> _material;
    bool _hitTarget = true;
    float _pixelsPerUnit = 1;
    UiMesh _mesh;
    std::optional<Rect> _builtFor;
};

}  // namespace cinder
