#include "client/maps/world_map_location_list.h"

#include "base/text.h"
#include "client/maps/field_atlas.h"
#include "client/maps/map_player_location.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void WorldMapLocationList::Describe(TypeBuilder<WorldMapLocationList>& type) {
    type.Field("buttons", &WorldMapLocationList::buttons);
    type.Field("lineParent", &WorldMapLocationList::lineParent);
}

void WorldMapLocationList::OnEnable() {
    RefreshCurrentLocation();
}

void WorldMapLocationList::OnLateFrame() {
    RefreshCurrentLocation();
}

void WorldMapLocationList::RefreshCurrentLocation() {
    Scene* scene = nullptr;
    int32_t sceneId = 0;
    const bool known = MapPlayerLocation::TryGet(scene, sceneId);
    if (!known) sceneId = -1;
    const std::string language(LocalizationManager::CurrentLanguage());
    if (currentLocationText && sceneId == currentSceneId && language == currentLanguage) return;
    if (!currentLocationText) {
        Object& line = UiPrefabLibrary::Create("MapCurrentLocation", lineParent ? lineParent.Get() : &Owner());
        line.SetAsFirstSibling();
        currentLocationText = line.FindInChildren<Label>(Include::Inactive);
        if (currentLocationText) currentLocationText->Owner().SetActive(true);
        Object& badge = UiPrefabLibrary::Create("MapLocationBadge", &Owner());
        badge.SetActive(false);
        currentBadge = badge;
        currentBadgeText = badge.FindInChildren<Label>(Include::Inactive);
    }
    currentSceneId = sceneId;
    currentLanguage = language;

    // The button of the player's location, found by the handler that the atlas names for its scene.
    currentEntry = nullptr;
    if (known && buttons) {
        if (const FieldAtlas::Layout* layout = FieldAtlas::Data()) {
            for (const FieldAtlas::Location& each : layout->locations) {
                if (each.scene != sceneId) continue;
                currentEntry = buttons->FindDeep(each.method);
                break;
            }
        }
    }
    if (Label* line = currentLocationText.Get()) {
        line->SetText(known ? L::T("map.current_location", MapPlayerLocation::Name(sceneId, scene->Name()))
                            : L::T("map.current_location_unknown"));
    }
    Object* badge = currentBadge.Get();
    if (!badge) return;
    Object* entry = currentEntry.Get();
    badge->SetActive(entry != nullptr);
    if (!entry) return;
    badge->SetParent(entry, Keep::LocalPlacement);
    if (Label* text = currentBadgeText.Get()) text->SetText("● " + L::T("reputation.you_are_here"));
}

}  // namespace cinder
