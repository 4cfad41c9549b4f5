#include "client/player/input/player_input_client.h"

#include <cmath>
#include <utility>

#include "base/log.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/net/local_input_lock.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/input/joystick.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/camera/main_camera.h"
#include "client/player/view/parts/player_movement.h"
#include "client/player/view/player_view.h"
#include "client/shell/audio/volumes.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "client/world/grids/client_grid_data.h"
#include "client/world/overhead_spacing.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_field.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/platform/web/http.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/grid/walk_grid.h"

namespace cinder {
namespace {

constexpr float kMovingSquared = 0.0001f;
constexpr float kStickWins = 0.01f;
/// How far ahead a push looks for a wall, and how far back from one it looks for the way along it, in units: a
/// little more than the notches between a wall's cells are deep.
constexpr float kWallAhead = 0.12f;
constexpr float kWallBackOff = 0.3f;
/// How far, in sides of a cell, a slanting edge runs on clear ahead of him for a push to slide along it.
constexpr float kEdgeRun = 1.25f;
/// How far, in sides of a cell, an edge runs on clear ahead of him, and stops his push all the way, to be a fence's or
/// a wall's, along which he slides however square he pushes: as far as a fence's piece is long.
constexpr float kFenceRun = 3;
/// A push whose share along a slanting edge is less than this, squared, goes nearly square into it.
constexpr float kSquarePush = 0.25f;
/// The least cosine between two slides along one edge, the same way.
constexpr float kSameEdge = 0.9f;
constexpr Seconds kPingPeriod{3};
constexpr Seconds kTargetLinesPeriod{0.05};
constexpr std::string_view kEducationEndScript = "obtaining_information/EducationEnd.php";

/// The local player's component, so that planting, tap steering and companion searches reach the right character.
Ref<PlayerInputClient> localInstance;

struct EducationResponse {
    bool success = false;
    std::string message;

