// The seed, the style and the confirmation, and the routine that waits for the planner and puts its world into the map.

#include "editor/maps/worldgen/world_generator_front.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "base/log.h"
#include "base/parse.h"
#include "client/shell/localization/l.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "engine/platform/crypto/crypto.h"
#include "engine/render/gl/device.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/sorting/renderer_index.h"
#include "engine/render/still_world.h"
#include "engine/render/window.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

using KitTexts::Of;
namespace {

/// How many rows of cells of the still world's pictures of the view are drawn again in a frame while the new world is
/// put in place: a sixteenth of a picture's cost, a small part of a frame of the busy window.
constexpr int kRedrawsPerFrame = 1;
/// The frames after the rebuild that wait at most for the view's pictures to show all of the new world.
constexpr int kMostFramesOfPictures = 600;
/// How many of the glyphs of the toast that tells what was made go to the glyph page in a frame after the rebuild: it
/// is the first text of its size, and the frame that showed it made about a hundred with their shifts between pixels,
/// some 2 ms, where two take a small part of a frame.
constexpr size_t kToastGlyphsPerFrame = 2;

constexpr int kSeedLimit = 12;

/// The innermost cause of a failure.
std::string Innermost(const std::exception& error) {
    try {
        std::rethrow_if_nested(error);
    } catch (const std::exception& inner) {
        return Innermost(inner);
    } catch (...) {
        return "?";
    }
    return error.what();
}

/// The pictures of the editor's grounds.
std::vector<Asset<Texture>> GroundPictures(const MapEditorController& editor) {
    std::vector<Asset<Texture>> pictures;
    for (const MapEditorTerrain& terrain : editor.Terrains()) {
        if (terrain.icon && terrain.icon->GetTexture()) pictures.push_back(terrain.icon->GetTexture());
    }
    return pictures;
}

/// Sends a piece of the last of `unsent` that the graphics device lacks, `MapWorldGeneratorFront::RowsSentPerFrame`
/// rows, dropping those it holds whole; whether it sent some.
bool SendPiece(std::vector<Asset<Texture>>& unsent) {
    gl::Device& device = Service<Window>().Device();
    while (!unsent.empty()) {
        if (device.SendRows(*unsent.back(), MapWorldGeneratorFront::RowsSentPerFrame) > 0) return true;
        unsent.pop_back();
    }
    return false;
}

/// Adds to `pictures` those that the scene's renderers draw with, each once: the pages of the new world's sprites and
/// the pictures of its beaches, which the frames that first draw them would otherwise send.
void AddPicturesOfTheScene(std::vector<Asset<Texture>>& pictures) {
    std::unordered_set<const Texture*> added;
    const auto add = [&](const Asset<Texture>& texture) {
        if (texture && added.insert(texture.get()).second) pictures.push_back(texture);
    };
    constexpr float kFar = 1e9f;
    const Rect everywhere = Rect::FromMinMax(Vec2(-kFar), Vec2(kFar));
    for (const VisibleRenderer& found : Service<RendererIndex>().FindVisible(everywhere, Layers::kAll)) {
        const Renderer& renderer = *found.renderer;
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer); sprite && sprite->GetSprite())
            add(sprite->GetSprite()->GetTexture());
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(&renderer)) {
            for (const Asset<Material>& material : mesh->SubMeshMaterials()) {
                if (material) add(material->MainTexture());
            }
        }
        if (renderer.GetMaterial()) add(renderer.GetMaterial()->MainTexture());
    }
}

}  // namespace

MapWorldGeneratorFront::MapWorldGeneratorFront(MapEditorController& editor) : _editor(editor) {}

MapWorldGeneratorFront::~MapWorldGeneratorFront() {
    if (_state->_worldGenerationCancel) _state->_worldGenerationCancel->request_stop();
}

