#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "client/maps/local_map_marker_info.h"
#include "client/maps/map_location_tables.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Label;
class NPC_Kvest;
class PrefabInfoUI;
class Object;
class RawImage;
class ScrollView;
class Sprite;
class Template;
class Texture;
class UiRect;
struct MapPingNotification;
struct QuestMarkerText;

/// The map window of the HUD: the local map, which shows the location as the map camera sees it with the run-time
/// markers on it, and the world map. While a map is on screen, the big one or the HUD minimap, it keeps the markers of
/// the local player and of his group up to date; a long press or a right click on the local map marks a place for the
/// group.
class MapUI final : public Component, public MarkerInfoWindow {
public:
    static constexpr float MapMarkerClickDistanceThreshold = 18;
    static constexpr float MapPingHoldSeconds = 0.6f;

    static void Describe(TypeBuilder<MapUI>& type);
    static inline Ref<MapUI> Instance;

    Ref<Object> Panel_Map;
    Ref<Label> textCoordinates;
    Ref<Label> textNameScens;
    Ref<Label> pvpStatusText;
    /// How to mark a place for the group, which a phone tells of a finger.
    Ref<Label> hintText;
    Color pvpZoneColor{1, 0.25f, 0.2f, 1};
    Color safeZoneColor{0.35f, 0.9f, 0.35f, 1};
    Ref<Object> panelGlobalMap;
    Ref<Object> panelLocalMap;
    /// The scene id of the location chosen on the world map; 0 for none.
    int32_t idScens = 0;
    Ref<Label> nameScene;
    /// A panel of its own for the world map's information, used when there is no shared one.
    Ref<Object> infoGlobalMap;
    /// The travel button.
    Ref<Object> buttomPerehod;
    /// Where the location's information goes when there is no shared panel's content.
    Ref<Object> containerNpc;
    /// The panel that shows location information and marker information, each in a half of its own.
    Ref<Object> unifiedMapInfoPanel;
    Ref<ScrollView> unifiedMapInfoScrollRect;
    Ref<Object> unifiedLocationInfoContent;
    Ref<Object> localInfoRoot;
    Ref<Object> globalInfoRoot;
    Ref<Object> mapImage;
    Asset<Template> markerPrefab;
    /// The icons of boss markers and, wanting one, of the selection outline.
    Asset<Sprite> markerSprite;
    Asset<Sprite> bossMarkerSprite;
    // The world map's location information.
    /// A second list, emptied with the information when it is not `containerNpc`.
    Ref<Object> containerItems;
    Ref<Object> containerCrates;
    Ref<Object> containerCratesPanel;
    Ref<Object> containerChanceLoot;
    Ref<Object> containerChanceLootPanel;
    bool showSpecAmmoInChanceLoot = true;
    /// One row of the information: an object with a `PrefabInfoUI`.
    Asset<Template> PrefabInformationLocal;
    /// The creatures of each open location, for a location that the table of creatures does not list.
    std::vector<NpcType> npcTypesForDesert05, npcTypesForDesert, npcTypesForDesert1, npcTypesForDesert2,
        npcTypesForDesert3, npcTypesForDesert4, npcTypesForDesert6, npcTypesForDesert7, npcTypesForDesert8,
        npcTypesForDesert9, npcTypesForDesert10, npcTypesForDesert11;
    struct NpcIcon {
        NpcType type = NpcType::Волк;
        Asset<Sprite> icon;
        /// A text key; empty shows an empty title.
        std::string displayName;
        static void Fields(auto& field, auto& self) {
            field("type", self.type);
            field("icon", self.icon);
            field("displayName", self.displayName);
        }
    };
    struct BossIcon {
        NightBossKind kind = NightBossKind::None;
        Asset<Sprite> icon;
        Color color = colors::kWhite;
        static void Fields(auto& field, auto& self) {
            field("kind", self.kind);
            field("icon", self.icon);
            field("color", self.color);
        }
    };
    std::vector<NpcIcon> npcIcons;
    std::vector<BossIcon> bossIcons;
    /// The outlines of the location buttons ("obvodca", the game's word), one for each button.
    Ref<Object> obvodcaButtonOnline05s, obvodcaButtonOnline05, obvodcaButtonOnlines, obvodcaButtonOnline,
        obvodcaButtonOnline1s, obvodcaButtonOnline1, obvodcaButtonOnline2s, obvodcaButtonOnline2, obvodcaButtonOnline3s,
        obvodcaButtonOnline3, obvodcaButtonOnline4s, obvodcaButtonOnline4, obvodcaButtonOnline6s, obvodcaButtonOnline6,
        obvodcaButtonOnline7, obvodcaButtonOnline8, obvodcaButtonOnline9, obvodcaButtonOnline10s, obvodcaButtonOnline10,
        obvodcaButtonOnline11, obvodcaButtonOnline12s, obvodcaButtonOnline12, obvodcaButtonOnline13,
        obvodcaButtonOnline14, obvodcaButtonOnline15, obvodcaButtonOnline16s, obvodcaButtonOnline16,
        obvodcaButtonOnline17, obvodcaButtonOnline18, obvodcaButtonOnline19;
    Ref<Object> mapMarkerInfoPanel;
    Ref<Label> mapMarkerFullText;
    Asset<Sprite> markerOutlineSprite;

