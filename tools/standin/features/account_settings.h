#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "base/clock.h"

namespace cinder::standin {

/// A switch of an account's two-factor sign-in that waits for the code "sent" by e-mail.
struct TwoFactorChange {
    std::string code;
    bool enable = false;
    Seconds sentAt{};
};

/// Guest accounts that wait for the code of their binding, by that code.
struct PendingBindings {
    struct Entry {
        int32_t accountId = 0;
        std::string login;
        std::string password;
        std::string email;
    };
    int32_t lastId = 0;
    std::map<std::string, Entry> byCode;
};

}  // namespace cinder::standin
