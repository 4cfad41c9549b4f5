/*
 * Turns interface tags of the markup into components on the element's object. A builder adds the
 * rectangle first, then an image or label or a layout group, and takes the attributes for each
 * from the `Element`. The `<at>` tag uses the same attribute steps on components that already
 * exist. `RegisterUiElements` ties the tags to their builders, so it has to run before markup that
 * uses them is built.
 */
#include "engine/ui/elements/ui_elements.h"

#include "engine/assets/asset_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/elements.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/canvas_scaler.h"
#include "engine/ui/elements/ui_authoring.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/layout/grid_layout.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout.h"

namespace cinder {
namespace {

void TakeImageAttributes(Element& element, Image& image) {
    if (const auto sprite = element.Take<Asset<Sprite>>("sprite")) {
        image.SetSprite(*sprite);
        // A null sprite is set as well and gives a simple image, since the border is read only
        // from a sprite that exists.
        image.SetImageType(*sprite && (*sprite)->HasBorder() ? ImageType::Sliced : ImageType::Simple);
    }
    // A zoom of 2 gives a multiplier of 0.5.
    if (const auto zoom = element.Take<float>("zoom")) image.SetPixelsPerUnitMultiplier(1 / *zoom);
    // Has to follow the sprite, so that a fill wins over the sliced or simple type chosen there.
    // The two attributes are only looked at here, not taken.
    if (element.Has("fillAmount") || element.Has("fillMethod")) image.SetImageType(ImageType::Filled);
}

void TakeLabelAttributes(Element& element, Label& label) {
    if (const auto size = element.Take<float>("fontSize")) {
        label.SetFontSize(*size);
        label.SetMaxFontSize(*size);
    }
    if (const auto alignment = element.Take<Alignment>("align")) label.SetAlignment(*alignment);
    if (const auto text = element.Take("text")) SetAuthoredText(label, *text);
}

void TakeLayoutAttributes(Element& element, LayoutGroup& group) {
    if (const auto alignment = element.Take<Alignment>("align")) group.SetAlignment(*alignment);
    if (auto* grid = dynamic_cast<GridLayout*>(&group)) {
        if (const auto cell = element.Take<Vec2>("cell")) grid->SetCellSize(*cell);
    }
    element.TakeFields(group);
}

void BuildPanel(Element& element, std::string_view defaultLayout) {
    BuildRect(element);
    BuildBackground(element);
    BuildLayout(element, element.Target(), defaultLayout);
}

void BuildCanvas(Element& element) {
    const auto mode = element.Take<CanvasMode>("mode").value_or(CanvasMode::Overlay);
    const bool isInWorld = mode == CanvasMode::World;
    // Where the markup gives no size, a world canvas is 100 by 100 and the other modes have no
    // default.
    BuildRect(element, isInWorld ? Vec2(100) : Vec2(0));
    BuildBackground(element);
    BuildLayout(element, element.Target());

    auto& canvas = element.Target().Add<Canvas>();
    canvas.SetMode(mode);
    canvas.SetHitTarget(!isInWorld);
    // The presence of the attribute counts, not its value: an order of 0 turns the override on
    // too.
    if (const auto order = element.Take<int>("order")) {
        canvas.SetSortingOrder(*order);
        canvas.SetOverrideSorting(true);
    }
    element.TakeFields(canvas);
    if (!isInWorld) element.Target().Add<CanvasScaler>();
}

void BuildPicture(Element& element) {
    BuildRect(element);
    Image& image = BuildImage(element);
    // Read after `BuildImage`, which has settled the type by then. Sliced and filled images do not
    // keep their proportions.
    image.SetPreserveAspect(image.GetImageType() == ImageType::Simple);
}

void BuildSpacer(Element& element) {
    // One axis is enough to count as a size: 20 by 0 does not grow. With neither, the spacer
    // grows, unless `BuildRect` has already added a `LayoutElement`.
    const bool hasSize = BuildRect(element).RequestedSize() != Vec2(0);
    if (!hasSize && !element.Target().Get<LayoutElement>()) element.Target().Add<LayoutElement>().SetGrow(1);
}

// Adds no graphic or group of its own: attributes are taken only for the components that the
// object has.
void Amend(Element& element) {
    Object& object = element.Target();
    if (auto* rect = object.Get<UiRect>()) AmendRect(element, *rect);
    if (auto* image = object.Get<Image>()) TakeImageAttributes(element, *image);
    if (auto* label = object.Get<Label>()) TakeLabelAttributes(element, *label);
    if (auto* group = object.Get<LayoutGroup>()) TakeLayoutAttributes(element, *group);
}

}  // namespace

void RegisterUiElements() {
    Elements::Register("canvas", BuildCanvas);
    Elements::Register("panel", [](Element& element) { BuildPanel(element, {}); });
    for (const char* layout : {"row", "column", "grid"}) {
        // The tag sets only the default, so a row whose `layout` is "none" gets no group.
        Elements::Register(layout, [layout](Element& element) { BuildPanel(element, layout); });
    }
    Elements::Register("spacer", BuildSpacer);
    Elements::Register("image", BuildPicture);
    Elements::Register("rawImage", [](Element& element) {
        BuildRect(element);
        element.Target().Add<RawImage>();
    });
    Elements::Register("label", [](Element& element) {
        BuildRect(element);
        BuildLabel(element);
    });
    Elements::Register("at", Amend);
    Elements::RegisterAttribute("role", [](Element& element, const std::string& role) {
        // Needs a graphic on the object. `BuildBackground` adds an image even for `role` alone, so
        // a panel has one here.
        Service<UiAuthoring>().BindRole(element, element.Target().Require<Graphic>(), role);
    });
}

Image& BuildImage(Element& element) {
    auto& image = element.Target().Add<Image>();
    TakeImageAttributes(element, image);
    return image;
}

Image* BuildBackground(Element& element) {
    return element.Has("sprite") || element.Has("color") || element.Has("role") ? &BuildImage(element) : nullptr;
}

Label& BuildLabel(Element& element) {
    auto& label = element.Target().Add<Label>();
    // Makes the maximum equal to the starting size; a `fontSize` then replaces both, so they agree
    // either way.
    label.SetMaxFontSize(label.FontSize());
    TakeLabelAttributes(element, label);
    return label;
}

LayoutGroup* BuildLayout(Element& element, Object& holder, std::string_view defaultLayout) {
    // The attribute wins over the default. With neither, the name is empty and the result is null
    // without an error.
    const std::string layout = element.Take("layout").value_or(std::string(defaultLayout));
    LayoutGroup* group = nullptr;
    if (layout == "row") {
        group = &holder.Add<RowLayout>();
    } else if (layout == "column") {
        group = &holder.Add<ColumnLayout>();
    } else if (layout == "grid") {
        group = &holder.Add<GridLayout>();
    } else if (layout == "none") {
        // A style's spacing means nothing where the children are placed by hand.
        element.Take("gap");
    } else if (!layout.empty()) {
        element.Fail("'layout' must be row, column, grid or none");
    }
    if (group) TakeLayoutAttributes(element, *group);
    return group;
}

}  // namespace cinder
