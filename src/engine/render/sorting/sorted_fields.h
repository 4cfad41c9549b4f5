/*
 * Lets a sorted component's type description read and write its sorting layer by name, though the
 * component itself is set by id.
 */
#pragma once

#include <concepts>
#include <string>

#include "engine/render/sorting/sorting_layers.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

/// Describes "sortingLayer", by name, and "sortingOrder".
template <std::derived_from<Sorted> T>
void DescribeSorting(TypeBuilder<T>& type) {
    type.Field(
        "sortingLayer", [](const T& self) { return std::string(self.SortingLayer()); },
        [](T& self, const std::string& name) {
            const auto id = name.empty() ? SortingLayers::kDefault : SortingLayers::Find(name);
            // An unknown name throws before the component is changed; an empty one never gets here
            // without an id, as it takes the default layer.
            if (!id) throw FieldError("there is no sorting layer '" + name + "'");
            self.SetSortingLayerId(*id);
        });
    type.Field("sortingOrder", &Sorted::SortingOrder, &Sorted::SetSortingOrder);
}

}  // namespace cinder
