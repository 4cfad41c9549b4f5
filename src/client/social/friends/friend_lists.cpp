/*
 * Turns the server's friend texts into names, entries and translation keys. Both list readers
 * split through Parts, which leaves out blank pieces, so stray semicolons make no rows.
 */
#include "client/social/friends/friend_lists.h"

#include "base/text.h"

namespace cinder::FriendLists {
namespace {

// The pieces come back untrimmed, so "Ann; ;Bob " gives "Ann" and "Bob ", and the callers trim
// them.
std::vector<std::string> Parts(std::string_view info, std::string_view emptyPhrase) {
    const std::string text = Trim(info);
    if (text.empty() || text == emptyPhrase) return {};
    std::vector<std::string> parts;
    for (std::string& part : Split(text, ';')) {
        if (!IsBlank(part)) parts.push_back(std::move(part));
    }
    return parts;
}

}  // namespace

std::vector<std::string> Names(std::string_view info, std::string_view emptyPhrase) {
    std::vector<std::string> names;
    for (const std::string& part : Parts(info, emptyPhrase)) names.push_back(Trim(part));
    return names;
}

// "Ann, online;Bob" gives Ann with the note "online" and Bob with an empty one; what follows a
// second comma is ignored.
std::vector<FriendEntry> Friends(std::string_view info) {
    std::vector<FriendEntry> entries;
    for (const std::string& part : Parts(info, kNoFriends)) {
        const std::vector<std::string> pieces = Split(part, ',');
        entries.push_back({.name = Trim(pieces[0]), .note = pieces.size() > 1 ? Trim(pieces[1]) : std::string()});
    }
    return entries;
}

std::string FriendRowText(const FriendEntry& entry) {
    if (entry.note.empty() || entry.note == "-") return entry.name;
    return entry.name + "  (" + entry.note + ")";
}

std::string_view AddResultKey(std::string_view info) {
    if (info == "Такого пользователя не существует") return "friends.user_not_exist";
    // A friendship that began at once, with one who had asked himself, is no request sent.
    if (Contains(info, "добавлен в друзья")) return "friends.added";
    // "добавлен" is also part of the phrase tested above, so this wider test must come second, or
    // a friendship begun at once would read as a sent request.
    if (Contains(info, "добавлен") || Contains(info, "отправлен") || Contains(info, "заявка"))
        return "friends.request_sent";
    if (Contains(info, "уже являетесь друзьями") || Contains(info, "уже друзья")) return "friends.already_or_pending";
    if (Contains(info, "максимально") || Contains(info, "максимум")) return "friends.max_reached";
    return {};
}

}  // namespace cinder::FriendLists
