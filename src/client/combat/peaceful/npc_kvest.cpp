/*
 * Keeps an NPC's overhead name and marker in step with language and missions. Enabling puts the
 * NPC on a shared list, binds its interaction anchor and listens for changes of either; disabling
 * takes it off the list and unbinds the anchor. `GetMarkerMode` picks the symbol, and
 * `RefreshMarkerState` remembers it and touches the image only when it differs or a refresh is
 * forced. The spawner also calls `RefreshOverheadName` after placing an NPC.
 */
#include "client/combat/peaceful/npc_kvest.h"

#include <vector>

#include "client/outlets/missions_outlet.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/localized.h"
#include "client/world/depth/world_actor_depth.h"
#include "client/world/interaction/world_interaction_anchor.h"
#include "client/world/world_layers.h"
#include "engine/render/sorting/sorting_group.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
void NPC_Kvest::Describe(TypeBuilder<NPC_Kvest>& type) {
    type.Field("uiCanvas", &NPC_Kvest::uiCanvas);
    type.Field("name_nps", &NPC_Kvest::name_nps);
    type.Field("name_nps_translations", &NPC_Kvest::name_nps_translations);
    type.Field("CharacterID", &NPC_Kvest::CharacterID);
    type.Field("missionTargetMarker", &NPC_Kvest::missionTargetMarker);
    type.Field("markerImage", &NPC_Kvest::markerImage);
}

void NPC_Kvest::OnStart() {
    // An NPC that already has its depth component keeps it; otherwise the sorting group found is
    // bound, even one on an inactive object.
    if (!Owner().Get<WorldActorDepth>()) {
        if (SortingGroup* group = Owner().FindInChildren<SortingGroup>(Include::Inactive))
            WorldActorDepth::Bind(Owner(), group);
    }
    if (Canvas* canvas = uiCanvas.Get()) WorldSorting::ShowOverPlayers(*canvas);
    CacheMarkerComponents();
    // Forced, because the cached mode starts as none: an NPC with nothing to show would otherwise
    // count as unchanged, and a marker authored visible would stay.
    RefreshMarkerState(true);
    RefreshOverheadName();
}

namespace {

std::vector<Ref<NPC_Kvest>>& ActiveList() {
    static std::vector<Ref<NPC_Kvest>> list;
    return list;
}

}  // namespace

std::span<const Ref<NPC_Kvest>> NPC_Kvest::Active() {
    // Destroyed NPCs are dropped before the list is handed out. The span points into the shared
    // list, so enabling or disabling an NPC while walking it can invalidate it.
    std::erase_if(ActiveList(), [](const Ref<NPC_Kvest>& npc) { return !npc; });
    return ActiveList();
}

void NPC_Kvest::OnEnable() {
    ActiveList().emplace_back(*this);
    WorldInteractionAnchor::Bind(*this);
    Listen(Service<MissionsOutlet>().OnMissionStatesChanged, [this] { RefreshMarkerState(false); });
    Listen(LocalizationManager::OnLanguageChanged(), [this] { RefreshOverheadName(); });
}

void NPC_Kvest::OnDisable() {
    std::erase_if(ActiveList(), [this](const Ref<NPC_Kvest>& npc) { return !npc || npc.Get() == this; });
    WorldInteractionAnchor::Unbind(*this);
}

void NPC_Kvest::CacheMarkerComponents() {
    // When either reference is missing, the search sets both together, so that the image and the
    // object switched on and off belong to each other.
    if (missionTargetMarker && markerImage) return;
    Owner().VisitTree(Include::Inactive, [this](Object& object) {
        if (std::ranges::find(MarkerNames, object.Name()) == std::end(MarkerNames)) return false;
        Image* image = object.Get<Image>();
        if (!image) return false;
        markerImage = image;
        missionTargetMarker = object;
        return true;
    });
}

std::optional<MapSymbol> NPC_Kvest::GetMarkerMode() const {
    const std::string_view key = NameOf(CharacterID);
    const MissionsOutlet& missions = Service<MissionsOutlet>();
    const MapsOutlet& maps = Service<MapsOutlet>();
    if (missions.HasMissionsWindow()) {
        const Scene* scene = Owner().GetScene();
        const int32_t sceneId = scene ? maps.SceneIdOf(*scene) : -1;
        // A quest marker goes before the camp role's symbol, which is the fallback, also while
        // there is no missions window.
        if (const auto quest = missions.QuestMarker(key, sceneId)) return quest;
    }
    return maps.CampRoleSymbol(key);
}

void NPC_Kvest::RefreshMarkerState(bool forceVisualRefresh) {
    const std::optional<MapSymbol> mode = GetMarkerMode();
    if (!forceVisualRefresh && mode == _cachedMarkerMode) return;
    _cachedMarkerMode = mode;
    CacheMarkerComponents();
    Object* marker = missionTargetMarker.Get();
    Image* image = markerImage.Get();
    if (!marker || !image) return;
    // Without a mode the object is hidden and its sprite left as it was.
    if (marker->IsActiveSelf() != mode.has_value()) marker->SetActive(mode.has_value());
    if (!mode) return;
    const Asset<Sprite> icon = Service<MapsOutlet>().SymbolIcon(*mode);
    if (!icon) return;
    image->SetSprite(icon);
    image->SetColor(colors::kWhite);
    image->SetPreserveAspect(true);
}

Label* NPC_Kvest::OverheadLabel() const {
    const Canvas* canvas = uiCanvas.Get();
    return canvas ? canvas->Owner().FindInChildren<Label>(Include::Inactive) : nullptr;
}

void NPC_Kvest::RefreshOverheadName() {
    if (name_nps.empty()) return;
    Label* label = OverheadLabel();
    if (!label) return;
    // An enabled `LocalizedText` keeps control of the label, so the name is not written over it.
    // The spawner disables that component where a seasonal NPC's server name has to stand.
    if (const LocalizedText* localized = label->Owner().Get<LocalizedText>(); localized && localized->IsEnabled())
        return;
    label->SetText(Localized::PickFromJson(name_nps, name_nps_translations));
}

}  // namespace cinder
