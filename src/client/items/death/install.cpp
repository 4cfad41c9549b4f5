#include "client/items/death/install.h"

#include "client/items/death/death_ui.h"
#include "client/outlets/death_screen_outlet.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

/// What the connection asks of the death panel, nothing while there is none.
struct DeathScreen final : DeathScreenOutlet {
    bool IsShown() const override { return DeathUi::IsShown(); }
    int32_t DefenseReward() const override {
        const DeathUi* ui = DeathUi::Instance.Get();
        return ui ? ui->nagradaOborona : 0;
    }
    void SetDefenseRewardText(const NoticeText& text) override {
        if (DeathUi* ui = DeathUi::Instance.Get()) ui->SetDefenseRewardText(text);
    }
};

}  // namespace

void InstallDeath(Application& app) {
    app.RegisterComponents<DeathUi>();
    ProvideService<DeathScreenOutlet, DeathScreen>();
}

}  // namespace cinder
