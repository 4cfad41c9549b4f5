#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"

namespace cinder {

/// An item attached to a letter.
struct MailLetterItem {
    std::string item_name;
    int32_t item_count = 0;
    int32_t paint_color = 0;
    int32_t item_upgrade = 0;  ///< Not shown.

    static void Fields(auto& field, auto& self) {
        field("item_name", self.item_name);
        field("item_count", self.item_count);
        field("paint_color", self.paint_color);
        field("item_upgrade", self.item_upgrade);
    }
};

/// One letter of a folder, as the server lists it.
struct MailLetter {
    int32_t id = 0;
    std::string receiver;
    std::string sender;
    std::string body;
    int32_t mony = 0;       ///< Gold attached.
    int32_t give_mony = 0;  ///< 0 while the attachments are not taken.
    std::string item_name;  ///< The one attachment of older letters.
    int32_t item_count = 0;
    int32_t paint_color = 0;
    /// When it holds any, the one attachment above is not shown. The server may list nulls among them.
    std::vector<std::optional<MailLetterItem>> items;
    int32_t is_read = 0;
    std::string timestamp;  ///< Shown as it comes.

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("receiver", self.receiver);
        field("sender", self.sender);
        field("body", self.body);
        field("mony", self.mony);
        field("give_mony", self.give_mony);
        field("item_name", self.item_name);
        field("item_count", self.item_count);
        field("paint_color", self.paint_color);
        field("items", self.items);
        field("is_read", self.is_read);
        field("timestamp", self.timestamp);
    }

    /// Read, and its attachments taken; every other letter is in the inbox.
    static bool IsReadBucket(int32_t isRead, int32_t giveMony) { return isRead == 1 && giveMony != 0; }
    /// A null entry of a list is in the inbox.
    static bool IsReadBucket(const std::optional<MailLetter>& letter) {
        return letter && IsReadBucket(letter->is_read, letter->give_mony);
    }
};

/// The letters of a folder: the whole folder, in the server's order.
struct MailList {
    std::optional<std::vector<std::optional<MailLetter>>> mails;

    static void Fields(auto& field, auto& self) { field("mails", self.mails); }

    /// A text that is a JSON object with "mails"; else none.
    static std::optional<MailList> TryParse(std::string_view info);
};

/// The texts of the replies to a take.
namespace MailClaimResult {

inline constexpr std::string_view kUnreadable =
    "Не удалось прочитать ответ сервера. Обновите почту и проверьте награду.";
inline constexpr std::string_view kTaken = "Поле give_mony успешно обновлено.";
inline constexpr std::string_view kTakenWithoutRoom = "Награда получена. Не хватило места для:";

/// What the reply says: its text, or the "message" of a JSON reply, or the unreadable-reply text.
std::string Read(std::string_view info);
/// Whether the attachments were taken, all or some of them.
bool IsSuccess(std::string_view message);

}  // namespace MailClaimResult
}  // namespace cinder
