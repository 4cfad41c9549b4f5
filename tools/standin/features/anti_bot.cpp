// The check that a person is playing, asked of the players that a moderator names: a sum with four answers.

#include "tools/standin/features/anti_bot.h"

#include <algorithm>
#include <chrono>

#include "base/text.h"
#include "engine/platform/crypto/crypto.h"
#include "shared/protocol/messages/session/administration.h"
#include "tools/standin/features/character_settings.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

using namespace std::chrono_literals;

constexpr int32_t kTimeoutSeconds = 75;
constexpr uint8_t kAttempts = 3;
constexpr int32_t kBlockSeconds = 300;
constexpr int kOptionCount = 4;
constexpr int kLargestTerm = 20;

struct AntiBotChallenges {
    int32_t lastId = 0;
};

/// The check that a player is answering, if any.
struct AntiBotCheck {
    int32_t challengeId = 0;
    int32_t answer = 0;
    uint8_t attemptsLeft = kAttempts;
};

int32_t RandomBelow(int32_t bound) {
    const Bytes bytes = SecureRandomBytes(2);
    return static_cast<int32_t>((bytes[0] << 8 | bytes[1]) % bound);
}

void Ask(StandIn& server, Peer& player, uint8_t attemptsLeft) {
    AntiBotCheck& check = player.State<AntiBotCheck>();
    const int32_t a = 1 + RandomBelow(kLargestTerm);
    const int32_t b = 1 + RandomBelow(kLargestTerm);
    check = {++server.State<AntiBotChallenges>().lastId, a + b, attemptsLeft};

    std::vector<int32_t> options{check.answer};
    for (int32_t step = 1; static_cast<int>(options.size()) < kOptionCount; ++step) {
        options.push_back(check.answer + (step % 2 ? step : -step));
    }
    std::ranges::rotate(options, options.begin() + RandomBelow(kOptionCount));
    player.Send(AntiBotChallengeMsg{check.challengeId, a, b, options, kTimeoutSeconds, attemptsLeft});

    server.After(std::chrono::seconds(kTimeoutSeconds), [peer = Ref<Peer>(player), id = check.challengeId] {
        if (!peer || peer->State<AntiBotCheck>().challengeId != id) return;
        peer->State<AntiBotCheck>() = {};
        peer->Send(AntiBotResultMsg{AntiBotResult::TimeoutBlocked, kBlockSeconds});
    });
}

}  // namespace

void StartAntiBotCheck(StandIn& server, Peer& player) {
    Ask(server, player, kAttempts);
}

void InstallAntiBot(StandIn& server) {
    // For a person trying the check by hand: open /moderation/antibot?player=Name in a browser.
    server.web.On("/moderation/antibot", [&server](const WebRequest& request) {
        for (Peer* player : server.Players()) {
            if (!player->IsBot() && FoldCase(player->character->name) == FoldCase(request["player"])) {
                Ask(server, *player, kAttempts);
                return WebReply{std::string(InClientLanguage(server, "Проверка отправлена.", "The check was sent."))};
            }
        }
        return WebReply{
            std::string(InClientLanguage(server, "Такого игрока в игре нет.", "No such player is in the game.")), 404};
    });
    server.On<AdminAntiBotCheckRequestMsg>([&server](Peer& moderator, const AdminAntiBotCheckRequestMsg& request) {
        for (Peer* player : server.Players()) {
            if (player->IsBot()) continue;
            const bool named =
                request.playerName == "*" ||
                (request.playerName.empty() ? player == &moderator
                                            : FoldCase(player->character->name) == FoldCase(request.playerName));
            if (named) Ask(server, *player, kAttempts);
        }
    });
    server.On<AntiBotAnswerRequest>([&server](Peer& player, const AntiBotAnswerRequest& answer) {
        AntiBotCheck& check = player.State<AntiBotCheck>();
        if (check.challengeId == 0 || answer.challengeId != check.challengeId) return;
        if (answer.answer == check.answer) {
            check = {};
            return player.Send(AntiBotResultMsg{AntiBotResult::Passed, 0});
        }
        if (check.attemptsLeft <= 1) {
            check = {};
            return player.Send(AntiBotResultMsg{AntiBotResult::FailedBlocked, kBlockSeconds});
        }
        player.Send(AntiBotResultMsg{AntiBotResult::WrongTryAgain, 0});
        Ask(server, player, static_cast<uint8_t>(check.attemptsLeft - 1));
    });
}

}  // namespace cinder::standin
