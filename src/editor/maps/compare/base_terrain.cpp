// The "Base" button: the ground cover painted on a copy of the shelter or the clan territory goes onto the player's
// real base through the web service. Only the cover travels; the dialogue keeps its data in its windows' handlers.

#include <fmt/format.h>

#include "base/json.h"
#include "client/shell/kit/journal_window_controls.h"
#include "editor/core/kit/kit_texts.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/maps/compare/map_editor_comparison.h"

namespace cinder {
namespace {

using KitTexts::Of;
using KitTexts::Plain;
using KitTexts::Said;
using KitTexts::Text;

constexpr float kNothingPaintedSeconds = 4;

Text PlaceWord(bool home) {
    return Of(home ? "mapbase.home_place" : "mapbase.clan_place");
}

// The service reports the two covers in separate fields: one for the character's home, one for the
// clan's territory.
bool HasCover(const SharedMapsApi::BaseInfo& entry, bool home) {
    return home ? entry.home : entry.clanSet;
}

}  // namespace

// Packs the painted cells into one flat list of x, y and terrain index, next to the terrain names
// and a parallel list of water flags. The counts returned through the references are only for the
// player's confirmation.
std::string MapEditorComparison::BuildBaseTerrainJson(const MapEditorMap& source, int& cellCount, int& waterCount) {
    const MapEditorMap& map = _editor.Map();
    BaseTerrainPayload payload;
    payload.terrains = map.terrains;
    // One flag per terrain name, at the same index. A name that the editor's terrains do not
    // contain keeps 0 and counts as no water.
    payload.water.assign(payload.terrains.size(), 0);
    for (size_t index = 0; index < payload.terrains.size(); ++index) {
        for (const MapEditorController::Terrain& terrain : _editor.Terrains()) {
            if (terrain.name == payload.terrains[index] && terrain.cell == MapEditorCatalog::Cell::Water) {
                payload.water[index] = 1;
                break;
            }
        }
    }
    waterCount = 0;
    for (const int32_t packed : map.paint) {
        const auto cell = MapEditorMap::UnpackCell(packed);
        // The index is checked before it is used on the water list; a cell naming no known terrain
        // is neither sent nor counted.
        if (cell.t < 0 || static_cast<size_t>(cell.t) >= payload.terrains.size()) continue;
        // Shifts the copy's cell to the coordinates of the original: with an origin of (10, 20),
        // cell (3, 4) is sent as (13, 24).
        payload.cells.insert(payload.cells.end(), {cell.x + source.originX, cell.y + source.originY, cell.t});
        if (payload.water[static_cast<size_t>(cell.t)] == 1) ++waterCount;
    }
    // Three numbers make a cell, so a list of 6 holds 2 cells.
    cellCount = static_cast<int>(payload.cells.size() / 3);
    return ToJson(payload);
}

// Starts a chain of dialogues: the checks here, a "prepare" request for the characters,
// PickBaseCharacter, ConfirmBaseTerrain and finally SendBaseTerrain. Nothing on the base is asked
// to change before the last step.
void MapEditorComparison::BaseTerrainClicked() {
    MapEditorUI& kit = *_editor.Ui();
    const std::string& base = _editor.Map().baseLocation;
    const bool home = base == HomeLocation;
    if (!home && base != ClanLocation) {
        kit.Ask(Of("mapbase.title"), Of("mapbase.not_base"), {{Of("mapbase.understood"), nullptr}});
        return;
    }
    std::string title;
    // The original is needed for its origin, without which the painted cells could not be placed
    // on the real base.
    const SourceMap source = LoadOriginal(title);
    if (!source) {
        kit.Ask(Of("mapbase.title"), Of("mapbase.no_original"), {{Of("mapbase.ok"), nullptr}});
        return;
    }
    int cells = 0;
    int water = 0;
    // Built once: later edits during the dialogue do not change what is sent.
    std::string json = BuildBaseTerrainJson(*source, cells, water);
    if (cells == 0) {
        kit.Toast(Of("mapbase.paint_first"), kNothingPaintedSeconds);
        return;
    }
    // This request sends no cover; the built text waits in the reply handler and is copied from
    // window to window.
    _editor.StartRoutine(SharedMapsApi::Post(
        &kit, std::string(BaseTerrainScript), {{"action", "prepare"}}, Of("mapbase.checking"),
        [this, home, json, cells, water](SharedMapsApi::Response reply) {
            PickBaseCharacter(reply.bases.value_or(std::vector<SharedMapsApi::BaseInfo>{}), home, json, cells, water);
        },
        [this](std::string error) { Failed(std::move(error)); }));
}

void MapEditorComparison::PickBaseCharacter(std::vector<SharedMapsApi::BaseInfo> bases, bool home, std::string json,
                                            int cells, int water) {
    // A clan's territory is offered only through characters who lead a named clan; for a home, no
    // entry is dropped.
    std::erase_if(
        bases, [home](const SharedMapsApi::BaseInfo& entry) { return !home && (!entry.leader || entry.clan.empty()); });
    MapEditorUI& kit = *_editor.Ui();
    if (bases.empty()) {
        kit.Ask(Of("mapbase.title"), Of(home ? "mapbase.no_characters" : "mapbase.no_leader"),
                {{Of("mapbase.ok"), nullptr}});
        return;
    }
    // A single candidate needs no choice and goes straight to the confirmation, which still names
    // the target.
    if (bases.size() == 1) return ConfirmBaseTerrain(bases.front(), home, std::move(json), cells, water);
    JournalWindowControls& list = kit.ChoiceList(Of(home ? "mapbase.whose_home" : "mapbase.which_clan"), std::nullopt);
    for (const SharedMapsApi::BaseInfo& entry : bases) {
        Text caption = home ? Plain(entry.name) : Of("mapbase.clan_choice", entry.clan, entry.name);
        // Wraps the caption already built, so the mark for an existing cover works for homes and
        // clans alike.
        if (HasCover(entry, home)) caption = Of("mapbase.has_cover", caption);
        kit.AddChoice(list, std::move(caption),
                      [this, entry, home, json, cells, water] { ConfirmBaseTerrain(entry, home, json, cells, water); });
    }
}

void MapEditorComparison::ConfirmBaseTerrain(SharedMapsApi::BaseInfo entry, bool home, std::string json, int cells,
                                             int water) {
    const Text target = home ? Of("mapbase.home_target", entry.name) : Of("mapbase.clan_target", entry.clan);
    const bool covered = HasCover(entry, home);
    const Text question = Of("mapbase.confirm", target, cells, water);
    const Text replaces = Of("mapbase.replaces");
    // The two texts are joined inside a function, so both are worked out when the message is
    // shown, not fixed here as strings.
    Text message = covered ? Text([question, replaces] { return question() + "\n" + replaces(); }) : question;
    std::vector<MapEditorUI::AskButton> buttons{
        {Of("mapbase.install"), [this, entry, home, json] { SendBaseTerrain("install", entry, home, json); }}};
    // Removal is offered only where a cover exists, and passes no terrain.
    if (covered)
        buttons.emplace_back(Of("mapbase.remove"), [this, entry, home] { SendBaseTerrain("remove", entry, home, {}); });
    buttons.emplace_back(Of("mapbase.cancel"), nullptr);
    _editor.Ui()->Ask(Of("mapbase.title"), std::move(message), std::move(buttons));
}

// Serves both installing and removing: the terrain field is added only when there is a text to
// send, and the action selects the progress and result messages.
void MapEditorComparison::SendBaseTerrain(std::string action, SharedMapsApi::BaseInfo entry, bool home,
                                          std::optional<std::string> json) {
    SharedMapsApi::Fields fields{
        {"action", action}, {"target", home ? "home" : "clan"}, {"character_name", entry.name}};
    if (json) fields.emplace_back("terrain", std::move(*json));
    const bool install = action == "install";
    // The routine is started on the editor, as in BaseTerrainClicked, while the handlers call back
    // into this object, which therefore has to live until the reply.
    _editor.StartRoutine(SharedMapsApi::Post(
        _editor.Ui(), std::string(BaseTerrainScript), std::move(fields),
        Of(install ? "mapbase.installing" : "mapbase.removing"),
        [this, install, home](SharedMapsApi::Response reply) {
            // The number shown is the one the service returned, not the count made before sending.
            const Text done = install ? Of("mapbase.installed", PlaceWord(home), reply.cells)
                                      : Of("mapbase.removed", PlaceWord(home));
            _editor.Ui()->Ask(Of("mapbase.done"), done, {{Of("mapbase.ok"), nullptr}});
        },
        [this](std::string error) { Failed(std::move(error)); }));
}

// The common end of a failed "prepare", install or removal: the error is shown and the chain
// stops, so another try starts from the button.
void MapEditorComparison::Failed(std::string error) {
    _editor.Ui()->Ask(Of("mapbase.failed"), Said(std::move(error)), {{Of("mapbase.ok"), nullptr}});
}

}  // namespace cinder
