#pragma once

#include <vector>

#include "base/ref.h"
#include "client/building/fences/fence_view.h"

namespace cinder {

class Label;

/// A clan's flag or teleport in the world: a fence that names its clan, and whose health shows always for a flag and
/// never for a teleport, which nobody may attack.
class ClanTeleportView final : public FenceView {
public:
    static void Describe(TypeBuilder<ClanTeleportView>& type);

    Ref<Label> clanNameText;
    /// Parts of the fence's template that these objects do not show.
    std::vector<Ref<Object>> hideObjects;

    void UpdateDamagedTexture() override;

protected:
    void OnApplied(const FenceState& state) override;

private:
    void OnCreate() override;
};

}  // namespace cinder
