/*
 * Draws figures made of plain coloured pictures and compares small areas of the frame, letter by
 * letter, with the outline expected around them. The fixture mounts a pack in which a part's ink
 * has the part's key with "Ink/" in front; the tests then build a figure with Figure, Part and
 * Ink, run frames and read the result through Draw().Sketch. Several of them run a single frame
 * after a change, so ink that lags behind its part fails. The last test uses the Players fixture
 * instead and measures inks against the sprites of a person in the world.
 */
#include "client/player/view/figure/figure_ink.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "client/player/look/derived_sprites.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/pack/pack.h"
#include "engine/assets/pack/sprite_record.h"
#include "engine/assets/resources.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/sorting/sorting_group.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "tests/client/player/players_test.h"
#include "tests/support/render/render_test.h"

namespace cinder {
namespace {

class FigureInkDrawing : public RenderTest {
protected:
    FigureInkDrawing() {
        app.RegisterComponents<FigureInk>();
        std::vector<Entry> entries;
        // An ink is one pixel larger than its part on each side, and one unit is one pixel. An arm
        // at (20, 20) fills columns 20 and 21 and rows 20 to 22; its ink fills columns 19 to 22
        // and rows 19 to 23.
        AddPicture(entries, "Figure/Arm", {2, 3}, {255, 0, 0, 255}, 0);
        AddPicture(entries, "Ink/Figure/Arm", {4, 5}, {0, 0, 255, 255}, 1);
        // Has no entry under "Ink/", which the tests of a missing ink rely on.
        AddPicture(entries, "Figure/Bare", {2, 2}, {255, 255, 255, 255}, 0);
        AddPicture(entries, "Figure/Banded", {2, 3}, {255, 255, 255, 255}, 0);
        AddBandedInk(entries);
        Service<AssetLibrary>().Mount("figure", Pack::FromBytes(Pack::Build(std::move(entries))));
    }

    /// An ink that can show only in its two lowest rows and its top one, so that it is drawn by more quads than the
    /// arm's.
    static void AddBandedInk(std::vector<Entry>& entries) {
        const std::string key = "Ink/Figure/Banded";
        PageRecord page{Bitmap(4, 5)};
        // Starts at the green byte, so that two further on is alpha. Every pixel turns opaque
        // green, also in the rows that must not be drawn: ignoring the shown rectangles would
        // close the ring and fail the sketches.
        for (size_t channel = 1; channel < page.bitmap.rgba.size(); channel += Bitmap::kChannels) {
            page.bitmap.rgba[channel] = 255;
            page.bitmap.rgba[channel + 2] = 255;
        }
        // The first rectangle covers rows 0 and 1, the second row 4. Rows 2 and 3 are left out, so
        // the sketches, which list rows from the top down, have ".WW." twice under the first
        // "GGGG".
        const SpriteRecord sprite{.page = key,
                                  .width = 4,
                                  .height = 5,
                                  .pivot = Vec2(1),
                                  .pixelsPerUnit = 1,
                                  .shown = {{.right = 4, .top = 2}, {.bottom = 4, .right = 4, .top = 5}},
                                  .opaqueOrClear = true};
        entries.push_back({EntryKind::Page, key, "", page.Encode()});
        entries.push_back({EntryKind::Sprite, key, "", sprite.Encode()});
    }

