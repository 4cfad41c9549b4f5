/*
 * Takes network messages as raw bytes, decodes them on the frame step and passes each to the
 * handler that changes a player view, the owner's state or a UI outlet. Bytes enter through a
 * locked queue, which the frame step empties before its other work, so view recovery, the
 * statistics block and the camera see the state of the newest messages. Decoding and handler
 * errors are caught per message, so one bad payload does not hold up those behind it. Float texts
 * take another way, by a subscription made at start. Movement input goes out through a sender made
 * on creation and is dropped while there is no connection.
 */
#include "client/player/player_client_registry.h"

#include <exception>
#include <span>
#include <utility>

#include "base/log.h"
#include "base/parse.h"
#include "base/scope_exit.h"
#include "client/items/death/death_ui.h"
#include "client/net/tcp_client_sender.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/maps_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/progression_outlet.h"
#include "client/outlets/sign_in_outlet.h"
#include "client/outlets/social_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/view/camera/main_camera.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "shared/protocol/codec_error.h"
#include "shared/protocol/messages/player/combat.h"
#include "shared/protocol/messages/session/handshake.h"
#include "shared/protocol/messages/social/group.h"

namespace cinder {
namespace {

// A text with this prefix carries a number of seconds in place of words for the player.
constexpr std::string_view kSpawnProtectionPrefix = "__SPAWN_PROTECTION__:";
/// The skill tree's news of an adrenaline bonus, which is never a notice, whether there is a skill tree or not.
constexpr std::string_view kAdrenalinePrefix = "__SKILL_ADRENALINE__:";
// Serves both as the path of the sheet and as the folder part of each picture's path in it.
constexpr std::string_view kBareBodySheet = "playernull";

/// The registry's own reading of `LoginOk`: the channel band may be missing, and what follows it is not its concern.
LoginOkMsg ReadLoginOk(PayloadView payload) {
    LoginOkMsg msg;
    // With fewer than four bytes left the field keeps its default and the view does not advance,
    // so the later fields keep theirs too. A payload of 12 bytes fills the first three fields and
    // leaves both channel levels alone.
    auto next = [&payload](int32_t& field) {
        if (payload.size() < sizeof(int32_t)) return;
        // Lowest byte first: 0A 01 00 00 gives 10 + 256 = 266. The unsigned top byte makes the
        // whole value unsigned, and the cast restores the sign, so FF FF FF FF gives -1.
        field = static_cast<int32_t>(payload[0] | payload[1] << 8 | payload[2] << 16 | uint32_t(payload[3]) << 24);
        payload = payload.subspan(sizeof(int32_t));
    };
    // The calls follow the order of the fields in the payload; swapping two would swap their
    // values without an error.
    next(msg.myConnectionId);
    next(msg.idScene);
    next(msg.serverVersion);
    next(msg.channelMinLevel);
    next(msg.channelMaxLevel);
    return msg;
}

}  // namespace

void PlayerClientRegistry::Describe(TypeBuilder<PlayerClientRegistry>& type) {
    type.Field("viewsRoot", &PlayerClientRegistry::viewsRoot);
    type.Field("prefabResourcePath", &PlayerClientRegistry::prefabResourcePath);
    type.Field("prefabCanvasPath", &PlayerClientRegistry::prefabCanvasPath);
    type.Field("prefabCameraPath", &PlayerClientRegistry::prefabCameraPath);
    type.Field("prefabMapCameraPath", &PlayerClientRegistry::prefabMapCameraPath);
}

// Both are defined here because the header only forward-declares `IGameClientSender`, and
// `unique_ptr` needs the complete type to destroy it.
PlayerClientRegistry::PlayerClientRegistry() = default;
PlayerClientRegistry::~PlayerClientRegistry() = default;

void PlayerClientRegistry::OnCreate() {
    Instance = *this;
    _sender = std::make_unique<TcpClientSender>(TcpGameClient::Instatnce);
}

void PlayerClientRegistry::OnStart() {
    // Without a client at this moment the subscription is skipped and the rest of the start goes
    // on.
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        client->OnPlayerFloatText.Subscribe(*this, &PlayerClientRegistry::HandlePlayerFloatText);
    }
    // Replaces whatever the described field was set to before the start.
    prefabResourcePath = "Prefabs/Игрок";
    LoadBareBodySprites();
}

