/*
 * Runs the window where the player draws a custom item and sets its properties. The picture lives
 * in `_px`: presses and drags change it, `Redraw` copies it to the canvas texture, and `Refresh`
 * brings the controls in line with the editor's state. `Confirm` encodes the picture into a copy
 * of the item and hands that to the caller. The window may go and be built again over the same
 * editor, so what must last is kept in the editor and not in the controls. The recent colours are
 * shared by the editors of one run.
 */
#include "editor/maps/painter/custom_item_editor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "base/text.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "editor/core/kit/map_editor_ui.h"
#include "editor/maps/painter/custom_item_input.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/layout/layout.h"

namespace cinder {

using KitTexts::Of;
namespace {

constexpr Color32 kCheckerDark{70, 72, 78, 255};
constexpr Color32 kCheckerLight{96, 98, 104, 255};
constexpr Color32 kGridLine{0, 0, 0, 70};
/// Texels of the grid overlay a picture pixel.
constexpr int kGridCell = 8;
// The colour square and the hue strip are small textures stretched with smooth filtering. The
// square is computed again at each `Refresh`, 32 by 32 = 1024 texels.
constexpr int kSquareSide = 32;
constexpr int kHueSteps = 64;
/// Room between the canvas frame's sides and a canvas that fits it.
constexpr float kFrameRoom = 20;
// The factors undo each other, 1.5 × 2/3 = 1: one press in and one press out give the old zoom
// back, unless a limit cut one of them short.
constexpr float kButtonZoomIn = 1.5f;
constexpr float kButtonZoomOut = 2.0f / 3.0f;
constexpr Color kEraserPreview{0.3f, 0.3f, 0.34f, 1};
/// The square canvases that the size buttons make, in the order of `_sizeBtns`.
constexpr std::array kCanvasSides{16, 32, 48, 64};

/// What the windows of one run share.
struct PainterState {
    // The newest colour stands first. `showing` is weak, so this record does not keep a closed
    // editor alive.
    std::vector<Color32> recent;
    std::weak_ptr<CustomItemEditor> showing;
};

// Alpha 0 means an empty pixel here, which the picker passes over, so a chosen colour is made
// fully opaque before it is used to paint.
Color32 Opaque(Color32 color) {
    color.a = 255;
    return color;
}

/// "2", "2.5": at most one decimal.
std::string Units(float units) {
    std::string text = fmt::format("{:.1f}", units);
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    return text;
}

// Both anchors go to one point with no offset, so the mark keeps its relative place when its
// parent changes size. {0.5, 0.25} is halfway across and a quarter of the way up.
void PlaceMark(UiRect* mark, Vec2 at) {
    if (!mark) return;
    const Vec2 anchor = glm::clamp(at, Vec2(0), Vec2(1));
    mark->SetAnchors(anchor, anchor);
    mark->SetAnchoredPosition(Vec2(0));
}

}  // namespace

// The action leaves the field before it runs, so it runs at most once, and what it captured is
// released right after.
void CustomItemEditor::CloseHook::OnDestroy() {
    if (action) std::exchange(action, nullptr)();
}

void CustomItemEditor::Open(MapEditorUI* ui, const CustomItem* item, Options options) {
    if (!ui || !item) return;
    // The item is cloned, so cancelling leaves the caller's own untouched. `BuildWindow` cannot
    // move into the constructor: it needs `shared_from_this`, which works only once a shared
    // pointer owns the editor.
    auto editor = std::make_shared<CustomItemEditor>(*ui, item->Clone(), std::move(options));
    editor->BuildWindow();
}

std::shared_ptr<CustomItemEditor> CustomItemEditor::Showing() {
    std::shared_ptr<CustomItemEditor> editor = Service<PainterState>().showing.lock();
    // An editor can outlive its window, for instance while a base is being chosen, so its window
    // is checked too.
    return editor && editor->_window ? editor : nullptr;
}

const std::vector<Color32>& CustomItemEditor::Recent() {
    return Service<PainterState>().recent;
}

// `_px` takes its size from `_item`, so `_item` must be declared before it in the class. A picture
// that cannot be decoded leaves the canvas as this first construction made it.
CustomItemEditor::CustomItemEditor(MapEditorUI& ui, CustomItem item, Options options)
    : _ui(&ui), _opt(std::move(options)), _item(std::move(item)), _px(_item.w, _item.h) {
    if (!_item.png.empty()) {
        if (const std::optional<CustomItem::Pixels> picture = _item.Decode()) _px = PixelCanvas(*picture);
    }
    // The marks are placed from these three values and not from `_color`, so they must agree with
    // it before the first `Refresh`.
    const Hsv hsv = Color::FromBytes(_color).ToHsv();
    _hue = hsv.h;
    _sat = hsv.s;
    _val = hsv.v;
}

// The window.

void CustomItemEditor::BuildWindow() {
    // Runs on opening and again on each return from the base choice or the leaving question.
    // Picture, tool, colour and undo steps carry over, while the name and description are filled
    // in from `_item`, which is why `CaptureProps` has to run before the old window goes.
    JournalWindowControls& view = _ui->NativeModal("MapItemPainter");
    _window = view.Owner();
    Service<PainterState>().showing = weak_from_this();
    auto& title = view.Part<Label>("Title");
    // The default title comes from a text key; a title given by the caller is shown as it is.
    if (_opt.title == Options{}.title) {
        LocalizedText::Bind(title, "painter.title");
    } else {
        title.SetText(_opt.title);
    }

    _winTex.clear();
    // The number tells an old window's hook from the current one's. If the second window is built
    // before the first is destroyed, the first hook holds 1, finds `_builds` at 2 and leaves the
    // new window's textures alone.
    const int build = ++_builds;
    view.Owner().Add<CloseHook>().action = [weak = weak_from_this(), build] {
        const std::shared_ptr<CustomItemEditor> editor = weak.lock();
        if (!editor || editor->_builds != build) return;
        editor->_winTex.clear();
        editor->_tex = editor->_gridTex = editor->_svTex = editor->_hueTex = nullptr;
    };

    BuildCanvas(view);
    BuildColours(view);
    BuildTools(view);
    BuildProperties(view);
    BindAction(view, "Accept", [](CustomItemEditor& editor) { editor.Confirm(); });
    BindAction(view, "Cancel", [](CustomItemEditor& editor) { editor.Cancel(); });
    // Last, because it fills the parts that the builders above have looked up.
    Refresh();
}

void CustomItemEditor::BindAction(JournalWindowControls& view, std::string_view part,
                                  std::function<void(CustomItemEditor&)> action) {
    // The strong reference lives in the window's control. Such references keep the editor alive
    // after `Open` returns, and they go with the window.
    view.Bind(part, [self = shared_from_this(), action = std::move(action)] { action(*self); });
}

Asset<Texture> CustomItemEditor::NewTexture(std::string name, int width, int height, bool smooth, bool repeat) {
    Asset<Texture> texture = Texture::Create(std::move(name), width, height,
                                             {.filter = smooth ? TextureFilter::Bilinear : TextureFilter::Point,
                                              .wrap = repeat ? TextureWrap::Repeat : TextureWrap::Clamp});
    // Listed so that the close hook can let go of all the window's textures together.
    _winTex.push_back(texture);
    return texture;
}

void CustomItemEditor::BuildCanvas(JournalWindowControls& view) {
    _canvasFrame = view.Rect("CanvasFrame");
    _canvasBox = view.Rect("CanvasBox");
    _checker = view.Part<RawImage>("Checker");
    _canvasImg = view.Part<RawImage>("CanvasImage");
    _gridImg = view.Part<RawImage>("GridImage");

    // Two by two texels that repeat. A canvas 16 pixels wide shows 16 / 4 = 4 repeats, which is 8
    // squares of 2 pixels each; point filtering keeps their edges sharp.
    Asset<Texture> checker = NewTexture("Шахматка холста", 2, 2, false, true);
    checker->SetPixels(std::array{kCheckerDark, kCheckerLight, kCheckerLight, kCheckerDark});
    _checker->SetTexture(checker);
    MakeCanvasImages();

    auto& surface = view.Part<CustomItemPointerSurface>("CanvasImage");
    const std::weak_ptr<CustomItemEditor> weak = weak_from_this();
    surface.onDown = [self = shared_from_this()](Vec2 at) { self->PointerDown(at); };
    surface.onDrag = [weak](Vec2 at) {
        if (const auto self = weak.lock()) self->PointerDrag(at);
    };
    surface.onPan = [weak](Vec2 by) {
        if (const auto self = weak.lock()) self->PanBy(by);
    };
    auto& zoom = view.Part<CustomItemZoomInput>("CanvasFrame");
    zoom.onZoom = [weak](float factor, Vec2 pivot) {
        if (const auto self = weak.lock()) self->ZoomAround(factor, pivot);
    };
    // The frame pans with the canvas's own handler, so a pan may also begin beside the picture.
    zoom.onPan = surface.onPan;
    view.Bind("ZoomReset", [weak] {
        if (const auto self = weak.lock()) self->ResetZoom();
    });
    view.Bind("ZoomOut", [weak] {
        // A button has no pointer position, so it zooms around pivot 0, the place from which
        // `_pan` is measured.
        if (const auto self = weak.lock()) self->ZoomAround(kButtonZoomOut, Vec2(0));
    });
    view.Bind("ZoomIn", [weak] {
        if (const auto self = weak.lock()) self->ZoomAround(kButtonZoomIn, Vec2(0));
    });
    _canvasFrame->Resized.Subscribe(view, [weak] {
        if (const auto self = weak.lock()) self->Fit();
    });
}

void CustomItemEditor::MakeCanvasImages() {
    const int width = _px.Width();
    const int height = _px.Height();
    // The former pair leaves the list first; otherwise each change of size would keep two more
    // unused textures until the window closes.
    std::erase_if(_winTex, [this](const Asset<Texture>& texture) { return texture == _tex || texture == _gridTex; });
    _tex = NewTexture("Холст предмета", width, height, false);
    // The extra texel closes the far edge. A width of 16 pixels gives 8 × 16 + 1 = 129 texels,
    // with lines at 0, 8 and so on up to 128.
    _gridTex = NewTexture("Сетка холста", kGridCell * width + 1, kGridCell * height + 1, false);
    for (int y = 0; y < _gridTex->Height(); ++y) {
        for (int x = 0; x < _gridTex->Width(); ++x) {
            if (x % kGridCell == 0 || y % kGridCell == 0) _gridTex->SetPixel(x, y, kGridLine);
        }
    }
    if (_canvasImg) _canvasImg->SetTexture(_tex);
    if (_gridImg) _gridImg->SetTexture(_gridTex);
    // Each square of the checker covers two by two pixels of the picture.
    if (_checker) _checker->SetUv({0, 0, width / 4.0f, height / 4.0f});
    Redraw();
    Fit();
}

void CustomItemEditor::Redraw() {
    // After the window has closed there is no texture, and after a change of size the old one no
    // longer fits the pixels. Nothing is copied in either case; `MakeCanvasImages` makes a fitting
    // texture and calls this again.
    if (_tex && _tex->Width() == _px.Width() && _tex->Height() == _px.Height()) _tex->SetPixels(_px.Pixels());
}

void CustomItemEditor::Fit() {
    if (!_canvasFrame || !_canvasBox) return;
    // Pending layout is settled first, as the frame's size may be out of date just after the
    // window is built.
    Layout::Flush();
    // The lower bound of 1 keeps the scale above zero in a frame smaller than the room around the
    // canvas.
    const Vec2 available = glm::max(_canvasFrame->Size() - Vec2(kFrameRoom), Vec2(1));
    const Vec2 picture(_px.Width(), _px.Height());
    // The tighter side decides. In a 420 by 320 frame, 400 by 300 is available, so a 32 by 32
    // picture at zoom 1 gets the scale 300 / 32 = 9.375 and is shown 300 by 300. At zoom 2 it is
    // 600 by 600, and `_pan` may reach 100 sideways and 150 up or down.
    const float scale = _zoom * std::min(available.x / picture.x, available.y / picture.y);
    const Vec2 shown = picture * scale;
    _canvasBox->SetSize(shown);
    // A canvas that fits stays in the middle; a larger one cannot be dragged past its edges.
    const Vec2 slack = glm::max(Vec2(0), (shown - available) / 2.0f);
    _pan = glm::clamp(_pan, -slack, slack);
    _canvasBox->SetAnchoredPosition(_pan);
}

void CustomItemEditor::BuildColours(JournalWindowControls& view) {
    _svImg = view.Part<RawImage>("SV");
    _preview = view.Part<Image>("ColorPreview");
    _svMark = view.Rect("SVMark");
    _hueMark = view.Rect("HueMark");
    _recentRow = view.PartObject("Recent");

    _hueTex = NewTexture("Оттенки", 1, kHueSteps, true);
    // Dividing by one less than the count makes the last row reach 63 / 63 = 1. The rows must run
    // the same way as `PickHue`, which takes the height on the strip as the hue.
    for (int i = 0; i < kHueSteps; ++i) {
        _hueTex->SetPixel(0, i, Color::FromHsv({static_cast<float>(i) / (kHueSteps - 1), 1, 1}).ToBytes());
    }
    view.Part<RawImage>("Hue").SetTexture(_hueTex);
    _svTex = NewTexture("Насыщенность и яркость", kSquareSide, kSquareSide, true);
    _svImg->SetTexture(_svTex);

    auto& square = view.Part<CustomItemPointerSurface>("SV");
    square.onDown = square.onDrag = [self = shared_from_this()](Vec2 at) { self->PickColourSquare(at); };
    auto& strip = view.Part<CustomItemPointerSurface>("Hue");
    strip.onDown = strip.onDrag = [self = shared_from_this()](Vec2 at) { self->PickHue(at); };

    // The window must have a part for each preset, from "Preset0" on.
    for (size_t index = 0; index < kPresets.size(); ++index) {
        BindAction(view, fmt::format("Preset{}", index),
                   [color = kPresets[index]](CustomItemEditor& editor) { editor.SetColor(color); });
    }
}

void CustomItemEditor::BuildTools(JournalWindowControls& view) {
    const auto tool = [&](std::string_view part, Tool which) {
        BindAction(view, part, [which](CustomItemEditor& editor) {
            editor.SetTool(which);
            editor.Refresh();
        });
        return Ref(&view.Part<Button>(part));
    };
    _penBtn = tool("Pen", Tool::Pen);
    _eraserBtn = tool("Eraser", Tool::Eraser);
    _fillBtn = tool("Fill", Tool::Fill);
    _pickBtn = tool("Pick", Tool::Pick);
    _brushText = view.Part<Label>("Brush/Label");
    BindAction(view, "Brush", [](CustomItemEditor& editor) {
        // Steps through the widths and wraps round: 1 becomes 2, and `kWidestBrush` gives
        // remainder 0 and becomes 1.
        editor._brush = editor._brush % kWidestBrush + 1;
        editor.Refresh();
    });
    _mirrorBtn = view.Part<Button>("Mirror");
    BindAction(view, "Mirror", [](CustomItemEditor& editor) {
        editor._mirror = !editor._mirror;
        editor.Refresh();
    });
    _gridBtn = view.Part<Button>("Grid");
    BindAction(view, "Grid", [](CustomItemEditor& editor) {
        editor._grid = !editor._grid;
        editor.Refresh();
    });
    BindAction(view, "Undo", [](CustomItemEditor& editor) {
        editor.Undo();
        editor.Refresh();
    });
    BindAction(view, "Clear", [](CustomItemEditor& editor) {
        editor.WholePicture([](PixelCanvas& canvas) { canvas.Clear(); });
        editor.Refresh();
    });
    BindAction(view, "Flip", [](CustomItemEditor& editor) {
        editor.WholePicture([](PixelCanvas& canvas) { canvas.Flip(); });
        editor.Refresh();
    });
    // Without a caller's way to choose a base the button is hidden, and no action is bound to it.
    view.PartObject("PickBase").SetActive(static_cast<bool>(_opt.pickBase));
    if (_opt.pickBase) BindAction(view, "PickBase", [](CustomItemEditor& editor) { editor.PickBase(); });
}

void CustomItemEditor::BuildProperties(JournalWindowControls& view) {
    _nameInput = view.Part<InputField>("Name");
    _descInput = view.Part<InputField>("Description");
    // Typing does not reach `_item` by itself; `CaptureProps` and `Confirm` read the inputs back.
    _nameInput->SetTextSilently(_item.name);
    _descInput->SetTextSilently(_item.desc);
    _descRow = view.PartObject("DescriptionRow");
    _footRow = view.PartObject("Footprint");
    _unitsText = view.Part<Label>("UnitsValue");
    _footText = view.Part<Label>("FootprintValue");
    _kindDecorBtn = view.Part<Button>("KindDecor");
    _kindItemBtn = view.Part<Button>("KindItem");
    BindAction(view, "KindDecor", [](CustomItemEditor& editor) {
        editor.SetKind(0);
        editor.Refresh();
    });
    BindAction(view, "KindItem", [](CustomItemEditor& editor) {
        editor.SetKind(1);
        editor.Refresh();
    });
    for (const auto& [part, by] : {std::pair{"UnitsMinus", -kUnitsStep}, {"UnitsPlus", kUnitsStep}}) {
        BindAction(view, part, [by](CustomItemEditor& editor) {
            editor.ChangeUnits(by);
            editor.Refresh();
        });
    }
    for (const auto& [part, by] : {std::pair{"FootprintMinus", -1}, {"FootprintPlus", 1}}) {
        BindAction(view, part, [by](CustomItemEditor& editor) {
            editor.ChangeFootprint(by);
            editor.Refresh();
        });
    }
    // `_sizeBtns` runs parallel to `kCanvasSides`, and the side also names the part, as in
    // "Size16". A new side needs a part in the window and room in the array.
    for (size_t index = 0; index < kCanvasSides.size(); ++index) {
        const int side = kCanvasSides[index];
        const std::string part = fmt::format("Size{}", side);
        _sizeBtns[index] = view.Part<Button>(part);
        BindAction(view, part, [side](CustomItemEditor& editor) {
            editor.ResizeCanvas(side, side);
            editor.Refresh();
        });
    }
}

// Handlers change the state first and call this afterwards. Without a window it does nothing, so a
// late call does no harm.
void CustomItemEditor::Refresh() {
    if (!_window) return;
    Redraw();
    if (_gridImg) _gridImg->Owner().SetActive(_grid);
    if (_preview) _preview->SetColor(_tool == Tool::Eraser ? kEraserPreview : Color::FromBytes(_color));
    RefreshColourSquare();
    PlaceMark(_svMark.Get(), {_sat, _val});
    PlaceMark(_hueMark.Get(), {0.5f, _hue});
    RefreshRecent();

    MapEditorUI::SetOn(_penBtn.Get(), _tool == Tool::Pen);
    MapEditorUI::SetOn(_eraserBtn.Get(), _tool == Tool::Eraser);
    MapEditorUI::SetOn(_fillBtn.Get(), _tool == Tool::Fill);
    MapEditorUI::SetOn(_pickBtn.Get(), _tool == Tool::Pick);
    MapEditorUI::SetOn(_mirrorBtn.Get(), _mirror);
    MapEditorUI::SetOn(_gridBtn.Get(), _grid);
    MapEditorUI::SetOn(_kindDecorBtn.Get(), !_item.IsItem());
    MapEditorUI::SetOn(_kindItemBtn.Get(), _item.IsItem());
    for (size_t index = 0; index < kCanvasSides.size(); ++index) {
        const int side = kCanvasSides[index];
        // Both sides must match: a canvas of 32 by 48 lights none of the buttons.
        MapEditorUI::SetOn(_sizeBtns[index].Get(), _px.Width() == side && _px.Height() == side);
    }

    // The text functions hold copies of the brush size and the item, not the editor, so they can
    // be called at a later time. A new value needs another `Refresh` to be shown.
    if (_brushText) LocalizedText::Show(*_brushText, [size = _brush] { return L::T("painter.brush_size", size); });
    if (_unitsText) _unitsText->SetText(Units(_item.units));
    if (_footText) {
        LocalizedText::Show(*_footText, [item = _item] {
            // Cells of its own come before the width and height, which do not describe such a
            // footprint.
            if (item.HasCells()) return L::T("painter.footprint_own");
            if (item.fw == 0) return L::T("painter.footprint_none");
            return fmt::format("{}×{}", item.fw, item.fh);
        });
    }
    if (_footRow) _footRow->SetActive(!_item.IsItem());
    if (_descRow) _descRow->SetActive(_item.IsItem());
}

void CustomItemEditor::RefreshColourSquare() {
    if (!_svTex) return;
    // Rows carry brightness and columns saturation, the same axes that `PickColourSquare` reads
    // and the mark is placed by.
    for (int i = 0; i < kSquareSide; ++i) {
        for (int j = 0; j < kSquareSide; ++j) {
            const float saturation = static_cast<float>(j) / (kSquareSide - 1);
            const float value = static_cast<float>(i) / (kSquareSide - 1);
            _svTex->SetPixel(j, i, Color::FromHsv({_hue, saturation, value}).ToBytes());
        }
    }
    // The texture stays the same object while its texels change, so the image is told of the
    // change explicitly.
    if (_svImg) _svImg->Owner().Require<UiRect>().NoteChanged();
}

void CustomItemEditor::RefreshRecent() {
    Object* row = _recentRow.Get();
    if (!row) return;
    MapEditorUI::Clear(*row);
    for (const Color32 color : Recent()) {
        Object& swatch = UiPrefabLibrary::Create("MapPaintSwatch", row);
        auto& view = swatch.Require<JournalWindowControls>();
        view.Part<Image>("Color").SetColor(Color::FromBytes(color));
        // The colour is captured by value, because the recent list is reordered as colours are
        // used.
        swatch.Require<Button>().OnClick.Subscribe(view, [weak = weak_from_this(), color] {
            if (const auto self = weak.lock()) self->SetColor(color);
        });
        swatch.SetActive(true);
    }
}

// Zoom and pan.

void CustomItemEditor::ZoomAround(float factor, Vec2 pivot) {
    // `_pan` is scaled about the pivot. Going from zoom 1 to 2 with the pivot at 100 and no pan
    // gives 100 - 100 × 2 = -100: the spot that was 100 from the middle is now 200 from the
    // canvas's centre, less 100, and so still under the pivot.
    const float before = _zoom;
    const float after = std::clamp(_zoom * factor, kLeastZoom, kMostZoom);
    // At a limit the zoom does not change, and `_pan` is left alone too.
    if (std::abs(after - before) <= before * 1e-6f) return;
    _zoom = after;
    // The point under the pivot stays where it is.
    _pan = pivot - (pivot - _pan) * (after / before);
    // Limits the new pan to the canvas's edges, so near an edge the point under the pivot may
    // still shift.
    Fit();
}

void CustomItemEditor::PanBy(Vec2 delta) {
    // `Fit` writes the limited value back to `_pan`, so dragging past an edge builds up no excess
    // to be dragged back.
    _pan += delta;
    Fit();
}

void CustomItemEditor::ResetZoom() {
    // This is the lower limit of `ZoomAround`, so zooming out from here does nothing.
    _zoom = kLeastZoom;
    _pan = Vec2(0);
    Fit();
}

// Painting.

Vec2i CustomItemEditor::PixelAt(Vec2 normalised) const {
    // On a width of 32, 0.5 gives pixel 16. The far edge, 1.0, gives 32 and is clamped to 31; a
    // point slightly before the start is floored to -1 and clamped to 0.
    const int x = static_cast<int>(std::floor(normalised.x * _px.Width()));
    const int y = static_cast<int>(std::floor(normalised.y * _px.Height()));
    return {std::clamp(x, 0, _px.Width() - 1), std::clamp(y, 0, _px.Height() - 1)};
}

void CustomItemEditor::PointerDown(Vec2 normalised) {
    const Vec2i at = PixelAt(normalised);
    // Each press starts with no stroke, and only the pen and the eraser begin one below.
    _stroking = false;
    switch (_tool) {
        case Tool::Fill:
            PushUndo();
            if (_px.Fill(at.x, at.y, _color)) {
                _changed = true;
                // A fill uses its colour as a stroke does.
                if (RememberColor(_color)) RefreshRecent();
            }
            Redraw();
            return;
        case Tool::Pick:
            // An empty pixel has no colour to take, so the current one stays. The pen comes back
            // in either case.
            if (const Color32 picked = _px.At(at.x, at.y); picked.a != 0) {
                _color = Opaque(picked);
                const Hsv hsv = Color::FromBytes(_color).ToHsv();
                _hue = hsv.h;
                _sat = hsv.s;
                _val = hsv.v;
            }
            _tool = Tool::Pen;
            Refresh();
            return;
        case Tool::Pen:
        case Tool::Eraser: {
            // Saved before the first stamp. The drag that follows adds no step, so one undo takes
            // back the whole stroke.
            PushUndo();
            // The recent row shows the colour at once, not at the next press of a control.
            if (_tool == Tool::Pen && RememberColor(_color)) RefreshRecent();
            _stroking = true;
            _lastX = at.x;
            _lastY = at.y;
            _px.Stamp(at.x, at.y, _brush, _tool == Tool::Eraser ? Color32{} : _color, _mirror);
            _changed = true;
            Redraw();
            return;
        }
    }
}

void CustomItemEditor::PointerDrag(Vec2 normalised) {
    // Only the drag whose own press began a stroke paints: after the picker's press the pen is chosen, but that drag
    // has no undo step and no start of its own.
    if (!_stroking || (_tool != Tool::Pen && _tool != Tool::Eraser)) return;
    const Vec2i at = PixelAt(normalised);
    // Movement inside one pixel would paint the same place again. Otherwise a line is drawn from
    // the last pixel, so that a quick drag leaves no gaps between pointer events.
    if (at.x == _lastX && at.y == _lastY) return;
    const Vec2i from = _lastX < 0 ? at : Vec2i(_lastX, _lastY);
    _px.Line(from.x, from.y, at.x, at.y, _brush, _tool == Tool::Eraser ? Color32{} : _color, _mirror);
    _changed = true;
    _lastX = at.x;
    _lastY = at.y;
    Redraw();
}

// Colours.

void CustomItemEditor::SetColor(Color32 color) {
    _color = Opaque(color);
    const Hsv hsv = Color::FromBytes(_color).ToHsv();
    _hue = hsv.h;
    _sat = hsv.s;
    _val = hsv.v;
    // The eraser and the picker do not paint with the chosen colour, so they give way to the pen;
    // the fill does, and stays.
    if (_tool == Tool::Eraser || _tool == Tool::Pick) _tool = Tool::Pen;
    Refresh();
}

void CustomItemEditor::PickColourSquare(Vec2 normalised) {
    _sat = normalised.x;
    _val = normalised.y;
    ApplyHsv();
}

void CustomItemEditor::PickHue(Vec2 normalised) {
    _hue = normalised.y;
    ApplyHsv();
}

// Works from the three values to the colour and never reads them back. Dragging down to black
// therefore keeps hue and saturation, which black bytes could not give back.
void CustomItemEditor::ApplyHsv() {
    _color = Opaque(Color::FromHsv({_hue, std::clamp(_sat, 0.0f, 1.0f), std::clamp(_val, 0.0f, 1.0f)}).ToBytes());
    if (_tool == Tool::Eraser || _tool == Tool::Pick) _tool = Tool::Pen;
    Refresh();
}

// Tells whether the list changed, so that the caller rebuilds the row only then. With red, blue,
// green, using blue gives blue, red, green and true; using blue again gives false.
bool CustomItemEditor::RememberColor(Color32 color) {
    std::vector<Color32>& recent = Service<PainterState>().recent;
    if (!recent.empty() && recent.front() == color) return false;
    std::erase(recent, color);
    recent.insert(recent.begin(), color);
    if (recent.size() > kMostRecent) recent.resize(kMostRecent);
    return true;
}

void CustomItemEditor::SetTool(Tool tool) {
    _tool = tool;
}

// Whole pictures and undo.

void CustomItemEditor::PushUndo() {
    _undo.Push(_px);
}

// `change` must keep the canvas size, since `Redraw` skips a texture of another size. Resizing
// goes through `ResizeCanvas`.
void CustomItemEditor::WholePicture(const std::function<void(PixelCanvas&)>& change) {
    PushUndo();
    change(_px);
    _changed = true;
    Redraw();
}

void CustomItemEditor::ResizeCanvas(int width, int height) {
    width = std::clamp(width, 1, PixelCanvas::kLargest);
    height = std::clamp(height, 1, PixelCanvas::kLargest);
    // Compared after clamping and before the undo step, so asking for the present size leaves no
    // step behind.
    if (width == _px.Width() && height == _px.Height()) return;
    PushUndo();
    _px.Resize(width, height);
    _changed = true;
    MakeCanvasImages();
}

void CustomItemEditor::Undo() {
    if (_undo.Empty()) {
        _ui->Toast([] { return L::T("painter.nothing_to_undo"); }, kToastSeconds);
        return;
    }
    // The step taken back may have been a resize, and then the canvas and grid textures must be
    // made anew. Steps hold pictures alone: kind, units and footprint are not restored.
    const Vec2i before(_px.Width(), _px.Height());
    _px = _undo.Pop();
    const bool sameSize = before == Vec2i(_px.Width(), _px.Height());
    if (!sameSize) MakeCanvasImages();
    Redraw();
}

// Properties.

void CustomItemEditor::SetKind(int32_t kind) {
    _item.kind = kind;
    // Turning an item of 0.5 units into decor raises it to 1; turning decor into an item keeps its
    // units.
    if (kind == 0) _item.units = std::max(_item.units, 1.0f);
}

void CustomItemEditor::ChangeUnits(float by) {
    _item.units = std::clamp(_item.units + by, kLeastUnits, kMostUnits);
}

void CustomItemEditor::ChangeFootprint(int by) {
    // The buttons replace a footprint of separate cells with a square one. The height follows the
    // width: 1 by 2 with one step up becomes 2 by 2, and 0 means none.
    _item.ClearCells();
    _item.fw = _item.fh = std::clamp(_item.fw + by, 0, kWidestFootprint);
}

void CustomItemEditor::CaptureProps() {
    if (_nameInput) _item.name = _nameInput->Text();
    if (_descInput) _item.desc = _descInput->Text();
}

void CustomItemEditor::PickBase() {
    if (!_opt.pickBase) return;
    // The inputs may be gone by the time the choice is made, so their texts are kept in `_item`
    // for the rebuilt window.
    CaptureProps();
    const std::weak_ptr<CustomItemEditor> weak = weak_from_this();
    // Both callbacks hold the editor, as its window may close during the choice and release its
    // own references. Either way the window comes back; a chosen picture first gets an undo step
    // holding the one it replaces.
    _opt.pickBase(
        [self = shared_from_this()](CustomItem::Pixels pixels, std::string baseKey, std::string baseName) {
            self->PushUndo();
            self->_px = PixelCanvas(pixels);
            self->_item.baseKey = std::move(baseKey);
            self->_item.baseName = std::move(baseName);
            self->_changed = true;
            self->BuildWindow();
        },
        [self = shared_from_this()] { self->BuildWindow(); });
}

// Leaving.

void CustomItemEditor::Confirm() {
    // Works on a copy and closes the window only after every check has passed, so a blank canvas
    // or a refused item leaves the player in the editor with their work.
    if (_px.IsBlank()) {
        _ui->Toast([] { return L::T("painter.canvas_empty"); }, kToastSeconds);
        return;
    }
    CustomItem result = _item;
    // A name of spaces alone is trimmed to nothing and then gets the default name.
    result.name = _nameInput ? std::string(Trim(_nameInput->Text())) : result.name;
    if (result.name.empty()) result.name = L::T("mapeditor.items.default_name");
    result.desc = _descInput ? std::string(Trim(_descInput->Text())) : result.desc;
    result.w = _px.Width();
    result.h = _px.Height();
    result.png = CustomItem::Encode(_px.Rgba(), _px.Width(), _px.Height());
    // Comes after all fields are set, so that it judges the finished item with its encoded
    // picture.
    if (!result.Normalize()) {
        _ui->Toast([] { return L::T("painter.failed"); }, kToastSeconds);
        return;
    }
    // Kept before `result` is moved away to the caller.
    _item = result;
    const auto self = shared_from_this();  // The window's close lets go of the editor.
    _ui->CloseModal();
    // Called after the close, so a window that the caller opens here is not the one closed.
    if (_opt.done) _opt.done(std::move(result));
}

void CustomItemEditor::Cancel() {
    const auto self = shared_from_this();
    // `_changed` marks work on the picture; without it the window closes and no question is asked.
    if (!_changed) {
        _ui->CloseModal();
        if (_opt.cancel) _opt.cancel();
        return;
    }
    // The question may take the window's place, so the texts are kept first. Returning then builds
    // the window again from the editor, which the answers hold alive through `self`.
    CaptureProps();
    _ui->Ask(Of("painter.leave_title"), Of("painter.leave_question"),
             {{Of("painter.leave"),
               [self] {
                   if (self->_opt.cancel) self->_opt.cancel();
               }},
              {Of("painter.return"), [self] { self->BuildWindow(); }}});
}

}  // namespace cinder
