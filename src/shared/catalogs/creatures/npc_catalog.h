#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "shared/catalogs/translations.h"

namespace cinder {

/// A kind of creature with its base statistics; NpcLevelScaling gives them at a level.
struct NpcCatalogEntry {
    int32_t kind = 0;
    std::string displayName = "NPC";
    Translations displayNameTranslations;
    int32_t hpMax = 0;
    int32_t armor = 0;
    int32_t damage = 0;
    float speed = 0;
    int32_t experience = 0;
    bool isBoss = false;
    bool ranged = false;
    bool worldBoss = false;
    bool aquatic = false;
};

/// Every kind of creature. The kind number is the same on the wire and in all other catalogs.
namespace NpcCatalog {

std::span<const NpcCatalogEntry> All();
std::span<const int32_t> WorldBossKinds();

/// Null for an unknown kind.
const NpcCatalogEntry* Get(int32_t kind);
/// The Russian name, empty for an unknown kind. The wire leaves out a creature's name when it equals this.
std::string_view NameFor(int32_t kind);
/// The English of a creature's Russian name; the Russian itself for a name that is unknown or has none.
std::string EnglishNameOf(std::string_view name);
bool IsAquatic(int32_t kind);

}  // namespace NpcCatalog
}  // namespace cinder
