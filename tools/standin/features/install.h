#pragma once

namespace cinder::standin {

class StandIn;

/// Installs what features.inc lists, in its order.
void InstallFeatures(StandIn& server);

}  // namespace cinder::standin
