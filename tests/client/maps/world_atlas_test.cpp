/*
 * Opens the map window's world page in a running client and checks the atlas, the list beside it
 * and the zoom against one another. Setup enters the world, opens the window, clicks the world tab
 * and only then looks up the page, which the tests and both helpers read through one pointer. A
 * location is named by its map button, a lookup turns the name into an index, and the index leads
 * to the button and to the selection. Where layout or a glide is measured, frames or time run
 * first.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "client/maps/field_atlas.h"
#include "client/maps/map_ui.h"
#include "client/maps/world_map_location_list.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// The world page of the map window in the birch forest: the atlas of strips, the sidebar's list and the glide.
class WorldAtlas : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(RunUntil([] { return MapUI::Instance != nullptr; }));
        MapUI::Instance->buttonMapToogle();
        RunFrames();
        player.Click("WorldTab");
        RunFrames(3);
        page = player.Find("GlobalMap").Get<WorldMapLocationList>();
        ASSERT_NE(page, nullptr);
    }

    // Returns the place in the page's own entries, the same numbering that MapButton, Selected and
    // CurrentEntry use, or -1 when no entry has that button.
    int IndexOf(std::string_view mapButton) const {
        for (int index = 0; index < std::ssize(page->entries); ++index) {
            if (page->entries[index].mapButton == mapButton) return index;
        }
        return -1;
    }
    /// How far the centre of a map button lies from the centre of the atlas's view, in canvas units.
    float OffCentre(int index) const {
        const Rect view = page->worldScroll->Viewport().ScreenArea();
        // Both rectangles are taken on the screen, so the scroll and the zoom are already in them
        // and the distance shrinks as a glide brings the button in.
        const Rect button = page->MapButton(index)->GetRect().ScreenArea();
        return Length(view.Center() - button.Center());
    }

    WorldMapLocationList* page = nullptr;
};

TEST_F(WorldAtlas, StripsFollowTheLayoutAndOnlyThoseNearTheViewHoldAPicture) {
    const FieldAtlas::Layout& layout = *FieldAtlas::Data();
    // Rounded up, so that a part left over still gets a strip: a width of 1000 with strips of 300
    // gives (1000 + 299) / 300 = 4 columns.
    const int columns = (layout.width + layout.stripWidth - 1) / layout.stripWidth;
    const int rows = (layout.height + layout.tileHeight - 1) / layout.tileHeight;
    ASSERT_EQ(std::ssize(page->Strips()), columns * rows);
    const UiRect& last = page->Strips().back()->GetRect();
    EXPECT_EQ(last.Owner().Name(), "Atlas " + std::to_string(columns * rows - 1));
    // The last strip covers only what the full ones leave: in a width of 1000 with 4 columns of
    // 300, that is 1000 - 3 * 300 = 100.
    EXPECT_EQ(last.SizeDelta(),
              Vec2(layout.width - (columns - 1) * layout.stripWidth, layout.height - (rows - 1) * layout.tileHeight));
    int shown = 0;
    for (const Ref<RawImage>& strip : page->Strips()) shown += strip->IsEnabled() && strip->GetTexture() ? 1 : 0;
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, columns * rows) << "the strips far from the view are released";

    // The page in the forest glides to it and marks it: its button carries the badge and a symbol of its own.
    EXPECT_EQ(page->CurrentEntry(), IndexOf("GoLocalOnline"));
    const Vec2 centred = page->CenteredPosition(page->MapButton(page->CurrentEntry())->GetRect());
    EXPECT_NEAR(page->worldScroll->NormalizedPosition().x, centred.x, 0.01f);
    EXPECT_NEAR(page->worldScroll->NormalizedPosition().y, centred.y, 0.01f);
    EXPECT_NE(player.Find("GoLocalOnline").FindDeep("MapLocationBadge"), nullptr);
    EXPECT_NE(player.Find("GoLocalOnline").FindDeep("Atlas symbol"), nullptr);
}

TEST_F(WorldAtlas, AChoiceInTheListGlidesTheAtlasToItAndAChoiceOnTheAtlasMarksTheList) {
    const int city = IndexOf("GoLocalOnline2");
    ASSERT_GE(city, 0);
    const float before = OffCentre(city);
    player.Click("ListGoLocalOnline2");
    // The click only starts the glide, while the selection changes at once; the second that runs
    // below gives the glide time to end.
    EXPECT_TRUE(page->IsFocusing());
    EXPECT_EQ(page->Selected(), city);
    RunFor(1s);
    EXPECT_FALSE(page->IsFocusing());
    EXPECT_LT(OffCentre(city), before);
    EXPECT_LT(OffCentre(city), 40) << "the city lies within the atlas's reach of the centre";

    // A camp chosen on the atlas shows the camps' group with it chosen.
    page->MapButton(IndexOf("GoLocalOnline2S"))->Fire();
    RunFrames();
    EXPECT_TRUE(page->ShowsCamps());
    EXPECT_TRUE(page->campsContent->Owner().IsActive());
    EXPECT_FALSE(page->gatheringContent->Owner().IsActive());
    EXPECT_EQ(page->Selected(), IndexOf("GoLocalOnline2S"));
    EXPECT_EQ(MapUI::Instance->idScens, 12);
}

TEST_F(WorldAtlas, TheSidebarFoldsToAStripAndTheAtlasTakesTheRoom) {
    UiRect& viewport = page->worldScroll->Viewport();
    EXPECT_FLOAT_EQ(viewport.OffsetMin().x, page->expandedWidth + WorldMapLocationList::kViewportGap);
    player.Click("SidebarToggle");
    RunFrames();
    EXPECT_FALSE(page->expanded);
    EXPECT_FLOAT_EQ(page->sidebar->Width(), WorldMapLocationList::kCollapsedWidth);
    EXPECT_EQ(player.Read("SidebarToggle/Label"), ">");
    EXPECT_FALSE(page->listBody->IsActive());
    EXPECT_FLOAT_EQ(viewport.OffsetMin().x, WorldMapLocationList::kCollapsedWidth + WorldMapLocationList::kViewportGap);
    player.Click("SidebarToggle");
    RunFrames();
    EXPECT_EQ(player.Read("SidebarToggle/Label"), "<");
    EXPECT_TRUE(page->listBody->IsActive());
}

TEST_F(WorldAtlas, ZoomKeepsThePointUnderThePointerWithinItsBoundsAndButtonsKeepTheirSize) {
    UiRect& content = *page->worldScroll->Content();
    const Rect view = page->worldScroll->Viewport().ScreenArea();
    // The point lies off the centre so that a wrong anchor shows: a zoom about the centre would
    // carry it from (30, -20) to (45, -30), well past the tolerance of 1.
    const Vec2 at = view.Center() + Vec2(30, -20);
    const Vec2 under = content.ScreenToLocal(at);
    page->ZoomAtlas(at, 1.5f);
    RunFrames();
    EXPECT_NEAR(content.Owner().LocalScale().x, WorldMapLocationList::kContentScale * 1.5f, 0.001f);
    const Vec2 still = content.LocalToScreen(under);
    EXPECT_NEAR(still.x, at.x, 1);
    EXPECT_NEAR(still.y, at.y, 1);
    const Vec3 button = page->MapButton(0)->Owner().WorldScale();
    // Dividing out the content's own scale leaves that of its parent, so the ratio is 1 only if
    // the button undoes the zoom: at a content scale of 1.5 its local scale must be 1 / 1.5.
    const Vec3 canvas = content.Owner().WorldScale() / content.Owner().LocalScale();
    EXPECT_NEAR(button.x / canvas.x, 1, 0.01f) << "on the screen a button keeps its size";

    // Never past two and a half, and never so small that the atlas no longer fills the view.
    for (int step = 0; step < 10; ++step) page->ZoomAtlas(at, 2);
    // Ten doublings would multiply the scale by 1024, so the bound alone decides the value here.
    EXPECT_FLOAT_EQ(content.Owner().LocalScale().x, WorldMapLocationList::kLargestScale);
    for (int step = 0; step < 20; ++step) page->ZoomAtlas(at, 0.5f);
    RunFrames();
    const Rect whole = content.ScreenArea();
    // The larger ratio is taken because the atlas needs to fill only one side of the view; 0.999
    // leaves room for rounding.
    EXPECT_GE(std::max(whole.width / view.width, whole.height / view.height), 0.999f);
    EXPECT_NEAR(page->MapButton(0)->Owner().LocalScale().x, 1 / WorldMapLocationList::kButtonScaleFloor, 0.001f)
        << "buttons stop shrinking the atlas below 0.85";

    // Outside the view nothing happens.
    const float scale = content.Owner().LocalScale().x;
    page->ZoomAtlas(view.Min() - Vec2(50), 2);
    EXPECT_FLOAT_EQ(content.Owner().LocalScale().x, scale);
}

}  // namespace
}  // namespace cinder
