#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/protocol/messages/social/mail.h"

namespace cinder::standin {

class StandIn;

/// Puts a letter into a character's inbox, as the game's own services send them.
void PostLetter(StandIn& server, std::string sender, std::string receiver, std::string body, int32_t gold,
                std::vector<MailItem> items);

}  // namespace cinder::standin
