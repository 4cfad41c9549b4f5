#include "client/shell/localization/l.h"
#include "client/startup/menu/agreement_consent.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "engine/platform/platform.h"
#include "engine/scene/object.h"
#include "engine/ui/core/ui_rect.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

/// The paint window of a new decor, opened from the editor's palette, with a lantern drawn by hand: a post, its
/// glass in another colour, a flame filled in, and grass mirrored at its foot.
class PainterPictures {
public:
    explicit PainterPictures(drive::Player& player) : _player(player) {}

    /// Through the palette's tile of its own drawn items.
    void Open() {
        _player.Click("Sections/Section3").Click("ItemsContent/Нарисовать");
        _player.Fill("MapItemPainter/Name", "Фонарь");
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
    player.Click(L::T("painter.return"))
        .Click("MapItemPainter/PickBase")
        .Click("TabsContent/Tab оружие")
        .Click("Tiles/Content/Icon[5]");
    RunFrames(2);
    Picture("base");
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
