#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/clock.h"

namespace cinder {

struct CharacterData;
struct CharacterDeletionState;

/// The texts of a character in the character menu, with the countdown of a pending deletion.
namespace CharacterTexts {

/// Whole seconds from `now` to the deletion, rounded up and never negative; without a deletion, 0. When the scheduled
/// time does not read, the seconds that the server gave, which do not count down.
int64_t GetRemainingDeletionSeconds(const std::optional<CharacterDeletionState>& deletion, UtcTime now);
/// The largest units of the span: days, hours and minutes, or less. Negative counts as 0.
std::string FormatRemainingDeletionTime(int64_t seconds);
/// Hours, minutes and seconds, each of at least two digits.
std::string FormatPlayedTime(float seconds);

std::string BuildCharacterDescription(const CharacterData& character,
                                      const std::optional<CharacterDeletionState>& deletion, UtcTime now);
std::string BuildCharacterButtonLabel(const CharacterData& character,
                                      const std::optional<CharacterDeletionState>& deletion, UtcTime now);

}  // namespace CharacterTexts
}  // namespace cinder
