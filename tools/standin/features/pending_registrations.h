#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace cinder::standin {

/// Registrations that wait for the code that was "sent" to their e-mail. They last until the next start.
struct PendingRegistrations {
    struct Entry {
        std::string login;
        std::string password;
        std::string email;
        std::string code;
    };

    int32_t lastId = 0;
    std::map<int32_t, Entry> byId;
};

}  // namespace cinder::standin
