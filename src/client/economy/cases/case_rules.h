#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shared/catalogs/items/item_def.h"

namespace cinder {

struct CaseItemInfo;

/// The loot cases' rules that need no screen. The server draws the prize and builds the reel; these only show it.
namespace CaseRules {

/// "12.3%" from 10 up, "0.26%" below it: up to one, respectively two, decimals.
std::string ChanceText(float chance);

/// Where the reel stops: the winning cell's centre at the viewport's centre, off by `jitter`.
float ReelTargetX(int32_t winIndex, float cellWidth, float spacing, float viewportWidth, float jitter);
/// The reel's cubic slow-down: how far along it is after `elapsed` of `duration` seconds, from 0 to 1.
float EaseOut(double elapsed, double duration);
/// How far the stop may be off the cell's centre, each way.
inline constexpr float kJitterShare = 0.28f;

/// The preview's items, highest chance first.
std::vector<CaseItemInfo> SortedByChance(const std::vector<CaseItemInfo>& items);
/// Which of the sorted items is highlighted first: the rarest, among equals the least likely, among equals the first.
size_t FirstHighlight(const std::vector<CaseItemInfo>& sorted,
                      const std::function<ItemRarity(const std::string&)>& rarityOf);

/// The display name's text key for the authored cases 1 to 7, else empty: their server name is shown.
std::string DisplayNameKey(int32_t caseId);

}  // namespace CaseRules
}  // namespace cinder
