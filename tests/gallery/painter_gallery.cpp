#include "client/startup/menu/agreement_consent.h"
#include "editor/core/kit/custom_item_editor_outlet.h"
#include "editor/core/kit/map_editor_ui.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "engine/platform/platform.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/core/ui_rect.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

/// The paint window of a new decor, opened from the editor, with a lantern drawn by hand: a post, its glass in
/// another colour, and a flame filled in.
class PainterPictures {
public:
    explicit PainterPictures(drive::Player& player) : _player(player) {}

    void Open() {
        CustomItem item;
        item.id = "a1b2c3d4e5f6";
        item.name = "Фонарь";
        MapEditorUI& ui = *MapEditorController::Instance->Ui();
        // The editor's own picker of starting pictures stands in its place: a list that only goes back.
        Service<CustomItemEditorOutlet>().Open(ui, item, {.pickBase = [&ui](auto, std::function<void()> back) {
                                                   ui.ChoiceList("Основа", std::nullopt, std::move(back));
                                               }});
    }

    /// The middle of canvas pixel (x, y) of a 32 by 32 canvas on the screen.
    Vec2 Pixel(int x, int y) {
        const Rect area = _player.Find("MapItemPainter/CanvasImage").Require<UiRect>().ScreenArea();
        return area.Min() + area.Size() * Vec2((x + 0.5f) / 32, (y + 0.5f) / 32);
    }

    void DrawLantern() {
        _player.Click("MapItemPainter/Preset6");
        _player.Drag(Pixel(15, 1), Pixel(15, 18));
        _player.Click("MapItemPainter/Brush").Click("MapItemPainter/Preset1");
        _player.Drag(Pixel(10, 18), Pixel(20, 18)).Drag(Pixel(10, 28), Pixel(20, 28));
        _player.Drag(Pixel(10, 18), Pixel(10, 28)).Drag(Pixel(20, 18), Pixel(20, 28));
        _player.Click("MapItemPainter/Fill").Click("MapItemPainter/Preset14").Click(Pixel(15, 23));
        _player.Click("MapItemPainter/Pen").Click("MapItemPainter/Mirror").Click("MapItemPainter/Preset17");
        _player.Drag(Pixel(4, 0), Pixel(9, 3)).Drag(Pixel(9, 3), Pixel(13, 1));
    }

private:
    drive::Player& _player;
};

#define OPEN_EDITOR()                                                                     \
    AgreementConsent::Acknowledge();                                                      \
    RunFrames(2);                                                                         \
    player.Click("MainMenu/MapEditorButton");                                             \
    ASSERT_TRUE(RunUntil([] { return MapEditorController::Instance.Get() != nullptr; })); \
    RunFor(6s)

TEST_P(Gallery, EditorPainter) {
    OPEN_EDITOR();
    PainterPictures painter(player);
    painter.Open();
    RunFrames(2);
    Picture("blank");
    painter.DrawLantern();
    RunFrames(2);
    Picture();
    player.Click("MapItemPainter/KindItem").Click("MapItemPainter/ZoomIn").Click("MapItemPainter/ZoomIn");
    RunFrames(2);
    Picture("item");
    player.Click("MapItemPainter/Cancel");
    RunFrames(2);
    Picture("leave");
}

TEST_P(Gallery, EditorPainterPhone) {
    Service<Platform>().isMobile = true;
    OPEN_EDITOR();
    player.Resize(960, 440);
    PainterPictures painter(player);
    painter.Open();
    painter.DrawLantern();
    RunFrames(2);
    Picture();
}

}  // namespace
}  // namespace cinder
