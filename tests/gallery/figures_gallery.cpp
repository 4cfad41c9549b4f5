/*
 * Draws player figures, clothes, faces, guns, names and inventory dolls in fixed arrangements and
 * hands each arrangement to Picture. Most tests call Stage, which lets the scenes settle, switches
 * off their roots and puts up one camera; figures are then instantiated under the object it
 * returns, so that destroying the stage removes them too. Still figures have their animator
 * switched off and are stepped by hand to a chosen moment, while swimmers and dolls run on
 * ordinary frames. The doll tests hide the scene roots themselves and lay out a canvas instead of
 * a stage. Tests that draw several stages destroy each one before building the next.
 */
#include <functional>
#include <vector>

#include <fmt/format.h>

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/item_lookup.h"
#include "client/net/tcp_game_client.h"
#include "client/player/look/character_parts.h"
#include "client/player/look/character_rig.h"
#include "client/player/look/editor/character_look_editor.h"
#include "client/player/look/editor/character_look_editor_view.h"
#include "client/player/look/seasonal_character_style.h"
#include "client/player/view/arms/player_support_arm.h"
#include "client/player/view/doll/doll.h"
#include "client/player/view/effects/admin_name_gradient.h"
#include "client/player/view/figure/bare_body.h"
#include "client/player/view/player_view.h"
#include "client/world/grids/client_grid_data.h"
#include "client/world/overhead_spacing.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/characters/character_look.h"
#include "shared/grid/walk_grid.h"
#include "shared/protocol/messages/player/player_state.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

// The two numbers that Figure writes to the animator's integer parameters, legs to "Ноги" and body
// to "Тело". They are set as a pair because the two are separate parameters: walking legs can go
// with more than one body pose.
struct Pose {
    int legs;
    int body;
};

/// A lit patch of ground with a camera, without the menu in front of it.
using ShowMarkup = std::function<Object&(std::string_view)>;

// Settles, hides, then shows, in that order. The settling frames come first so that objects which
// appear during them are hidden too, and the markup is shown last because a stage created earlier
// would be switched off with the other roots. Returns what show returns, which the tests use as
// the parent of their figures.
Object& Stage(const std::function<void()>& settle, const ShowMarkup& show, float cameraSize, Vec2 centre) {
    settle();
    for (const Ref<Scene>& scene : Scenes::All()) {
        for (Object& top : scene->Roots()) top.SetActive(false);
    }
    // The placeholders are filled in order: camera size, then centre x and y. A centre of {7.8, 2}
    // gives the position "7.8 2 -10", which sets the camera back from the figures standing at z 0.
    return show(fmt::format(R"xml(
<object name="Сцена">
  <object name="Камера" tag="MainCamera" component="Camera" size="{}" background="#4E5B3A" position="{} {} -10"/>
</object>)xml",
                            cameraSize, centre.x, centre.y));
}

/// A figure standing still at one moment of a pose.
Object& Figure(Object& stage, Vec2 at, Pose pose, float seconds) {
    Object& figure = Instantiate(PlayerView::kTemplate, &stage);
    figure.SetPosition(Vec3(at, 0));
    auto* animator = figure.FindInChildren<Animator>();
    // With the animator disabled, frames that run later do not move the pose on, so the figure
    // stays at the moment that Step reaches. Both integers are set before Step, since the step is
    // what carries the animator into the pose they select.
    animator->SetEnabled(false);
    animator->SetInt("Ноги", pose.legs);
    animator->SetInt("Тело", pose.body);
    animator->Step(seconds);
    return figure;
}

/// Each name plate stands over its own figure: none had to be lifted out of another's way, onto the row above.
void ExpectNoPlateLifted(const Object& stage) {
    // A figure holds other canvases as well as its name plate, so the check goes by the name of
    // the owning object. Plates that a test has switched off are not its concern.
    std::vector<Canvas*> canvases;
    stage.CollectInChildren(canvases);
    for (const Canvas* canvas : canvases) {
        if (canvas->Owner().Name() == "Над головой") EXPECT_EQ(OverheadSpacing::LiftOf(*canvas), 0);
    }
}

