#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What the clan windows read from the server's texts, and the texts they make of it, without a screen.
namespace cinder::ClanRules {

/// The localization key of a rank's name: an unknown code is a recruit's.
std::string_view RankLocKey(std::string_view code);

/// The clan page: fields joined by ";", nine at least.
struct ClanCard {
    std::string name;
    std::string leader;
    std::string created;
    std::string level;
    std::string members;
    std::string capacity;
    std::string gold;
    std::string experience;
    std::string experienceNeeded;
    std::string capturePoints = "0";
    std::string missionsDone = "0";
    /// Until leadership passes on; 0 when the reply does not say.
    int32_t transferSeconds = 0;
    size_t fieldCount = 0;
    /// The bar's share, 0 to 1.
    float ExperienceFraction() const;
};
std::optional<ClanCard> ParseClanCard(std::string_view text);

/// The key and arguments of a time until the leadership passes on; an empty key for less than a second.
struct Duration {
    std::string_view key;
    std::vector<int64_t> arguments;
};
Duration TransferRemaining(int64_t seconds);

/// A "name,value[,more]" record of a list joined by "|".
struct ListRecord {
    std::string name;
    std::string value;
    std::optional<std::string> extra;
};
/// The records with two fields at least and a name.
std::vector<ListRecord> ParseRecords(std::string_view text);

/// The server refuses this viewer the applications: "the leader was not found", "no rights".
bool IsApplicationsRefusal(std::string_view text);
/// The list of applications failed on the server.
bool IsApplicationsError(std::string_view text);
inline constexpr std::string_view kNoApplications = "Нет заявок на вступление в клан";
inline constexpr std::string_view kNoMembers = "В клане нет участников";
/// Applicants' names, trimmed, without empty ones and repeats (ignoring case, the first kept).
std::vector<std::string> ParseApplicants(std::string_view text);

/// The reply of a clan service: the prefix cut off and the rest split into at most `limit` parts, the last holding
/// what is left; none when it lacks the prefix or has fewer than `limit` parts.
std::optional<std::vector<std::string>> SplitServiceReply(std::string_view text, std::string_view prefix, size_t limit);
/// A whole number as the services write it: spaces around and a sign allowed, 0 otherwise.
int32_t ServiceInt(std::string_view text);
int64_t ServiceInt64(std::string_view text);
float ServiceFloat(std::string_view text);

/// A skill's wire key from its Russian name, or the text unchanged.
std::string SkillWireKey(std::string_view displayName);

/// The amount that a treasury label shows after its caption; none when it holds no whole number.
std::optional<int32_t> ReadTreasury(std::string_view label, std::string_view caption);

}  // namespace cinder::ClanRules