    static void Fields(auto& field, auto& self) {
        field("success", self.success);
        field("message", self.message);
    }
};

/// The raw value of a movement axis: -1, 0 or 1 for keys.
float AxisValue(std::string_view axis) {
    const Vec2 axes = Input::RawAxes();
    if (axis == "Horizontal") return axes.x;
    if (axis == "Vertical") return axes.y;
    return 0;
}

bool IsLocalPlayerMounted() {
    return Service<VehicleOutlet>().IsLocalPlayerMounted();
}

}  // namespace

void PlayerInputClient::Describe(TypeBuilder<PlayerInputClient>& type) {
    type.Field("joystick", &PlayerInputClient::joystick);
    type.Field("useKeyboardFallback", &PlayerInputClient::useKeyboardFallback);
    type.Field("horizontalAxis", &PlayerInputClient::horizontalAxis);
    type.Field("verticalAxis", &PlayerInputClient::verticalAxis);
    type.Field("deadZone", &PlayerInputClient::deadZone);
    type.Field("anim", &PlayerInputClient::anim);
    type.Field("changeThreshold", &PlayerInputClient::changeThreshold);
    type.Field("sendInterval", &PlayerInputClient::sendInterval);
    type.Field("corpseLootClip", &PlayerInputClient::corpseLootClip);
    type.Field("bonfireIgniteClip", &PlayerInputClient::bonfireIgniteClip);
    type.Field("berryHarvestClip", &PlayerInputClient::berryHarvestClip);
    type.Field("interactionAudioVolume", &PlayerInputClient::interactionAudioVolume);
    type.Field("maxTimeObisk", &PlayerInputClient::maxTimeObisk);
    type.Field("item_wepon", &PlayerInputClient::item_wepon);
    type.Field("dist_standart_atak", &PlayerInputClient::dist_standart_atak);
    type.Field("lineRenderer", &PlayerInputClient::lineRenderer);
    type.Field("lineRenderers", &PlayerInputClient::lineRenderers);
    type.Field("interactionScanRadius", &PlayerInputClient::interactionScanRadius);
    type.Field("interactionScanInterval", &PlayerInputClient::interactionScanInterval);
    type.Field("interactionScanCapacity", &PlayerInputClient::interactionScanCapacity);
    type.Field("interactionLostGraceTime", &PlayerInputClient::interactionLostGraceTime);
    type.Field("interactionKeepDistanceMultiplier", &PlayerInputClient::interactionKeepDistanceMultiplier);
    type.Field("showInteractionMarker", &PlayerInputClient::showInteractionMarker);
    type.Field("interactionMarkerSprite", &PlayerInputClient::interactionMarkerSprite);
    type.Field("interactionMarkerColor", &PlayerInputClient::interactionMarkerColor);
    type.Field("interactionMarkerMargin", &PlayerInputClient::interactionMarkerMargin);
    type.Field("interactionMarkerBounce", &PlayerInputClient::interactionMarkerBounce);
    type.Field("interactionMarkerBounceSpeed", &PlayerInputClient::interactionMarkerBounceSpeed);
    type.Field("interactionMarkerScale", &PlayerInputClient::interactionMarkerScale);
    type.Field("interactionMarkerSortingLayer", &PlayerInputClient::interactionMarkerSortingLayer);
    type.Field("interactionMarkerSortingOrder", &PlayerInputClient::interactionMarkerSortingOrder);
    type.Field("enableTapToMove", &PlayerInputClient::enableTapToMove);
    type.Field("tapArriveDistance", &PlayerInputClient::tapArriveDistance);
    type.Field("tapWaypointDistance", &PlayerInputClient::tapWaypointDistance);
    type.Field("tapStuckTimeout", &PlayerInputClient::tapStuckTimeout);
    type.Field("tapRepathStallTime", &PlayerInputClient::tapRepathStallTime);
    type.Field("tapMaxRepathAttempts", &PlayerInputClient::tapMaxRepathAttempts);
    type.Field("showTapMarker", &PlayerInputClient::showTapMarker);
    type.Field("tapMarkerSprite", &PlayerInputClient::tapMarkerSprite);
    type.Field("tapMarkerColor", &PlayerInputClient::tapMarkerColor);
    type.Field("tapMarkerScale", &PlayerInputClient::tapMarkerScale);
    type.Field("tapMarkerPulse", &PlayerInputClient::tapMarkerPulse);
    type.Field("tapMarkerPulseSpeed", &PlayerInputClient::tapMarkerPulseSpeed);
    type.Field("tapMarkerSpinSpeed", &PlayerInputClient::tapMarkerSpinSpeed);
    type.Field("tapMarkerSortingLayer", &PlayerInputClient::tapMarkerSortingLayer);
    type.Field("tapMarkerSortingOrder", &PlayerInputClient::tapMarkerSortingOrder);
    type.Field("boatBoardingSeconds", &PlayerInputClient::boatBoardingSeconds);
    type.Field("panel_obisk", &PlayerInputClient::panel_obisk);
    type.Field("bar_obisk", &PlayerInputClient::bar_obisk);
    type.Field("text_obisk", &PlayerInputClient::text_obisk);
}

PlayerInputClient* PlayerInputClient::Instance() {
    PlayerInputClient* input = localInstance.Get();
    return input && input->IsTheLocalInput() ? input : nullptr;
}

bool PlayerInputClient::IsTheLocalInput() const {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    return registry && registry->LocalInput() == this;
}

void PlayerInputClient::OnCreate() {
    if (IsTheLocalInput()) localInstance = *this;
}

void PlayerInputClient::OnStart() {
    localInstance = *this;
    EnsureInteractionAudioSource();
    BindMovementJoystick();
    // The countdown under his feet makes room among the names over other heads and the marker over what he uses, so
    // that neither runs through the other where someone or something is just below him; it goes down to do so, and
    // never climbs onto his figure.
    if (Canvas* countdown = panel_obisk ? panel_obisk->Get<Canvas>() : nullptr) {
        OverheadSpacing::Track(*countdown, OverheadSpacing::Room::Below);
    }
    Every(Seconds(0), kTargetLinesPeriod, [this] { UpdateTargetLines(); });
    Every(Seconds(0), kPingPeriod, [this] { CheckPing(); });
    if (!NpcClientRegistry::Instance)
        Log::Warning("PlayerInputClient.Start: NpcClientRegistry not found; target search will be disabled.");
    if (MainCamera* camera = MainCamera::Instatnce.Get()) camera->SetFollowTarget(&Owner(), true);
}

void PlayerInputClient::OnEnable() {
    localInstance = *this;
    SubscribeLootEvents();
    SubscribeCorpseRegistryEvents();
}

void PlayerInputClient::OnDisable() {
    // A figure that goes, as at a respawn or when the server moves him, leaves nothing at hand: the HUD's buttons and
    // the marker go with it, and the next figure brings its own.
    SetCurrentInteractionObject(nullptr);
    UnsubscribeLootEvents();
    UnsubscribeCorpseRegistryEvents();
    StopInteractionLoop();
    StopLootProgress();
    SetLocationLevelNotice({});
}

void PlayerInputClient::OnDestroy() {
    UnsubscribeLootEvents();
    UnsubscribeCorpseRegistryEvents();
    StopInteractionLoop();
    StopLootProgress();
    if (Object* marker = _interactionMarker.Get()) marker->Destroy();
    if (Object* marker = _tapMarker.Get()) marker->Destroy();
}

void PlayerInputClient::OnLateFrame() {
    UpdateInteractionMarker();
    UpdateTapMarker();
}

AudioSource& PlayerInputClient::EnsureInteractionAudioSource() {
    if (AudioSource* source = interactionAudioSource.Get()) return *source;
    AudioSource& source = Owner().GetOrAdd<AudioSource>();
    source.playOnEnable = false;
    source.loop = false;
    source.spatialBlend = 0;
    interactionAudioSource = &source;
    return source;
}

void PlayerInputClient::BindMovementJoystick() {
    if (joystick) return;
    const MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    Object* stick = hud ? hud->jostick.Get() : nullptr;
    if (!stick) return;
    joystick = stick->Get<Joystick>();
    SettingsMenuUi::RegisterMovementJoystick(Ref<Object>(stick));
    SettingsMenuUi::ApplyJoystickVisibility();
}

void PlayerInputClient::OnFrame() {
    PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry || registry->LocalInput() != this) return;
    BindMovementJoystick();
    if (!MenuGameOnline::Instance) return;
    if (!registry->LocalView()) return;