TEST_P(Gallery, FiguresPoses) {
    // The figures stand further apart than their name plates are wide, so that no plate is lifted onto the row above.
    Object& stage =
        Stage([&] { RunFrames(2); }, [&](std::string_view markup) -> Object& { return Show(markup); }, 5.6f, {7.8f, 2});
    // Twelve poses fill two rows of six. Index 7, for instance, gives column 1 and row 1, so it
    // stands at x 3 and y 2.6 - 3.8 = -1.2.
    const Pose poses[] = {{0, 0}, {1, 1}, {0, 3}, {0, 4},  {0, 5},   {3, 6},
                          {0, 7}, {0, 8}, {4, 9}, {0, 10}, {20, 20}, {0, 2}};
    for (size_t index = 0; index < std::size(poses); ++index) {
        const float column = static_cast<float>(index % 6);
        const size_t row = index / 6;
        Figure(stage, {column * 3, 2.6f - static_cast<float>(row) * 3.8f}, poses[index], 0.3f);
    }
    Picture();
    ExpectNoPlateLifted(stage);
}

/// Each pose and emote as a strip of six moments through its clip, one to a row and six rows to a picture.
TEST_P(Gallery, FiguresStrips) {
    const Pose poses[] = {{0, 0},   {1, 1},   {0, 2},   {0, 3},   {0, 4},   {0, 5},   {3, 6},   {0, 7},
                          {0, 8},   {4, 9},   {0, 10},  {20, 20}, {5, 11},  {6, 12},  {7, 13},  {8, 14},
                          {9, 15},  {10, 16}, {11, 17}, {12, 18}, {13, 19}, {14, 21}, {15, 22}, {16, 23},
                          {17, 24}, {18, 25}, {19, 26}, {21, 27}, {22, 28}, {23, 29}};
    constexpr int kFrames = 6;
    constexpr int kRows = 6;
    // Takes the poses six at a time. The 30 poses make five pictures, and the second condition of
    // the row loop ends a picture early if the list stops being a multiple of six.
    for (size_t first = 0; first < std::size(poses); first += kRows) {
        Object& stage = Stage([&] { RunFrames(2); }, [&](std::string_view markup) -> Object& { return Show(markup); },
                              7, {5.5f, -2.6f});
        for (size_t row = 0; row < kRows && first + row < std::size(poses); ++row) {
            for (int frame = 0; frame < kFrames; ++frame) {
                const Vec2 at(frame * 2.2f, 2.2f - static_cast<float>(row) * 2.3f);
                // One second brings the animator into the pose before its length is read below;
                // reading it sooner would measure the state the figure started in.
                Object& figure = Figure(stage, at, poses[first + row], 1);
                figure.Part("Над головой").SetActive(false);
                auto* animator = figure.FindInChildren<Animator>();
                // Moves on by a sixth of the clip per frame, counted from the second already
                // played: frame 0 adds nothing, frame 3 adds half a clip and frame 5 adds five
                // sixths. A full clip is never added, as in a looping clip that would repeat frame
                // 0. Multiplying by the length before dividing keeps frame / kFrames from being an
                // integer division, which would give 0 each time.
                animator->Step(animator->StateLength(0) * frame / kFrames);
            }
        }
        // Numbers the pictures from 1: first is 0, 6, 12 and so on, so 12 gives "3".
        Picture(fmt::format("{}", first / kRows + 1));
        stage.DestroyNow();
    }
}