    bool IsOpen() const;
    void buttonMapToogle();
    void PanelGlobalMapEn();
    void PanelGlobalMapEx();
    void CloseMap();
    /// The local map's title and the map camera's zoom for the local player's location.
    void IncreaseKillCount();
    /// The world map's title for a scene id; 0 is the scene of the window itself.
    void localMap(int32_t sceneIndex);
    void RefreshPvpStatus();
    /// The PvP line, made under the title when the window has none; null when it cannot be.
    Label* EnsurePvpStatusText();
    void ShowUnifiedInfo(bool global);
    void HideUnifiedInfo();
    void ResetUnifiedInfoScrollPosition();
    /// Where every row of location information goes.
    Object* LocationInfoContent() const;
    void RefreshMapIfSceneChanged();
    void RefreshPlayerMapVisibility();
    void RestoreAllPlayerMapVisibility();

    // The markers of the window: players, graves, bosses and quest NPCs.
    void RefreshLocalPlayerMarker();
    void RefreshGroupPlayerMarkers();
    void RefreshGraveMarkers();
    void RefreshBossMarkers();
    void ClearBossMarkers();
    void RefreshQuestMarkers();
    void ClearQuestMarkers();
    void RemoveQuestMarkersNotIn(const std::set<Ref<Object>>& keep);
    void RebuildQuestNpcCache();
    /// The peaceful characters of the scene were placed anew.
    void InvalidateQuestNpcCache();
    void ConfigureQuestMarkerObject(Object* markerObject, const QuestMarkerText& questInfo);
    void ConfigureBossMarkerObject(Object* markerObject, bool selected, std::optional<std::string_view> description);
    /// The description of a boss's template, looked up by the boss's name among the bosses' templates.
    std::string GetBossDescriptionFromPrefab(std::string_view bossName);
    /// Lower case, letters and digits only.
    static std::string NormalizeMarkerLookupName(std::string_view value);

