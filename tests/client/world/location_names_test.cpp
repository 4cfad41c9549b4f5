/*
 * Checks that a location's scene index leads to a localization key and that the key has a text in
 * the chosen language. One test sweeps the scene catalog through the MapsOutlet service in Russian
 * and English; the other ties chosen indices to exact Russian texts or to no key at all.
 */
#include "client/maps/location_names.h"

#include <gmock/gmock.h>

#include "client/outlets/maps_outlet.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/scene/service.h"
#include "shared/catalogs/locations/location_scenes.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

class LocationNamesTest : public Play {};

TEST_F(LocationNamesTest, EveryGameLocationIsNamedInBothLanguages) {
    RunFrames();
    for (const std::string_view language : {"ru", "en"}) {
        LocalizationManager::SetLanguage(language);
        for (const auto& scene : LocationScenes::All()) {
            if (scene.index >= 40) continue;  // The seasonal scenes are named by their events.
            const std::string key = Service<MapsOutlet>().LocationNameKeyForScene(scene.index);
            ASSERT_FALSE(key.empty()) << scene.name;
            // A text equal to its own key counts as no translation.
            EXPECT_NE(L::T(key), key) << scene.name << " in " << language;
        }
    }
}

TEST_F(LocationNamesTest, ScenesAreNamedByTheirIds) {
    RunFrames();
    LocalizationManager::SetLanguage("ru");
    const struct {
        int32_t scene;
        std::string_view russian;
    } cases[] = {
        {3, "Березовый лес"},   {10, "Лагерь в березовом лесу"},   {15, "Пустыня"},
        {20, "Пустыня"},        {29, "Лагерь «Северный форпост»"}, {38, "Кратер «Ноль»"},
        {23, "Личное убежище"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(L::T(Service<MapsOutlet>().LocationNameKeyForScene(each.scene)), each.russian) << each.scene;
    }
    // An index without a name gives an empty key; 40 is also the first index that the sweep above
    // skips.
    for (const int32_t unnamed : {0, 18, 22, 40, 99}) EXPECT_EQ(LocationNames::KeyForScene(unnamed), "") << unnamed;
    // Scene 10 has a name in the cases above but no high-level one, so an empty key here does not
    // mean an unnamed scene.
    EXPECT_EQ(LocationNames::HighLevelNameKey(10), "");
    EXPECT_EQ(LocationNames::HighLevelNameKey(31), "location.flooded_metro");
}

}  // namespace
}  // namespace cinder