void PlayerClientRegistry::OnDestroy() {
    // The float-text subscription belongs to this component and ends with it.
    _deferredEnvironmentSnapshotsCoroutine.Stop();
}

void PlayerClientRegistry::LoadBareBodySprites() {
    // A missing sheet gives one error in place of one per picture. The early return also skips the
    // default view prefab at the end of this method.
    if (Resources::List<Sprite>(kBareBodySheet).empty()) {
        Log::Error("Не найдены sprites в Resources/playernull (проверь Resources и Apply).");
        return;
    }
    const auto fill = [](Asset<Sprite>& field, std::string_view name) {
        // Assigned before the check, so a missing picture leaves its field empty, is logged, and
        // the others are still loaded.
        field = Resources::Probe<Sprite>(fmt::format("{}/{}", kBareBodySheet, name));
        if (!field) Log::Error("Не найден спрайт '{}' внутри playernull.png", name);
    };
    // The sheet names its pictures after the bones that wear them.
    const std::pair<Asset<Sprite>*, BodyPart> parts[] = {
        {&Sprite_body, BodyPart::Torso},
        {&Sprite_body_lp, BodyPart::LeftUpperArm},
        {&Sprite_body_pp, BodyPart::RightUpperArm},
        {&Sprite_body_lpp, BodyPart::LeftForearm},
        {&Sprite_body_ppp, BodyPart::RightForearm},
        {&Sprite_body_t, BodyPart::Pelvis},
        {&Sprite_body_ll, BodyPart::LeftThigh},
        {&Sprite_body_pl, BodyPart::RightThigh},
        {&Sprite_body_lg, BodyPart::LeftShin},
        {&Sprite_body_pg, BodyPart::RightShin},
        {&Sprite_body_ln, BodyPart::LeftFoot},
        {&Sprite_body_lb, BodyPart::LeftBoot},
        {&Sprite_body_pn, BodyPart::RightFoot},
        {&Sprite_body_pb, BodyPart::RightBoot},
    };
    for (const auto& [field, part] : parts) fill(*field, Bones::NameOf(part));
    fill(Sprite_w, Bones::kRightHand);
    defaultPlayerViewPrefab = Resources::Load<Template>(PlayerView::kTemplate);
}

void PlayerClientRegistry::OnFrame() {
    // Comes first so that a view or a statistic brought by a waiting message counts in the two
    // steps below.
    RunQueuedActions();
    RecoverMissingOwnerView();
    RefreshOwnerStatsUiIfNeeded();
    // The administrator's watch goes before the defense one, and either ends the step early;
    // otherwise the camera would be pulled back to the local player in each frame.
    if (UpdateAdminSpectate()) return;
    if (_defenseSpectator) {
        UpdateDefenseSpectator();
        return;
    }
    if (MainCamera* camera = MainCamera::Instatnce.Get(); camera && _localView) {
        camera->SetFollowTarget(&_localView->Owner(), false);
    }
}

// The queue ----------------------------------------------------------------------------------------------------------

void PlayerClientRegistry::EnqueueMessage(MessageId id, PayloadView payload) {
    const std::scoped_lock lock(_queueLock);
    // Grows the list only when all its slots hold waiting messages. With five slots and two
    // waiting, the new message reuses the third.
    if (_queuedCount == _mainThreadQueue.size()) _mainThreadQueue.emplace_back();
    Queued& queued = _mainThreadQueue[_queuedCount++];
    queued.id = id;
    // Copies the bytes, so the caller may reuse its buffer after the call; the slot's earlier
    // capacity is reused where it suffices.
    queued.payload.assign(payload.begin(), payload.end());
}

