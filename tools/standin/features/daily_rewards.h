#pragma once

#include <string>

namespace cinder::standin {

class StandIn;
struct Character;

/// The day ("yyyy-MM-dd", UTC) of the character's last daily reward, as his state tells it; empty before the first.
std::string LastDailyRewardDate(const StandIn& server, Character& character);

}  // namespace cinder::standin
