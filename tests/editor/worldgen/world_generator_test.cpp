// The world generator as a player reaches it from the editor: the seed, the style, the busy window, the new world as
// one step of undo, and what happens when it fails or the editor goes while it plans.

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/parse.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "editor/maps/worldgen/map_world_generator.h"
#include "editor/maps/worldgen/world_generator_front.h"
#include "engine/input/key_code.h"
#include "engine/render/gl/device.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/render/sorting/renderer_index.h"
#include "engine/render/window.h"
#include "engine/scene/scenes.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

using Front = MapWorldGeneratorFront;
using WorldStyle = MapWorldGenerator::WorldStyle;

class WorldGenerator : public EditorPlay {
protected:
    void SetUp() override { ASSERT_TRUE(OpenEditor()); }

    std::string Prompted() { return player.Read("MapPrompt/Column/Page/Input"); }
    void EnterSeed(std::string_view seed) {
        player.Click("Layers/Generate");
        ASSERT_EQ(ModalName(), "MapPrompt");
        player.Fill("MapPrompt/Column/Page/Input", seed).Click("MapPrompt/Column/Page/Row/Accept");
    }
    /// From the seed to the end of the generation.
    void Generate(std::string_view seed, std::string_view style) {
        EnterSeed(seed);
        ASSERT_TRUE(player.Sees("Стиль мира"));
        Answer(style);
        ASSERT_TRUE(player.Sees("Сгенерировать мир?"));
        Answer("Сгенерировать");
        ASSERT_TRUE(RunUntil([] { return !Editor().GeneratingWorld(); }, 120s));
    }
};

TEST_F(WorldGenerator, AnEnglishEditorAsksForTheSeedAndTheStyleInEnglish) {
    LocalizationManager::SetLanguage("en");
    EnterSeed("forty");
    EXPECT_TRUE(player.Sees("The seed must be a whole number"));
    EnterSeed("42");
    EXPECT_TRUE(player.Sees("The world's style"));
    for (const std::string_view style : {"Balanced", "Wild", "Settled"}) EXPECT_TRUE(player.Sees(style));
    Answer("Wild");
    EXPECT_TRUE(player.Sees("Generate a world?"));
    EXPECT_TRUE(player.Sees("Generate"));
}

TEST_F(WorldGenerator, ASeedAndAStyleMakeAWorldThatOneUndoTakesBack) {
    PlaceFromPalette("Дома", "Сарай");
    const std::string before = Editor().Map().ToJson();
    const size_t undoBefore = Editor().UndoCount();
    player.Click("Layers/Generate");
    ASSERT_EQ(ModalName(), "MapPrompt");
    EXPECT_TRUE(player.Sees("Генератор мира"));
    const std::optional<int> proposed = ParseInt(Prompted());
    ASSERT_TRUE(proposed);
    EXPECT_GT(*proposed, 0);
    Answer("Отмена");

    EnterSeed("  -42 ");
    EXPECT_TRUE(player.Sees("Выберите характер генерации."));
    for (const std::string_view style : {"Сбалансированный", "Дикий", "Заселённый"}) EXPECT_TRUE(player.Sees(style));
    Answer("Сбалансированный");
    // Each frame of a test waits for the work of other threads, so the planning ends within the frames of this press.
    Answer("Сгенерировать");
    ASSERT_TRUE(RunUntil([] { return !Editor().GeneratingWorld(); }, 120s));

    EXPECT_TRUE(player.Sees("Мир создан. Здания: "));
    EXPECT_TRUE(player.Sees("Seed: -42"));
    EXPECT_FALSE(Editor().Ui()->ModalOpen());
    const MapEditorMap& map = Editor().Map();
    EXPECT_EQ(map.worldSeed, -42);
    EXPECT_EQ(map.sizeX, 160);
    EXPECT_TRUE(map.hasSpawn);
    EXPECT_FALSE(map.paint.empty());
    EXPECT_GT(Editor().PlacedObjects().size(), 20u);
    EXPECT_LE(Editor().PlacedObjects().size(), 1066u);
    EXPECT_TRUE(Editor().Dirty());
    EXPECT_EQ(Editor().UndoCount(), undoBefore + 1);
    EXPECT_FALSE(Editor().SpawnBlocked());

    // "Test" walks the new world from its spawn point.
    player.Click("Layers/Test");
    ASSERT_TRUE(Editor().TestMode());
    EXPECT_TRUE(player.Sees("Выход из теста"));
    player.Press(KeyCode::Escape);
    ASSERT_FALSE(Editor().TestMode());

    Editor().Undo();
    EXPECT_EQ(Editor().Map().ToJson(), before);
}

