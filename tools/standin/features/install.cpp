/*
 * Expands the list in features.inc twice, first into declarations and then into a table of
 * function pointers, which InstallFeatures calls in the list's order.
 */
#include "tools/standin/features/install.h"

namespace cinder::standin {

#define FEATURE(name) void Install##name(StandIn& server);
#include "tools/standin/features/features.inc"
#undef FEATURE

std::span<const FeatureInstall> Features() {
    static constexpr FeatureInstall kFeatures[] = {
#define FEATURE(name) &Install##name,
#include "tools/standin/features/features.inc"
#undef FEATURE
    };
    return kFeatures;
}

void InstallFeatures(StandIn& server) {
    for (const FeatureInstall install : Features()) install(server);
}

}  // namespace cinder::standin
