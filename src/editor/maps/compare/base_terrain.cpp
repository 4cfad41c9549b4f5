// The "Base" button: the ground cover painted on a copy of the shelter or the clan territory goes onto the player's
// real base through the web service. Only the cover travels; the dialogue keeps its data in its windows' handlers.

#include <fmt/format.h>

#include "base/json.h"
#include "client/shell/kit/journal_window_controls.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/maps/compare/map_editor_comparison.h"

namespace cinder {
namespace {

constexpr std::string_view kTitle = "На базу";
constexpr std::string_view kFailedTitle = "Не получилось";
constexpr float kNothingPaintedSeconds = 4;

std::string PlaceWord(bool home) {
    return home ? "убежище" : "клановую территорию";
}

bool HasCover(const SharedMapsApi::BaseInfo& entry, bool home) {
    return home ? entry.home : entry.clanSet;
}

}  // namespace

std::string MapEditorComparison::BuildBaseTerrainJson(const MapEditorMap& source, int& cellCount, int& waterCount) {
    const MapEditorMap& map = _editor.Map();
    BaseTerrainPayload payload;
    payload.terrains = map.terrains;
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
        if (cell.t < 0 || static_cast<size_t>(cell.t) >= payload.terrains.size()) continue;
        payload.cells.insert(payload.cells.end(), {cell.x + source.originX, cell.y + source.originY, cell.t});
        if (payload.water[static_cast<size_t>(cell.t)] == 1) ++waterCount;
    }
    cellCount = static_cast<int>(payload.cells.size() / 3);
    return ToJson(payload);
}

void MapEditorComparison::BaseTerrainClicked() {
    MapEditorUI& kit = *_editor.Ui();
    const std::string& base = _editor.Map().baseLocation;
    const bool home = base == HomeLocation;
    if (!home && base != ClanLocation) {
        kit.Ask(kTitle,
                "Покрытие ставится на базу только с карты убежища или клановой территории.\nОткройте «Карты → "
                "Локации игры → Личная территория» (или «Территория клана»), раскрасьте кистью и нажмите снова.",
                {{"Понятно", nullptr}});
        return;
    }
    std::string title;
    const SourceMap source = LoadOriginal(title);
    if (!source) {
        kit.Ask(kTitle, "Локации-оригинала нет в этой версии игры — поставить покрытие нельзя.", {{"Ок", nullptr}});
        return;
    }
    int cells = 0;
    int water = 0;
    // Built once: later edits during the dialogue do not change what is sent.
    std::string json = BuildBaseTerrainJson(*source, cells, water);
    if (cells == 0) {
        _editor.Toast("Раскрасьте кистью хотя бы одну клетку — на базу ставится только покрытие",
                      kNothingPaintedSeconds);
        return;
    }
    _editor.StartRoutine(SharedMapsApi::Post(
        &kit, std::string(BaseTerrainScript), {{"action", "prepare"}}, "Проверяем аккаунт…",
        [this, home, json, cells, water](SharedMapsApi::Response reply) {
            PickBaseCharacter(reply.bases.value_or(std::vector<SharedMapsApi::BaseInfo>{}), home, json, cells, water);
        },
        [this](std::string error) { _editor.Ui()->Ask(kFailedTitle, error, {{"Ок", nullptr}}); }));
}

void MapEditorComparison::PickBaseCharacter(std::vector<SharedMapsApi::BaseInfo> bases, bool home, std::string json,
                                            int cells, int water) {
    std::erase_if(
        bases, [home](const SharedMapsApi::BaseInfo& entry) { return !home && (!entry.leader || entry.clan.empty()); });
    MapEditorUI& kit = *_editor.Ui();
    if (bases.empty()) {
        kit.Ask(kTitle,
                home ? "На аккаунте нет персонажей — создайте персонажа в онлайн-меню."
                     : "Ни один персонаж аккаунта не лидер клана. Клановую территорию меняет только лидер.",
                {{"Ок", nullptr}});
        return;
    }
    if (bases.size() == 1) return ConfirmBaseTerrain(bases.front(), home, std::move(json), cells, water);
    JournalWindowControls& list = kit.ChoiceList(home ? "Чьё убежище?" : "Какой клан?", std::nullopt);
    for (const SharedMapsApi::BaseInfo& entry : bases) {
        std::string caption = home ? entry.name : entry.clan + " (" + entry.name + ")";
        if (HasCover(entry, home)) caption += " — покрытие уже есть";
        kit.AddChoice(list, caption,
                      [this, entry, home, json, cells, water] { ConfirmBaseTerrain(entry, home, json, cells, water); });
    }
}

void MapEditorComparison::ConfirmBaseTerrain(SharedMapsApi::BaseInfo entry, bool home, std::string json, int cells,
                                             int water) {
    const std::string target =
        home ? "убежище персонажа «" + entry.name + "»" : "территорию клана «" + entry.clan + "»";
    const bool covered = HasCover(entry, home);
    std::string message =
        fmt::format("Поставить покрытие на {}? Клеток: {}, из них воды: {}.\n", target, cells, water) +
        "Переносится только покрытие — объекты, персонажи и предметы карты остаются в редакторе.\n"
        "Вода настоящая: по ней плавают и на ней не строят; под постройками останется земля.\n"
        "Мобы обороны переходят воду базы вброд — рвом от них не отгородиться.";
    if (covered) message += "\nПрежнее покрытие базы заменится.";
    std::vector<MapEditorUI::AskButton> buttons{
        {"Поставить", [this, entry, home, json] { SendBaseTerrain("install", entry, home, json); }}};
    if (covered)
        buttons.emplace_back("Снять покрытие", [this, entry, home] { SendBaseTerrain("remove", entry, home, {}); });
    buttons.emplace_back("Отмена", nullptr);
    _editor.Ui()->Ask(kTitle, message, std::move(buttons));
}

void MapEditorComparison::SendBaseTerrain(std::string action, SharedMapsApi::BaseInfo entry, bool home,
                                          std::optional<std::string> json) {
    SharedMapsApi::Fields fields{
        {"action", action}, {"target", home ? "home" : "clan"}, {"character_name", entry.name}};
    if (json) fields.emplace_back("terrain", std::move(*json));
    const bool install = action == "install";
    _editor.StartRoutine(SharedMapsApi::Post(
        _editor.Ui(), std::string(BaseTerrainScript), std::move(fields),
        install ? "Ставим покрытие…" : "Снимаем покрытие…",
        [this, install, home](SharedMapsApi::Response reply) {
            const std::string text =
                install ? fmt::format("Покрытие поставлено на {} ({} клеток). Оно появится, когда вы зайдёте на базу ",
                                      PlaceWord(home), reply.cells) +
                              "(если вы уже там — выйдите и зайдите снова)."
                        : "Покрытие с базы снято. Зайдите на " + PlaceWord(home) + " — там снова земля локации.";
            _editor.Ui()->Ask("Готово", text, {{"Ок", nullptr}});
        },
        [this](std::string error) { _editor.Ui()->Ask(kFailedTitle, error, {{"Ок", nullptr}}); }));
}

}  // namespace cinder