TEST_F(WorldGenerator, WhileItGeneratesTheBusyWindowStaysAndASecondStartDoesNothing) {
    Front front(Editor());
    front.GenerateWorld(5, WorldStyle::Balanced);
    ASSERT_TRUE(front.Generating());
    ASSERT_EQ(ModalName(), "MapBusy");
    const auto shows = [](std::string_view text) {
        const auto labels = Editor().Ui()->Modal()->FindAllInChildren<Label>();
        return std::ranges::any_of(labels, [&](const Label* label) { return label->Text() == text; });
    };
    EXPECT_TRUE(shows(L::T(Front::BusyPlanning)));
    front.Open();
    front.GenerateWorld(6, WorldStyle::Wild);
    EXPECT_EQ(ModalName(), "MapBusy");
    ASSERT_TRUE(RunUntil([&] { return !front.Generating(); }, 120s));
    EXPECT_EQ(Editor().Map().worldSeed, 5);
    EXPECT_EQ(Editor().UndoCount(), 1u);
    EXPECT_FALSE(Editor().Ui()->ModalOpen());
}

// Departs, as the wait for the still world's pictures does, from centring the view and telling of the new world as
// soon as the rebuild ends: the grounds' pictures and the others that the new world draws with which the device
// still lacks are first sent to it, one a frame.
TEST_F(WorldGenerator, ThePicturesOfTheNewWorldGoToTheGraphicsDeviceWhileItIsMade) {
    Front front(Editor());
    front.GenerateWorld(5, WorldStyle::Balanced);
    ASSERT_TRUE(RunUntil([&] { return !front.Generating(); }, 120s));
    // Those that the new world does not paint with too, which no frame has drawn.
    gl::Device& device = Service<Window>().Device();
    for (const MapEditorTerrain& terrain : Editor().Terrains())
        EXPECT_FALSE(device.Send(*terrain.icon->GetTexture())) << terrain.name;
    // The beaches of the whole map, also those out of view, and the pages of its objects' sprites.
    int beaches = 0;
    const Rect everywhere = Rect::FromMinMax(Vec2(-1e9f), Vec2(1e9f));
    for (const VisibleRenderer& found : Service<RendererIndex>().FindVisible(everywhere, Layers::kAll)) {
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(found.renderer)) {
            for (const Asset<Material>& material : mesh->SubMeshMaterials()) {
                if (!material || !material->MainTexture()) continue;
                beaches += material->MainTexture()->Name().starts_with("Пляж") ? 1 : 0;
                EXPECT_FALSE(device.Send(*material->MainTexture())) << material->MainTexture()->Name();
            }
        }
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(found.renderer); sprite && sprite->GetSprite())
            EXPECT_FALSE(device.Send(*sprite->GetSprite()->GetTexture())) << found.renderer->Owner().Name();
    }
    EXPECT_GT(beaches, 0);
}

/// The pixels of every chunk's beach in the scene, by the picture's name.
std::map<std::string, std::vector<Color32>> Beaches() {
    std::map<std::string, std::vector<Color32>> beaches;
    const Rect everywhere = Rect::FromMinMax(Vec2(-1e9f), Vec2(1e9f));
    for (const VisibleRenderer& found : Service<RendererIndex>().FindVisible(everywhere, Layers::kAll)) {
        const auto* mesh = dynamic_cast<const MeshRenderer*>(found.renderer);
        if (!mesh || !mesh->IsEnabled()) continue;
        for (const Asset<Material>& material : mesh->SubMeshMaterials()) {
            const Texture* picture = material ? material->MainTexture().get() : nullptr;
            if (picture && picture->Name().starts_with("Пляж"))
                beaches[picture->Name()].assign(picture->Pixels().begin(), picture->Pixels().end());
        }
    }
    return beaches;
}

