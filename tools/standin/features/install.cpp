#include "tools/standin/features/install.h"

namespace cinder::standin {

#define FEATURE(name) void Install##name(StandIn& server);
#include "tools/standin/features/features.inc"
#undef FEATURE

void InstallFeatures(StandIn& server) {
#define FEATURE(name) Install##name(server);
#include "tools/standin/features/features.inc"
#undef FEATURE
}

}  // namespace cinder::standin