    if (LocalInputLock::Active()) {
        HoldInputAtZero();
        _currentMoveInput = {0, 0};
        return;
    }
    MonitorActiveLootState();
    UpdateOverlapInteractions();
    MaybeResyncWorldObjects();
    DetectTapMoveInput();

    const Vec2 raw = ReadInput();
    const Vec2 pushed = ApplyDeadZoneAndNormalize(raw.x, raw.y);
    const Vec2 dir = SlideAlongWalls(pushed);
    _currentMoveInput = dir;
    if (isTimerRunning && LengthSquared(dir) > kMovingSquared) InterruptActiveWorldAction();
    if (Joystick* stick = joystick.Get(); stick && useKeyboardFallback) stick->SimulateKeyboardInput(pushed);
    if (IsLocalPlayerMounted()) {
        HoldInputAtZero();
        return;
    }
    ApplySendRule(dir);
}

Vec2 PlayerInputClient::ReadInput() {
    Vec2 input{0, 0};
    if (const Joystick* stick = joystick.Get()) input = {stick->Horizontal(), stick->Vertical()};
    if (useKeyboardFallback && std::abs(input.x) < kStickWins && std::abs(input.y) < kStickWins) {
        input = {AxisValue(horizontalAxis), AxisValue(verticalAxis)};
    }
    if (LengthSquared(input) > deadZone * deadZone) {
        if (_hasTapTarget) ClearTapMove();
        return input;
    }
    if (Vec2 tap; !IsLocalPlayerMounted() && TryGetTapMoveDirection(tap)) return tap;
    return input;
}