int MapWorldGeneratorFront::NewWorldSeed(int previous) {
    while (true) {
        const Bytes bytes = SecureRandomBytes(4);
        uint32_t bits = 0;
        for (size_t index = 0; index < 4 && index < bytes.size(); ++index)
            bits |= static_cast<uint32_t>(bytes[index]) << (8 * index);
        const auto value = static_cast<int>(bits & 0x7FFFFFFFu);
        if (value == 0 || value == previous || value == _lastSuggestedWorldSeed) continue;
        _lastSuggestedWorldSeed = value;
        return value;
    }
}

std::optional<int> MapWorldGeneratorFront::ParseSeed(std::string_view text) {
    return ParseInt(text, IntegerSyntax::Lenient);
}

void MapWorldGeneratorFront::Open() {
    if (_state->_generatingWorld || !_editor.Ui()) return;
    _editor.StartRoutine(SendGroundsRoutine(_state, GroundPictures(_editor)));
    const int seed = NewWorldSeed(_editor.Map().worldSeed);
    _editor.Ui()->Prompt(
        Of("worldgen.seed_title"), std::to_string(seed), Of("worldgen.next"),
        [this](std::string text) {
            const std::optional<int> parsed = ParseSeed(text);
            if (!parsed) {
                _editor.Toast([] { return L::T(NotASeed); }, 3);
                return;
            }
            AskWorldStyle(*parsed);
        },
        KitTexts::Plain("Seed"), kSeedLimit, Of("worldgen.seed_hint"));
}

void MapWorldGeneratorFront::AskWorldStyle(int seed) {
    std::vector<MapEditorUI::AskButton> buttons;
    for (const WorldStyle style : MapWorldGenerator::Styles) {
        buttons.emplace_back(Of(MapWorldGenerator::StyleCaption(style)),
                             [this, seed, style] { ConfirmGenerateWorld(seed, style); });
    }
    _editor.Ui()->Ask(Of("worldgen.style_title"), Of("worldgen.style_text"), std::move(buttons));
}

void MapWorldGeneratorFront::ConfirmGenerateWorld(int seed, WorldStyle style) {
    _editor.Ui()->Ask(Of("worldgen.confirm_title"), Of("worldgen.confirm_text"),
                      {{Of("worldgen.generate"), [this, seed, style] { GenerateWorld(seed, style); }},
                       {Of("mapeditor.cancel"), nullptr}});
}

void MapWorldGeneratorFront::GenerateWorld(int seed, WorldStyle style) {
    if (_state->_generatingWorld || !_editor.Ui() || _editor.Terrains().empty()) return;
    _editor.StartRoutine(GenerateWorldRoutine(Ref<MapEditorController>(_editor), _state, seed, style));
}

Routine MapWorldGeneratorFront::SendGroundsRoutine(std::shared_ptr<const State> state,
                                                   std::vector<Asset<Texture>> grounds) {
    while (!state->_generatingWorld && SendPiece(grounds)) co_await NextFrame();
}

