#include "client/outlets/players_outlet.h"
#include "client/shell/hud/low_hp_screen_vignette.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/graphics/image.h"
#include "tests/support/play/journal_fakes.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

TEST(LowHpVignette, ItPulsesHarderTheLowerTheHealth) {
    EXPECT_FLOAT_EQ(LowHpScreenVignette::TargetAlphaAt(0.3f, 1), 0);
    EXPECT_FLOAT_EQ(LowHpScreenVignette::TargetAlphaAt(0.5f, 1), 0);
    float low = 1;
    float high = 0;
    // Two seconds cover more than two pulses, since the sine turns at 7 radians a second, so both
    // extremes get sampled.
    for (double t = 0; t < 2; t += 0.01) {
        const float alpha = LowHpScreenVignette::TargetAlphaAt(0.15f, t);
        low = std::min(low, alpha);
        high = std::max(high, alpha);
        EXPECT_GT(LowHpScreenVignette::TargetAlphaAt(0.29f, t), 0.25f * 0.7f - 0.01f);
        EXPECT_LT(LowHpScreenVignette::TargetAlphaAt(0.29f, t), 0.27f);
    }
    // The trough is 0.7 of the peak: 0.45 * 0.7 = 0.315.
    EXPECT_NEAR(low, 0.315f, 0.002f);
    EXPECT_NEAR(high, 0.45f, 0.002f);
    // asin(1) / 7 is the moment when sin(7t) reaches 1, so this reads the peak.
    EXPECT_NEAR(LowHpScreenVignette::TargetAlphaAt(0, std::asin(1.0) / 7), 0.65f, 1e-4f);
}

struct WithLocalPlayer final : PlayersOutlet {
    Object* LocalPlayer() const override { return view.Get(); }
    Ref<Object> view;
};

class LowHpScreen : public Play {
protected:
    void SetUp() override {
        session.Start();
        Instantiate("CanvasOnline");
        players.view = Object::Create("Игрок");
        // With a maximum of 200, health 60 is exactly 0.3, 30 is 0.15 and 2 is 0.01.
        fakes.character.maxHealth = 200;
        RunFrames();
    }

    Image* Vignette() {
        // Inactive objects are included so that a hidden vignette can still be examined; null
        // means there is none.
        Object* vignette = Scenes::FindObject("LowHpVignette", Include::Inactive);
        return vignette ? vignette->Get<Image>() : nullptr;
    }
    bool Shown() {
        Image* image = Vignette();
        return image && image->IsActiveAndEnabled() && image->GetColor().a > 0;
    }

    JournalFakes fakes;
    WithLocalPlayer& players = ProvideService<PlayersOutlet, WithLocalPlayer>();
};

TEST_F(LowHpScreen, TheVignetteShowsOnlyBelowThirtyPercent) {
    fakes.character.health = 60;
    RunFor(1s);
    EXPECT_FALSE(Shown());

    fakes.character.health = 30;
    RunFor(1s);
    ASSERT_TRUE(Shown());
    const float alpha = Vignette()->GetColor().a;
    EXPECT_GE(alpha, 0.315f - 0.01f);
    EXPECT_LE(alpha, 0.45f + 0.01f);
    // First among its siblings, so the rest of them draw over it.
    EXPECT_EQ(Vignette()->Owner().SiblingIndex(), 0);

    // Zero health hides it, although the formula alone gives its strongest alpha there.
    fakes.character.health = 0;
    RunFor(1s);
    EXPECT_FALSE(Shown());
}

TEST_F(LowHpScreen, SwitchingItOffFadesItOutQuickly) {
    fakes.character.health = 2;
    RunFor(1s);
    ASSERT_TRUE(Shown());
    SettingsMenuUi::SetLowHpVignetteEnabled(false);
    RunFor(280ms);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Vignette()->IsEnabled());
}

TEST_F(LowHpScreen, WithoutTheHudNothingIsDrawn) {
    fakes.character.health = 2;
    MenuGameOnline::Instance->Owner().DestroyNow();
    RunFor(1s);
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace cinder
