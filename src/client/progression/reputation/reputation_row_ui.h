#pragma once

#include "base/ref.h"
#include "engine/scene/component.h"
#include "shared/catalogs/progression/reputation_catalog.h"

namespace cinder {

class Label;
class ProgressBar;

/// One region of the reputation window: its tier, the way to the next, today's kills and the tier's perks.
class ReputationRowUI final : public Component {
public:
    static void Describe(TypeBuilder<ReputationRowUI>& type);

    void Bind(const ReputationCatalog::Region& region, bool here);

    Ref<Label> regionName;
    Ref<Label> tierName;
    Ref<Label> progress;
    Ref<Label> kills;
    Ref<Label> perks;
    /// The bar, which fills from the left.
    Ref<ProgressBar> fill;
    Ref<Object> hereMarker;
};

}  // namespace cinder
