#pragma once

#include <string_view>

namespace cinder {

/// What the core game asks of shops, cases, the auction, barter and trade. The defaults are a game without that.
struct EconomyOutlet {
    virtual ~EconomyOutlet() = default;

    /// The journal's shop tab was opened: it starts on the VIP category.
    virtual void OnShopPanelOpened() {}
    virtual void OnShopPanelClosed() {}
    virtual void RefreshBalanceAndVip() {}
    virtual void ShowAuction() {}
    virtual void HideAuction() {}
    /// The owner's gold changed.
    virtual void UpdateShopValueText() {}
    virtual void RefreshVipTimerFromSnapshot(std::string_view /*vipEnd*/, std::string_view /*serverNow*/) {}
};

}  // namespace cinder
