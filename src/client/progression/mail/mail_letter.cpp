/*
 * Judges a take by its reply: one exact text or one prefix.
 */
#include "client/progression/mail/mail_letter.h"

#include "base/json.h"
#include "base/text.h"

namespace cinder {
bool MailClaimResult::IsSuccess(std::string_view message) {
    return message == kTaken || message.starts_with(kTakenWithoutRoom);
}

}  // namespace cinder
