#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "client/combat/targeting/combat_geometry.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/net/item_lookup.h"
#include "client/net/tcp_game_client.h"
#include "client/player/look/character_parts.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/doll/ui_rig_fit.h"
#include "client/player/view/effects/admin_name_gradient.h"
#include "client/player/view/effects/christmas_star_halo.h"
#include "client/player/view/figure/bare_body.h"
#include "client/player/view/parts/player_overhead.h"
#include "client/player/view/parts/player_pose.h"
#include "client/player/view/player_view.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/settings/settings.h"
#include "client/shell/theme/world_nameplates.h"
#include "client/world/overhead_spacing.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/templates/template.h"
#include "engine/text/font.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/characters/body_state.h"
#include "shared/catalogs/characters/character_look.h"
#include "shared/protocol/messages/player/player_state.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/administrators.h"
#include "tools/standin/features/public_info.h"

namespace cinder {
namespace {

// Fixture whose views are built without a server, so each test decides which records arrive and in
// what order.
class View : public Play {
protected:
    // Makes a remote player's view with the given connection id and an empty name, which leaves
    // the "P#id" label in place until public info comes. Views are not placed here, so several
    // spawned in a row stand on the same spot until a test moves them.
    PlayerView& Spawn(int32_t id) {
        RunFrames(2);
        // The registry is created once and shared by the later views of a test; a second one would
        // split the players between two registries.
        if (!PlayerClientRegistry::Instance) Object::Create("Реестр").Add<PlayerClientRegistry>();
        auto& view = Instantiate(PlayerView::kTemplate).Require<PlayerView>();
        view.Init(id, "");
        // One frame more, so that the view has been through an update before the test touches it.
        RunFrames();
        return view;
    }

