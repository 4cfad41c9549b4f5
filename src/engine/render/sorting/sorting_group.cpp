/*
 * Enters a sorting group in the shared draw order on enabling and takes it out on disabling, which
 * makes renderers look up their group again.
 */
#include "engine/render/sorting/sorting_group.h"

#include "engine/render/sorting/draw_order.h"
#include "engine/render/sorting/sorted_fields.h"
#include "engine/scene/service.h"

namespace cinder {

void SortingGroup::Describe(TypeBuilder<SortingGroup>& type) {
    DescribeSorting(type);
}

void SortingGroup::OnEnable() {
    Service<DrawOrder>().Add(*this);
}

void SortingGroup::OnDisable() {
    Service<DrawOrder>().Remove(*this);
}

}  // namespace cinder
