#include "client/items/containers/upgrade_price.h"

#include "client/player/player_client_registry.h"
#include "client/shell/kit/widgets/tab_bar.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"

namespace cinder {

bool IsShortOfGold(int32_t cost) {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    return cost >= 0 && registry && registry->PlayerAdministrator() != 1 && registry->Mony() < cost;
}

void ShowUpgradePrice(Button& button, int32_t cost) {
    auto* face = button.Owner().Get<Image>();
    if (!face) return;
    UIThemeCatalog::SetColor(*face, IsShortOfGold(cost) ? UIThemeColor::Button : UIThemeColor::Accent,
                             face->GetColor().a);
    ColorCaption(button, face->GetColor());
}

}  // namespace cinder
