#pragma once

#include "engine/render/sorting/sorting_layers.h"
#include "engine/scene/component.h"

namespace cinder {

/// Makes the renderers of its object and of all below it sort as one, at its own layer, order and z.
class SortingGroup final : public Component, public Sorted {
public:
    static void Describe(TypeBuilder<SortingGroup>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cinder