    // The text over the head as it is now, whether a fallback, the player's own name or the
    // administrator's label.
    static std::string Name(const PlayerView& view) { return view.nameText->Text(); }
};

// Takes one view through the fallback name, the administrator's label and a plain name, in that
// order, since each record has to replace what the one before it left.
TEST_F(View, NamesComeFromTheServerAndAnAdministratorKeepsHisLabel) {
    PlayerView& view = Spawn(7);
    EXPECT_EQ(Name(view), "P#7");
    view.ApplyVisual(PlayerStateNet{.connectionId = 7});
    EXPECT_EQ(Name(view), "P#7");

    // The record carries a real name and a clan as well, and neither may show while isAdmin is 2.
    view.ApplyPublicInfo({.connectionId = 7, .level = 12, .isAdmin = 2, .clan_name = "Волки", .displayName = "Фёдор"});
    EXPECT_EQ(Name(view), "АДМИНИСТРАТОР");
    EXPECT_EQ(view.nameText->GetColor(), Color(0.9f, 0.1f, 0.1f, 1));
    EXPECT_EQ(view.ClanName(), "") << "an administrator shows no clan";
    EXPECT_EQ(view.levelNadGolovoi->Text(), "12");
    view.ApplyVisual(PlayerStateNet{.connectionId = 7, .body = 1});
    EXPECT_EQ(Name(view), "АДМИНИСТРАТОР") << "later state records leave the label alone";
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(Name(view), "ADMINISTRATOR") << "the label follows the language";
    // Going back to Russian proves that the label is looked up again at each change, not
    // translated once.
    LocalizationManager::SetLanguage("ru");
    EXPECT_EQ(Name(view), "АДМИНИСТРАТОР");

    // isAdmin is left at its default here, which ends the label. The clan arrives padded with
    // spaces and is expected trimmed, while killerMark alone gives the name its red.
    view.ApplyPublicInfo({.connectionId = 7, .clan_name = "  Волки ", .displayName = "Фёдор", .killerMark = true});
    EXPECT_EQ(Name(view), "Фёдор");
    EXPECT_EQ(view.nameText->GetColor(), Color(1, 0.25f, 0.2f, 1));
    EXPECT_EQ(view.ClanName(), "Волки");
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(Name(view), "Фёдор") << "a player's own name is never translated";
}

// Over a player as over a wolf or a turret, the letters of a name stand half a unit tall, times the size chosen in the
// settings.
TEST_F(View, APlayersNameIsAsTallAsEveryNameplateAndFollowsTheChosenSize) {
    // The level is filled in as well as the name, because both labels are measured below.
    PlayerView& view = Spawn(5);
    view.ApplyPublicInfo({.connectionId = 5, .level = 3, .displayName = "Фёдор"});
    RunFrames();
    // Cap height for one unit of font size, times the font size, times the label's world scale,
    // gives the height of a capital in world units. Measuring the letters and not the rectangle
    // keeps padding out of the result.
    const auto capitalHeight = [](const Label& label) {
        return label.GetFont()->CapHeight(label.GetFontStyle()) * label.FontSize() * label.Owner().WorldScale().y;
    };
    // Within a step of the font's whole sizes on the overhead canvas.
    constexpr float kStep = 0.035f;
    // The tolerance allows for the font size being rounded to a whole number on the canvas, so the
    // height cannot hit 0.5 exactly.
    EXPECT_NEAR(capitalHeight(*view.nameText), 0.5f, kStep);
    EXPECT_NEAR(capitalHeight(*view.levelNadGolovoi), 0.5f, kStep);

    // At 1.4 the expected height is 0.5 * 1.4 = 0.7. The view already exists, so this also shows
    // that a change reaches plates that are on screen.
    WorldNameplates::Set(1.4f, false);
    RunFrames();
    EXPECT_NEAR(capitalHeight(*view.nameText), 0.7f, kStep);
    EXPECT_NEAR(capitalHeight(*view.levelNadGolovoi), 0.7f, kStep);
    // The size is global, so it goes back to 1 for whatever runs next.
    WorldNameplates::Set(1, false);
}

// The level and the name over a player stand as far apart in the world as those over a wolf, so that "1 Путник" does
// not read as one word beside "1 Волк".
TEST_F(View, APlayersLevelStandsAsFarFromHisNameAsABeastsDoes) {
    // Distance from the level's right edge to the name's left edge, in world units. It is negative
    // if the two rectangles overlap, and it relies on the level standing to the left.
    const auto gap = [](const Label& level, const Label& name) {
        return name.Owner().Require<UiRect>().WorldCorners()[0].x - level.Owner().Require<UiRect>().WorldCorners()[2].x;
    };
    PlayerView& view = Spawn(5);
    view.ApplyPublicInfo({.connectionId = 5, .level = 1, .displayName = "Путник"});
    // The beast's plate is built from its own widget, so the player's gap is compared with the
    // real one and not with a number copied here.
    Object& beast = Show(R"(<object><use widget="BeastBody" plateActive="true"/></object>)");
    beast.Part<Label>("Level").SetText("1");
    beast.Part<Label>("Name").SetText("Волк");
    RunFrames(2);
    const float beastGap = gap(beast.Part<Label>("Level"), beast.Part<Label>("Name"));
    // Without this check two plates whose level and name both touch would count as equal and pass.
    EXPECT_GT(beastGap, 0.1f);
    EXPECT_NEAR(gap(*view.levelNadGolovoi, *view.nameText), beastGap, 0.01f);
}

// A long name, as an administrator's, is drawn whole beside its level and centred over the player, as a short one is.
TEST_F(View, ALongNameStandsApartFromItsLevelAndOverThePlayer) {
    // Left and right ends of the drawn lines in the world. The label's rectangle may be wider than
    // its text, so it would not tell where the letters end. The ends are ordered by min and max,
    // so a mirrored scale cannot swap them.
    const auto ink = [](const Label& label) {
        const Rect lines = label.LinesArea();
        const Object& owner = label.Owner();
        const float left = owner.LocalToWorld(Vec3(lines.x, lines.y, 0)).x;
        const float right = owner.LocalToWorld(Vec3(lines.Right(), lines.y, 0)).x;
        return std::pair(std::min(left, right), std::max(left, right));
    };
    PlayerView& view = Spawn(5);
    // The empty string stands for the administrator's case: its first character is the terminator,
    // so isAdmin becomes 2 and the long label is measured in place of a name.
    for (const char* name : {"Фёдор", "Длинноименный_Ёж", ""}) {
        view.ApplyPublicInfo({.connectionId = 5, .level = 30, .isAdmin = *name ? 0 : 2, .displayName = name});
        RunFrames(2);
        const auto [levelLeft, levelRight] = ink(*view.levelNadGolovoi);
        const auto [nameLeft, nameRight] = ink(*view.nameText);
        EXPECT_GT(nameLeft - levelRight, 0.1f) << Name(view);
        // A rank's insignia, where one shows, stands first in the line that is centred.
        float lineLeft = levelLeft;
        if (const Image* insignia = view.rankInsigniaImage.Get(); insignia && insignia->IsEnabled()) {
            const Rect box = insignia->Owner().Require<UiRect>().Area();
            lineLeft = std::min(lineLeft, insignia->Owner().LocalToWorld(Vec3(box.x, box.y, 0)).x);
        }
        // The middle of the whole line, from the insignia or the level to the end of the name, is
        // what has to be over the player. Centring the name alone would push the line off to one
        // side.
        EXPECT_NEAR((lineLeft + nameRight) / 2, view.Owner().Position().x, 0.1f) << Name(view);
    }
}

// Works on a hand-made mesh, so the expected colour of each vertex is known without depending on
// the font.
TEST_F(View, AnAdministratorsNameSweepsFromRedToGold) {
    PlayerView& view = Spawn(8);
    EXPECT_FALSE(view.nameText->Owner().Get<AdminNameGradient>()) << "nothing is added to switch it off";
    view.ApplyPublicInfo({.connectionId = 8, .isAdmin = 2, .displayName = "Фёдор"});
    auto* gradient = view.nameText->Owner().Get<AdminNameGradient>();
    ASSERT_TRUE(gradient && gradient->IsEnabled());

    // The gradient tells the letters from their outline by colour: vertices in the label's own
    // colour are recoloured and others are left. The outline's colour therefore has to differ from
    // the label's.
    const Color32 own = view.nameText->GetColor().ToBytes();
    const Color32 outline{20, 22, 26, 255};
    UiMesh mesh;
    mesh.AddVertex({0, 0}, own);
    mesh.AddVertex({10, 0}, own);
    mesh.AddVertex({5, 0}, outline);
    // With the phase at 0 the sweep starts at the left edge, so the vertex at x = 0 gets ColorA
    // and the one at x = 10, the full width, gets ColorB.
    gradient->SetPhase(0);
    gradient->ModifyMesh(mesh);
    EXPECT_EQ(mesh.vertices[0].color, AdminNameGradient::ColorA.ToBytes()) << "red at the left";
    EXPECT_EQ(mesh.vertices[1].color, AdminNameGradient::ColorB.ToBytes()) << "gold across half a cycle";
    EXPECT_EQ(mesh.vertices[2].color, outline) << "other colours stay";

    // Both vertices are at x = 3, so the width is 0 and a position across it would mean a division
    // by zero; the mesh has to come out unchanged.
    UiMesh narrow;
    narrow.AddVertex({3, 0}, own);
    narrow.AddVertex({3, 5}, own);
    gradient->ModifyMesh(narrow);
    EXPECT_EQ(narrow.vertices[0].color, own) << "no width, no gradient";

    // The component stays on the label and is only disabled, which is why the pointer taken
    // earlier can still be read.
    view.ApplyPublicInfo({.connectionId = 8, .displayName = "Фёдор"});
    EXPECT_FALSE(gradient->IsEnabled());
}

// The server's loss rebuilds the administrator's own plate as it was: the label in red, and the same sweep from red to
// gold over it.
TEST_F(View, AnAdministratorsPlateComesBackTheSameAfterAReconnect) {
    // What can be seen of the plate at one moment, compared member by member between the two sides
    // of the reconnect.
    struct Plate {
        std::string text;
        Color color;
        std::vector<Color32> colours;  ///< At the start of the sweep.
        bool operator==(const Plate&) const = default;
    };
    // Looks the local player up anew at each call, so the second snapshot reads whichever view is
    // his after the reconnect. Without an enabled gradient the list of colours stays empty, which
    // makes a lost sweep differ from a running one.
    const auto plate = [] {
        Label& name = *LocalPlayer().nameText;
        auto* gradient = name.Owner().Get<AdminNameGradient>();
        if (!gradient || !gradient->IsEnabled()) return Plate{name.Text(), name.GetColor(), {}};
        // The two snapshots are taken at different times, so the phase is pinned to 0 to make them
        // comparable. The mesh has to be invalidated afterwards, or Mesh() could hand back
        // vertices coloured at the earlier phase.
        gradient->SetPhase(0);
        gradient->InvalidateMesh();
        Plate seen{name.Text(), name.GetColor(), {}};
        for (const Vertex& vertex : name.Mesh().vertices) seen.colours.push_back(vertex.color);
        return seen;
    };
    ASSERT_TRUE(EnterTheWorld(std::string(standin::kAdministratorName)));
    RunFor(1s);
    const Plate before = plate();
    EXPECT_EQ(before.text, "АДМИНИСТРАТОР");
    EXPECT_EQ(before.color, PlayerOverhead::AdminPrefixColor);
    // Makes sure that a sweep was there to begin with; two plates without one would compare equal
    // at the end.
    EXPECT_TRUE(std::ranges::find(before.colours, AdminNameGradient::ColorA.ToBytes()) != before.colours.end())
        << "the sweep starts red";

    ASSERT_TRUE(CutAndReconnect());
    RunFor(1s);
    EXPECT_EQ(plate(), before);
}

// The owner's own record, which comes again whenever his gear or weapon changes, names him too: it leaves the label
// over an administrator's head.
TEST_F(View, AnAdministratorKeepsHisLabelWhenHisOwnRecordComesAgain) {
    ASSERT_TRUE(EnterTheWorld(std::string(standin::kAdministratorName)));
    RunFor(1s);
    ASSERT_EQ(LocalPlayer().nameText->Text(), "АДМИНИСТРАТОР");
    // Sends the owner's record a second time with nothing changed in it, as a change of gear
    // would.
    standin::SendOwnerCore(server, server.Client());
    // Waits for the label to change and expects that it does not, so a passing run spends the full
    // two seconds. That leaves the record time to arrive and be applied.
    EXPECT_FALSE(RunUntil([] { return LocalPlayer().nameText->Text() != "АДМИНИСТРАТОР"; }, 2s))
        << LocalPlayer().nameText->Text();
    EXPECT_EQ(LocalPlayer().nameText->GetColor(), PlayerOverhead::AdminPrefixColor);
}

TEST_F(View, TheChristmasStarEmoteCirclesSevenStarsOverThePlayer) {
    PlayerView& view = Spawn(9);
    view.SetChristmasStar(true);
    RunFrames(1);
    const auto* halo = view.Owner().Part("Рождественская звезда").Get<ChristmasStarHalo>();
    ASSERT_TRUE(halo);
    // The stars bob, so their heights are held to a band and not to fixed values: from 0.65 - 0.12
    // = 0.53 up to 2.2 + 0.12 = 2.32 above the player's origin.
    for (const auto& star : halo->Lights()) {
        ASSERT_TRUE(star && star->GetSprite());
        const float height = star->Owner().LocalPosition().y;
        EXPECT_GE(height, 0.65f - 0.12f);
        EXPECT_LE(height, 2.2f + 0.12f);
    }
    view.SetChristmasStar(false);
    // The halo's object is switched off and not removed, so it can still be found by its name
    // here.
    EXPECT_FALSE(view.Owner().Part("Рождественская звезда").IsActiveSelf());
}

/// Where a part of a plate is drawn, in the world: the lines of a label, or the rectangle of anything else.
Rect InWorld(const UiRect& part) {
    // A label is measured by its lines, because its rectangle can reach past the text and would
    // report overlaps that nobody sees.
    const Label* label = part.Owner().Get<Label>();
    const Rect area = label ? label->LinesArea() : part.Area();
    const Vec2 a(part.Owner().LocalToWorld(Vec3(area.Min(), 0)));
    const Vec2 b(part.Owner().LocalToWorld(Vec3(area.Max(), 0)));
    // The corners are sorted again after the transform, since a negative scale turns the lower one
    // into the upper one.
    return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

/// Where a plate draws its name and health bar, in the world.
Rect PlateOf(const PlayerView& view) {
    // The level and any insignia are left out, so the tests that use this compare names and bars
    // only.
    return InWorld(view.nameText->GetRect()).Union(InWorld(view.Owner().Part<UiRect>("Здоровье")));
}

/// Where the body of a player is drawn, in the world.
Rect FigureOf(const PlayerView& view) {
    Rect figure;
    for (const SpriteRenderer* part : view.image_player->FindAllInChildren<SpriteRenderer>()) {
        // Hidden parts and parts without a sprite draw nothing, and counting them would make the
        // body look larger than it is.
        if (!part->IsActiveAndEnabled() || !part->GetSprite()) continue;
        const Bounds bounds = part->WorldBounds();
        const Rect area = Rect::FromMinMax(Vec2(bounds.min), Vec2(bounds.max));
        // The first area replaces the empty starting rectangle; a union with it could stretch the
        // result to the world's origin.
        figure = figure.IsEmpty() ? area : figure.Union(area);
    }
    return figure;
}

// Places a second player so that his name would hang on a chosen part of the first one's plate or
// body, then checks that the two part and which of them gave way.
TEST_F(View, NamesOverHeadsMakeRoomForEachOtherAndForTheLocalPlayer) {
    /// Where the other's name would hang, left in its place: over the centre of a part of the first.
    enum class Where { Bar, Head, Name };
    // In each case exactly one of the pair is lifted. Between two remote players the one in front
    // keeps his place and the one behind goes up; once the first is local he stays put and the
    // other always goes up.
    const struct {
        std::string_view story;
        bool firstIsLocal;
        Where where;
        /// Who makes room.
        bool otherIsLifted;
    } cases[] = {
        {"a name just below another's runs not through his bar, and the one in front keeps his place", false,
         Where::Bar, false},
        {"a name just below the local player's lies not over his head", true, Where::Head, true},
        {"the local player's name stays where it hangs when someone stands just in front", true, Where::Bar, true},
        {"a name just behind the local player's goes over it", true, Where::Name, true},
    };
    int32_t id = 0;
    for (const auto& c : cases) {
        PlayerView& first = Spawn(++id);
        if (c.firstIsLocal) first.SetLocal(true);
        // Pairs get ids 1 and 2, 3 and 4 and so on, so their first players stand at x = 10, 30, 50
        // and 70, well away from each other.
        first.Owner().SetPosition(Vec3(10.0f * id, 0, 0));
        RunFrames(2);
        // The figure is measured before the other arrives, while only the first player is near.
        const Rect figure = FigureOf(first);
        // The head's target is 0.2 below the top of the figure, which is inside the head. The
        // name's target is 0.2 above the middle of the name, which puts the other slightly behind.
        const Vec2 target = c.where == Where::Bar    ? InWorld(first.Owner().Part<UiRect>("Здоровье")).Center()
                            : c.where == Where::Head ? Vec2(figure.Center().x, figure.Top() - 0.2f)
                                                     : InWorld(first.nameText->GetRect()).Center() + Vec2(0, 0.2f);
        PlayerView& other = Spawn(++id);
        // Moves the whole view by the distance from where its name hangs now to the target. The
        // name's own place then falls on the target, and any difference seen later comes from the
        // spacing.
        other.Owner().SetPosition(other.Owner().Position() +
                                  Vec3(target - InWorld(other.nameText->GetRect()).Center(), 0));
        RunFrames(2);
        EXPECT_FALSE(PlateOf(other).Overlaps(PlateOf(first))) << c.story;
        if (c.firstIsLocal) EXPECT_FALSE(PlateOf(other).Overlaps(figure)) << c.story;
        EXPECT_EQ(OverheadSpacing::LiftOf(*other.uiCanvas) > 0, c.otherIsLifted) << c.story;
        EXPECT_EQ(OverheadSpacing::LiftOf(*first.uiCanvas) > 0, !c.otherIsLifted) << c.story;
        first.Owner().Destroy();
        other.Owner().Destroy();
        // A frame lets the destroyed pair go before the next pair is spawned.
        RunFrames();
    }
}

// Sweeps a lying mate through 17 rows and 5 columns around the local player, because a rule for
// making room can hold at one spot and flip at the next.
TEST_F(View, ADownedMateInFrontOfTheLocalPlayerKeepsHisNameOffHisBesideAMarker) {
    PlayerView& own = Spawn(1);
    own.SetLocal(true);
    PlayerView& mate = Spawn(2);
    mate.ApplyVisual(PlayerStateNet{.connectionId = 2, .legs = 20, .body = 20});
    // Sixty frames let the mate finish lying down, so his plate is at its lowered height before
    // anything is measured.
    RunFrames(60);
    const Vec2 here = own.Owner().Position2D();
    // The local player does not move during the sweep, so his figure and plate are measured once.
    const Rect figure = FigureOf(own);
    const Rect plate = PlateOf(own);
    // The marker over something just in front of him, such as a berry bush, hangs where his name does: it steps
    // aside from his name by itself, so his name stays over him.
    const Rect marker = Rect::FromMinMax(Vec2(here.x - 0.5f, plate.y - 0.3f), Vec2(here.x + 0.5f, plate.y + 0.3f));
    // Steps of 0.25 are exact in binary, so the last row is reached at exactly 1.
    for (float dy = -3; dy <= 1; dy += 0.25f) {
        for (const float dx : {-1.5f, -0.5f, 0.0f, 0.5f, 1.5f}) {
            mate.Owner().SetPosition(Vec3(here + Vec2(dx, dy), 0));
            for (int frame = 0; frame < 3; ++frame) {
                // The marker's place is reserved again before every frame, as a marker that stays
                // on show would do, and three frames give the spacing time to settle after the
                // move.
                OverheadSpacing::Reserve(marker, nullptr);
                RunFrames();
            }
            const std::optional<Rect> ownArea = OverheadSpacing::AreaOf(*own.uiCanvas);
            const std::optional<Rect> mateArea = OverheadSpacing::AreaOf(*mate.uiCanvas);
            const std::string at = fmt::format("the mate lying at ({}, {})", dx, dy);
            // An area is empty when a name is not drawn. Both have to be shown here, and the lines
            // below read the values without a further check.
            ASSERT_TRUE(ownArea && mateArea) << at;
            EXPECT_FALSE(ownArea->Overlaps(*mateArea)) << at;
            // Exactly 0 is expected: neither the mate nor the marker may move the local player's
            // own name.
            EXPECT_EQ(OverheadSpacing::LiftOf(*own.uiCanvas), 0) << at;
            EXPECT_FALSE(mateArea->Overlaps(figure)) << at;
            // Lying in front of him, the mate keeps his name by himself rather than over the local player's.
            if (dy <= -0.5f) EXPECT_LT(std::abs(OverheadSpacing::LiftOf(*mate.uiCanvas)), figure.height) << at;
        }
    }
}

// The box that shots strike lies down with him, his head either way, and stands up again with him.
TEST_F(View, ADownedPlayerIsHitWhereHisBodyLiesAndNotInTheAirAbove) {
    // Fires rays at a player who stands, lies facing each way and stands again, comparing the hits
    // with where the body is drawn.
    PlayerView& view = Spawn(3);
    view.Owner().SetPosition(Vec3(40, 20, 0));
    RunFrames();
    // Casts a ray 20 units long and counts only hits that belong to this view, so anything else in
    // the scene cannot make the check pass.
    const auto struck = [&](Vec2 from, Vec2 direction) {
        std::vector<CombatGeometry::Hit> hits;
        CombatGeometry::Raycast(from, direction, 20, hits);
        return std::ranges::any_of(hits, [&](const auto& hit) { return hit.owner == &view; });
    };
    // The view's position is at the feet, and the chest is 1.3 above it. Rays at the chest start 5
    // units to the left and run right.
    const Vec2 feet(40, 20), chest = feet + Vec2(0, 1.3f);
    ASSERT_TRUE(struck(chest - Vec2(5, 0), {1, 0})) << "standing, he is struck in the chest";
    // Both facings are tried because the body falls to the other side of the feet when it is
    // mirrored, and the box has to follow.
    for (const int8_t facing : {-1, 1}) {
        view.ApplyVisual(PlayerStateNet{.connectionId = 3, .legs = 20, .body = 20, .facingSign = facing});
        RunFrames(60);
        const Rect body = FigureOf(view);
        const std::string lying = fmt::format("facing {}, drawn at x {}..{}, y {}..{}", facing, body.x,
                                              body.x + body.width, body.y, body.y + body.height);
        // The same ray that struck the standing chest now has to pass over the body.
        EXPECT_FALSE(struck(chest - Vec2(5, 0), {1, 0})) << lying;
        EXPECT_TRUE(struck(body.Center() - Vec2(5, 0), {1, 0})) << lying;
        // From above, anywhere along the body, from the boots to the hands.
        for (const float along : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
            // Starts 2 units above the body at a fraction of its drawn width and goes straight
            // down. On a body from x = 39 to x = 41, for instance, 0.1 gives x = 39.2.
            const Vec2 over(body.x + body.width * along, body.y + body.height + 2);
            EXPECT_TRUE(struck(over, {0, -1})) << lying << " at " << along;
        }
        // Beyond either end of the body there is nothing to strike.
        EXPECT_FALSE(struck(Vec2(body.x - 0.3f, body.y + body.height + 2), {0, -1})) << lying;
        // With the check on the other side, this holds the box to within 0.3 of the drawn body at
        // both ends.
        EXPECT_FALSE(struck(Vec2(body.x + body.width + 0.3f, body.y + body.height + 2), {0, -1})) << lying;
    }
    view.ApplyVisual(PlayerStateNet{.connectionId = 3, .legs = 0, .body = 0, .facingSign = 1});
    RunFrames(60);
    EXPECT_TRUE(struck(chest - Vec2(5, 0), {1, 0})) << "up again, he is struck in the chest";
}

// Eight players on one spot want the same place for their names, which is more than the reach of
// the spacing can hold.
TEST_F(View, InAThrongANameWithNoRoomWithinReachIsNotDrawnOverAnother) {
    std::vector<PlayerView*> throng;
    for (int32_t id = 1; id <= 8; ++id) throng.push_back(&Spawn(id));
    RunFrames(3);
    int shown = 0;
    for (size_t i = 0; i < throng.size(); ++i) {
        const std::optional<Rect> a = OverheadSpacing::AreaOf(*throng[i]->uiCanvas);
        // A name that found no room has no area, and so takes no part in the overlap check.
        if (!a) continue;
        ++shown;
        // Starting at i + 1 compares each pair once and never a name with itself.
        for (size_t j = i + 1; j < throng.size(); ++j) {
            const std::optional<Rect> b = OverheadSpacing::AreaOf(*throng[j]->uiCanvas);
            EXPECT_FALSE(b && a->Overlaps(*b)) << Name(*throng[i]) << " and " << Name(*throng[j]);
        }
    }
    EXPECT_GE(shown, 4) << "as many as there is room for above the first";
    // At least one name has to give up its place, otherwise the crowding was too mild to test
    // anything.
    EXPECT_LT(shown, 8);

    // As they walk apart, each shows again.
    for (size_t i = 0; i < throng.size(); ++i) throng[i]->Owner().SetPosition(Vec3(4.0f * static_cast<float>(i), 0, 0));
    RunFrames(3);
    for (const PlayerView* view : throng) EXPECT_TRUE(OverheadSpacing::AreaOf(*view->uiCanvas)) << Name(*view);
}

// Beyond kMostPlates names no spacing takes place, so names moved earlier have to return to their
// own places instead of keeping an old offset.
TEST_F(View, InACrowdOfMoreNamesThanAreSpacedEachHangsShownInItsOwnPlace) {
    // The crowd came first, and the throng whose names made room is spaced after it.
    std::vector<PlayerView*> crowd;
    for (int32_t id = 1; id <= static_cast<int32_t>(OverheadSpacing::kMostPlates); ++id) {
        crowd.push_back(&Spawn(id));
        crowd.back()->Owner().SetPosition(Vec3(4.0f * static_cast<float>(id), 20, 0));
        // The crowd is put to sleep at once, so that the four who come next are spaced among
        // themselves first.
        crowd.back()->Owner().SetActive(false);
    }
    std::vector<PlayerView*> throng;
    // These ids stay clear of the crowd's as long as kMostPlates is no more than 100.
    for (int32_t id = 101; id <= 104; ++id) throng.push_back(&Spawn(id));
    RunFrames(3);
    // At least one name of the throng has to be out of its place by now; otherwise the zeros
    // expected below would prove nothing.
    ASSERT_TRUE(std::ranges::any_of(throng, [](const PlayerView* view) {
        return OverheadSpacing::LiftOf(*view->uiCanvas) != 0 || OverheadSpacing::ShiftOf(*view->uiCanvas) != 0;
    }));

    // With the crowd awake there are kMostPlates + 4 names, which is over the limit.
    for (PlayerView* view : crowd) view->Owner().SetActive(true);
    RunFrames(2);
    for (const PlayerView* view : throng) {
        EXPECT_EQ(OverheadSpacing::LiftOf(*view->uiCanvas), 0) << Name(*view);
        EXPECT_EQ(OverheadSpacing::ShiftOf(*view->uiCanvas), 0) << Name(*view);
        // Names that are not spaced are still drawn, even where they lie over each other.
        EXPECT_TRUE(OverheadSpacing::AreaOf(*view->uiCanvas)) << Name(*view);
    }
}

TEST_F(View, HealthBarColourFollowsTheTies) {
    const Color green(0, 1, 0, 1);
    const Color red(1, 0, 0, 1);
    const Color yellow(1, 235 / 255.0f, 4 / 255.0f, 1);
    // The local player is in group 4 and in the clan "Волки"; the cases vary the other player's
    // side.
    const LocalTies local{.groupId = 4, .clanName = "Волки"};
    const struct {
        bool pvp;
        int32_t group;
        std::string_view clan;
        Color expected;
    } cases[] = {
        {true, 4, "", green}, {true, 0, " волки ", green}, {false, 0, "", yellow},
        {true, 0, "", red},   {true, 5, "Лисы", red},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerOverhead::RelationshipColor(local, c.pvp, c.group, c.clan, false), c.expected) << c.clan;
    }
    const LocalTies loner{};
    // Both sides have group 0 and an empty clan name, and these equal values must not count as a
    // tie.
    EXPECT_EQ(PlayerOverhead::RelationshipColor(loner, false, 0, "", false), yellow) << "group 0 is no group";
    // While the local player's ties are unknown the answer is yellow, even in PvP and whatever the
    // other's group and clan.
    EXPECT_EQ(PlayerOverhead::RelationshipColor(std::nullopt, true, 4, "Волки", false), yellow);
    // The last argument set to true gives green by itself: PvP is on and there is no common group
    // or clan.
    EXPECT_EQ(PlayerOverhead::RelationshipColor(local, true, 0, "", true), green);
}

// Departs from the view's vitals, whose stored health starts at 0 so that the first vitals of a new view show a
// healing text of the full health: a player who comes into sight was not healed, and the text would say he was.
TEST_F(View, VitalsShowOnlyChangesAsFloatingNumbers) {
    PlayerView& view = Spawn(3);
    // Collects all labels in the scene whose text starts with a sign, along with their colours.
    // Floating numbers are separate objects and not part of the view, so they have to be searched
    // for.
    const auto floating = [] {
        std::vector<std::pair<std::string, Color>> texts;
        for (const Label* label : Scenes::FindComponents<Label>()) {
            if (label->Text().starts_with('-') || label->Text().starts_with('+')) {
                texts.emplace_back(label->Text(), label->GetColor());
            }
        }
        return texts;
    };
    view.ApplyPublicVitals({.connectionId = 3, .healch = 80, .maxHealth = 100});
    RunFrames();
    EXPECT_TRUE(floating().empty()) << "the first vitals of a view heal nobody";
    // From 80 to 55 is a loss of 25; the text carries the change and not the new value.
    view.ApplyPublicVitals({.connectionId = 3, .healch = 55, .maxHealth = 100});
    RunFrames();
    ASSERT_EQ(floating().size(), 1u);
    EXPECT_EQ(floating()[0].first, "-25");
    // The text may already be fading, so its alpha is set to 1 before the colours are compared.
    EXPECT_EQ(floating()[0].second.WithAlpha(1), Color(1, 0, 0, 1));
    // The first number has to be gone before the next change, so that exactly one is found
    // afterwards.
    RunFor(2s);
    ASSERT_TRUE(floating().empty()) << "a floating number lasts a second and a half";
    // From 55 to 67 is a gain of 12, counted from the last vitals and not from the first.
    view.ApplyPublicVitals({.connectionId = 3, .healch = 67, .maxHealth = 100});
    RunFrames();
    ASSERT_EQ(floating().size(), 1u);
    EXPECT_EQ(floating()[0].first, "+12");
    EXPECT_EQ(floating()[0].second.WithAlpha(1), Color(0, 1, 0, 1));
    // Health of 0 is enough for the view to know that the player is dead, without a state record.
    view.ApplyPublicVitals({.connectionId = 3, .healch = 0, .maxHealth = 100});
    EXPECT_TRUE(view.IsKnownDead());
    EXPECT_EQ(view.healchTextNadGolovoi->Text(), "0");
}

// Follows the bubble's timer through a second message, then the setting that turns bubbles off.
TEST_F(View, ChatBubbleShowsForFiveSecondsUnlessSwitchedOff) {
    PlayerView& view = Spawn(5);
    Object& bubble = view.chatPanel->Owner();
    view.SendMassage("Привет!");
    EXPECT_TRUE(bubble.IsActiveSelf());
    EXPECT_EQ(view.chatText->Text(), "Привет!");
    RunFor(4s);
    view.SendMassage("Ещё раз");
    // Eight seconds have passed since the first message but only four since the second, so the
    // bubble would be closed if the timer had not started again.
    RunFor(4s);
    EXPECT_TRUE(bubble.IsActiveSelf()) << "a second message starts the five seconds again";
    // Now 5.5 seconds have passed since the second message.
    RunFor(1.5s);
    EXPECT_FALSE(bubble.IsActiveSelf());

    view.SendMassage("Раз");
    Settings::kDisableOverheadChat.Store(true);
    // Storing the setting is followed by this call, which closes bubbles that are already open.
    // The message sent afterwards shows that new ones do not open either.
    PlayerView::ApplyOverheadChatVisibilityToAll();
    EXPECT_FALSE(bubble.IsActiveSelf());
    view.SendMassage("Два");
    EXPECT_FALSE(bubble.IsActiveSelf());
}

TEST_F(View, TheMapBringsBackOnlyWhatItHid) {
    PlayerView& view = Spawn(9);
    SpriteRenderer* hat = view.Figure().hat.Get();
    // The hat is off before the map hides anything, so showing the player again must not turn it
    // on; hiding has to remember which parts it switched off.
    hat->SetEnabled(false);
    view.SetMapRenderVisible(false);
    EXPECT_FALSE(view.Figure()[BodyPart::Torso]->IsEnabled());
    view.SetMapRenderVisible(true);
    EXPECT_TRUE(view.Figure()[BodyPart::Torso]->IsEnabled());
    EXPECT_FALSE(hat->IsEnabled());
}

// One view gets a valid look with an unknown jacket and another gets a look that is refused, since
// each falls back in its own way.
TEST_F(View, AppearanceDressesTheBareBodyAndPaintsTheLook) {
    PlayerView& view = Spawn(11);
    CharacterLook look{.female = true, .hair = "Длинные"};
    look.skinColor = CharacterParts::SkinTones()[4].color;
    // The look goes through its net string, as it would from a server, so writing and reading it
    // are covered together.
    view.ApplyPublicAppearance({.connectionId = 11, .body = "Нет такой куртки", .look = look.ToNetString()});
    SpriteRenderer* torso = view.Figure()[BodyPart::Torso];
    EXPECT_EQ(torso->GetSprite(), CharacterParts::FemaleTorso()) << "an unknown item is no item";
    EXPECT_EQ(torso->GetColor().ToHexRgb(), look.skinColor.ToHexRgb()) << "to the wire's eight bits";
    EXPECT_EQ(view.Figure()[BodyPart::LeftThigh]->GetColor().ToHexRgb(), look.skinColor.ToHexRgb());
    ASSERT_TRUE(view.Look());
    EXPECT_EQ(view.Look()->hair, "Длинные");

    // This string does not parse into a look; the view then has none and keeps its template's head
    // and white colour.
    const std::string refused(241, 'x');
    PlayerView& other = Spawn(12);
    other.ApplyPublicAppearance({.connectionId = 12, .look = refused});
    EXPECT_FALSE(other.Look());
    EXPECT_EQ(other.Figure().head->GetSprite(), CharacterParts::DefaultHeadSprite()) << "the template's own look";
    EXPECT_EQ(other.Figure()[BodyPart::Torso]->GetColor(), colors::kWhite);
}

TEST_F(View, PaintedHeadgearShowsItsPaintWhetherItHasAHeadSpriteOrIsWornAsItsIcon) {
    Instantiate(TcpGameClient::kRootTemplate);  // Which knows the items.
    PlayerView& view = Spawn(13);
    const SpriteRenderer& hat = *view.Figure().hat;
    for (const char* item : {"Ушанка", "Противогаз"}) {
        SCOPED_TRACE(item);
        // The paints are five numbers separated by commas, one for each piece of equipment: the
        // first belongs to the headgear and the second to the jacket. A 3 in the first place gives
        // the hat material 3.
        view.ApplyPublicAppearance({.connectionId = 13, .head = item, .equipmentPaints = "3,0,0,0,0"});
        EXPECT_EQ(hat.GetMaterial(), EquipmentPaintVisuals::Material(3, false));
        view.ApplyPublicAppearance({.connectionId = 13, .head = item, .equipmentPaints = "0,3,0,0,0"});
        EXPECT_NE(hat.GetMaterial(), EquipmentPaintVisuals::Material(3, false))
            << "the jacket's paint is not the hat's";
    }
}

// The hand shows either the rod or the weapon, and the paint has to go with the weapon. Both ways
// into fishing are tried: the direct call and the server's state record.
TEST_F(View, AFishingPlayerHoldsAnUnpaintedRodAndGetsHisPaintedWeaponBack) {
    Instantiate(TcpGameClient::kRootTemplate);  // Which knows the items.
    PlayerView& view = Spawn(14);
    const SpriteRenderer& hand = *view.Figure().weapon;
    // The weapon's paint is the fifth of the five numbers.
    const PlayerPublicAppearanceState painted{.connectionId = 14, .wepon = "Обрез", .equipmentPaints = "0,0,0,0,3"};
    view.ApplyPublicAppearance(painted);
    // The weapon's sprite is kept before fishing starts, to tell later that the same one came
    // back.
    const Asset<Sprite> shotgun = hand.GetSprite();
    const Asset<Sprite> rod = FindItem("Удочка")->image_body_w.Get();
    const Asset<Material> paint = EquipmentPaintVisuals::Material(3, false);
    // A missing rod sprite would be equal to an empty hand and let the checks below pass.
    ASSERT_TRUE(rod);
    ASSERT_EQ(hand.GetMaterial(), paint);

    const auto expectRod = [&](const char* why) {
        EXPECT_EQ(hand.GetSprite(), rod) << why;
        EXPECT_NE(hand.GetMaterial(), paint) << why << ": the paint is the weapon's";
    };
    const auto expectWeapon = [&](const char* why) {
        EXPECT_EQ(hand.GetSprite(), shotgun) << why;
        EXPECT_EQ(hand.GetMaterial(), paint) << why;
    };
    view.SetFishing(true);
    expectRod("casting");
    // The record names the weapon again while the rod is out; it must be remembered for later
    // without replacing the rod.
    view.ApplyPublicAppearance(painted);
    expectRod("the server's record while fishing");
    view.SetFishing(false);
    expectWeapon("reeled in");

    const auto state = [](BodyState body) {
        return PlayerStateNet{.connectionId = 14, .body = static_cast<uint8_t>(body)};
    };
    // SetFishing is not called this time, so the body state alone has to bring the rod out and,
    // below, put it away.
    view.ApplyVisual(state(BodyState::Fishing));
    expectRod("fishing as the server tells");
    view.ApplyVisual(state(BodyState::Idle));
    expectWeapon("done as the server tells");
}

// Reads the facing from the sign of the body's x scale. Standing art faces left and crawling art
// faces right, so the same facing needs opposite signs in the two poses.
TEST_F(View, StateRecordsFaceTheBodyAndDownedPlayersCrawlTheOtherWay) {
    PlayerView& view = Spawn(13);
    Object& body = *view.image_player;
    view.ApplyVisual(PlayerStateNet{.connectionId = 13, .body = 1, .facingSign = 1});
    EXPECT_LT(body.LocalScale().x, 0) << "the art faces left, so facing right mirrors it";
    view.ApplyVisual(PlayerStateNet{.connectionId = 13, .body = 1, .facingSign = -1});
    EXPECT_GT(body.LocalScale().x, 0);
    view.ApplyVisual(PlayerStateNet{.connectionId = 13, .body = 20, .facingSign = -1});
    EXPECT_LT(body.LocalScale().x, 0) << "crawling art faces right";
    // Aiming right would make the scale of the crawling art positive, so a scale that stays
    // negative shows that the record's facing won.
    view.SetLocalFacingOverride(1);
    view.ApplyVisual(PlayerStateNet{.connectionId = 13, .body = 20, .facingSign = -1});
    EXPECT_LT(body.LocalScale().x, 0) << "a downed player ignores the aim";
    EXPECT_EQ(view.Pose().Written().body, PlayerView::CrawlAnim);
}

// The plate hangs over the body as it lies: going down does not leave it at standing height, and standing up brings it
// back.
TEST_F(View, ADownedPlayersPlateLiesDownWithHim) {
    PlayerView& view = Spawn(14);
    view.ApplyVisual(PlayerStateNet{.connectionId = 14});
    RunFrames(10);
    const Rect standing = FigureOf(view);
    const Rect plate = PlateOf(view);
    // Space between the top of the standing body and the bottom of the plate, kept as the measure
    // for the lying one.
    const float gap = plate.y - standing.Top();

    view.ApplyVisual(PlayerStateNet{.connectionId = 14, .legs = 20, .body = 20});
    RunFrames(60);
    const Rect lying = FigureOf(view);
    // Makes sure that the body really went down by more than half a unit, or the checks on the
    // plate would say nothing.
    ASSERT_LT(lying.Top(), standing.Top() - 0.5f) << "the body lies down";
    const Rect lowered = PlateOf(view);
    EXPECT_GT(lowered.y, lying.Top()) << "the plate stays over the body";
    EXPECT_LT(lowered.y - lying.Top(), gap + 0.5f) << "and close over it, as over a standing one";
    RunFrames(30);
    // Exact equality is meant: the plate's height may not be taken from the body's bounds anew
    // each frame, as those move with the breathing.
    EXPECT_EQ(PlateOf(view).y, lowered.y) << "it keeps still while the body breathes";

    view.ApplyVisual(PlayerStateNet{.connectionId = 14});
    RunFrames(10);
    EXPECT_NEAR(PlateOf(view).y, plate.y, 1e-4f) << "standing up brings it back";
}

// Uses images in a window in place of renderers in the world. The image's pivot has to follow the
// sprite, or turning a limb would swing it about the wrong point.
TEST_F(View, WindowImagesTurnAboutTheSpritesOwnPivot) {
    RunFrames(2);
    Object& window = Show(R"xml(<canvas><image name="Part" size="40 40"/></canvas>)xml");
    Image& image = window.Part<Image>("Part");
    const auto torso = BareBody::SpriteOf(BodyPart::Torso);
    UiRigFit::Set(&image, torso);
    EXPECT_EQ(image.GetSprite(), torso);
    EXPECT_EQ(image.GetRect().Pivot(), torso->Pivot());

    // The grip point is given although there is no sprite, and it has to be ignored.
    UiRigFit::SetHeldWeapon(&image, nullptr, {3, 4});
    EXPECT_EQ(image.GetRect().Pivot(), Vec2(0.5f)) << "an empty hand centres the pivot";
    // The grip is half the sprite's width to the side, which is 0.5 as a fraction of the width, so
    // the pivot moves left by 0.5: from 0.5, for example, to 0.
    UiRigFit::SetHeldWeapon(&image, torso, {torso->Area().width / 2, 0});
    EXPECT_NEAR(image.GetRect().Pivot().x, torso->Pivot().x - 0.5f, 1e-5) << "it turns about the point the hand holds";
    // A null image has to be accepted without effect; the test passes here by getting through the
    // call.
    UiRigFit::Set(nullptr, torso);
}

}  // namespace
}  // namespace cinder
