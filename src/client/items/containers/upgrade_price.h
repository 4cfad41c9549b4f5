#pragma once

#include <cstdint>

namespace cinder {

class Button;

/// Whether the player lacks the gold for an upgrade of a placed object that costs `cost`: an administrator never does,
/// nor does anyone before his state has come.
bool IsShortOfGold(int32_t cost);

/// An upgrade button stands out in the accent colour while the player can pay for the upgrade, and is a plain button
/// while he cannot: pressed then, it says what he lacks.
void ShowUpgradePrice(Button& button, int32_t cost);

}  // namespace cinder