    // Selection and the information of markers.
    /// True when the click selected a marker.
    bool TryHandleLocalMarkerClick(Vec2 screenPosition);
    float GetLocalMarkerPickRadius() const;
    void SelectDynamicMarker(int32_t bossId, Vec3 markerPosition);
    void SelectPlayerMarker(Object& marker);
    void SelectLocalMarker(LocalMapMarkerInfo& marker);
    void ClearSelectedMapMarker();
    void ClearSelectedPlayerMarker();
    void EnsurePlayerMarkerOutline(Object& marker);
    bool IsLocalMarkerSelected(const LocalMapMarkerInfo* marker) const;
    void RefreshSelectedLocalMarkerInfo(LocalMapMarkerInfo& marker);
    void ShowPlayerMarkerInfo(std::string_view playerName);
    void ShowPresetMarkerInfo(std::string_view markerName);
    void HideMapMarkerInfo();
    static std::string BuildFullMarkerInfoText(std::string_view title, std::string_view region,
                                               std::string_view description);
    std::string GetCurrentRegionDisplayName() const;
    static std::string GetMarkerDisplayName(const Object* markerObject);

    // The world map's location buttons, bound by these names ("GoLocalOnline1" and "GoLocalOnline1S" are found by
    // the tutorial).
    void GoLocalOnline05S();
    void GoLocalOnline05();
    void GoLocalOnlineS();
    void GoLocalOnline();
    void GoLocalOnline1S();
    void GoLocalOnline1();
    void GoLocalOnline2S();
    void GoLocalOnline2();
    void GoLocalOnline3S();
    void GoLocalOnline3();
    void GoLocalOnline4S();
    void GoLocalOnline4();
    void GoLocalOnline6S();
    void GoLocalOnline6();
    void GoLocalOnline7();
    void GoLocalOnline8();
    void GoLocalOnline9();
    void GoLocalOnline10s();
    void GoLocalOnline10();
    void GoLocalOnline11();
    void GoLocalOnline12s();
    void GoLocalOnline12();
    void GoLocalOnline13();
    void GoLocalOnline14();
    void GoLocalOnline15();
    void GoLocalOnline16s();
    void GoLocalOnline16();
    void GoLocalOnline17();
    void GoLocalOnline18();
    void GoLocalOnline19();
    void GoLocalHighLevel(int32_t sceneId);
    /// Turns every outline and the travel button off.
    void GoLocalOnlineEx();
    Object* HighLevelObvodca(int32_t sceneId) const;
    void PopulateLocationUI(std::span<const NpcType> locationNpcs, std::string_view locationKey);
    void PopulatePeacefulLocationUI();
    void SpawnSectionHeader(std::string_view title);
    void SpawnInfoLine(std::string_view textValue);
    void SpawnNativeInfo(std::string_view templateKey, std::string_view value, bool wrap);
    void SpawnLootIcon(Object* container, std::string_view itemKey, int32_t minAmount, int32_t maxAmount, float chance);
    static std::string FormatDropTitle(std::string_view title, int32_t minAmount, int32_t maxAmount, float chance);
    void AppendLocationWeather(std::string_view locationKey);
    void AppendLocationBosses(std::string_view locationKey);
    void AppendSideMissionsProgress(int32_t sceneId);
    static std::vector<int32_t> LocationNpcKinds(std::span<const NpcType> locationNpcs);
    /// The scene's file name; empty for an index of 0 or less or an unknown one.
    static std::string SceneKeyByBuildIndex(int32_t buildIndex);
    static void ClearContainer(Object* container);

    // Travel from the world map.
    static constexpr int32_t HomeSceneId = 23;
    /// The handler of the travel button.
    void PerehodGoScensEn();
    /// True when travel may be asked for; otherwise the reason has been said.
    bool helperProverPerehod();

    void ProcessLocalMarkerPointerInput();
    void PlaceMapPing(Vec2 screenPosition);
    bool TryScreenPointToMapWorld(Vec2 screenPosition, Vec2& worldPoint) const;
    /// Whether a press at this point goes to the map: it lies on the map's picture, and no other element before it.
    bool IsPointerInsideMapImage(Vec2 screenPosition) const;
    void OnMapPingReceived(const MapPingNotification& msg);

    /// The local map's title key and camera size of a scene; an empty key leaves both alone.
    struct LocalTitle {
        std::string_view key;
        float cameraSize = 0;
    };
    static LocalTitle LocalTitleForScene(int32_t sceneId);
    /// The key of the world map's title for a scene id.
    static std::string_view WorldTitleKeyForScene(int32_t sceneId);

