#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "editor/core/document/custom_item.h"
#include "editor/core/kit/custom_item_editor_outlet.h"
#include "editor/maps/painter/pixel_canvas.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Button;
class Image;
class InputField;
class JournalWindowControls;
class Label;
class MapEditorUI;
class Object;
class RawImage;
class Texture;
class UiRect;

/// The paint window of a custom item: its picture drawn pixel by pixel with a pen, an eraser, a fill and a picker,
/// zoomed and panned, and its name, description, kind, width in the world and footprint. It is one modal window of
/// the editor's kit, built again from the editor's own state whenever a question or a picker has taken its place, and
/// it works on a copy of the caller's record, which it hands back only when the player accepts.
///
/// The editor lives as long as something can still call it: the controls of its window, or the answers of the
/// question or picker that stands in for it.
class CustomItemEditor final : public std::enable_shared_from_this<CustomItemEditor> {
public:
    using Options = CustomItemEditorOptions;

    enum class Tool : int32_t { Pen = 0, Eraser = 1, Fill = 2, Pick = 3 };

    /// Runs its action when the window it sits on is destroyed: closed, or replaced by another window of the kit.
    class CloseHook final : public Component {
    public:
        std::function<void()> action;

    private:
        void OnDestroy() override;
    };

    /// The colours of the buttons "Preset0" to "Preset31", in order.
    static constexpr std::array<Color32, 32> kPresets{{
        {0, 0, 0, 255},       {52, 52, 60, 255},   {110, 110, 118, 255}, {170, 170, 176, 255}, {222, 222, 226, 255},
        {255, 255, 255, 255}, {92, 58, 34, 255},   {140, 90, 52, 255},   {196, 142, 90, 255},  {236, 196, 150, 255},
        {120, 20, 24, 255},   {200, 30, 36, 255},  {240, 100, 70, 255},  {250, 160, 60, 255},  {255, 214, 60, 255},
        {250, 244, 150, 255}, {30, 80, 36, 255},   {60, 140, 60, 255},   {130, 200, 70, 255},  {24, 110, 120, 255},
        {50, 190, 200, 255},  {30, 60, 150, 255},  {70, 120, 230, 255},  {140, 190, 255, 255}, {70, 30, 120, 255},
        {140, 70, 200, 255},  {200, 80, 160, 255}, {250, 150, 190, 255}, {60, 70, 40, 255},    {110, 120, 70, 255},
        {90, 60, 70, 255},    {40, 30, 30, 255},
    }};
    static constexpr size_t kMostRecent = 8;
    static constexpr int kWidestBrush = PixelCanvas::kWidestBrush;
    static constexpr float kLeastZoom = 1;
    static constexpr float kMostZoom = 8;
    static constexpr float kLeastUnits = 0.5f;
    static constexpr float kMostUnits = 8;
    static constexpr float kUnitsStep = 0.5f;
    static constexpr int kWidestFootprint = 4;
    static constexpr float kToastSeconds = 2.5f;
    static constexpr Color32 kFirstColor{30, 30, 30, 255};

    /// Opens the window on a copy of `item`; nothing without a kit or an item.
    static void Open(MapEditorUI* ui, const CustomItem* item, Options options = {});
    /// The editor whose window is open, if any.
    static std::shared_ptr<CustomItemEditor> Showing();
    /// The colours used last, the latest first, shared by every window while the game runs.
    static const std::vector<Color32>& Recent();

    const PixelCanvas& Canvas() const { return _px; }
    const CustomItem& Item() const { return _item; }
    Tool CurrentTool() const { return _tool; }
    Color32 CurrentColor() const { return _color; }
    float Zoom() const { return _zoom; }
    Vec2 Pan() const { return _pan; }
    bool Changed() const { return _changed; }
    size_t UndoSteps() const { return _undo.Size(); }

