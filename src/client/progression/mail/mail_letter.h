#pragma once

#include <string_view>

namespace cinder {

/// The texts of the replies to a take.
namespace MailClaimResult {

inline constexpr std::string_view kUnreadable =
    "Не удалось прочитать ответ сервера. Обновите почту и проверьте награду.";
inline constexpr std::string_view kTaken = "Поле give_mony успешно обновлено.";
inline constexpr std::string_view kTakenWithoutRoom = "Награда получена. Не хватило места для:";

/// Whether the attachments were taken, all or some of them.
bool IsSuccess(std::string_view message);

}  // namespace MailClaimResult
}  // namespace cinder
