#pragma once

#include <string_view>

namespace cinder::standin {

class StandIn;

/// Whether the characters called so are friends, by either of their names' spellings.
bool AreFriends(StandIn& server, std::string_view a, std::string_view b);

}  // namespace cinder::standin