// Departs from pausing only between objects, between loaded cells and between chunks, and not before the cells'
// overlay: putting the new world in place also pauses within a chunk's beach, a row of cells at a time, and gives the
// overlay two frames of its own, the cells that the world claims found in one and its blocks made in the next, so that
// no frame behind the busy window takes much more than its share of the work.
TEST_F(WorldGenerator, TheWorldPutInPlaceOverFramesHasTheBeachesAndCellsOfOneBuiltAtOnce) {
    Front front(Editor());
    front.GenerateWorld(5, WorldStyle::Wild);
    ASSERT_TRUE(RunUntil([&] { return !front.Generating(); }, 120s));
    const auto stepwise = Beaches();
    ASSERT_GT(stepwise.size(), 1u);
    const size_t stepwiseCells = Editor().CellQuadCount();
    ASSERT_GT(stepwiseCells, 0u);
    Editor().RebuildAll();
    EXPECT_EQ(Editor().CellQuadCount(), stepwiseCells);
    const auto whole = Beaches();
    ASSERT_EQ(whole.size(), stepwise.size());
    for (const auto& [name, pixels] : whole) {
        const auto found = stepwise.find(name);
        ASSERT_NE(found, stepwise.end()) << name;
        EXPECT_TRUE(found->second == pixels) << name;
    }
}

// The toast that tells what was made is the first text of its size: its glyphs, with their shifts between pixels, go
// to the glyph page a few a frame while the still world's pictures follow the new world, so that the frame that
// shows it makes none.
TEST_F(WorldGenerator, TheFrameThatTellsWhatWasMadeFindsTheToastsGlyphsMade) {
    Front front(Editor());
    front.GenerateWorld(5, WorldStyle::Balanced);
    auto& atlas = Service<GlyphAtlas>();
    Asset<Texture> page;
    std::vector<Color32> glyphs;
    for (int frame = 0; front.Generating() && frame < 5000; ++frame) {
        page = atlas.Page();
        glyphs.assign(page->Pixels().begin(), page->Pixels().end());
        RunFrames(1);
        Service<RenderPipeline>().Capture();
    }
    ASSERT_FALSE(front.Generating());
    ASSERT_TRUE(player.Sees("Мир создан. Здания: "));
    EXPECT_EQ(atlas.Page(), page);
    EXPECT_TRUE(std::ranges::equal(atlas.Page()->Pixels(), glyphs)) << "the toast's frame made glyphs";
}

TEST_F(WorldGenerator, TheGroundsPicturesGoToTheGraphicsDeviceWhileTheSeedIsAskedFor) {
    player.Click("Layers/Generate");
    ASSERT_EQ(ModalName(), "MapPrompt");
    // Each in pieces of some rows a frame.
    int frames = 1;
    for (const MapEditorTerrain& terrain : Editor().Terrains()) {
        const int rows = terrain.icon->GetTexture()->Height();
        frames += (rows + Front::RowsSentPerFrame - 1) / Front::RowsSentPerFrame;
    }
    RunFrames(frames);
    gl::Device& device = Service<Window>().Device();
    for (const MapEditorTerrain& terrain : Editor().Terrains())
        EXPECT_FALSE(device.Send(*terrain.icon->GetTexture())) << terrain.name;
}

TEST_F(WorldGenerator, TheSameSeedGivesTheSameWorldAgain) {
    Generate("777", "Заселённый");
    const std::string first = Editor().Map().ToJson();
    Generate("777", "Заселённый");
    EXPECT_EQ(Editor().Map().ToJson(), first);
}

TEST_F(WorldGenerator, ASeedThatIsNoWholeNumberIsRefused) {
    for (const std::string_view seed : {"12a", "", "4294967296"}) {
        EnterSeed(seed);
        EXPECT_TRUE(player.Sees("Seed должен быть целым числом")) << seed;
        EXPECT_FALSE(Editor().Ui()->ModalOpen()) << seed;
    }
}

TEST_F(WorldGenerator, AFailedGenerationLeavesTheMapAndItsHistoryAlone) {
    PlaceFromPalette("Дома", "Сарай");
    const std::string before = Editor().Map().ToJson();
    const size_t undoBefore = Editor().UndoCount();
    // Two items under one key with different names: their footprints would share a key.
    struct SharedKey {
        std::vector<MapEditorCatalog::Item>& items;
        std::string kept = items[1].key;
        SharedKey(std::vector<MapEditorCatalog::Item>& all) : items(all) { items[1].key = items[0].key; }
        ~SharedKey() { items[1].key = kept; }
    };
    {
        const SharedKey shared(const_cast<MapEditorCatalog&>(Editor().Catalog()).items);
        Generate("5", "Дикий");
    }
    EXPECT_TRUE(player.Sees("Не удалось построить связную карту. Текущая карта сохранена. Попробуйте другой seed."));
    EXPECT_EQ(Editor().Map().ToJson(), before);
    EXPECT_EQ(Editor().UndoCount(), undoBefore);
    EXPECT_FALSE(log.TakeWarnings().empty());
}

