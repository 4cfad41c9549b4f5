#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cinder {

/// One entry of the server's friend list: a name, and the server's note on it.
struct FriendEntry {
    std::string name;
    std::string note;
};

/// The server's list texts: ';'-separated names, or a fixed phrase for none.
namespace FriendLists {

inline constexpr std::string_view kNoFriends =
    "У вас нет друзей или все запросы на добавление в друзья ожидают подтверждения";
inline constexpr std::string_view kNoIncoming = "Нет новых запросов в друзья";
inline constexpr std::string_view kNoOutgoing = "Нет исходящих запросов в друзья";

/// The names of a list, or none when the text is empty or is `emptyPhrase`.
std::vector<std::string> Names(std::string_view info, std::string_view emptyPhrase);
/// The entries of the friend list, each a name with an optional note after a comma.
std::vector<FriendEntry> Friends(std::string_view info);
/// A friend's row: the name, and the note in parentheses unless it is empty or "-".
std::string FriendRowText(const FriendEntry& entry);

/// The key that words the server's answer to an added name, or empty when none fits and the answer shows as it came.
std::string_view AddResultKey(std::string_view info);

}  // namespace FriendLists
}  // namespace cinder
