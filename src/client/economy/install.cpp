#include "client/economy/install.h"

#include "client/economy/barter/barter_slot.h"
#include "client/economy/barter/barter_ui.h"
#include "client/economy/barter/drag_and_drop_barter.h"
#include "client/economy/barter/item_resurs_barter.h"
#include "client/net/message_routes.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/economy_outlet.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/economy/barter_trader.h"

namespace cinder {
namespace {

/// What the core game asks of the trader's shop, trade between players and barter.
struct Economy final : EconomyOutlet {
    void OpenBarter() override {
        if (BarterUI* barter = BarterUI::Instance.Get()) barter->panel_barter_en();
    }
};

}  // namespace

void InstallEconomy(Application& app) {
    app.RegisterComponents<BarterUI, Barter_slot, DragAndDropBarter, Item_resurs_barter>();
    ProvideService<EconomyOutlet, Economy>();
    // A reply goes to the crafting window instead while that is open.
    Service<MessageRoutes>().To<BarterResponse>(BarterUI::Instance,
                                                [](BarterUI& barter, const BarterResponse& response) {
                                                    if (!Service<BuildingOutlet>().IsCraftPanelActive())
                                                        barter.OnBarterResponseNet(response);
                                                });
}

}  // namespace cinder
