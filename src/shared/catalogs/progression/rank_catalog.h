#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "shared/catalogs/translations.h"

namespace cinder {

/// How to draw a rank's shoulder strap.
struct RankInsignia {
    int32_t narrowStripes = 0;
    bool wideStripe = false;
    bool longStripe = false;
    int32_t gaps = 0;  ///< Lengthwise lines.
    int32_t stars = 0;
    int32_t starSize = 0;
    bool zigzag = false;
};

struct RankDef {
    int32_t id = 0;
    std::string name;
    Translations nameTranslations;
    int32_t threshold = 0;  ///< Rating points needed.
    int32_t limit = 0;      ///< The most holders at a time; 0 for any number.
    RankInsignia insignia;
};

/// Military ranks, earned with rating points that decay day by day. An unknown id stands for the lowest rank.
namespace RankCatalog {

inline constexpr double DecayFactorPerDay = 0.98;

std::span<const RankDef> All();
int32_t MaxRankId();
const RankDef& Get(int32_t rankId);
int32_t GetRankIdByPoints(int64_t points);
/// The points that the following rank needs; 0 at the top.
int32_t NextThreshold(int32_t rankId);

int64_t ApplyDecay(int64_t points, int32_t days);
/// The points lost in one day.
int32_t DecayPointsFor(int64_t points);

}  // namespace RankCatalog
}  // namespace cinder