    CustomItemEditor(MapEditorUI& ui, CustomItem item, Options options);

private:
    // What the window's controls do.
    void ZoomAround(float factor, Vec2 pivot);
    void PanBy(Vec2 delta);
    void ResetZoom();
    void PointerDown(Vec2 normalised);
    void PointerDrag(Vec2 normalised);
    void SetColor(Color32 color);
    void ResizeCanvas(int width, int height);
    void Undo();
    void Confirm();
    void Cancel();

    /// The pixel under a point of the canvas, 0 to 1 on each axis.
    Vec2i PixelAt(Vec2 normalised) const;

    void BuildWindow();
    void BuildCanvas(JournalWindowControls& view);
    void BuildColours(JournalWindowControls& view);
    void BuildTools(JournalWindowControls& view);
    void BuildProperties(JournalWindowControls& view);
    /// Binds a button to what it does to this editor, which its window keeps alive.
    void BindAction(JournalWindowControls& view, std::string_view part, std::function<void(CustomItemEditor&)> action);

    Asset<Texture> NewTexture(std::string name, int width, int height, bool smooth, bool repeat = false);
    void MakeCanvasImages();
    void Redraw();
    void Fit();
    void Refresh();
    void RefreshColourSquare();
    void RefreshRecent();

    void PickColourSquare(Vec2 normalised);
    void PickHue(Vec2 normalised);
    void ApplyHsv();
    /// Puts the colour first among the recent ones; false when it was first already.
    bool RememberColor(Color32 color);
    void SetTool(Tool tool);
    void PushUndo();
    void WholePicture(const std::function<void(PixelCanvas&)>& change);
    void SetKind(int32_t kind);
    void ChangeUnits(float by);
    void ChangeFootprint(int by);
    void CaptureProps();
    void PickBase();

    MapEditorUI* _ui;
    Options _opt;
    CustomItem _item;
    PixelHistory _undo;
    /// The picture, with its size.
    PixelCanvas _px;

    Tool _tool = Tool::Pen;
    int _brush = 1;
    bool _mirror = false;
    bool _grid = true;
    bool _changed = false;
    Color32 _color = kFirstColor;
    float _hue = 0;
    float _sat = 0;
    float _val = 0;
    /// The last pixel of the running stroke; none between strokes.
    int _lastX = -1;
    int _lastY = -1;
    /// Whether the press of the running drag began a stroke of the pen or eraser, which its moves go on with.
    bool _stroking = false;
    float _zoom = kLeastZoom;
    Vec2 _pan{0};

    // The window now open, and its parts.
    Ref<Object> _window;
    Ref<RawImage> _canvasImg;
    Ref<RawImage> _gridImg;
    Ref<RawImage> _checker;
    Ref<UiRect> _canvasBox;
    Ref<UiRect> _canvasFrame;
    Ref<RawImage> _svImg;
    Ref<Image> _preview;
    Ref<UiRect> _svMark;
    Ref<UiRect> _hueMark;
    Ref<Object> _recentRow;
    Ref<InputField> _nameInput;
    Ref<InputField> _descInput;
    Ref<Object> _descRow;
    Ref<Object> _footRow;
    Ref<Label> _unitsText;
    Ref<Label> _footText;
    Ref<Label> _brushText;
    Ref<Button> _penBtn;
    Ref<Button> _eraserBtn;
    Ref<Button> _fillBtn;
    Ref<Button> _pickBtn;
    Ref<Button> _kindDecorBtn;
    Ref<Button> _kindItemBtn;
    Ref<Button> _mirrorBtn;
    Ref<Button> _gridBtn;
    /// "Size16" to "Size64"; the one of the canvas's own square size shows as on.
    std::array<Ref<Button>, 4> _sizeBtns;

    /// The pictures made for the window now open, which go with it.
    std::vector<Asset<Texture>> _winTex;
    Asset<Texture> _tex;
    Asset<Texture> _gridTex;
    Asset<Texture> _svTex;
    Asset<Texture> _hueTex;
    /// Counts the windows built, so that a window's close hook lets go only of its own pictures.
    int _builds = 0;
};

}  // namespace cinder
