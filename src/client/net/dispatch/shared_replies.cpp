/*
 * Applies server replies to the player's money, the death screen, the local look and the
 * notification panels, and logs two kinds of message. `AddSharedReplyRoutes` ties each handler to
 * its record type, and the handlers look their outlets up through `Service` only when a message
 * arrives.
 */
#include "client/net/dispatch/shared_replies.h"

#include "base/log.h"
#include "client/net/message_routes.h"
#include "client/outlets/death_screen_outlet.h"
#include "client/outlets/notice_text.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/players_outlet.h"
#include "client/outlets/progression_outlet.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"
#include "shared/protocol/messages/modes/defense_capture.h"
#include "shared/protocol/messages/modes/pvp.h"
#include "shared/protocol/messages/player/profile.h"
#include "shared/protocol/messages/social/chat.h"
#include "shared/protocol/messages/social/leaderboard_friend.h"
#include "shared/protocol/messages/social/mail.h"

namespace cinder {
namespace {

void ShowPanel(const NoticeText& text) {
    Service<NotificationOutlet>().YvedCanvasPanelEn(text);
}

bool HasTarget(MessageId id) {
    return Service<MessageRoutes>().HasTarget(id);
}

void OnAdRewardClaimed(const AdRewardClaimResponseMsg& reply) {
    // A total of zero or less leaves the money as it is, even when the reply is ok.
    if (reply.ok && reply.newMoney > 0) Service<PlayersOutlet>().SetMony(reply.newMoney);
}

void OnDefenseRewardDoubled(const DefenseDoubleRewardResponseMsg& reply) {
    // A refusal ends here, so the money and the death screen's reward text keep their values.
    if (!reply.ok) {
        ShowPanel(NoticeText::Of("defense.charge_error", reply.error));
        Log::Warning("[DefenseAd] TCP ответ ошибка: {}", reply.error);
        return;
    }
    if (reply.newMoney > 0) Service<PlayersOutlet>().SetMony(reply.newMoney);

    auto& deathScreen = Service<DeathScreenOutlet>();
    const int64_t reward = deathScreen.DefenseReward();
    deathScreen.SetDefenseRewardText(NoticeText::Of("defense.reward_doubled_display", 2 * reward));
    // With a reward of 150 the death screen reads 300 and the toast 150, which is the part added.
    // With 0 the screen reads 0 and the toast `?`.
    const std::string added = reward > 0 ? std::to_string(reward) : "?";
    ShowPanel(NoticeText::Of("defense.reward_doubled_toast", added));
    Log::Info("[DefenseAd] TCP ответ: ok=true newMoney={} added={}", reply.newMoney, added);
}

void OnLookSelected(const PlayerAppearanceSelectResponseMsg& reply) {
    if (!reply.ok) {
        if (!reply.info.empty()) Service<NotificationOutlet>().ShowNotification(reply.info);
        return;
    }
    // The look is applied only if there is a local player and the reply names a look; the
    // confirmation below depends on `ok` alone.
    if (auto& players = Service<PlayersOutlet>(); players.LocalPlayer() && !reply.look.empty()) {
        players.SetLocalLook(reply.look);
        Service<ProgressionOutlet>().RefreshLocalAppearancePreviews();
    }
    Service<NotificationOutlet>().Say("profile.look_saved");
}

void LogFriendInvite(const FriendInviteNotification& invite) {
    // Only routes added with `To` or `ToIfPresent` count as targets, so this logging route does
    // not mistake itself for a listener.
    const bool isHeard = HasTarget(invite.kId);
    Log::Info("[TcpGameClient] FriendInviteNotification получено, friendName='{}', FriendsUI.Instance={}",
              invite.friendName, isHeard ? "OK" : "NULL");
    if (!isHeard) {
        Log::Warning("[TcpGameClient] FriendInviteNotification: FriendsUI.Instance == null — уведомление потеряно!");
    }
}

void LogMatchFound(const PvpMatchFoundMsg& match) {
    Log::Info("[PvP] HandleMessage: PvpMatchFound получен matchId={} arenaScene={} PvpController={}", match.matchId,
              match.arenaSceneId, HasTarget(match.kId) ? "OK" : "NULL");
}

}  // namespace

void AddSharedReplyRoutes(MessageRoutes& routes) {
    routes.Add<AdRewardClaimResponseMsg>(OnAdRewardClaimed);
    routes.Add<DefenseDoubleRewardResponseMsg>(OnDefenseRewardDoubled);
    routes.Add<PlayerAppearanceSelectResponseMsg>(OnLookSelected);
    routes.Add<BlockPlayerResponseMsg>([](const auto& reply) { ShowPanel(reply.Info); });
    routes.Add<UnblockPlayerResponseMsg>([](const auto& reply) { ShowPanel(reply.Info); });
    // The check for a target is made at each delivery, so a window's route counts even if it is
    // added after this one.
    routes.AddFallback<PlayerNotification>([](const auto& notice) { ShowPanel(notice.info); });
    routes.Add<FriendInviteNotification>(LogFriendInvite);
    routes.Add<PvpMatchFoundMsg>(LogMatchFound);
}

}  // namespace cinder