TEST_P(Gallery, FiguresWalk) {
    Object& stage = Stage([&] { RunFrames(2); }, [&](std::string_view markup) -> Object& { return Show(markup); }, 1.5f,
                          {3.2f, 1.1f});
    // Eight moments spread evenly over 0.42 seconds, 0.0525 apart. Frame 4 stands at 0.21 and the
    // last at 0.3675, short of the full span, so the end does not repeat the start.
    for (int frame = 0; frame < 8; ++frame) Figure(stage, {frame * 0.9f, 0}, {1, 1}, frame * 0.42f / 8);
    Picture();
}

TEST_P(Gallery, FiguresEmotes) {
    Object& stage =
        Stage([&] { RunFrames(2); }, [&](std::string_view markup) -> Object& { return Show(markup); }, 6, {7.5f, 0.7f});
    const Pose emotes[] = {{5, 11},  {6, 12},  {7, 13},  {8, 14},  {9, 15},  {10, 16}, {11, 17}, {12, 18}, {13, 19},
                           {14, 21}, {15, 22}, {16, 23}, {17, 24}, {18, 25}, {19, 26}, {21, 27}, {22, 28}, {23, 29}};
    // Eighteen emotes make three rows of six, at y 3, -0.8 and -4.6. The columns are 3 apart, as
    // in FiguresPoses, which keeps the name plates clear of each other for the check at the end.
    for (size_t index = 0; index < std::size(emotes); ++index) {
        const float column = static_cast<float>(index % 6);
        const size_t row = index / 6;
        Figure(stage, {column * 3, 3 - static_cast<float>(row) * 3.8f}, emotes[index], 0.35f);
    }
    Picture();
    ExpectNoPlateLifted(stage);
}

/// The Christmas star emote's halo over three players, each a little further into its climb.
TEST_P(Gallery, FiguresChristmasStar) {
    Object& stage = Stage([&] { RunFrames(2); }, [&](std::string_view markup) -> Object& { return Show(markup); }, 2.2f,
                          {1.6f, 1.4f});
    // Counts down so that the rightmost figure gets its star first. With 20 frames run after each
    // one, figure 2 has had 60 frames by the end, figure 1 has had 40 and figure 0 has had 20, so
    // the climb rises from left to right.
    for (int index = 2; index >= 0; --index) {
        Object& figure = Figure(stage, {static_cast<float>(index) * 1.6f, 0}, {0, 0}, 0);
        figure.Part("Над головой").SetActive(false);
        figure.Get<PlayerView>()->SetChristmasStar(true);
        RunFrames(20);
    }
    Picture();
}

/// An item that wears the pieces of one set of clothes.
ItemScriptblObjectsOnline Clothes(std::string_view set, std::initializer_list<std::string_view> pieces) {
    using Item = ItemScriptblObjectsOnline;
    // Maps a piece's short name to the item field that holds its sprite. The same name is also the
    // last part of the asset path: "lp" of the set "Куртка" fills image_body_lp from
    // "Персонажи/Одежда/Куртка/lp". A name that has no row here leaves the item unchanged, so a
    // new piece needs a row.
    const std::pair<std::string_view, LazyAsset<Sprite> Item::*> fields[] = {
        {"head", &Item::image_head},  {"body", &Item::image_body},    {"lp", &Item::image_body_lp},
        {"pp", &Item::image_body_pp}, {"lpp", &Item::image_body_lpp}, {"ppp", &Item::image_body_ppp},
        {"t", &Item::image_body_t},   {"ll", &Item::image_body_ll},   {"pl", &Item::image_body_pl},
        {"lg", &Item::image_body_lg}, {"pg", &Item::image_body_pg},   {"lb", &Item::image_body_lb},
        {"pb", &Item::image_body_pb}};
    Item item;
    for (const auto piece : pieces) {
        for (const auto& [name, field] : fields) {
            if (name == piece) item.*field = LazyAsset<Sprite>(fmt::format("Персонажи/Одежда/{}/{}", set, piece));
        }
    }
    return item;
}

