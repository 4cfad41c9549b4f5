#pragma once

#include "base/math.h"
#include "engine/scene/component.h"

namespace cinder {

class UiRect;

/// Fits the shop page's content into the room that the journal gives it, and cancels the page's pending choices when
/// it is hidden.
class JournalShopView final : public Component {
public:
    static void Describe(TypeBuilder<JournalShopView>& type);

    void Fit();

    Ref<UiRect> content;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

    Vec2 _fittedSize{0};
};

}  // namespace cinder
