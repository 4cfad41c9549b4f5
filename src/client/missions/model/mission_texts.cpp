#include "client/missions/model/mission_texts.h"

#include "client/shell/localization/localized.h"

namespace cinder::MissionTexts {

std::string Name(const Mission& mission) {
    return Localized::Pick(mission.missionName, mission.missionNameTranslations);
}

std::string Goal(const Mission& mission) {
    return Localized::Pick(mission.descriptionYslovie, mission.descriptionYslovieTranslations);
}

std::string Description(const Mission& mission) {
    return Localized::Pick(mission.description, mission.descriptionTranslations);
}

}  // namespace cinder::MissionTexts
