/*
 * Fills a label on the world map with a location's recommended level range whenever the component
 * is enabled or Refresh is called, and switches the label's object off where no level is known.
 */
#include "client/maps/map_location_level_label.h"

#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void MapLocationLevelLabel::Describe(TypeBuilder<MapLocationLevelLabel>& type) {
    type.Field("location", &MapLocationLevelLabel::location);
    type.Field("levelOverride", &MapLocationLevelLabel::levelOverride);
    type.Field("levelLabel", &MapLocationLevelLabel::levelLabel);
}

void MapLocationLevelLabel::OnCreate() {
    if (!levelLabel) levelLabel = Owner().FindInChildren<Label>(Include::Inactive);
}

void MapLocationLevelLabel::OnEnable() {
    Refresh();
}

void MapLocationLevelLabel::Refresh() {
    Label* label = levelLabel.Get();
    if (!label) return;
    // An override of 0 or less falls back to the table. With the location Нет, which has no row
    // there, the result is 0 and the label is hidden.
    const int32_t level = levelOverride >= 1 ? levelOverride : MapLocationLevels::LevelFor(location);
    label->Owner().SetActive(level > 0);
    if (level <= 0) return;
    LocalizedText::Show(*label, [level] { return L::T("map.level_prefix", MapLocationLevels::RangeText(level)); });
}

}  // namespace cinder