    // What the markers ask of the window.
    bool IsGlobalMapOpen() const override;
    bool WasPlayerMarkerJustClicked() const override;
    void ShowMapMarkerInfo(std::string_view title, std::string_view region, std::string_view description) override;
    Asset<Template> MarkerPrefab() const override { return markerPrefab; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void WriteCoordinates();
    void ShowCoordinates();
    int32_t LocalSceneIndex() const;
    void TryFireMapPingOnHold(Vec2 current);
    /// Removes the local player's, the group's and the graves' markers.
    void RemovePlayerAndGraveMarkers();
    /// Selects a location of the world map by its button.
    void SelectLocation(int32_t sceneId, std::string_view titleKey, Ref<Object> outline,
                        const std::vector<NpcType>* npcs, std::string_view locationKey);
    /// The tile that a row of location information is made of; null when it cannot be made.
    PrefabInfoUI* SpawnInfoTile(Object& container);
    /// Fills the information panel again, in the language just chosen.
    void RedisplayMarkerInfo();
    void ProcessLocalMarkerTouchInput();
    void ProcessLocalMarkerMouseInput();
    UiRect* MapImageRect() const;

    bool _lastMapOpened = false;
    bool _lastBigMapOpened = false;
    double _nextMiniMapMarkersAt = 0;
    double _nextBossMarkerRefreshAt = 0;
    double _nextQuestMarkerRefreshAt = 0;
    double _nextPlayerMapVisibilityRefreshAt = 0;
    int32_t _mapSceneIndex = -1;
    bool _pvpStatusAutoCreateTried = false;
    bool _showingPeacefulLocation = false;
    std::map<NpcType, const NpcIcon*> _npcIconMap;
    std::map<int32_t, const BossIcon*> _bossIconMap;
    Ref<UiRect> _mapImageRect;
    bool _showingGlobalInfo = false;

    std::map<std::string, std::string, std::less<>> _bossDescriptionCacheByName;
    /// The marker that follows each quest NPC, by the NPC's object.
    std::map<Ref<Object>, Ref<Object>> _questNpcMarkers;
    std::set<int32_t> _bossKeepBuffer;
    std::vector<uint32_t> _groupMarkerKeepBuffer;
    std::set<Ref<Object>> _questKeepBuffer;
    std::vector<Ref<Object>> _questRemoveBuffer;
    std::vector<Ref<NPC_Kvest>> _sceneQuestNpcs;
    int32_t _cachedQuestSceneId = std::numeric_limits<int32_t>::min();
    std::set<int32_t> _graveMarkerKeep;
    int32_t _peacefulInfoRevision = 0;

    Ref<LocalMapMarkerInfo> _selectedLocalMarker;
    int32_t _selectedDynamicBossMarkerId = 0;
    Ref<Object> _selectedPlayerMarker;
    int64_t _playerMarkerClickFrame = -1;
    /// What the information panel shows, so that it can be said again in another language.
    struct ShownMarkerInfo {
        enum class Kind { None, Text, Player, Preset, Marker } kind = Kind::None;
        std::string title, region, description;
        Ref<LocalMapMarkerInfo> marker;
    } _shownInfo;
    std::string _markerInfoLanguage;
    /// Fills the location information again, for the selection that it shows.
    std::function<void()> _refillLocationInfo;

    Vec2 _mapMarkerPointerDownPosition{0};
    bool _mapMarkerMouseTracking = false;
    int _mapMarkerTouchFingerId = -1;
    double _mapPressStartTime = 0;
    bool _mapPressPingFired = false;

    std::string _coordinatesLanguage;
    /// Where the coordinates line was last written for.
    std::optional<Vec3> _openedAt;
    Ref<RawImage> _mapRawImage;
};

}  // namespace cinder
