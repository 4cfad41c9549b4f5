/*
 * Turns a character and its optional pending deletion into the character menu's texts. The caller
 * passes in the moment `now`, so texts built with the same moment agree on the time left. Both
 * text builders get that time through Remaining, which computes the seconds and then formats them
 * or falls back to a fixed phrase.
 */
#include "client/startup/characters/character_texts.h"

#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "base/date_time.h"
#include "base/math.h"
#include "base/text.h"
#include "client/shell/localization/l.h"
#include "client/startup/connection/character_deletion_state.h"
#include "shared/protocol/messages/session/handshake.h"

namespace cinder::CharacterTexts {
namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;

/// The remaining time as the menu shows it, or `soonKey` in the last second.
std::string Remaining(const CharacterDeletionState& deletion, UtcTime now, std::string_view soonKey) {
    const int64_t seconds = GetRemainingDeletionSeconds(deletion, now);
    // Fractions are rounded up, so 0.2 seconds left still counts as 1 and shows a time; the
    // `soonKey` text stands for a result of 0.
    return seconds < 1 ? L::T(soonKey) : FormatRemainingDeletionTime(seconds);
}

std::string NameOf(const CharacterData& character) {
    return character.name.value_or(std::string());
}

}  // namespace

int64_t GetRemainingDeletionSeconds(const std::optional<CharacterDeletionState>& deletion, UtcTime now) {
    // A blank time ends here with 0; the server's own count is used just for text that is present
    // but does not parse.
    if (!deletion || IsBlank(deletion->delete_scheduled_at_utc)) return 0;
    const auto scheduled = DateTime::Parse(Trim(deletion->delete_scheduled_at_utc));
    if (!scheduled) return std::max<int64_t>(deletion->delete_seconds_remaining, 0);
    const double left = TotalSeconds(*scheduled - DateTime(now));
    return std::max<int64_t>(CeilToInt<int64_t>(left), 0);
}

// Example: 93784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds, shown as 1, 2, 3 without the
// seconds; 3725 gives 1, 2, 5 in the hours text.
std::string FormatRemainingDeletionTime(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    const int64_t days = seconds / kDay;
    const int64_t hours = seconds % kDay / kHour;
    const int64_t minutes = seconds % kHour / kMinute;
    const int64_t rest = seconds % kMinute;
    if (days >= 1) return L::T("menu.time_days", days, hours, minutes);
    if (hours >= 1) return L::T("menu.time_hours", hours, minutes, rest);
    if (minutes >= 1) return L::T("menu.time_minutes", minutes, rest);
    return L::T("menu.time_seconds", rest);
}

// Fractions are cut off and hours are not folded into days: 3725.9 gives 01:02:05, and 360000
// gives 100:00:00.
std::string FormatPlayedTime(float seconds) {
    const auto hours = TruncateToInt<int64_t>(seconds / kHour);
    const auto minutes = TruncateToInt<int64_t>(std::fmod(seconds, static_cast<float>(kHour)) / kMinute);
    const auto rest = TruncateToInt<int64_t>(std::fmod(seconds, static_cast<float>(kMinute)));
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, rest);
}

std::string BuildCharacterDescription(const CharacterData& character,
                                      const std::optional<CharacterDeletionState>& deletion, UtcTime now) {
    std::string description = L::T("menu.char_description", NameOf(character), character.level,
                                   FormatPlayedTime(character.time_game), character.coins);
    if (deletion)
        description += L::T("menu.deletion_scheduled_suffix", Remaining(*deletion, now, "menu.less_than_minute"));
    return description;
}

std::string BuildCharacterButtonLabel(const CharacterData& character,
                                      const std::optional<CharacterDeletionState>& deletion, UtcTime now) {
    // Without a pending deletion the label is the bare name, which needs no translation.
    if (!deletion) return NameOf(character);
    return L::T("menu.char_button_deleting", NameOf(character), Remaining(*deletion, now, "menu.soon"));
}

}  // namespace cinder::CharacterTexts