Vec2 PlayerInputClient::ApplyDeadZoneAndNormalize(float x, float y) const {
    const float squared = x * x + y * y;
    if (squared < deadZone * deadZone) return {0, 0};
    if (squared > 1) return Normalized(Vec2(x, y));
    return {x, y};
}

Vec2 PlayerInputClient::WalkingFrom() const {
    const Vec2 drawn = Owner().Position2D();
    const WalkGrid& grid = *ClientGridData::Grid();
    if (grid.IsWalkable(grid.Frame().WorldToGrid(drawn), true)) return drawn;
    // The figure follows the server's track a few hundredths of a unit off it, and against a wall may stand inside the
    // wall's cell, from which every way is closed; the server walks him from where it last said he stands.
    const PlayerView* view = Owner().Get<PlayerView>();
    if (!view || view->Movement().Buffer().empty() || IsLocalPlayerMounted()) return drawn;
    return view->Movement().Buffer().back().p;
}

Vec2 PlayerInputClient::SlideAlongWalls(Vec2 dir) {
    const Vec2 slidBefore = std::exchange(_edgeSlide, Vec2(0));
    if (LengthSquared(dir) <= kMovingSquared || !ClientGridData::HasGrid()) return dir;
    const Vec2 from = WalkingFrom();
    const bool water = ClientGridData::IsWaterWorld(from);
    const auto open = [&](Vec2 start, Vec2 way, float reach) {
        return ClientGridData::IsPathSegmentWalkable(start, start + Normalized(way) * reach, water);
    };
    if (open(from, dir, kWallAhead)) return dir;
    const auto share = [&](Vec2 way) { return Normalized(way) * Dot(dir, Normalized(way)); };
    const auto stops = [&](Vec2 start, Vec2 rest) {
        return LengthSquared(rest) > kMovingSquared && !open(start, rest, kWallBackOff + kWallAhead);
    };
    // The edge of a tree's trunk or of a fence runs straight along one of the grid's axes, aslant on the screen, on
    // past the side of a cell, where the side of a notch ends in the wall: the push keeps its share along the edge, as
    // the screen shows it. Pushed nearly square into a trunk, he goes on as he pushes, and the server turns him round
    // it; along a fence, which still stops the push where that share takes him, he slides at that share however
    // square he pushes, where the server's own slide would take the share along the grid's axes, faster than the
    // screen shows or against his lean.
    const GridFrame& frame = ClientGridData::Grid()->Frame();
    for (const Vec2& side :
         {frame.VectorToWorld({frame.CellSize().x, 0}), frame.VectorToWorld({0, frame.CellSize().y})}) {
        const Vec2 slide = share(side);
        const float run = kEdgeRun * Length(side);
        if (LengthSquared(slide) > kMovingSquared && open(from, slide, run) && stops(from, dir - slide)) {
            const float fenceRun = kFenceRun * Length(side);
            const bool fence = open(from, slide, fenceRun) && stops(from + Normalized(slide) * run, dir - slide) &&
                               stops(from + Normalized(slide) * fenceRun, dir - slide);
            // Along an edge that he already slides along he goes on while it stops his push, though what is left of
            // it ahead is shorter than a fence: else, by the end of a short wall, the server's slide along the grid's
            // axes took him back to where it looked long, a step each way, and he stood.
            const bool goesOn = LengthSquared(slidBefore) > kMovingSquared &&
                                Dot(Normalized(slidBefore), Normalized(slide)) > kSameEdge;
            if (!fence && !goesOn && LengthSquared(slide) < kSquarePush * LengthSquared(dir)) return dir;
            _edgeSlide = slide;
            return slide;
        }
    }
    // A long wall across the screen, whose cells stand in notches, is seen from a little way back, where no notch is:
    // it stops the one share of the push along the screen's axes and leaves the other, which runs along it, clear.
    const Vec2 back = from - Normalized(dir) * kWallBackOff;
    for (const Vec2& way : {Vec2(1, 0), Vec2(0, 1)}) {
        const Vec2 slide = share(way);
        if (LengthSquared(slide) > kMovingSquared && open(back, slide, kWallAhead) &&
            (LengthSquared(dir - slide) <= kMovingSquared || stops(back, dir - slide))) {
            return slide;
        }
    }
    return dir;
}

