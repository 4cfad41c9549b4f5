#include "client/progression/mail/mail_letter.h"

#include "base/json.h"
#include "base/text.h"

namespace cinder {
namespace {

struct ClaimResultMessage {
    std::string message;

    static void Fields(auto& field, auto& self) { field("message", self.message); }
};

}  // namespace

std::optional<MailList> MailList::TryParse(std::string_view info) {
    if (IsBlank(info) || !TrimStart(info, " \t\r\n").starts_with('{')) return std::nullopt;
    Result<MailList> list = FromJson<MailList>(info);
    if (!list || !list->mails) return std::nullopt;
    return std::move(*list);
}

std::string MailClaimResult::Read(std::string_view info) {
    if (IsBlank(info)) return std::string(kUnreadable);
    const std::string message = Trim(info);
    if (message.starts_with('{')) {
        const Result<ClaimResultMessage> document = FromJson<ClaimResultMessage>(message);
        if (!document || IsBlank(document->message)) return std::string(kUnreadable);
        return document->message;
    }
    if (message.starts_with('<') || message.starts_with('[')) return std::string(kUnreadable);
    return message;
}

bool MailClaimResult::IsSuccess(std::string_view message) {
    return message == kTaken || message.starts_with(kTakenWithoutRoom);
}

}  // namespace cinder
