#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace cinder::standin {

class StandIn;
struct Account;

/// Whether an account asks for an e-mail code at each sign-in with its password.
struct TwoFactor {
    static constexpr std::string_view kSavedAs = "twoFactor";
    bool enabled = false;

    static void Fields(auto& field, auto& self) { field("enabled", self.enabled); }
};

/// The codes that were "sent" to an account's e-mail and not yet used. They last until the next start.
struct MailedCodes {
    std::string signIn;
    std::string recovery;
    std::string resetToken;
};

/// Six digits from a secure source; the stand-in prints them instead of sending them.
std::string NewMailedCode();
/// The address as the client may show it: the first two letters and the last one of its local part.
std::string MaskedEmail(const std::string& email);

}  // namespace cinder::standin

namespace cinder::standin {

/// A deletion that the account scheduled for one of its characters; the server carries it out at `scheduledAt`.
struct PendingDeletion {
    static constexpr std::string_view kSavedAs = "pendingDeletion";
    std::string requestedAt;
    std::string scheduledAt;  ///< UTC, without a zone; empty when none is pending.

    static void Fields(auto& field, auto& self) {
        field("requestedAt", self.requestedAt);
        field("scheduledAt", self.scheduledAt);
    }
};

}  // namespace cinder::standin

namespace cinder::standin {

/// When each of an account's sessions began and was last seen, by the digest of its token, and what device it is on.
struct SessionLog {
    struct Entry {
        std::string createdAt;
        std::string lastSeen;
        std::string device;
    };
    std::map<std::string, Entry> byDigest;
    /// Tokens handed out without a sign-in (the one that confirms a new e-mail): not listed until one signs in.
    std::set<std::string> unusedDigests;
    std::string revokeCode;  ///< "Sent" by e-mail to end the other sessions.
};

/// Notes a sign-in with `token` now.
void NoteSession(StandIn& server, Account& account, const std::string& token, std::string_view device);
/// A token that no one has signed in with yet. A client that signs in with a password instead leaves it unused, and
/// then it is not another device's session.
std::string IssueUnusedToken(Account& account);

}  // namespace cinder::standin