void PlayerClientRegistry::RunQueuedActions() {
    // A handler that asks for the queue again finds it being worked through already.
    if (_runningQueue) return;
    // Without this flag a nested call would swap `_dispatching` while the loop below is still
    // reading it.
    _runningQueue = true;
    // Clears the flag on each way out, including the return inside the loop and an exception that
    // the handlers below do not catch.
    const ScopeExit done([this] { _runningQueue = false; });
    while (true) {
        size_t count = 0;
        {
            // Held for the swap alone, so threads that enqueue do not wait for the handlers, and a
            // handler may enqueue without locking itself out.
            const std::scoped_lock lock(_queueLock);
            if (_queuedCount == 0) return;
            // The filled list goes to the handlers and the worked-off one becomes the queue,
            // refilled from its first slot. With three waiting, `count` is 3 and `_queuedCount`
            // starts again at 0.
            std::swap(_mainThreadQueue, _dispatching);
            count = std::exchange(_queuedCount, 0);
        }
        // What these handlers queue waits in the other list, for the next turn.
        for (const Queued& queued : std::span(_dispatching).first(count)) {
            // A message that throws is given up, but what its handler had already changed stays
            // changed.
            try {
                DispatchOnMainThread(queued.id, queued.payload);
            } catch (const CodecError& error) {
                // Values that are not finite are dropped without a log entry.
                if (error.ErrorKind() != CodecError::Kind::NotFinite) Log::Exception("PlayerClientRegistry", error);
            } catch (const std::exception& error) {
                Log::Exception("PlayerClientRegistry", error);
            }
        }
    }
}

// Catches nothing itself: a direct caller must be ready for the exceptions that `RunQueuedActions`
// handles.
void PlayerClientRegistry::DispatchOnMainThread(MessageId id, PayloadView payload) {
    using namespace MessageCodec;
    switch (id) {
        case MessageId::LoginOk: return HandleLoginOk(ReadLoginOk(payload));
        // Decoded into a member that the next delta overwrites, so a handler must not keep
        // references into it.
        case MessageId::PlayerDelta: MessageCodec::UnpackInto(payload, _delta); return HandlePlayerDelta(_delta);
        case MessageId::PlayerFullSnapshot: return HandlePlayerFullSnapshot(UnpackPlayerFullSnapshot(payload));
        case MessageId::PlayerPublicInfoSnapshot:
            return HandlePublicInfoSnapshot(UnpackPlayerPublicInfoSnapshot(payload));
        case MessageId::PlayerPublicVitalsSnapshot:
            return HandlePublicVitalsSnapshot(UnpackPlayerPublicVitalsSnapshot(payload));
        case MessageId::PlayerPublicAppearanceSnapshot:
            return HandlePublicAppearanceSnapshot(UnpackPlayerPublicAppearanceSnapshot(payload));
        case MessageId::PlayerPublicInfoDelta: return HandlePublicInfoDelta(UnpackPlayerPublicInfoDelta(payload));
        case MessageId::PlayerPublicVitalsDelta: return HandlePublicVitalsDelta(UnpackPlayerPublicVitalsDelta(payload));
        case MessageId::PlayerPublicAppearanceDelta:
            return HandlePublicAppearanceDelta(UnpackPlayerPublicAppearanceDelta(payload));
        case MessageId::OwnerMoneyDelta: return SetMony(Unpack<OwnerMoneyDeltaMsg>(payload).money);
        case MessageId::OwnerVitalsDelta: {
            // The values go to the setters as they came; nothing is added to the present ones
            // here.
            const auto msg = Unpack<OwnerVitalsDeltaMsg>(payload);
            SetHealth(msg.healch);
            SetMaxHealth(msg.maxHealth);
            SetRegenHealch(msg.regen_healch);
            return SetArmore(msg.armore);
        }
        case MessageId::OwnerProgressDelta: {
            const auto msg = Unpack<OwnerProgressDeltaMsg>(payload);
            SetLevel(msg.level);
            SetExperience(msg.experience);
            SetMaxExperience(msg.maxExperience);
            return SetSkillPoints(msg.skillPoints);
        }
        case MessageId::OwnerCoreSnapshot: return HandleOwnerCoreSnapshot(Unpack<OwnerCoreSnapshotMsg>(payload));
        case MessageId::PlayerLightDelta: return HandleLightDelta(UnpackPlayerLightDelta(payload));
        case MessageId::Notification: return HandleNotification(Unpack<NotificationMsg>(payload));
        case MessageId::HeadMessage: {
            const auto msg = UnpackHeadMessage(payload);
            // A head message without text is passed on as an empty one.
            return HandleHeadMessage(msg.targetConnectionId, msg.message.value_or(""));
        }
        case MessageId::GroupMemberVitalsNotification:
            return Service<SocialOutlet>().HandleGroupVitals(UnpackGroupMemberVitalsNotification(payload).vitalsText);
        case MessageId::MapPingNotification:
            return Service<MapsOutlet>().OnMapPingReceived(UnpackMapPingNotification(payload));
        // The owner's skills, meta data, appearance and statistics reach the registry too, and go no further.
        default: return;
    }
}