// Hats share one folder and are told apart by file name, unlike the sets in Clothes, which have a
// folder each with fixed piece names. Only image_head is filled.
ItemScriptblObjectsOnline Hat(std::string_view name) {
    ItemScriptblObjectsOnline item;
    item.image_head = LazyAsset<Sprite>(fmt::format("Персонажи/Одежда/Шапки/{}", name));
    return item;
}

// One figure of FiguresDressed. The item pointers are borrowed, so the items must outlive the
// Person, and a null pointer stands for nothing worn in that place. Boots are not part of it
// because everyone there wears the same pair.
struct Person {
    const ItemScriptblObjectsOnline* hat;
    const ItemScriptblObjectsOnline* torso;
    const ItemScriptblObjectsOnline* legs;
    CharacterLook look;
    Pose pose;
};

// Clothes go on before the look, because the look is applied over what is worn: the rig asks the
// bare test below about renderers, and its answer depends on the sprites that WearItems has put
// there.
void Dress(Object& figure, const Person& person, const ItemScriptblObjectsOnline& boots) {
    auto rig = CharacterRig::Capture(figure, true);
    rig->WearItems(person.hat, person.torso, person.legs, &boots);
    // True for a renderer whose current sprite is one of the bare body's own, which means that no
    // garment has replaced it. The sprite is read at the moment of the call, not when the lambda
    // is made.
    const auto bare = [](const SpriteRenderer& renderer) {
        for (const BodyPart part : kBodyParts) {
            if (renderer.GetSprite() == BareBody::SpriteOf(part)) return true;
        }
        return false;
    };
    rig->ApplyOverWorn(&person.look, bare, BareBody::SpriteOf(BodyPart::Torso));
}

/// People of the world in their clothes and looks, near and at the size that the game shows them.
TEST_P(Gallery, FiguresDressed) {
    const auto jacket = Clothes("Куртка", {"body", "lp", "pp", "lpp", "ppp"});
    const auto quilt = Clothes("Ватник", {"body", "lp", "pp", "lpp", "ppp"});
    const auto trousers = Clothes("Штаны", {"t", "ll", "pl", "lg", "pg"});
    const auto camo = Clothes("Камуфляж", {"t", "ll", "pl", "lg", "pg"});
    const auto boots = Clothes("Сапоги", {"lb", "pb"});
    const auto ushanka = Hat("Ушанка");
    const auto helmet = Hat("Каска");
    const auto beanie = Hat("Шапка");
    const auto skin = CharacterParts::SkinTones();
    const auto hair = CharacterParts::HairColors();
    // Fields that an entry leaves out keep the defaults of CharacterLook. The indices used here
    // need at least six skin tones and ten hair colours in the palettes.
    const Person people[] = {
        {&ushanka,
         &jacket,
         &trousers,
         {.beard = "Борода", .skinColor = skin[2].color, .hairColor = hair[9].color},
         {1, 1}},
        {nullptr,
         &quilt,
         &trousers,
         {.female = true, .face = "Женское", .hair = "Длинные", .hairColor = hair[4].color},
         {0, 0}},
        {&helmet, &jacket, &camo, {.skinColor = skin[3].color}, {0, 3}},
        {&beanie, &quilt, &camo, {.hair = "Ирокез", .beard = "Щетина", .skinColor = skin[5].color}, {1, 1}},
        {nullptr, nullptr, &trousers, {.face = "Тёмные очки", .hair = "Каре", .hairColor = hair[7].color}, {0, 7}},
        {nullptr,
         &jacket,
         &trousers,
         {.female = true, .face = "Женское", .hair = "Пучок", .skinColor = skin[4].color, .hairColor = hair[1].color},
         {1, 1}},
    };
    // The whole group is built anew for each camera size, and the second value names the picture.
    for (const auto [size, view] : {std::pair(3.8f, "near"), std::pair(15.0f, "game")}) {
        Object& stage = Stage([&] { RunFrames(2); }, [&](std::string_view markup) -> Object& { return Show(markup); },
                              size, {0.9f, 1.2f});
        for (size_t index = 0; index < std::size(people); ++index) {
            const Person& person = people[index];
            // Seven places 1.9 apart run from x -4.7 to the pumpkin's 6.7, roughly centred on the
            // camera's 0.9. Each person is stepped 0.1 seconds further than the one before, so the
            // three who share the pose {1, 1} are caught at 0, 0.3 and 0.5 seconds instead of in
            // unison.
            Object& figure = Figure(stage, {static_cast<float>(index) * 1.9f - 4.7f, 0}, person.pose, 0.1f * index);
            Dress(figure, person, boots);
        }
        // And the pumpkin of the autumn festival, in its whole outfit.
        Object& pumpkin = Figure(stage, {static_cast<float>(std::size(people)) * 1.9f - 4.7f, 0}, {1, 1}, 0.25f);
        // Needs at least one seasonal style, since front() of an empty list is undefined. The
        // outfit comes whole from the look, so Apply is used directly, with no items worn
        // beforehand as in Dress.
        const CharacterLook outfit = CharacterSeasonalStyles::All().front()->Look(true);
        CharacterRig::Capture(pumpkin, true)->Apply(&outfit);
        Picture(view);
        stage.DestroyNow();
    }
}