    static Object& Figure(Vec3 position) {
        Object& figure = Object::Create("Тело");
        figure.SetPosition(position);
        figure.Add<SortingGroup>();
        return figure;
    }
    // The offset is added to the figure's position at this moment, so the figure has to be placed
    // before its parts.
    static SpriteRenderer& Part(Object& figure, const Asset<Sprite>& sprite, Vec3 at, int order) {
        SpriteRenderer& part = Show(sprite, figure.Position() + at, &figure);
        part.SetSortingOrder(order);
        return part;
    }
    // Order -1 lies below the 1 and 2 that the parts get, and the figure's sorting group holds
    // them together, so one part's ink stays behind the other parts too.
    static void Ink(Object& figure) { Object::Create("Тушь", &figure).Add<FigureInk>().SetSortingOrder(-1); }
};

TEST_F(FigureInkDrawing, RingsTheWholeFigureBehindAllItsParts) {
    Object& figure = Figure(Vec3(20, 20, 0));
    const Asset<Sprite> arm = Resources::Load<Sprite>("Figure/Arm");
    Part(figure, arm, Vec3(0), 1);
    // The second arm's ink lies over the first arm's pixels, but behind them.
    Part(figure, arm, Vec3(2, 0, 0), 2);
    Ink(figure);
    RunFrames(2);
    // The arms fill columns 20 to 23, their inks 19 to 22 and 21 to 24. In columns 21 and 22 ink
    // and arm meet, and red has to win there, or a blue line would split the figure.
    EXPECT_EQ(Draw().Sketch(18, 18, 8, 7), "........ .BBBBBB. .BRRRRB. .BRRRRB. .BRRRRB. .BBBBBB. ........");
}

TEST_F(FigureInkDrawing, FollowsWhatEachPartShowsAndLeavesOutWhatHasNoInk) {
    Object& figure = Figure(Vec3(20, 20, 0));
    const Asset<Sprite> arm = Resources::Load<Sprite>("Figure/Arm");
    SpriteRenderer& part = Part(figure, Resources::Load<Sprite>("Figure/Bare"), Vec3(0), 1);
    // If a disabled part were still inked, its ring would show in columns 29 to 32, inside the
    // area sketched below.
    SpriteRenderer& hidden = Part(figure, arm, Vec3(10, 0, 0), 1);
    hidden.SetEnabled(false);
    Ink(figure);
    RunFrames(2);
    EXPECT_EQ(Draw().Sketch(18, 18, 16, 6),
              "................ ................ ..WW............ ..WW............ "
              "................ ................");

    // A copy that the game painted, as clothes of another colour, keeps its original's outline.
    Bitmap green(2, 3);
    for (size_t channel = 1; channel < green.rgba.size(); channel += Bitmap::kChannels) {
        green.rgba[channel] = 255;
        green.rgba[channel + 2] = 255;
    }
    part.SetSprite(SpriteLike(arm, green, " (цвет)"));
    RunFrames(2);
    EXPECT_EQ(Draw().Sketch(19, 19, 4, 5), "BBBB BGGB BGGB BGGB BBBB");
    // The painted copy resolves to the very ink of the arm, not to a recoloured or newly made one.
    EXPECT_EQ(FigureInk::InkOf(part.GetSprite()), Resources::Load<Sprite>("Ink/Figure/Arm"));
}

TEST_F(FigureInkDrawing, APartThatComesToShowMoreQuadsLeavesTheOthersTheirs) {
    Object& figure = Figure(Vec3(20, 20, 0));
    const Asset<Sprite> arm = Resources::Load<Sprite>("Figure/Arm");
    const Asset<Sprite> banded = Resources::Load<Sprite>("Figure/Banded");
    // Parts stand 6 apart and inks are 4 wide, so the rings take columns 19 to 22, 25 to 28 and 31
    // to 34 of the 16 sketched. The third part never changes: damage to its ring means that a
    // neighbour's quads ran into its own.
    SpriteRenderer& first = Part(figure, arm, Vec3(0), 1);
    SpriteRenderer& second = Part(figure, Resources::Load<Sprite>("Figure/Bare"), Vec3(6, 0, 0), 1);
    Part(figure, arm, Vec3(12, 0, 0), 1);
    Ink(figure);
    RunFrames(2);
    const std::string arms = "BBBB........BBBB BRRB........BRRB BRRB...WW...BRRB BRRB...WW...BRRB BBBB........BBBB";
    EXPECT_EQ(Draw().Sketch(19, 19, 16, 5), arms);

    // Each comes to show more quads of ink than it had room for, then fewer, then none and its first again.
    const std::vector<std::pair<Asset<Sprite>, Asset<Sprite>>> shows{
        {banded, arm}, {arm, banded}, {banded, banded}, {arm, nullptr}, {arm, Resources::Load<Sprite>("Figure/Bare")}};
    const std::vector<std::string> drawn{
        "GGGG..BBBB..BBBB .WW...BRRB..BRRB .WW...BRRB..BRRB GWWG..BRRB..BRRB GGGG..BBBB..BBBB",
        "BBBB..GGGG..BBBB BRRB...WW...BRRB BRRB...WW...BRRB BRRB..GWWG..BRRB BBBB..GGGG..BBBB",
        "GGGG..GGGG..BBBB .WW....WW...BRRB .WW....WW...BRRB GWWG..GWWG..BRRB GGGG..GGGG..BBBB",
        "BBBB........BBBB BRRB........BRRB BRRB........BRRB BRRB........BRRB BBBB........BBBB",
        arms,
    };
    // Steps build on one another with no reset between them. Step 2 leaves both parts banded, for
    // instance, so step 3 takes the first back to fewer quads and the second to none at once.
    for (size_t step = 0; step < shows.size(); ++step) {
        first.SetSprite(shows[step].first);
        second.SetSprite(shows[step].second);
        RunFrames(1);
        EXPECT_EQ(Draw().Sketch(19, 19, 16, 5), drawn[step]) << step;
    }
}

TEST_F(FigureInkDrawing, FollowsEachPartsStateAndLooksAsItDoesWithNoneOfItLeft) {
    Object& figure = Figure(Vec3(20, 20, 0));
    SpriteRenderer& arm = Part(figure, Resources::Load<Sprite>("Figure/Arm"), Vec3(0), 1);
    Ink(figure);
    RunFrames(2);
    const std::string shown = "...BBBB. ...BRRB. ...BRRB. ...BRRB. ...BBBB.";
    const std::string none = "........ ........ ........ ........ ........";
    // The area begins three columns left of the ring, which leaves room for the mirrored one.
    ASSERT_EQ(Draw().Sketch(16, 19, 8, 5), shown);

    struct Change {
        std::function<void()> make, undo;
        std::string drawn;
    };
    // Flips mirror about the pivot. Flipped in x, the arm fills columns 18 and 19 and its ring 17
    // to 20; flipped in y, the ring fills rows 16 to 20, of which only 19 and 20 are in the area.
    // Sliced mode is the one case where the part stays visible and loses its ring.
    const std::vector<Change> changes{
        {[&] { arm.SetColor(colors::kWhite.WithAlpha(0)); }, [&] { arm.SetColor(colors::kWhite); }, none},
        {[&] { arm.SetFlipX(true); }, [&] { arm.SetFlipX(false); }, ".BBBB... .BRRB... .BRRB... .BRRB... .BBBB..."},
        {[&] { arm.SetFlipY(true); }, [&] { arm.SetFlipY(false); }, "........ ........ ........ ...BBBB. ...BRRB."},
        {[&] { arm.SetForcedHidden(true); }, [&] { arm.SetForcedHidden(false); }, none},
        {[&] { arm.SetEnabled(false); }, [&] { arm.SetEnabled(true); }, none},
        {[&] { arm.Owner().SetActive(false); }, [&] { arm.Owner().SetActive(true); }, none},
        {[&] { arm.SetDrawMode(SpriteDrawMode::Sliced); }, [&] { arm.SetDrawMode(SpriteDrawMode::Simple); },
         "........ ....RR.. ....RR.. ....RR.. ........"},
    };
    // The undo is checked as well, so each change starts from the same picture and a state that
    // sticks is reported under its own step.
    for (size_t step = 0; step < changes.size(); ++step) {
        changes[step].make();
        RunFrames(1);
        EXPECT_EQ(Draw().Sketch(16, 19, 8, 5), changes[step].drawn) << step;
        changes[step].undo();
        RunFrames(1);
        EXPECT_EQ(Draw().Sketch(16, 19, 8, 5), shown) << step;
    }

    // A part that is gone leaves no ink, and the ink reads nothing of it.
    arm.Owner().DestroyNow();
    RunFrames(1);
    EXPECT_EQ(Draw().Sketch(16, 19, 8, 5), none);
}

TEST_F(FigureInkDrawing, FindsTheInkOfASpriteThatHadNoneOnceAPackBringsIt) {
    const Asset<Sprite> bare = Resources::Load<Sprite>("Figure/Bare");
    // This failed lookup must not be remembered for good: the same sprite is asked about again
    // after the mount.
    EXPECT_EQ(FigureInk::InkOf(bare), nullptr);
    std::vector<Entry> entries;
    AddPicture(entries, "Ink/Figure/Bare", {4, 4}, {0, 0, 255, 255}, 1);
    Service<AssetLibrary>().Mount("later", Pack::FromBytes(Pack::Build(std::move(entries))));
    EXPECT_EQ(FigureInk::InkOf(bare), Resources::Load<Sprite>("Ink/Figure/Bare"));
}

TEST_F(FigureInkDrawing, TakesTheInkOfAPackMountedLaterForWhatItsPartsShowAlready) {
    Object& figure = Figure(Vec3(20, 20, 0));
    const Asset<Sprite> arm = Resources::Load<Sprite>("Figure/Arm");
    const Asset<Sprite> bare = Resources::Load<Sprite>("Figure/Bare");
    SpriteRenderer& first = Part(figure, arm, Vec3(0), 1);
    Part(figure, bare, Vec3(6, 0, 0), 1);
    Ink(figure);
    RunFrames(2);
    const std::string before = "BBBB...... BRRB...... BRRB...WW. BRRB...WW. BBBB......";
    ASSERT_EQ(Draw().Sketch(19, 19, 10, 5), before);

    // Remote content overrides the arm's ink and brings one for the bare part, while both are shown.
    std::vector<Entry> entries;
    // Uses a key that the first pack has too, so the later mount must win while both are present.
    AddPicture(entries, "Ink/Figure/Arm", {4, 5}, {0, 255, 0, 255}, 1);
    AddPicture(entries, "Ink/Figure/Bare", {4, 4}, {255, 0, 0, 255}, 1);
    Service<AssetLibrary>().Mount("later", Pack::FromBytes(Pack::Build(std::move(entries))));
    RunFrames(1);
    // The bare part fills columns 26 and 27, its new ring 25 to 28. It is a row shorter than the
    // arm, hence the dots after the first "GGGG".
    const std::string later = "GGGG...... GRRG..RRRR GRRG..RWWR GRRG..RWWR GGGG..RRRR";
    EXPECT_EQ(Draw().Sketch(19, 19, 10, 5), later);

    // A part that shows another sprite and then the first again takes the newer ink too.
    first.SetSprite(bare);
    // The frame in between lets the ink see the other sprite; without it, the two calls would
    // amount to no change.
    RunFrames(1);
    first.SetSprite(arm);
    RunFrames(1);
    EXPECT_EQ(Draw().Sketch(19, 19, 10, 5), later);
    EXPECT_EQ(FigureInk::InkOf(arm), Resources::Load<Sprite>("Ink/Figure/Arm"));

    // Both parts are still shown, so the arm has to return to its blue ink and the bare part to
    // none.
    Service<AssetLibrary>().Unmount("later");
    RunFrames(1);
    EXPECT_EQ(Draw().Sketch(19, 19, 10, 5), before);
    EXPECT_EQ(FigureInk::InkOf(bare), nullptr);
}

TEST_F(Players, EveryPartThatAPersonShowsHasAnInkThatFitsAroundIt) {
    EnterWorld();
    const PlayerView* view = registry->LocalView();
    int inked = 0;
    for (const SpriteRenderer* part : view->Owner().Find("Тело")->FindAllInChildren<SpriteRenderer>()) {
        // The shadow on the ground is no part of the figure, and is not ringed.
        if (!part->IsActiveAndEnabled() || !part->GetSprite() || part->Owner().Name() == "Тень") continue;
        const Asset<Sprite> ink = FigureInk::InkOf(part->GetSprite());
        // Stops the test at the first part without ink, since the ink is dereferenced next.
        ASSERT_TRUE(ink) << part->Owner().Path() << " shows " << part->GetSprite()->Name();
        // Compares sizes only: a 10 by 20 sprite needs an ink of 14 by 24, whereas the small
        // pictures above grow by 2.
        const Vec2 grown = Vec2(ink->Area().width, ink->Area().height) -
                           Vec2(part->GetSprite()->Area().width, part->GetSprite()->Area().height);
        EXPECT_EQ(grown, Vec2(4)) << part->Owner().Path();
        ++inked;
    }
    // Keeps the test from passing when the loop skips everything, as it would if no sprites were
    // shown.
    EXPECT_GE(inked, 12) << "the body, the head with its face and hair, the clothes and the gun";
}

}  // namespace
}  // namespace cinder
