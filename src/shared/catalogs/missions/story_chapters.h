#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "shared/records/mission.h"

/// The nine chapters of the story. Each runs, in story order, up to and including its last mission.
namespace cinder::StoryChapters {

struct Chapter {
    int32_t Number = 0;
    std::string_view Title;
    int32_t LastMissionId = 0;
};

std::span<const Chapter> All();
/// Null for anything but a story mission.
const Chapter* Of(const Mission* mission);
const Chapter* Of(int32_t missionId);
/// "Глава 1 · Прибытие"; empty for null.
std::string Label(const Chapter* chapter);

}  // namespace cinder::StoryChapters