/// Every variant of eyes, brows, nose and mouth, a row each, drawn over the bald head.
TEST_P(Gallery, FiguresFaces) {
    Object& stage = Stage([&] { RunFrames(2); }, [&](std::string_view markup) -> Object& { return Show(markup); }, 1.6f,
                          {2.1f, -1.5f});
    using CharacterParts::FacePart;
    // The row number picks both the part here and the pointer in features below, so the two lists
    // must keep the same order: eyes, brows, nose, mouth.
    const FacePart parts[] = {FacePart::Eyes, FacePart::Brows, FacePart::Nose, FacePart::Mouth};
    for (int row = 0; row < 4; ++row) {
        for (int variant = 0; variant < CharacterParts::FaceVariantCount(parts[row]); ++variant) {
            Object& figure = Figure(stage, {variant * 0.6f, -row * 0.9f - 1.9f}, {0, 0}, 0);
            figure.Part("Над головой").SetActive(false);
            CharacterLook look{.hair = ""};
            // Every other head in the darkest skin, which must take the whole head, its light too.
            if (variant % 2 == 1) look.skinColor = CharacterParts::SkinTones()[5].color;
            // Points into this head's own look, so that one feature takes the variant while the
            // other three keep their defaults. In row 2, variant 3 sets look.nose to 3.
            int* features[] = {&look.eyes, &look.brows, &look.nose, &look.mouth};
            *features[row] = variant;
            auto rig = CharacterRig::Capture(figure, true);
            rig->Apply(&look);
            // Only the heads, in rows closer than whole figures would stand.
            const Object& head = figure.Part("Голова");
            // Runs after Apply, and includes inactive objects, so that parts which are hidden for
            // now are covered as well. Renderers are disabled rather than objects deactivated,
            // because deactivating an object also hides whatever hangs beneath it.
            for (SpriteRenderer* renderer : figure.FindAllInChildren<SpriteRenderer>(Include::Inactive)) {
                if (!renderer->Owner().IsWithin(head)) renderer->SetEnabled(false);
            }
        }
    }
    Picture();
}

