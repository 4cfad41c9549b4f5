/*
 * Wires the combat features into the application: it registers their component types, routes
 * explosive state messages to their client and adds steps to two startup phases. The message
 * handler and the steps are handed over as callables rather than called here.
 */
#include "client/combat/install.h"

#include "client/combat/allies/ally_npc_client_registry.h"
#include "client/combat/allies/ally_npc_view.h"
#include "client/combat/allies/radius_circle_scaler.h"
#include "client/combat/allies/turret_radius_union.h"
#include "client/combat/attack/attack_ui.h"
#include "client/combat/attack/reload_ammo_picker.h"
#include "client/combat/attack/reload_audio_pool.h"
#include "client/combat/attack/weapon_range_indicator.h"
#include "client/combat/barrels/barrel_client_registry.h"
#include "client/combat/barrels/barrel_view.h"
#include "client/combat/effects/burn_effects_client.h"
#include "client/combat/effects/effect_info_panel.h"
#include "client/combat/effects/effect_row.h"
#include "client/combat/effects/effects_timer_ui.h"
#include "client/combat/effects/player_burn_effect.h"
#include "client/combat/explosives/explosive_view.h"
#include "client/combat/explosives/explosives_client.h"
#include "client/combat/feedback/damage_floating_text.h"
#include "client/combat/feedback/destroy_after_animation.h"
#include "client/combat/feedback/floating_text_pool.h"
#include "client/combat/feedback/npc_floating_text.h"
#include "client/combat/indicators/enemy_edge_indicators.h"
#include "client/combat/indicators/hit_direction_cue.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/combat/npcs/pomeha_head_glow.h"
#include "client/combat/puddles/poison_puddle_client.h"
#include "client/combat/puddles/poison_puddle_view.h"
#include "client/combat/targeting/combat_geometry.h"
#include "client/combat/warnings/bomber_telegraph.h"
#include "client/combat/warnings/boss_strike_client.h"
#include "client/net/message_routes.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/items/inventory.h"

namespace cinder {

// Calling this twice would repeat every registration below. The route goes into the
// `MessageRoutes` service, not into `app`, so that service has to be usable by the time this runs.
void InstallCombat(Application& app) {
    app.RegisterComponents<CombatGeometry, DamageFloatingText, NpcFloatingText>();
    app.RegisterComponents<AttackUI, ReloadAmmoPicker, ReloadAudioPool, WeaponRangeIndicator>();
    app.RegisterComponents<BomberTelegraph, BossStrikeClient, NpcClientRegistry, NpcView, PomehaHeadGlow>();
    app.RegisterComponents<BarrelClientRegistry, BarrelView, DestroyAfterAnimation>();
    app.RegisterComponents<EffectInfoPanel, EffectRow, EffectsTimerUI>();
    app.RegisterComponents<BurnEffectsClient, PlayerBurnEffect>();
    app.RegisterComponents<ExplosiveView, ExplosivesClient>();
    app.RegisterComponents<PoisonPuddleClient, PoisonPuddleView>();
    app.RegisterComponents<AllyNpcClientRegistry, AllyNpcView, RadiusCircleScaler, RadiusUnionCircle,
                           TurretRadiusUnion>();
    // The slot is a component of its own, held in a list by `EnemyEdgeIndicators`, so both types
    // are registered.
    app.RegisterComponents<EnemyEdgeIndicatorSlot, EnemyEdgeIndicators, HitDirectionCue>();
    // The handler captures nothing and asks for the explosives client when a message arrives, so
    // installing does not need that client yet.
    Service<MessageRoutes>().Add<ExplosiveStateMsg>(
        [](const ExplosiveStateMsg& msg) { ExplosivesClient::Instance().OnState(msg); });
    // The steps of this phase are functions that need no object, so no component has to exist when
    // they run.
    app.AddStartupStep(StartupPhase::Reset, CombatGeometry::ResetRegistry);
    app.AddStartupStep(StartupPhase::Reset, FloatingTextPool::ResetStatics);
    app.AddStartupStep(StartupPhase::Reset, TurretRadiusUnion::ResetStatics);
    // The two bootstraps belong to a different phase from the resets above; moving them to `Reset`
    // would change when they run relative to the first scene.
    app.AddStartupStep(StartupPhase::AfterFirstScene, BossStrikeClient::Bootstrap);
    app.AddStartupStep(StartupPhase::AfterFirstScene, PoisonPuddleClient::Bootstrap);
}

}  // namespace cinder
