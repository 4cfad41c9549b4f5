#pragma once

#include <cstdint>
#include <string>

#include "base/clock.h"

namespace cinder::standin {

/// How the map editor's web scripts misbehave, for trying the client's answers to that: each reply waits `delay`,
/// a refusal answers every action with its text, a status other than 200 answers with it, and a tampered download
/// has one byte of its map changed after it was signed. Lasts until the next start.
struct SharedWebFaults {
    Seconds delay{};
    std::string refusal;
    int status = 200;
    bool tamper = false;
};

class StandIn;

/// The ground cover that a character installed on his shelter from the map editor, as its JSON came; empty when none.
std::string HomeCoverOf(StandIn& server, int32_t characterId);
/// The ground cover that a clan's leader installed on the clan territory, likewise.
std::string ClanCoverOf(StandIn& server, const std::string& clan);

}  // namespace cinder::standin
