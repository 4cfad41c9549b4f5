#pragma once

#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/image_shapes.h"

namespace cinder {

class Sprite;

enum class ImageType { Simple, Sliced, Tiled, Filled };

/// Shows a sprite, or a plain colour without one.
class Image : public Graphic {
public:
    /// A sprite with this many pixels to a unit of the world shows one texel to a unit of the canvas.
    static constexpr float kReferencePixelsPerUnit = 100;

    static void Describe(TypeBuilder<Image>& type);

    const Asset<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(Asset<Sprite> sprite);

    ImageType GetImageType() const { return _imageType; }
    void SetImageType(ImageType type);

    /// For simple and filled images: fits the sprite into the rectangle, towards the pivot, instead of stretching it.
    bool PreservesAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { ChangeMesh(_preserveAspect, preserve); }

    /// For sliced and tiled images: 2 halves the borders and tiles, 0.5 doubles them.
    float PixelsPerUnitMultiplier() const { return _multiplier; }
    void SetPixelsPerUnitMultiplier(float multiplier);
    bool FillsCenter() const { return _fillCenter; }
    void SetFillCenter(bool fill) { ChangeMesh(_fillCenter, fill); }

    /// For filled images: how much shows, from 0 to 1.
    float FillAmount() const { return _fill.amount; }
    void SetFillAmount(float amount) { ChangeMesh(_fill.amount, amount > 0 ? Clamp01(amount) : 0); }
    /// A filled image as a gauge on the HUD: shown, filled to `amount` as by `SetFillAmount`, or emptied and hidden.
    void ShowGauge(float amount);
    void HideGauge();
    FillMethod GetFillMethod() const { return _fill.method; }
    void SetFillMethod(FillMethod method) { ChangeMesh(_fill.method, method); }
    FillOrigin GetFillOrigin() const { return _fill.origin; }
    void SetFillOrigin(FillOrigin origin) { ChangeMesh(_fill.origin, origin); }

    /// The sprite's own size on a canvas; zero without one.
    Vec2 NativeSize() const;
    /// Gives the rectangle that size, no longer stretched. Does nothing without a sprite.
    void SetNativeSize();

    SizeWish Measure(Axis axis) override;
    std::optional<Rect> DrawnArea() override { return GetRect().Area(); }
    PixelFit GetPixelFit() const override { return PixelFit::Edges; }

protected:
    void BuildMesh(UiMesh& mesh) override;
    bool DependsOnScale() const override { return IsSliced(); }

private:
    bool IsSliced() const;
    Rect PictureArea() const;

    Asset<Sprite> _sprite;
    ImageType _imageType = ImageType::Simple;
    ImageFill _fill;
    float _multiplier = 1;
    bool _preserveAspect = false;
    bool _fillCenter = true;
};

}  // namespace cinder