// Notices -----------------------------------------------------------------------------------------------------------

void PlayerClientRegistry::HandleNotification(const NotificationMsg& msg) {
    const std::string text = msg.text.value_or("");
    // The progression outlet is asked first, so it can take an adrenaline text itself; the prefix
    // test then swallows those it did not take.
    if (Service<ProgressionOutlet>().TryHandleNotification(text) || text.starts_with(kAdrenalinePrefix)) return;
    if (text.starts_with(kSpawnProtectionPrefix)) {
        // The seconds may carry a sign and surrounding white space.
        if (const auto seconds = ParseInt(std::string_view(text).substr(kSpawnProtectionPrefix.size()))) {
            Service<NotificationOutlet>().ShowSpawnProtectionCountdown(*seconds);
        }
        // Returns even when the number could not be read, so the raw marker is not shown as a
        // notice.
        return;
    }
    // A token error leads to the sign-in and is not shown as a notice as well. When the sign-in is
    // not present, the text falls through to the notice below.
    if (auto& signIn = Service<SignInOutlet>(); signIn.IsPresent() && signIn.IsTokenAuthError(text)) {
        signIn.RedirectToAuthorizationForTokenIssue(text);
        return;
    }
    Service<NotificationOutlet>().ShowNotification(NoticeText::FromServer(text));
}

void PlayerClientRegistry::HandleHeadMessage(int32_t targetConnectionId, std::string_view message) {
    // A message for a player without a view is dropped, not kept until one is made.
    if (PlayerView* view = Find(targetConnectionId)) view->SendMassage(message);
}

void PlayerClientRegistry::HandlePlayerFloatText(const PlayerFloatTextMsg& msg) {
    if (PlayerView* view = Find(msg.targetClientId)) {
        view->SpawnFloatText(msg.text, Color::FromBytes({msg.r, msg.g, msg.b, msg.a}));
    }
}

// Input -------------------------------------------------------------------------------------------------------------

bool PlayerClientRegistry::IsLocalPlayerFallen() const {
    const PlayerView* view = _localView.Get();
    // Being dead counts as fallen, so the death panel alone can make this true while there is no
    // local view.
    return IsLocalPlayerDead() || (view && view->IsDowned());
}

bool PlayerClientRegistry::IsLocalPlayerDead() const {
    const PlayerView* view = _localView.Get();
    return DeathUi::IsShown() || (view && view->IsKnownDead());
}

PlayerInputClient* PlayerClientRegistry::LocalInput() const {
    const PlayerView* view = _localView.Get();
    if (!view) return nullptr;
    // Prefers the reference stored in the view and searches the owning object when it is empty;
    // the result may still be null.
    if (PlayerInputClient* input = view->inputClient.Get()) return input;
    return view->Owner().Get<PlayerInputClient>();
}

bool PlayerClientRegistry::CanSend() const {
    // Also false before `OnCreate` has made the sender.
    return _sender && _sender->IsConnected();
}

void PlayerClientRegistry::SendPlayerInput(Vec2 dir) {
    // Input given while disconnected is lost, not sent later.
    if (!CanSend()) return;
    const PlayerInputMsg msg{.moveDir = dir};
    _sender->Send(PlayerInputMsg::kId, MessageCodec::Pack(msg));
}

}  // namespace cinder