void PlayerInputClient::ApplySendRule(Vec2 dir) {
    const bool moving = LengthSquared(dir) > kMovingSquared;
    const bool wasMoving = LengthSquared(lastSentDir) > kMovingSquared;
    const bool startedOrStopped = moving != wasMoving;
    if (!startedOrStopped) {
        sendAcc += Time::UnscaledDelta();
        if (sendAcc < sendInterval) return;
    }
    sendAcc = 0;
    if (startedOrStopped || LengthSquared(dir - lastSentDir) >= changeThreshold * changeThreshold) Send(dir);
}

void PlayerInputClient::HoldInputAtZero() {
    if (IsNearlyZero(lastSentDir)) return;
    sendAcc = 0;
    Send({0, 0});
}

void PlayerInputClient::Send(Vec2 dir) {
    lastSentDir = dir;
    if (PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get()) registry->SendPlayerInput(dir);
}

void PlayerInputClient::MaybeResyncWorldObjects() {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    const Vec2 position = Owner().Position2D();
    const double now = Time::Now();
    if (!_envResyncInit) {
        _envResyncInit = true;
        _lastEnvResyncPos = position;
        _lastEnvResyncTime = now;
        return;
    }
    if (now - _lastEnvResyncTime < EnvResyncMinInterval) return;
    if (LengthSquared(position - _lastEnvResyncPos) < EnvResyncDistance * EnvResyncDistance) return;
    _lastEnvResyncPos = position;
    _lastEnvResyncTime = now;
    client->SendBushSnapshotRequest();
    client->SendStorageSnapshotRequest();
    client->SendRecyclerSnapshotRequest();
    client->SendAllyNpcSnapshotRequest();
    client->SendMedicalCenterSnapshotRequest();
}

void PlayerInputClient::CheckPing() {
    if (!SettingsMenuUi::IsDebugInfoEnabled()) return;
    // Sending is all there is to wait for: the connection measures the answer, and counts a ping that none answers
    // within its time as lost at the next one.
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendPing();
}

void PlayerInputClient::EducationEnd() {
    StartRoutine([this]() -> Routine {
        const TcpGameClient* client = TcpGameClient::Instatnce.Get();
        const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
        const ConnectionSettings& settings =
            client ? static_cast<const ConnectionSettings&>(*client) : Service<ConnectionSettings>();
        // Nothing waits for the report, so it has no time-out.
        const auto reply = co_await PostForm<EducationResponse>(
            settings.PhpUrl(kEducationEndScript),
            {{"authToken", client ? client->GetCurrentSessionToken() : std::string()},
             {"namePlayer", registry ? registry->nickName : std::string()},
             {"Education", "1"}},
            std::nullopt);
        if (!reply) {
            Log::Error("Ошибка запроса: {}", reply.error().errorText);
            co_return;
        }
        if (!reply->success) {
            Log::Warning("Ошибка: {}", reply->message);
            co_return;
        }
        Education1 = 1;
        if (PlayerClientRegistry* current = PlayerClientRegistry::Instance.Get()) current->Education1 = 1;
        Log::Info("Успешно: {}", reply->message);
    });
}

void PlayerInputClient::StartInteractionLoop(Asset<AudioClip> clip) {
    if (!clip) return;
    AudioSource& source = EnsureInteractionAudioSource();
    if (source.Clip() != clip) source.SetClip(clip);
    source.volume = interactionAudioVolume * SfxVolume::SavedVolume();
    source.loop = true;
    if (!source.IsPlaying()) source.Play();
}

void PlayerInputClient::StopInteractionLoop() {
    AudioSource* source = interactionAudioSource.Get();
    if (!source) return;
    if (source->IsPlaying()) source->Stop();
    source->loop = false;
    source->SetClip(nullptr);
}

}  // namespace cinder
