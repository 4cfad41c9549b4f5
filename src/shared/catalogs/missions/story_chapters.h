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
    std::string_view TitleEn;
    int32_t LastMissionId = 0;
};

std::span<const Chapter> All();
/// Null for anything but a story mission.
const Chapter* Of(const Mission* mission);
const Chapter* Of(int32_t missionId);
/// "Глава 1 · Прибытие", or "Chapter 1 · Arrival" in English (language "en"); empty for null.
std::string Label(const Chapter* chapter, std::string_view language);

}  // namespace cinder::StoryChapters
