/*
 * Tells the application which components the player views consist of and queues two settings for
 * its start. The registrations happen during the call, while the render scale and the pixel
 * sampling wait in startup steps for the phase before the first scene, so that both are set when
 * it begins.
 */
#include "client/player/view/install.h"

#include "client/combat/attack/attack_button_handler.h"
#include "client/combat/attack/attack_button_proxy.h"
#include "client/combat/attack/attack_joystick.h"
#include "client/player/look/decor_gallery_preview.h"
#include "client/player/look/sprite_frames_animator.h"
#include "client/player/view/arms/player_support_arm.h"
#include "client/player/view/camera/december_scene_pixel_sampling.h"
#include "client/player/view/camera/main_camera.h"
#include "client/player/view/camera/mobile_render_scale.h"
#include "client/player/view/doll/doll.h"
#include "client/player/view/doll/doll_ink.h"
#include "client/player/view/doll/ui_weapon_grip.h"
#include "client/player/view/effects/admin_name_gradient.h"
#include "client/player/view/effects/christmas_star_halo.h"
#include "client/player/view/effects/player_swim_visual.h"
#include "client/player/view/figure/figure_ink.h"
#include "client/player/view/player_view.h"
#include "engine/scene/application.h"

namespace cinder {

// Has to be called before that phase runs, since the steps are added to it here.
void InstallPlayerViews(Application& app) {
    // The camera leans by the attack controls, whose handler the HUD carries from the start.
    app.RegisterComponents<PlayerView, MainCamera, AttackButtonHandler, Doll, PlayerSupportArm, UiWeaponGrip>();
    app.RegisterComponents<PlayerSwimVisual, AdminNameGradient, ChristmasStarHalo, FigureInk, DollInk>();
    // What authors put on props of scenes and templates.
    app.RegisterComponents<SpriteFramesAnimator, DecorGalleryPreview>();
    app.RegisterComponents<AttackJoystick, AttackButtonProxy>();
    // The lambda captures nothing, so the step depends on no object that might be gone by the time
    // it runs.
    app.AddStartupStep(StartupPhase::BeforeFirstScene, [] { MobileRenderScale::ApplySaved(); });
    app.AddStartupStep(StartupPhase::BeforeFirstScene, [] { DecemberScenePixelSampling::Initialize(); });
}

}  // namespace cinder