/// Each gun held with both hands, near: aiming, and three moments of a magazine change.
TEST_P(Gallery, FiguresGuns) {
    // Instantiated ahead of Stage, so that it gets the settling frames before the scene roots are
    // switched off.
    Instantiate(TcpGameClient::kRootTemplate);
    Object& stage = Stage([&] { RunFrames(2); }, [&](std::string_view markup) -> Object& { return Show(markup); }, 2.6f,
                          {3.6f, 1.2f});
    const char* guns[] = {"АК-47", "Автомат «Ветеран»", "Пистолет ПМ", "Обрез", "Крупнокалиберная винтовка", "ПТР"};
    // Does the work of Figure for an armed player, but writes no pose numbers: the weapon is set
    // first and the step then moves the animator on from there. The view is returned so that a
    // caller can go on to fishing or reloading.
    const auto holding = [&](Vec2 at, std::string_view gun) -> PlayerView& {
        Object& figure = Instantiate(PlayerView::kTemplate, &stage);
        figure.SetPosition(Vec3(at, 0));
        figure.Part("Над головой").SetActive(false);
        auto& view = *figure.Get<PlayerView>();
        view.SetWepon(gun);
        view.animator->SetEnabled(false);
        view.animator->Step(0.3f);
        return view;
    };
    for (size_t index = 0; index < std::size(guns); ++index) holding({index * 1.3f, 1.3f}, guns[index]);
    // The blades beside the reloads.
    holding({4.5f, -1.2f}, "Нож");
    holding({5.8f, -1.2f}, "Топор");
    // And a fisher, whose rod stands in for his gun.
    PlayerView& fisher = holding({7.1f, -1.2f}, "Обрез");
    fisher.SetFishing(true);
    // The animator is off, so a change made after holding has stepped it needs another step by
    // hand to show.
    fisher.animator->Step(0.3f);
    // The reloads stand at x 0.6, 1.9 and 3.2, and the blades and the fisher carry on the same
    // spacing of 1.3 at 4.5, 5.8 and 7.1.
    for (int moment = 0; moment < 3; ++moment) {
        PlayerView& view = holding({moment * 1.3f + 0.6f, -1.2f}, "АК-47");
        const float duration = 2.2f;
        const double now = Time::RealNow();
        // Starts each reload in the past, so that the picture finds it part of the way through:
        // 15, 45 and 75 per cent of 2.2 seconds, or 0.33, 0.99 and 1.65 seconds ago. The start is
        // on the real clock, so the changes keep running while the frames below pass; the furthest
        // has 0.55 seconds left.
        view.SupportArm()->BeginReload(duration, now - duration * (0.15 + moment * 0.3));
    }
    RunFrames(2);
    Picture();
}

/// Swimmers in a pond: two treading water and two stroking, at moments a quarter of a stroke apart.
TEST_P(Gallery, FiguresSwim) {
    Object& stage = Stage([&] { RunFrames(2); }, [&](std::string_view markup) -> Object& { return Show(markup); }, 2.2f,
                          {2.7f, 0.6f});
    WalkGrid grid({.rotateZDegrees = 0}, {.min = {-20, -20}, .max = {20, 20}});
    // Both ends are included, as in the grid's bounds, so 41 by 41 cells become water, well beyond
    // where the swimmers go.
    for (int x = -20; x <= 20; ++x) {
        for (int y = -20; y <= 20; ++y) grid.Mark(CellKind::Water, {x, y});
    }
    const std::string scene = Scenes::Active().Name();
    // The active scene's own data is loaded first and the pond after it, under the same scene
    // name, so that the pond is what was loaded last. This comes before any swimmer is placed on
    // the water.
    ClientGridData::EnsureLoadedActiveScene();
    ClientGridData::LoadBytes(grid.ToBytes(scene), scene);
    std::vector<PlayerView*> swimmers;
    for (int index = 0; index < 4; ++index) {
        // Figure is not used here because it switches the animator off, and these players must
        // animate as they move.
        Object& figure = Instantiate(PlayerView::kTemplate, &stage);
        figure.Part("Над головой").SetActive(false);
        auto& view = *figure.Get<PlayerView>();
        // Those who swim start further on, so that where the picture finds them they keep clear of the others.
        view.SetWorldPosition({static_cast<float>(index) * 1.8f + (index >= 2 ? 1.2f : 0), 0});
        swimmers.push_back(&view);
    }
    // The last two swim on at a unit a second, also while the picture is taken; the last started a quarter of a
    // stroke later.
    for (int index = 2; index < 4; ++index) {
        PlayerView* swimmer = swimmers[index];
        // A step of 0.02 every 20 ms makes one unit a second to the left. The first argument
        // delays the last swimmer by 300 ms, in which the one ahead covers 0.3, so their gap grows
        // from 1.8 to about 2.1. The lambda copies the pointer, so it does not depend on the loop
        // variable.
        swimmer->Every(index == 3 ? 300ms : 0ms, 20ms,
                       [swimmer] { swimmer->SetWorldPosition(swimmer->GetWorldPosition() - Vec2(0.02f, 0)); });
    }
    RunFrames(40);
    Picture();
}

