#pragma once

#include <span>
#include <vector>

#include "engine/render/geometry/line_mesh.h"
#include "engine/render/renderers/renderer.h"

namespace cinder {

/// Shows a line through a list of points. Its width is in world units, whatever the object's scale.
class LineRenderer final : public Renderer {
public:
    static void Describe(TypeBuilder<LineRenderer>& type);

    std::span<const Vec3> Points() const { return _points; }
    void SetPoints(std::span<const Vec3> points);
    /// New points are at the origin.
    void SetPointCount(int count);
    /// Throws `std::out_of_range`.
    void SetPoint(int index, Vec3 point);

    void SetUsesWorldSpace(bool worldSpace);

    const LineStyle& Style() const { return _style; }
    /// For changing the style at once.
    LineStyle& EditStyle();
    /// The same at both ends.
    void SetWidth(float width);
    void SetColor(Color color);

    Bounds LocalBounds() const override;
    Bounds WorldBounds() const override;
    void Draw(Painter& painter) override;

private:
    /// Around the points, moved by `matrix`, and the line's width.
    Bounds Measure(const Mat4& matrix) const;
    Mat4 PointsToWorld() const;

    std::vector<Vec3> _points;
    LineStyle _style;
    bool _usesWorldSpace = true;
};

}  // namespace cinder
