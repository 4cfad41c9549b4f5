/*
 * Scales the shop content uniformly to the largest size that fits its own rectangle, on enabling
 * and again in a late frame once that rectangle's size has changed.
 */
#include "client/economy/donations/journal_shop_view.h"

#include <algorithm>
#include <cmath>

#include "client/economy/donations/donations_ui.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/ui_rect.h"

namespace cinder {
namespace {

constexpr float kScaleTolerance = 1e-5f;

}  // namespace

void JournalShopView::Describe(TypeBuilder<JournalShopView>& type) {
    type.Field("content", &JournalShopView::content);
}

void JournalShopView::Fit() {
    const UiRect* own = Owner().Get<UiRect>();
    if (!content || !own) return;
    const float width = content->Width();
    const float height = content->Height();
    if (width <= 0 || height <= 0) return;
    // Recorded only after the checks above, so content that had no size yet is tried again in the
    // next late frame.
    _fittedSize = own->Size();
    // The tighter side decides: content of 1000 by 500 in a room of 800 by 600 gives min(0.8, 1.2)
    // = 0.8.
    const float scale = std::min(own->Width() / width, own->Height() / height);
    Object& target = content->Owner();
    if (scale > 0 && std::abs(scale - target.LocalScale().x) > kScaleTolerance) target.SetLocalScale(Vec3(scale));
}

void JournalShopView::OnEnable() {
    Fit();
    UiTheme::RequestScan();
}

void JournalShopView::OnLateFrame() {
    const UiRect* own = Owner().Get<UiRect>();
    if (own && own->Size() != _fittedSize) Fit();
}

void JournalShopView::OnDisable() {
    if (DonationsUi* page = DonationsUi::Instance.Get()) page->PurchaseEx();
    DonationsUi::PageHidden().RaiseToAll();
}

}  // namespace cinder
