#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "shared/catalogs/characters/player_look_format.h"
#include "shared/catalogs/items/equipment_paint.h"
#include "shared/catalogs/items/magazine_layers.h"
#include "shared/catalogs/progression/profile_pins.h"
#include "shared/catalogs/progression/skill_catalog.h"

/// Feeds one text to every reader of the small formats that arrive inside server messages.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace cinder;
    const auto text = RepairUtf8({reinterpret_cast<const char*>(data), size});

    if (const auto look = PlayerLookFormat::TryParse(text)) {
        if (PlayerLookFormat::TryParse(PlayerLookFormat::Format(*look)) != look) std::abort();
    }
    const auto layers = MagazineLayers::Parse(text);
    if (MagazineLayers::Parse(MagazineLayers::Format(layers)) != layers) std::abort();

    int32_t total = INT32_MAX;
    std::string top;
    std::string under = text;
    MagazineLayers::ConsumeOne(total, top, under);

    EquipmentPaint::GetId(text);
    EquipmentPaint::AppearanceColor(text, 2);
    ProfilePins::ParseList(text);
    SkillCatalog::TotalSpent(SkillCatalog::ParseLevels(text));
    return 0;
}