/// Names over players: an administrator's sweeping from red to gold at three moments, and a plain one.
TEST_P(Gallery, FiguresNames) {
    Object& stage = Stage([&] { RunFrames(2); }, [&](std::string_view markup) -> Object& { return Show(markup); }, 5.5f,
                          {4, -0.3f});
    for (int index = 0; index < 4; ++index) {
        Object& figure = Instantiate(PlayerView::kTemplate, &stage);
        const int column = index % 2;
        const int row = index / 2;
        figure.SetPosition(Vec3(static_cast<float>(column) * 8, static_cast<float>(row) * -3.8f, 0));
        auto& view = *figure.Get<PlayerView>();
        view.Init(index + 1, "");
        // The first three are administrators and the fourth is the plain name.
        const bool administrator = index < 3;
        view.ApplyPublicInfo(
            {.connectionId = index + 1, .level = 30, .isAdmin = administrator ? 2 : 0, .displayName = "Фёдор"});
        // Looked up after ApplyPublicInfo, which tells the view whether the player is an
        // administrator, and skipped where the name has no gradient. The phases 0, 0.3 and 0.6 fix
        // the three moments of the sweep.
        if (auto* gradient = view.nameText->Owner().Get<AdminNameGradient>()) gradient->SetPhase(index * 0.3f);
    }
    RunFrames(1);
    Picture();
    ExpectNoPlateLifted(stage);
}

/// Dolls in a window, dressed and painted as the character menu and the inventory show them.
TEST_P(Gallery, FiguresDolls) {
    RunFrames(2);
    for (const Ref<Scene>& scene : Scenes::All()) {
        for (Object& top : scene->Roots()) top.SetActive(false);
    }
    // This markup goes to Show without passing through fmt::format, so ${i} is left for the repeat
    // element to fill in. It counts from 0, giving Frame0 to Frame3, the names that the loop below
    // looks up.
    Object& window = Show(R"xml(
<canvas>
  <row name="Dolls" anchor="center" fit="both" gap="16" padding="16" role="Window">
    <repeat count="4" from="0" as="i"><panel name="Frame${i}" size="150 250" role="Inset"><use widget="Doll"/></panel></repeat>
  </row>
</canvas>)xml");
    // Held by shared pointers because the same jacket, trousers and boots are given to two dolls.
    const auto jacket =
        std::make_shared<ItemScriptblObjectsOnline>(Clothes("Куртка", {"body", "lp", "pp", "lpp", "ppp"}));
    const auto trousers = std::make_shared<ItemScriptblObjectsOnline>(Clothes("Штаны", {"t", "ll", "pl", "lg", "pg"}));
    const auto boots = std::make_shared<ItemScriptblObjectsOnline>(Clothes("Сапоги", {"lb", "pb"}));
    const auto ushanka = std::make_shared<ItemScriptblObjectsOnline>(Hat("Ушанка"));
    const auto skin = CharacterParts::SkinTones();
    const auto hair = CharacterParts::HairColors();
    const std::optional<CharacterLook> looks[] = {
        std::nullopt,
        CharacterLook{.female = true, .face = "Женское", .hair = "Длинные", .hairColor = hair[4].color},
        CharacterLook{.beard = "Борода", .skinColor = skin[2].color, .hairColor = hair[9].color},
        CharacterLook{.hair = "Ирокез", .skinColor = skin[5].color, .hairColor = hair[1].color},
    };
    for (int index = 0; index < 4; ++index) {
        Doll& doll = *window.Part(fmt::format("Frame{}", index)).FindInChildren<Doll>();
        // The first two dolls stay undressed, one with no look at all and one with a look over the
        // bare body. The last two wear the same clothes, but only the third has a hat, which
        // leaves the fourth's hair in view.
        if (index >= 2) {
            doll.SetBody(jacket);
            doll.SetLegs(trousers);
            doll.SetBoots(boots);
        }
        if (index == 2) doll.SetHead(ushanka);
        doll.SetLook(looks[index]);
    }
    RunFrames();
    Picture();
}

