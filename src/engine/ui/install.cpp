#include "engine/ui/install.h"

#include "engine/input/input.h"
#include "engine/render/render_pipeline.h"
#include "engine/scene/application.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/core/canvas_scaler.h"
#include "engine/ui/core/safe_area.h"
#include "engine/ui/core/screen_cover.h"
#include "engine/ui/drawing/canvas_painter.h"
#include "engine/ui/elements/ui_elements.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/masks.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/graphics/whole_pixel_fit.h"
#include "engine/ui/layout/content_fitter.h"
#include "engine/ui/layout/grid_layout.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout.h"

namespace cinder {

void InstallUi(Application& app) {
    app.RegisterComponents<UiRect, Canvas, CanvasGroup, CanvasScaler, SafeArea, ScreenCover>();
    app.RegisterComponents<Image, Label, Mask, RawImage, RectMask, WholePixelFit>();
    app.RegisterComponents<ColumnLayout, ContentFitter, GridLayout, LayoutElement, RowLayout>();
    RegisterUiElements();
    // Keys typed into a field are text, not steps of the character.
    Input::SetTypingProbe(&InputField::IsAnyEditing);

    app.AddSystem(FramePhase::Layout, UpdateCanvases);
    Service<RenderPipeline>().DrawOverlays.Subscribe(&DrawOverlayCanvases);
    // What a canvas in the world shows may change after the layout, up to the moment that a camera finds what is in
    // its view.
    Service<RenderPipeline>().BeforeCamera.Subscribe([](Camera& camera) { FollowCanvasContents(camera); });
}

}  // namespace cinder