Routine MapWorldGeneratorFront::GenerateWorldRoutine(Ref<MapEditorController> editorRef, std::shared_ptr<State> state,
                                                     int seed, WorldStyle style) {
    state->_generatingWorld = true;
    state->_worldGenerationCancel.emplace();
    // Every ending, also the editor's going while this waits, leaves no generation behind and no busy window.
    struct Ending {
        Ref<MapEditorController>& editor;
        std::shared_ptr<State>& state;
        ~Ending() {
            if (auto* still = FindService<StillWorld>()) still->LimitRedraws(std::nullopt);
            state->_generatingWorld = false;
            state->_worldGenerationCancel.reset();
            if (MapEditorController* alive = editor.Get(); alive && alive->Ui()) alive->Ui()->CloseModal();
        }
    } ending{editorRef, state};

    editorRef->Ui()->Busy(Of(BusyPlanning));
    co_await NextFrame();

    MapEditorController& editor = *editorRef;
    std::optional<BackgroundTask<MapWorldGenerator::Result>> task;
    std::optional<std::string> failure;
    try {
        const MapEditorMap& map = editor.Map();
        task.emplace(MapWorldGenerator::GenerateAsync(
            &editor.Catalog(), seed, static_cast<int>(std::nearbyint(map.sizeX)),
            static_cast<int>(std::nearbyint(map.sizeY)), style, state->_worldGenerationCancel->get_token()));
    } catch (const std::exception& error) {
        failure = Innermost(error);
    }
    // The grounds' pictures that the graphics device still lacks go to it a piece a frame while the world is made, so
    // that the first frames that draw the new world do not send at once each one that they meet.
    std::vector<Asset<Texture>> unsent = GroundPictures(editor);
    while (task && !task->IsDone()) {
        SendPiece(unsent);
        co_await NextFrame();
    }

    std::optional<MapWorldGenerator::Result> result;
    if (task) {
        try {
            result.emplace(task->TakeResult());
        } catch (const MapWorldGenerator::Cancelled&) {
            co_return;
        } catch (const std::exception& error) {
            failure = Innermost(error);
        }
    }
    if (failure || !result) {
        Log::Warning("[Редактор карт] Мир не построен (seed {}): {}", seed, failure.value_or("?"));
        editor.Toast([] { return L::T(Failed); }, 6);
        co_return;
    }

    editor.Ui()->Busy(Of(BusyApplying));
    co_await NextFrame();

    // The new world takes the place of the old one behind the busy window over some frames, each a little longer
    // than one without it: first its objects and ground in small shares, while the still world's pictures of the
    // view keep the old map, and then those pictures, a row of cells of one a frame.
    Service<StillWorld>().LimitRedraws(0);
    editor.PushUndo();
    MapEditorMap map = editor.Map();
    MapEditorMap& made = result->map;
    map.worldSeed = seed;
    map.objects = std::move(made.objects);
    map.decals = std::move(made.decals);
    map.npcs = std::move(made.npcs);
    map.spawners = std::move(made.spawners);
    map.walls = std::move(made.walls);
    map.terrains = std::move(made.terrains);
    map.paint = std::move(made.paint);
    map.baseLocation.clear();
    map.ground = made.ground;
    map.hasSpawn = true;
    map.shore = made.shore;
    map.spawnX = made.spawnX;
    map.spawnY = made.spawnY;
    editor.AdoptMap(std::move(map));
    // The toast keeps the counts alone, not the world, to say them again in another language.
    const MapWorldGenerator::Result counts{.trees = result->trees,
                                           .plants = result->plants,
                                           .buildings = result->buildings,
                                           .furniture = result->furniture,
                                           .fences = result->fences};
    auto said = [counts, seed = std::to_string(seed)] { return L::T("worldgen.made", counts.Summary(), seed); };
    // Its glyphs go to the glyph page a few a frame while the still world's pictures follow the new world.
    std::optional<Label::Forecast> toast;
    if (const Object* line = editor.Ui()->ToastObject(); line && line->Get<Label>())
        toast = line->Get<Label>()->Foresee(said());
    const auto prepareToast = [&toast] {
        if (toast && toast->PrepareGlyphs(kToastGlyphsPerFrame)) toast.reset();
    };
    co_await editor.RebuildAllSteps();
    // The frame of the rebuild's last share draws none of them, and nor do those that send the grounds' pictures
    // that the planning left and the other pictures that the new world draws with.
    co_await NextFrame();
    AddPicturesOfTheScene(unsent);
    while (SendPiece(unsent)) {
        prepareToast();
        co_await NextFrame();
    }
    Service<StillWorld>().LimitRedraws(kRedrawsPerFrame);
    for (int frame = 0; frame < kMostFramesOfPictures; ++frame) {
        prepareToast();
        co_await NextFrame();
        if (!Service<StillWorld>().RedrawsOwed()) break;
    }
    editor.CenterCamera();
    editor.Toast(std::move(said), 6);
}

}  // namespace cinder
