// The world map: a button for each location, which fills the information panel with what the location holds or who
// lives in the camp, and travel from camp to camp.

#include <algorithm>
#include <cmath>
#include <iterator>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "client/combat/seasonal/seasonal_npc_rig.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/maps/location_names.h"
#include "client/maps/map_camp_characters.h"
#include "client/maps/map_ui.h"
#include "client/maps/prefab_info_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/missions_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/naming.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/locations/high_level_locations.h"
#include "shared/catalogs/locations/safe_camps.h"
#include "shared/catalogs/locations/weather_locations.h"
#include "shared/catalogs/loot/chance_loot_tables.h"
#include "shared/catalogs/loot/fixed_loot_tables.h"
#include "shared/catalogs/loot/resource_crate_loot_tables.h"

namespace cinder {
namespace {

/// The clan's territory, from which travel is allowed as from a camp.
constexpr int32_t kClanTerritoryScene = 39;
/// Items that the chance loot lists but the map keeps to itself.
constexpr std::string_view kUnlistedLoot[] = {"Мутаген", "Призыватель"};

// The match is on the exact text, case included, so an item key spelled otherwise than in the
// table is listed like the rest.
bool IsUnlisted(std::string_view item) {
    return std::ranges::find(kUnlistedLoot, item) != std::end(kUnlistedLoot);
}

/// The scenes that travel may lead to: the camps, the moderators' base and the sea port, and the high-level camps.
bool IsTravelTarget(int32_t sceneId) {
    // Scenes 10 to 17 form an unbroken run and the other ids are named one by one. An id such as
    // 18 or 21 passes only if HighLevelLocations counts it as a camp, and so does the 0 that open
    // locations leave in idScens.
    return (sceneId >= 10 && sceneId <= 17) || sceneId == 19 || sceneId == 24 || sceneId == 26 ||
           HighLevelLocations::IsCamp(sceneId);
}

// Ties a scene to a field of the map through a pointer to member, so one static table can serve
// without holding on to an instance. The reference itself is read from the map at each lookup.
struct HighLevelOutline {
    int32_t sceneId;
    Ref<Object> MapUI::* outline;
};

}  // namespace

// The location buttons
// ---------------------------------------------------------------------------------------------------------------

void MapUI::GoLocalOnline05S() {
    // The null creature list is what marks a camp: SelectLocation then fills the panel with the
    // camp's characters and shows the travel button. The scene id matters here, because
    // PerehodGoScensEn later sends it to the server.
    SelectLocation(16, "location.camp_oak_forest", obvodcaButtonOnline05s, nullptr, {});
}

void MapUI::GoLocalOnline05() {
    // An open location passes scene 0, as there is nowhere to travel to. The key "Online 0.5"
    // picks its weather, loot, crates and bosses, while the creature list is a fallback for when
    // MapLocationNpcs has none for that key.
    SelectLocation(0, "location.oak_forest", obvodcaButtonOnline05, &npcTypesForDesert05, "Online 0.5");
}

void MapUI::GoLocalOnlineS() {
    SelectLocation(10, "location.camp_birch_forest", obvodcaButtonOnlines, nullptr, {});
}

void MapUI::GoLocalOnline() {
    SelectLocation(0, "location.birch_forest", obvodcaButtonOnline, &npcTypesForDesert, "Online");
}

void MapUI::GoLocalOnline1S() {
    SelectLocation(11, "location.camp_infected_forest", obvodcaButtonOnline1s, nullptr, {});
}

void MapUI::GoLocalOnline1() {
    SelectLocation(0, "location.infected_forest", obvodcaButtonOnline1, &npcTypesForDesert1, "Online 1");
}

void MapUI::GoLocalOnline2S() {
    SelectLocation(12, "location.camp_city", obvodcaButtonOnline2s, nullptr, {});
}

void MapUI::GoLocalOnline2() {
    SelectLocation(0, "location.city", obvodcaButtonOnline2, &npcTypesForDesert2, "Online 2");
}

void MapUI::GoLocalOnline3S() {
    SelectLocation(13, "location.camp_military_base", obvodcaButtonOnline3s, nullptr, {});
}

void MapUI::GoLocalOnline3() {
    SelectLocation(0, "location.military_base", obvodcaButtonOnline3, &npcTypesForDesert3, "Online 3");
}

void MapUI::GoLocalOnline4S() {
    SelectLocation(14, "location.safe_lab", obvodcaButtonOnline4s, nullptr, {});
}

void MapUI::GoLocalOnline4() {
    SelectLocation(0, "location.underground_lab", obvodcaButtonOnline4, &npcTypesForDesert4, "Online 4");
}

void MapUI::GoLocalOnline6S() {
    SelectLocation(19, "location.camp_desert", obvodcaButtonOnline6s, nullptr, {});
}

void MapUI::GoLocalOnline6() {
    SelectLocation(0, "location.desert", obvodcaButtonOnline6, &npcTypesForDesert6, "Online 6");
}

void MapUI::GoLocalOnline7() {
    // The bunker stores a real scene id along with a creature list. The list decides how it is
    // treated, so it is filled as an open location and the travel button stays hidden.
    SelectLocation(21, "location.bunker", obvodcaButtonOnline7, &npcTypesForDesert7, "Online 7");
}

void MapUI::GoLocalOnline8() {
    SelectLocation(0, "location.sea_port", obvodcaButtonOnline8, &npcTypesForDesert8, "Online 8");
}

void MapUI::GoLocalOnline9() {
    SelectLocation(0, "location.sea", obvodcaButtonOnline9, &npcTypesForDesert9, "Online 9");
}

void MapUI::GoLocalOnline10s() {
    SelectLocation(26, "location.camp_dead_lands", obvodcaButtonOnline10s, nullptr, {});
}

void MapUI::GoLocalOnline10() {
    SelectLocation(0, "location.dead_lands", obvodcaButtonOnline10, &npcTypesForDesert10, "Online 10");
}

void MapUI::GoLocalOnline11() {
    SelectLocation(0, "location.airport", obvodcaButtonOnline11, &npcTypesForDesert11, "Online 11");
}

void MapUI::GoLocalOnline12s() {
    // For scenes 29 to 38 the handler passes nothing but the id. Whether the place is a camp comes
    // from the HighLevelLocations catalogue and not, as in the handlers above, from a null
    // creature list.
    GoLocalHighLevel(29);
}

void MapUI::GoLocalOnline12() {
    GoLocalHighLevel(30);
}

void MapUI::GoLocalOnline13() {
    GoLocalHighLevel(31);
}

void MapUI::GoLocalOnline14() {
    GoLocalHighLevel(32);
}

void MapUI::GoLocalOnline15() {
    GoLocalHighLevel(33);
}

void MapUI::GoLocalOnline16s() {
    GoLocalHighLevel(34);
}

void MapUI::GoLocalOnline16() {
    GoLocalHighLevel(35);
}

void MapUI::GoLocalOnline17() {
    GoLocalHighLevel(36);
}

void MapUI::GoLocalOnline18() {
    GoLocalHighLevel(37);
}

void MapUI::GoLocalOnline19() {
    GoLocalHighLevel(38);
}

Object* MapUI::HighLevelObvodca(int32_t sceneId) const {
    // A new high-level location needs a row here, a handler, and a place in the id range that
    // GoLocalOnlineEx walks. Without the last its outline would stay lit after another location is
    // picked.
    static const HighLevelOutline outlines[] = {
        {29, &MapUI::obvodcaButtonOnline12s}, {30, &MapUI::obvodcaButtonOnline12}, {31, &MapUI::obvodcaButtonOnline13},
        {32, &MapUI::obvodcaButtonOnline14},  {33, &MapUI::obvodcaButtonOnline15}, {34, &MapUI::obvodcaButtonOnline16s},
        {35, &MapUI::obvodcaButtonOnline16},  {36, &MapUI::obvodcaButtonOnline17}, {37, &MapUI::obvodcaButtonOnline18},
        {38, &MapUI::obvodcaButtonOnline19},
    };
    const auto found = std::ranges::find(outlines, sceneId, &HighLevelOutline::sceneId);
    // Null stands both for a scene that has no row and for an outline that is not set, so callers
    // test the result before they use it.
    return found == std::end(outlines) ? nullptr : (this->*(found->outline)).Get();
}

// Puts out the outlines and hides the travel button, so that the next selection starts from a
// clean map. It has to run before the new outline is lit, or it would put that one out too. It
// leaves idScens, the title and the information panel alone.
void MapUI::GoLocalOnlineEx() {
    // The bounds have to cover the ids in the table of HighLevelObvodca, whose first row is 29 and
    // last is 38.
    for (int32_t id = 29; id <= 38; ++id) {
        if (Object* outline = HighLevelObvodca(id)) outline->SetActive(false);
    }
    static constexpr Ref<Object> MapUI::* regular[] = {
        &MapUI::obvodcaButtonOnline05s, &MapUI::obvodcaButtonOnline05, &MapUI::obvodcaButtonOnlines,
        &MapUI::obvodcaButtonOnline,    &MapUI::obvodcaButtonOnline1s, &MapUI::obvodcaButtonOnline1,
        &MapUI::obvodcaButtonOnline2s,  &MapUI::obvodcaButtonOnline2,  &MapUI::obvodcaButtonOnline3s,
        &MapUI::obvodcaButtonOnline3,   &MapUI::obvodcaButtonOnline4s, &MapUI::obvodcaButtonOnline4,
        &MapUI::obvodcaButtonOnline6s,  &MapUI::obvodcaButtonOnline6,  &MapUI::obvodcaButtonOnline7,
        &MapUI::obvodcaButtonOnline8,   &MapUI::obvodcaButtonOnline9,  &MapUI::obvodcaButtonOnline10s,
        &MapUI::obvodcaButtonOnline10,  &MapUI::obvodcaButtonOnline11};
    for (Ref<Object> MapUI::* outline : regular) {
        if (Object* each = (this->*outline).Get()) each->SetActive(false);
    }
    if (buttomPerehod) buttomPerehod->SetActive(false);
}

// The shared path of the regular location buttons: reset, remember the scene, show the title, fill
// the panel, light the outline. The scene must be stored before the panel is filled, because
// PopulatePeacefulLocationUI takes no argument and reads idScens.
void MapUI::SelectLocation(int32_t sceneId, std::string_view titleKey, Ref<Object> outline,
                           const std::vector<NpcType>* npcs, std::string_view locationKey) {
    GoLocalOnlineEx();
    idScens = sceneId;
    // The key is copied into the closure as a string, since a view could outlive the text it
    // points at if the closure is kept.
    if (nameScene) LocalizedText::Show(*nameScene, [key = std::string(titleKey)] { return L::T(key); });
    if (npcs) {
        // The list is captured by pointer and not copied. The handlers pass vectors that are
        // fields of this same map, so they live as long as the stored closure; a temporary vector
        // would leave it dangling. The location key, on the other hand, is copied.
        _refillLocationInfo = [this, npcs, key = std::string(locationKey)] { PopulateLocationUI(*npcs, key); };
    } else {
        _refillLocationInfo = [this] { PopulatePeacefulLocationUI(); };
    }
    // The closure fills the panel now and stays in the field, so the same location can be filled
    // again without knowing which button chose it.
    _refillLocationInfo();
    if (Object* lit = outline.Get()) lit->SetActive(true);
    // A camp offers travel; the bunker, the one open location with a scene of its own here, does not.
    if (!npcs && buttomPerehod) buttomPerehod->SetActive(true);
}

void MapUI::GoLocalHighLevel(int32_t sceneId) {
    const HighLevelLocations::Location* location = HighLevelLocations::TryGet(sceneId);
    // An id that the catalogue does not know returns before anything is reset, so the earlier
    // selection stays as it was.
    if (!location) return;
    GoLocalOnlineEx();
    if (nameScene) {
        // The closure holds the scene id and looks up the name's key each time it runs, so the
        // title follows the language in force at that moment.
        LocalizedText::Show(*nameScene, [sceneId] { return L::T(LocationNames::HighLevelNameKey(sceneId)); });
    }
    if (location->IsCamp()) {
        // Set before the panel is filled, for the same reason as in SelectLocation: the camp's
        // missions, weather and characters are looked up by idScens.
        idScens = sceneId;
        _refillLocationInfo = [this] { PopulatePeacefulLocationUI(); };
        _refillLocationInfo();
        if (buttomPerehod) buttomPerehod->SetActive(true);
    } else {
        // Clears the scene of an earlier camp, so that a later call to travel cannot still be
        // aimed at it.
        idScens = 0;
        // No fallback list is given here: with an empty span, the creatures shown are those that
        // MapLocationNpcs has for the key, or none.
        _refillLocationInfo = [this, key = location->Key] { PopulateLocationUI({}, key); };
        _refillLocationInfo();
    }
    if (Object* outline = HighLevelObvodca(sceneId)) outline->SetActive(true);
}

// Filling the information
// ---------------------------------------------------------------------------------------------------------------

void MapUI::ClearContainer(Object* container) {
    // A null container is accepted and ignored, so callers can pass optional panels without a test
    // of their own.
    if (!container) return;
    std::vector<Object*> children;
    // The children are gathered first, so that destroying them cannot change the list while it is
    // being walked. They are then hidden and destroyed from last to first.
    for (Object& child : container->Children()) children.push_back(&child);
    for (auto each = children.rbegin(); each != children.rend(); ++each) {
        (*each)->SetActive(false);
        (*each)->Destroy();
    }
}

// A creature's kind is its NpcType value plus one, so type 0 becomes kind 1 and type 4 becomes
// kind 5. PopulateLocationUI uses the same offset for icons and names; a change to one must be
// made in the other.
std::vector<int32_t> MapUI::LocationNpcKinds(std::span<const NpcType> locationNpcs) {
    std::vector<int32_t> kinds;
    for (const NpcType type : locationNpcs) kinds.push_back(static_cast<int32_t>(type) + 1);
    return kinds;
}

std::string MapUI::SceneKeyByBuildIndex(int32_t buildIndex) {
    // Zero is what open locations keep in idScens, so it gives an empty key, as does an index
    // without a scene definition. AppendLocationWeather then leaves out its section, header
    // included.
    if (buildIndex <= 0) return {};
    const SceneDefinition* scene = Scenes::FindDefinition(buildIndex);
    return scene ? scene->name : std::string();
}

std::string MapUI::FormatDropTitle(std::string_view title, int32_t minAmount, int32_t maxAmount, float chance) {
    // Amounts are raised to at least 1, and the upper bound to at least the lower. So 2 and 5 read
    // "2–5", 0 and 0 read "1", and 3 with an upper bound of 1 reads "3".
    const int32_t least = std::max(minAmount, 1);
    const int32_t most = std::max(maxAmount, least);
    const std::string amount = most > least ? fmt::format("{}–{}", least, most) : fmt::format("{}", least);
    std::string text = fmt::format("{}  {}", title, amount);
    // The chance is a fraction, shown as a percentage with at most one decimal: 0.125 becomes
    // 12.5, and 0.25 becomes 25. A chance of 0, or of 1 and more, leaves the title without a
    // percentage.
    if (chance > 0 && chance < 1) text = L::T("map.drop_chance", text, FormatInvariant("{0:0.#}", chance * 100));
    return text;
}

// Null means either that no template is set or that its copy holds no PrefabInfoUI, so the result
// has to be tested before Setup.
PrefabInfoUI* MapUI::SpawnInfoTile(Object& container) {
    if (!PrefabInformationLocal) return nullptr;
    Object& row = PrefabInformationLocal->Instantiate(&container);
    row.SetActive(true);
    return row.FindInChildren<PrefabInfoUI>(Include::Inactive);
}

void MapUI::SpawnLootIcon(Object* container, std::string_view itemKey, int32_t minAmount, int32_t maxAmount,
                          float chance) {
    if (!container || itemKey.empty()) return;
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    // A missing client and an item unknown to it end the same way: a warning is logged, and the
    // tile is still made, without an icon and with the raw key for a name. The drop therefore
    // stays visible in the list.
    const TcpGameClient::ItemAsset item = client ? client->GetItem(itemKey) : nullptr;
    if (!item) Log::Warning("GetItem вернул null. Ключ предмета: '{}'", itemKey);
    PrefabInfoUI* tile = SpawnInfoTile(*container);
    if (!tile) {
        Log::Warning("PrefabInformationLocal не содержит PrefabInfoUI (items).");
        return;
    }
    const Asset<Sprite> icon = item ? item->icon.Get() : nullptr;
    const std::string name = item ? ItemNaming::GetDisplayName(item->itemInfo) : std::string(itemKey);
    // No tint is passed for loot; boss and character tiles pass a colour of their own.
    tile->Setup(icon, FormatDropTitle(name, minAmount, maxAmount, chance), std::nullopt);
}

void MapUI::SpawnNativeInfo(std::string_view templateKey, std::string_view value, bool wrap) {
    Object* content = LocationInfoContent();
    if (!content) return;
    // The content is a column, which gives each row its width and a wrapped row the height of its lines.
    Object& row = UiPrefabLibrary::Create(templateKey, content);
    // The text and its wrapping are set before the row is activated, so it first appears with its
    // final content. A template without a label is still shown, just as it was built.
    if (Label* text = row.FindInChildren<Label>(Include::Inactive)) {
        text->SetText(value);
        text->SetWrap(wrap);
    }
    row.SetActive(true);
}

void MapUI::SpawnSectionHeader(std::string_view title) {
    // A header stays on one line, while SpawnInfoLine wraps, since its sentences may be longer
    // than the column is wide.
    SpawnNativeInfo("MapSectionHeader", title, false);
}

void MapUI::SpawnInfoLine(std::string_view textValue) {
    SpawnNativeInfo("MapInfoLine", textValue, true);
}

void MapUI::AppendLocationWeather(std::string_view locationKey) {
    // Both tests come before the header, so a location without a key gets no weather title
    // standing over nothing.
    if (locationKey.empty() || !LocationInfoContent()) return;
    SpawnSectionHeader(L::T("map.section_weather"));
    const bool rain = WeatherLocations::IsRainAllowed(locationKey);
    const bool sandstorm = WeatherLocations::IsSandstorm(locationKey);
    const bool acid = WeatherLocations::IsAcidRain(locationKey);
    // The kinds of weather are independent, so a location with rain and acid rain gets two lines.
    // Lightning only changes the wording of the rain line and is not asked about where rain is not
    // allowed.
    if (rain) {
        SpawnInfoLine(L::T(WeatherLocations::IsLightningAllowed(locationKey) ? "map.weather_rain_lightning"
                                                                             : "map.weather_rain"));
    }
    if (sandstorm) SpawnInfoLine(L::T("map.weather_sandstorm"));
    if (acid) SpawnInfoLine(L::T("map.weather_acid_rain"));
    if (!rain && !sandstorm && !acid) SpawnInfoLine(L::T("map.weather_none"));
}

void MapUI::AppendLocationBosses(std::string_view locationKey) {
    // A location without bosses adds nothing. There is no header for bosses either: their tiles
    // follow the creatures in the same section and are told apart by the star before the name.
    const auto kinds = MapLocationBosses::BossKindsFor(locationKey);
    Object* content = LocationInfoContent();
    if (!kinds || !content) return;
    for (const int32_t kind : *kinds) {
        Asset<Sprite> icon;
        Color tint = colors::kWhite;
        // The icon is looked for in three places: the map's own entry, which also brings its
        // colour, then the seasonal rig, then the general boss marker. The last two keep the white
        // tint.
        if (const auto found = _bossIconMap.find(kind); found != _bossIconMap.end() && found->second->icon) {
            icon = found->second->icon;
            tint = found->second->color;
        } else {
            icon = SeasonalNpcRig::GetIcon(kind);
            if (!icon) icon = bossMarkerSprite;
        }
        const NpcCatalogEntry* entry = NpcCatalog::Get(kind);
        // A kind that the catalogue does not know is shown by its number, so the boss still
        // appears.
        const std::string name = entry ? NpcNaming::GetDisplayName(entry) : fmt::format("{}", kind);
        if (PrefabInfoUI* tile = SpawnInfoTile(*content)) tile->Setup(icon, "★ " + name, tint);
    }
}

void MapUI::AppendSideMissionsProgress(int32_t sceneId) {
    const MissionsOutlet& missions = Service<MissionsOutlet>();
    if (!missions.HasMissionsWindow()) return;
    const SideMissionProgress progress = missions.SideMissionProgressForScene(sceneId);
    // The counter appears only if the scene has at least one side mission. With 3 of 5 done, the
    // header is given 3 and 5; with a total of 0 nothing is added.
    if (progress.total >= 1) SpawnSectionHeader(L::T("map.side_missions_progress", progress.completed, progress.total));
}

void MapUI::PopulateLocationUI(std::span<const NpcType> locationNpcs, std::string_view locationKey) {
    // InvalidateQuestNpcCache reads this flag, so that a change among a camp's characters does not
    // overwrite the panel of an open location.
    _showingPeacefulLocation = false;
    // A list found for the key replaces the caller's list altogether, even if it is empty; the two
    // are not merged.
    const auto listed = MapLocationNpcs::NpcsFor(locationKey);
    const std::span<const NpcType> npcs = listed ? *listed : locationNpcs;
    Object* content = LocationInfoContent();
    ClearContainer(content);
    // When both fields name the same object, this second clearing is left out.
    if (containerItems && containerItems != containerNpc) ClearContainer(containerItems.Get());
    AppendLocationWeather(locationKey);

    SpawnSectionHeader(L::T("map.section_resources"));
    const std::vector<CorpseLootSlot> resources = LocationLootTables::Roll(locationKey);
    if (resources.empty()) Log::Warning("Лут локации пуст. locationKey='{}'", locationKey);
    // A slot has a single amount, passed as both bounds so that no range is printed, and the
    // chance of 1 keeps the percentage out of the title.
    for (const CorpseLootSlot& slot : resources) SpawnLootIcon(content, slot.item, slot.amount, slot.amount, 1);
    const std::vector<int32_t> kinds = LocationNpcKinds(npcs);
    const std::vector<LootPreviewEntry> chances =
        ChanceLootTables::Describe(locationKey, kinds, showSpecAmmoInChanceLoot);
    for (const LootPreviewEntry& each : chances) {
        // Certain drops join the resources. An entry with chance 1 is shown here and one with 0.3
        // waits for the chance section below, whose test is the opposite of this one, so no entry
        // lands in both.
        if (each.chance >= 1 && !IsUnlisted(each.item)) {
            SpawnLootIcon(content, each.item, each.minAmount, each.maxAmount, each.chance);
        }
    }

    const std::vector<LootPreviewEntry> crates = ResourceCrateLootTables::Describe(locationKey);
    if (!crates.empty()) {
        SpawnSectionHeader(L::T("map.section_crates"));
        for (const LootPreviewEntry& each : crates) {
            SpawnLootIcon(content, each.item, each.minAmount, each.maxAmount, each.chance);
        }
    }
    // The panel follows the list both ways, which also hides it again after a location that had
    // crates.
    if (containerCratesPanel) containerCratesPanel->SetActive(!crates.empty());

    bool anyChance = false;
    for (const LootPreviewEntry& each : chances) {
        if (each.chance >= 1 || IsUnlisted(each.item)) continue;
        // The header is made with the first entry that passes the filter. Testing whether the list
        // is empty would not do, since it may hold nothing but certain or unlisted items.
        if (!anyChance) SpawnSectionHeader(L::T("map.section_chance_loot"));
        anyChance = true;
        SpawnLootIcon(content, each.item, each.minAmount, each.maxAmount, each.chance);
    }
    if (containerChanceLootPanel) containerChanceLootPanel->SetActive(anyChance);

    SpawnSectionHeader(L::T("summary.section_mobs"));
    for (const NpcType type : npcs) {
        if (!content) break;
        // This map is keyed by the NpcType itself, while the rig and the catalogue take the kind,
        // which is one higher.
        const auto found = _npcIconMap.find(type);
        const NpcIcon* entry = found == _npcIconMap.end() ? nullptr : found->second;
        const Asset<Sprite> icon =
            entry && entry->icon ? entry->icon : SeasonalNpcRig::GetIcon(static_cast<int32_t>(type) + 1);
        std::string title;
        if (entry) {
            // An entry with an empty display name gives a tile without a title. The catalogue's
            // name is tried only where there is no entry, and the type's own name after that.
            title = entry->displayName.empty() ? std::string() : L::T(entry->displayName);
        } else if (const NpcCatalogEntry* creature = NpcCatalog::Get(static_cast<int32_t>(type) + 1)) {
            title = NpcNaming::GetDisplayName(creature);
        } else {
            title = std::string(NpcTypeName(type));
        }
        if (PrefabInfoUI* tile = SpawnInfoTile(*content)) tile->Setup(icon, title, std::nullopt);
    }
    AppendLocationBosses(locationKey);
    // Comes last, once the rows are in place, so the new location is read from its start and not
    // from where the previous one was scrolled to.
    ResetUnifiedInfoScrollPosition();
}

// Fills the panel for a camp from idScens, so whoever calls it must have set the scene first.
void MapUI::PopulatePeacefulLocationUI() {
    _showingPeacefulLocation = true;
    Object* content = LocationInfoContent();
    ClearContainer(content);
    if (containerItems && containerItems != containerNpc) ClearContainer(containerItems.Get());
    // Crates and chance loot fall back to the items container when they have none of their own.
    // The comparisons below keep a shared container from being cleared twice.
    Object* crates = containerCrates ? containerCrates.Get() : containerItems.Get();
    Object* chances = containerChanceLoot ? containerChanceLoot.Get() : containerItems.Get();
    if (crates != containerItems.Get()) ClearContainer(crates);
    if (chances != containerItems.Get() && chances != crates) ClearContainer(chances);
    if (containerCratesPanel) containerCratesPanel->SetActive(false);
    if (containerChanceLootPanel) containerChanceLootPanel->SetActive(false);

    AppendSideMissionsProgress(idScens);
    // The weather tables go by location key, so the camp's build index is first turned into its
    // scene's name.
    AppendLocationWeather(SceneKeyByBuildIndex(idScens));
    SpawnSectionHeader(L::T("map.section_characters"));
    const std::vector<MapCampCharacters::Character> characters = MapCampCharacters::ForScene(idScens);
    for (const MapCampCharacters::Character& each : characters) {
        if (!content) break;
        if (PrefabInfoUI* tile = SpawnInfoTile(*content)) tile->Setup(each.icon, each.name, each.color);
    }
    if (characters.empty()) SpawnInfoLine(L::T("map.characters_unavailable"));
    ResetUnifiedInfoScrollPosition();
}

// Travel
// ---------------------------------------------------------------------------------------------------------------

bool MapUI::helperProverPerehod() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const PlayerView* view = registry ? registry->LocalView() : nullptr;
    // Without a local player there is nobody to move, and the refusal is silent; the refusals
    // below tell the player why.
    if (!view) return false;
    const Scene* scene = view->Owner().GetScene();
    // The -1 stands for a player without a scene. None of the location buttons stores it in
    // idScens, so it cannot be mistaken for being there already.
    const int32_t current = scene ? scene->BuildIndex() : -1;
    const VehicleOutlet& vehicles = Service<VehicleOutlet>();
    NotificationOutlet& notices = Service<NotificationOutlet>();
    // Only a passenger is refused. Someone mounted who is not a passenger goes on to the tests
    // below.
    if (vehicles.IsLocalPlayerMounted() && vehicles.IsPassenger()) {
        notices.Say("map.cant_move_on_transport");
        return false;
    }
    // Tested before the rights to travel, so an administrator is also told that he is already
    // there.
    if (current == idScens) {
        notices.Say("map.already_at_location");
        return false;
    }
    // The server decides for an administrator, who may ask from anywhere.
    if (registry->PlayerAdministrator() == 1 || SafeCamps::Contains(current) || current == HomeSceneId ||
        current == kClanTerritoryScene) {
        return true;
    }
    notices.Say("map.move_only_from_camp");
    return false;
}

void MapUI::PerehodGoScensEn() {
    if (!helperProverPerehod()) return;
    // The target is tested again here, apart from the visibility of the button, so an id such as
    // the bunker's 21 is not sent unless it counts as a travel target.
    if (IsTravelTarget(idScens)) {
        // This only asks the server for the move; nothing here changes the scene.
        if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendMapScene(idScens);
    } else {
        Log::Info("Сцена не поддерживается.");
    }
    // The map closes whether or not the scene was a travel target, but a refusal by
    // helperProverPerehod has returned earlier and leaves it open.
    if (Panel_Map) Panel_Map->SetActive(false);
}

}  // namespace cinder
