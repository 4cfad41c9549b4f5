// The check that a person is playing, asked of the players that a moderator names: a sum with four answers. The check
// is the character's: a reconnect, or a restart of the stand-in, neither forgets it nor lets it go unanswered, so the
// panel that his client still shows always hears how it ended.

#include "tools/standin/features/anti_bot.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>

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

/// The check that a character is answering, if any, and when its time is up, in milliseconds of Unix time.
struct AntiBotCheck {
    static constexpr std::string_view kSavedAs = "antiBotCheck";
    int32_t challengeId = 0;
    int32_t answer = 0;
    uint8_t attemptsLeft = kAttempts;
    int64_t deadline = 0;

    static void Fields(auto& field, auto& self) {
        field("challengeId", self.challengeId);
        field("answer", self.answer);
        field("attemptsLeft", self.attemptsLeft);
        field("deadline", self.deadline);
    }
};

AntiBotCheck& CheckOf(Character& character) {
    return character.State<AntiBotCheck>();
}

/// Once the check's time is up, it ends blocked, and he hears so now or when he next comes in.
void TimeOut(StandIn& server, const std::string& name, int32_t id) {
    Character* character = server.accounts.FindCharacter(name);
    if (!character || CheckOf(*character).challengeId != id) return;
    Peer* player = server.FindPlayer(name);
    if (!player || player->character != character) return;
    CheckOf(*character) = {};
    server.SaveSoon();
    player->Send(AntiBotResultMsg{AntiBotResult::TimeoutBlocked, kBlockSeconds});
}

/// Waits out what is left of the character's check.
void AwaitTimeout(StandIn& server, Character& character) {
    const AntiBotCheck& check = CheckOf(character);
    const auto left = std::chrono::milliseconds(std::max<int64_t>(check.deadline - server.UnixMilliseconds(), 0));
    server.After(left, [&server, name = character.name, id = check.challengeId] { TimeOut(server, name, id); });
}

int32_t RandomBelow(int32_t bound) {
    const Bytes bytes = SecureRandomBytes(2);
    return static_cast<int32_t>((bytes[0] << 8 | bytes[1]) % bound);
}

void Ask(StandIn& server, Peer& player, uint8_t attemptsLeft) {
    AntiBotCheck& check = CheckOf(*player.character);
    const int32_t a = 1 + RandomBelow(kLargestTerm);
    const int32_t b = 1 + RandomBelow(kLargestTerm);
    // Past the ids of a check that a character kept over a restart.
    int32_t& lastId = server.State<AntiBotChallenges>().lastId;
    lastId = std::max(lastId, check.challengeId) + 1;
    check = {lastId, a + b, attemptsLeft, server.UnixMilliseconds() + kTimeoutSeconds * 1000};
    server.SaveSoon();

    std::vector<int32_t> options{check.answer};
    for (int32_t step = 1; static_cast<int>(options.size()) < kOptionCount; ++step) {
        options.push_back(check.answer + (step % 2 ? step : -step));
    }
    std::ranges::rotate(options, options.begin() + RandomBelow(kOptionCount));
    player.Send(AntiBotChallengeMsg{check.challengeId, a, b, options, kTimeoutSeconds, attemptsLeft});
    AwaitTimeout(server, *player.character);
}

/// A check asked for from a browser, of the player named in the address.
WebReply AskFromBrowser(StandIn& server, const WebRequest& request) {
    for (Peer* player : server.Players()) {
        if (!player->IsBot() && FoldCase(player->character->name) == FoldCase(request["player"])) {
            Ask(server, *player, kAttempts);
            return WebReply{std::string(InClientLanguage(server, "Проверка отправлена.", "The check was sent."))};
        }
    }
    return WebReply{
        std::string(InClientLanguage(server, "Такого игрока в игре нет.", "No such player is in the game.")), 404};
}

/// A moderator's check of the player he names, of everyone for "*", or of himself for no name.
void AskNamed(StandIn& server, Peer& moderator, const AdminAntiBotCheckRequestMsg& request) {
    for (Peer* player : server.Players()) {
        if (player->IsBot()) continue;
        const bool named =
            request.playerName == "*" ||
            (request.playerName.empty() ? player == &moderator
                                        : FoldCase(player->character->name) == FoldCase(request.playerName));
        if (named) Ask(server, *player, kAttempts);
    }
}

/// A player's answer: it passes, asks again while tries are left, or blocks him.
void TakeAnswer(StandIn& server, Peer& player, const AntiBotAnswerRequest& answer) {
    AntiBotCheck& check = CheckOf(*player.character);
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
}

}  // namespace

void StartAntiBotCheck(StandIn& server, Peer& player) {
    Ask(server, player, kAttempts);
}

void InstallAntiBot(StandIn& server) {
    // For a person trying the check by hand: open /moderation/antibot?player=Name in a browser.
    server.web.On("/moderation/antibot",
                  [&server](const WebRequest& request) { return AskFromBrowser(server, request); });
    server.On<AdminAntiBotCheckRequestMsg>([&server](Peer& moderator, const AdminAntiBotCheckRequestMsg& request) {
        AskNamed(server, moderator, request);
    });
    // One who comes in with a check still open answers it on this connection; one whose time ran out meanwhile hears
    // it.
    server.OnSceneEntered.Subscribe([&server](const Ref<Peer>& player) {
        if (player->character && CheckOf(*player->character).challengeId != 0) AwaitTimeout(server, *player->character);
    });
    server.On<AntiBotAnswerRequest>(
        [&server](Peer& player, const AntiBotAnswerRequest& answer) { TakeAnswer(server, player, answer); });
}

}  // namespace cinder::standin