TEST_F(WorldGenerator, LeavingTheEditorWhileItGeneratesEndsCleanly) {
    Editor().ApplySettings(1000, 1000, Editor().Map().ground, Editor().Map().shore);
    EnterSeed("31337");
    Answer("Заселённый");
    Answer("Сгенерировать");
    Editor().ExitToMenu();
    EXPECT_TRUE(RunUntil([] { return Scenes::Find("Menu_Offline") && !MapEditorController::Instance; }, 60s));
}

TEST_F(WorldGenerator, QuittingTheGameWhileTheLargestMapIsPlannedEndsCleanly) {
    Editor().ApplySettings(1000, 1000, Editor().Map().ground, Editor().Map().shore);
    auto front = std::make_unique<Front>(Editor());
    front->GenerateWorld(31337, WorldStyle::Settled);
    // One frame starts the planning; the game then ends under it, and waits only for its next check.
    RunFrames(1);
    ASSERT_TRUE(front->Generating());
    front.reset();
    session.Quit();
}

TEST_F(WorldGenerator, AStoppedPlanningEndsAsCancelled) {
    std::stop_source stop;
    auto task =
        MapWorldGenerator::GenerateAsync(&Editor().Catalog(), 9, 1000, 1000, WorldStyle::Settled, stop.get_token());
    stop.request_stop();
    ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }, 60s));
    EXPECT_THROW((void)task.TakeResult(), MapWorldGenerator::Cancelled);
}

TEST_F(WorldGenerator, TheShippedCatalogMakesConnectedWorldsOrFailsWithAListedError) {
    const std::set<std::string, std::less<>> listed{
        "Не удалось соединить вход с точкой появления.", "На карте нет подходящей суши.", "Точка появления перекрыта.",
        "Недоступный вход или двор.", "Объект или вода перекрывает маршрут."};
    int built = 0;
    int runs = 0;
    for (const int size : {20, 160}) {
        for (const WorldStyle style : MapWorldGenerator::Styles) {
            for (const int seed : {1, 2, 12345, -7}) {
                ++runs;
                auto task = MapWorldGenerator::GenerateAsync(&Editor().Catalog(), seed, size, size, style, {});
                ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }, 60s));
                try {
                    const MapWorldGenerator::Result result = task.TakeResult();
                    ++built;
                    EXPECT_GT(result.map.objects.size(), 0u) << seed;
                    for (const MapEditorMap::Obj& object : result.map.objects)
                        EXPECT_NE(Editor().Catalog().Find(object.k), nullptr) << object.k;
                } catch (const std::runtime_error& error) {
                    EXPECT_TRUE(listed.contains(std::string_view(error.what()))) << seed << ": " << error.what();
                }
            }
        }
    }
    EXPECT_GE(built * 4, runs * 3) << built << " of " << runs;
}

TEST_F(WorldGenerator, TheLargestMapIsGeneratedWithinItsObjectLimit) {
    auto task = MapWorldGenerator::GenerateAsync(&Editor().Catalog(), 12345, 1000, 1000, WorldStyle::Balanced, {});
    ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }, 300s));
    const MapWorldGenerator::Result result = task.TakeResult();
    EXPECT_LE(result.map.objects.size(), 2800u);
    EXPECT_GT(result.buildings, 0);
    EXPECT_GT(result.map.paint.size(), 100000u);
}

TEST(WorldSeeds, AProposalIsPositiveAndNeitherTheMapsSeedNorTheLastProposal) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int last = Front::LastSuggestedWorldSeed();
        const int seed = Front::NewWorldSeed(last);
        EXPECT_GT(seed, 0);
        EXPECT_NE(seed, last);
        seen.insert(seed);
    }
    EXPECT_GT(seen.size(), 190u);
    for (const auto& [text, seed] : {std::pair{" -42 ", -42}, std::pair{"+7", 7}, std::pair{"0", 0}})
        EXPECT_EQ(Front::ParseSeed(text), seed) << text;
    for (const std::string_view text : {"12a", "2147483648", "1.5", " "}) EXPECT_FALSE(Front::ParseSeed(text)) << text;
}

}  // namespace
}  // namespace cinder
