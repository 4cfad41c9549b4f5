/*
 * Turns the server's clan texts into values that a window can show, without keeping any state.
 * Texts are cut at fixed separators: ";" in a clan card, "|" between records or service parts, ","
 * inside a record or the list of applicants. A card or service reply that is too short gives an
 * empty optional, and a short record is skipped. Refusals and errors can come in place of the
 * applicants' list, so ParseApplicants tests for them before it splits.
 */
#include "client/social/clans/clan_rules.h"

#include <algorithm>
#include <cmath>

#include "base/parse.h"
#include "base/text.h"
#include "shared/catalogs/progression/clan_ranks.h"

namespace cinder::ClanRules {
namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;
// ParseClanCard reads f[0] to f[8] after this one test, so the count must cover the highest of
// those indexes.
constexpr size_t kLeastCardFields = 9;

}  // namespace

std::string_view RankLocKey(std::string_view code) {
    // An unknown code gives no value, which equals none of the names below and falls through to
    // the recruit's key.
    const std::optional<std::string_view> rank = ClanRanks::Normalize(code);
    if (rank == "Leader") return "clan.role_leader";
    if (rank == "Vice_leade") return "clan.role_vice_leader";
    if (rank == "Officer") return "clan.role_officer";
    if (rank == "Recruiter") return "clan.role_recruiter";
    if (rank == "Fighter") return "clan.role_fighter";
    return "clan.role_recruit";
}

float ClanCard::ExperienceFraction() const {
    const int64_t have = ParseInt64(experience).value_or(0);
    const int64_t need = ParseInt64(experienceNeeded).value_or(0);
    // Keeps a zero, negative or unreadable need out of the division. 150 of 600 gives 0.25; 700 of
    // 600 is held at 1.
    if (need < 1) return 0;
    return std::clamp(static_cast<float>(static_cast<double>(have) / static_cast<double>(need)), 0.0f, 1.0f);
}

std::optional<ClanCard> ParseClanCard(std::string_view text) {
    const std::vector<std::string> f = Split(text, ';');
    if (f.size() < kLeastCardFields) return std::nullopt;
    ClanCard card{.name = f[0],
                  .leader = f[1],
                  .created = f[2],
                  .level = f[3],
                  .members = f[4],
                  .capacity = f[5],
                  .gold = f[6],
                  .experience = f[7],
                  .experienceNeeded = f[8]};
    // Each later field is tested by itself: a reply of ten fields sets the capture points and
    // leaves the other two at their defaults.
    if (f.size() > 9) card.capturePoints = f[9];
    if (f.size() > 10) card.missionsDone = f[10];
    if (f.size() > 11) card.transferSeconds = ParseInt(f[11]).value_or(0);
    card.fieldCount = f.size();
    return card;
}

Duration TransferRemaining(int64_t seconds) {
    if (seconds < 1) return {};
    if (seconds >= kDay) {
        const int64_t days = seconds / kDay;
        const int64_t rest = seconds % kDay;
        // Units round down: 90000 s is one day and a rest of 3600, so {1, 1}, while 89999 s leaves
        // 3599 and shows the day alone.
        if (rest < kHour) return {"clan.dur_d", {days}};
        return {"clan.dur_dh", {days, rest / kHour}};
    }
    // 59 s divides to 0 minutes, so the least shown is 1.
    if (seconds < kHour) return {"clan.dur_m", {std::max<int64_t>(1, seconds / kMinute)}};
    const int64_t hours = seconds / kHour;
    if (seconds % kHour < kMinute) return {"clan.dur_h", {hours}};
    return {"clan.dur_hm", {hours, (seconds % kHour) / kMinute}};
}

std::vector<ListRecord> ParseRecords(std::string_view text) {
    std::vector<ListRecord> records;
    for (const std::string& entry : Split(text, '|')) {
        std::vector<std::string> fields = Split(entry, ',');
        // "a,5|b|,7|c,1,x" keeps a and c: b has no value and the third no name. Repeated names
        // stay.
        if (fields.size() < 2 || fields[0].empty()) continue;
        ListRecord record{.name = fields[0], .value = fields[1]};
        if (fields.size() > 2) record.extra = fields[2];
        records.push_back(std::move(record));
    }
    return records;
}

bool IsApplicationsRefusal(std::string_view text) {
    return text.starts_with("Лидер клана не найден") || text.starts_with("У вас недостаточно прав");
}

bool IsApplicationsError(std::string_view text) {
    return StartsWithIgnoreCase(text, "Ошибка");
}

std::vector<std::string> ParseApplicants(std::string_view text) {
    std::vector<std::string> names;
    // These texts would otherwise be split into false names.
    if (text.empty() || text == kNoApplications || IsApplicationsRefusal(text) || IsApplicationsError(text))
        return names;
    for (std::string& name : Split(text, ',', {.dropEmpty = true, .trim = true})) {
        const bool repeated =
            std::ranges::any_of(names, [&](const std::string& known) { return EqualsIgnoreCase(known, name); });
        if (!repeated) names.push_back(std::move(name));
    }
    return names;
}

std::optional<std::vector<std::string>> SplitServiceReply(std::string_view text, std::string_view prefix,
                                                          size_t limit) {
    if (!text.starts_with(prefix)) return std::nullopt;
    // The prefix goes first, so only separators after it count. With a limit of 2, "a|b|c" gives
    // "a" and "b|c".
    std::vector<std::string> parts = Split(text.substr(prefix.size()), '|', {.limit = limit});
    if (parts.size() < limit) return std::nullopt;
    return parts;
}

int32_t ServiceInt(std::string_view text) {
    return ParseInt(text).value_or(0);
}

int64_t ServiceInt64(std::string_view text) {
    return ParseInt64(text).value_or(0);
}

float ServiceFloat(std::string_view text) {
    const std::optional<float> value = ParseFloat(text);
    // A parsed infinity or NaN also becomes 0, so it can't spread through later arithmetic.
    return value && std::isfinite(*value) ? *value : 0.0f;
}

std::string SkillWireKey(std::string_view displayName) {
    if (displayName == "Здоровье") return "health";
    if (displayName == "Урон") return "damage";
    if (displayName == "Регенерация здоровья") return "health_regeneration";
    if (displayName == "Пополнение") return "replenishment";
    return std::string(displayName);
}

std::optional<int32_t> ReadTreasury(std::string_view label, std::string_view caption) {
    std::string_view rest = label;
    // A label without the caption is parsed whole. With the caption "Gold:", "Gold: 250" gives
    // 250.
    if (!caption.empty() && rest.starts_with(caption)) rest.remove_prefix(caption.size());
    return ParseInt(TrimView(rest));
}

}  // namespace cinder::ClanRules
