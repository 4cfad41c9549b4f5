#pragma once

#include <cstdint>
#include <set>

#include "base/signal.h"
#include "shared/records/emote_kind.h"

namespace cinder {

struct EmoteUnlocksMsg;

/// The emotes that the player owns, as the server last listed them. Stopping an emote is always allowed; every other
/// one is locked until a valid list has come. The connection's every close forgets the list.
namespace EmoteUnlockState {

bool IsUnlocked(EmoteKind kind);
/// Asks the server for the list, while connected.
void Request();
void Apply(const EmoteUnlocksMsg& msg);
void Reset();
bool Loaded();
int32_t PlayerId();
/// Raised after each change of the list.
Signal<>& Changed();

}  // namespace EmoteUnlockState
}  // namespace cinder