/// Dolls in a window holding what the inventory shows in their hands: long guns and a pistol aimed, a blade, and
/// empty hands.
TEST_P(Gallery, FiguresDollsHolding) {
    Instantiate(TcpGameClient::kRootTemplate);
    RunFrames(2);
    for (const Ref<Scene>& scene : Scenes::All()) {
        for (Object& top : scene->Roots()) top.SetActive(false);
    }
    Object& window = Show(R"xml(
<canvas>
  <row name="Dolls" anchor="center" fit="both" gap="16" padding="16" role="Window">
    <repeat count="6" from="0" as="i"><panel name="Frame${i}" size="150 250" role="Inset"><use widget="Doll"/></panel></repeat>
  </row>
</canvas>)xml");
    // What a doll holds, by item name, and the number written to its animator's "Тело" parameter.
    // SetWeapon does not stand in for that number here; the test sets both.
    struct Held {
        const char* item;
        int body;
    };
    const Held held[] = {{"АК-47", 3}, {"Пистолет ПМ", 3}, {"Обрез", 3}, {"ПТР", 3}, {"Нож", 3}, {"", 0}};
    for (int index = 0; index < 6; ++index) {
        Object& frame = window.Part(fmt::format("Frame{}", index));
        Doll& doll = *frame.FindInChildren<Doll>();
        doll.SetWeapon(FindItem(held[index].item));
        // Searched from the doll's own frame, since a search from the window would not tell the
        // six apart. This animator stays enabled, so the three frames below carry it into the pose
        // without a Step.
        auto* animator = frame.FindInChildren<Animator>();
        animator->SetInt("Тело", held[index].body);
    }
    RunFrames(3);
    Picture();
}

// The appearance window as the map editor opens it for its characters: with the clothes tabs, dressed.
TEST_P(Gallery, FiguresLookEditorClothes) {
    RunFrames(2);
    Object& canvas = Show(R"xml(<canvas><include key="UI/CharacterLookEditorPanel" name="Panel"/></canvas>)xml");
    auto& panel = canvas.Part<CharacterLookEditorView>("Panel");
    const CharacterLook look{.hat = 61, .torso = 66, .legs = 69, .boots = 70};
    // A failed assertion leaves the test here, before the tabs of a panel that did not open are
    // used.
    ASSERT_TRUE(CharacterLookEditor::Open(&panel, look, {.clothes = true}));
    RunFrames(2);
    Picture();
    for (const auto& [tab, view] : {std::pair{LookTab::Hat, "hat"}, std::pair{LookTab::Torso, "torso"},
                                    std::pair{LookTab::Legs, "legs"}, std::pair{LookTab::Boots, "boots"}}) {
        // The tab's enum value is the index into the panel's buttons, so the two must keep the
        // same order. Firing the button takes the path of a click, and the frames after it let the
        // panel show the new tab before its picture is taken.
        panel.tabs[static_cast<size_t>(tab)]->Fire();
        RunFrames(2);
        Picture(view);
    }
}

}  // namespace
}  // namespace cinder
