#include "client/missions/model/mission_texts.h"

#include "base/text.h"
#include "client/outlets/maps_outlet.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/localized.h"
#include "engine/scene/service.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"

namespace cinder::MissionTexts {

std::string Name(const Mission& mission) {
    return Localized::Pick(mission.missionName, mission.missionNameTranslations);
}

std::string Goal(const Mission& mission) {
    return Localized::Pick(mission.descriptionYslovie, mission.descriptionYslovieTranslations);
}

std::string Description(const Mission& mission) {
    // A story that the catalog tells in Russian alone is not told to a reader of another language, to whom it was the
    // one Russian text of the window; his goal line says what to do.
    const std::string_view language = LocalizationManager::CurrentLanguage();
    if (language != LocalizationManager::BaseLanguage) {
        const auto translation = mission.descriptionTranslations.find(std::string(language));
        if (translation == mission.descriptionTranslations.end()) return {};
        return translation->second;
    }
    return mission.description;
}

std::string Region(const Mission& mission) {
    const int32_t scene = mission.navigationSceneId;
    if (IsBlank(mission.navigationLocationName) || scene < 1) return mission.navigationLocationName;
    if (const std::string key = Service<MapsOutlet>().LocationNameKeyForScene(scene); !key.empty()) return L::T(key);
    if (const SeasonalEventDefinition* event = SeasonalEventCatalog::ForScene(scene)) {
        const std::string name = Localized::Pick(event->DisplayName, event->DisplayNameTranslations);
        return L::T(scene == event->WildSceneId ? "mission.event_wilds" : "mission.event_camp", name);
    }
    return mission.navigationLocationName;
}

}  // namespace cinder::MissionTexts
