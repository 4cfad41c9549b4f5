#pragma once

#include <cstdint>
#include <string_view>

/// The player level each hunting location is meant for, and who may walk in. Camps and unknown places have level 0.
namespace cinder::LocationLevelTable {

/// Ignores case and surrounding spaces.
int32_t LevelForKey(std::string_view locationKey);
int32_t LevelForScene(int32_t sceneId);
/// The key of a hunting location's scene; empty for camps and unknown scenes.
std::string_view KeyForScene(int32_t sceneId);

/// A player may enter a few levels early.
int32_t MinPlayerLevelFor(int32_t required);
bool CanEnter(int32_t playerLevel, bool isAdmin, int32_t fromScene, int32_t toScene, int32_t required);

}  // namespace cinder::LocationLevelTable
