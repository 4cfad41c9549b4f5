#pragma once

#include <span>

namespace cinder::standin {

class StandIn;

using FeatureInstall = void (*)(StandIn& server);

/// Each feature's `Install`, in the order of features.inc.
std::span<const FeatureInstall> Features();
/// Installs what features.inc lists, in its order.
void InstallFeatures(StandIn& server);

}  // namespace cinder::standin
