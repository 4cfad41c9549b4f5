#pragma once

#include <memory>
#include <optional>
#include <stop_token>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "editor/core/workspace/map_editor_generator.h"
#include "editor/maps/worldgen/map_world_generator.h"
#include "engine/assets/asset.h"
#include "engine/scene/routines/routine.h"

namespace cinder {

class MapEditorController;
class Texture;

/// The editor's side of the world generator: the seed, the style and the confirmation, the generation in the
/// background behind the busy window, and the world put into the open map as one step of undo.
class MapWorldGeneratorFront final : public MapEditorGenerator {
public:
    using WorldStyle = MapWorldGenerator::WorldStyle;

    // The keys of what the busy window and the toasts say.
    static constexpr std::string_view BusyPlanning = "worldgen.busy_planning";
    static constexpr std::string_view BusyApplying = "worldgen.busy_applying";
    static constexpr std::string_view Failed = "worldgen.failed";
    static constexpr std::string_view NotASeed = "worldgen.not_a_seed";
    /// How many rows of a picture go to the graphics device in a frame: a ground's picture over five frames, each
    /// piece a small part of a frame of the busy window.
    static constexpr int RowsSentPerFrame = 128;

    explicit MapWorldGeneratorFront(MapEditorController& editor);
    /// Stops a generation that runs; nobody applies its world.
    ~MapWorldGeneratorFront() override;

    /// `OpenWorldGenerator`: proposes a seed and asks for one.
    void Open() override;
    bool Generating() const override { return _state->_generatingWorld; }

    /// A fresh positive seed, neither `previous` nor the one proposed last.
    static int NewWorldSeed(int previous);
    /// What the seed prompt accepts: a 32-bit decimal integer, with a sign and white space around it.
    static std::optional<int> ParseSeed(std::string_view text);
    void AskWorldStyle(int seed);
    void ConfirmGenerateWorld(int seed, WorldStyle style);
    /// Starts the generation unless one runs, no map is open or the editor has no paintable ground.
    void GenerateWorld(int seed, WorldStyle style);

    /// What `NewWorldSeed` proposed last.
    static int LastSuggestedWorldSeed() { return _lastSuggestedWorldSeed; }

private:
    /// What a generation shares with its routine, which the editor owns and which may end after this.
    struct State {
        bool _generatingWorld = false;
        std::optional<std::stop_source> _worldGenerationCancel;
    };

    /// Kept while the program runs, across openings of the editor.
    static inline int _lastSuggestedWorldSeed = 0;

    static Routine GenerateWorldRoutine(Ref<MapEditorController> editor, std::shared_ptr<State> state, int seed,
                                        WorldStyle style);
    /// Sends the grounds' pictures that the graphics device lacks, a piece a frame, while the seed and the style are
    /// asked for, so that few are left for the frames behind the busy window; a generation that starts sends the rest.
    static Routine SendGroundsRoutine(std::shared_ptr<const State> state, std::vector<Asset<Texture>> grounds);

    MapEditorController& _editor;
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace cinder
