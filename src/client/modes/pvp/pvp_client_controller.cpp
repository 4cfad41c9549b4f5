/*
 * Runs the client's side of ranked matches, from search to offer, match and result. Button methods
 * change the local state, update the panels and then send a request; the server's messages move
 * the state on, and OnFrame advances the search clock and the offer's countdown. Searching,
 * holding an offer and being in a match exclude one another: the handler that enters one state
 * clears the others and hides their panels. The match id ties score and end messages to the
 * current match, and ResetLocalState brings everything back to idle. Labels mostly receive
 * functions instead of finished strings, so that their text can follow the language.
 */
#include "client/modes/pvp/pvp_client_controller.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "base/log.h"
#include "base/math.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "client/social/groups/groups_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

/// Players that a search of each queue mode waits for, the player among them.
constexpr int32_t kRequiredFor3v3 = 6;
// Stands in the search label only until the first queue status brings the server's own number.
constexpr int32_t kRequiredOtherwise = 2;
/// An offer gives at least this long to accept it.
constexpr float kLeastOfferSeconds = 1;
// The remaining time is a converted float, so a thousandth of a second or less already counts as
// run out.
constexpr float kCountdownOver = 0.001f;

/// A text of ours that is made again at each change of language.
using Made = std::function<std::string()>;

// Labels are optional: a panel laid out without one loses that text and nothing else.
void Write(const Ref<Label>& label, Made make) {
    if (label) LocalizedText::Show(*label, std::move(make));
}

void Empty(const Ref<Label>& label) {
    if (label) LocalizedText::Clear(*label);
}

// Gives back a function, not a text: the key is looked up each time it is called. The key is
// copied into a string because the function outlives the call, and a view could by then point at
// freed characters.
template <class... Args>
Made Text(std::string_view key, Args&&... arguments) {
    return [key = std::string(key), filling = L::Filling(std::forward<Args>(arguments)...)] { return filling(key); };
}

/// The mode's label, as an argument of another text.
Made ModeLabel(PvpQueueMode mode, int32_t teamSize) {
    // Takes mode and size by value, so a label already on screen keeps describing the match it was
    // written for when the controller's fields change.
    return [mode, teamSize] { return PvpClientController::GetModeLabel(mode, teamSize); };
}

bool Connected() {
    return TcpGameClient::Connected() != nullptr;
}

}  // namespace

// The names are strings of their own, so renaming a member in C++ leaves its registered name as it
// was. A new panel, label or button method needs a line here to be known by name.
void PvpClientController::Describe(TypeBuilder<PvpClientController>& type) {
    type.Field("findPanel", &PvpClientController::findPanel);
    type.Field("inMatchPanel", &PvpClientController::inMatchPanel);
    type.Field("offerPanel", &PvpClientController::offerPanel);
    type.Field("resultPanel", &PvpClientController::resultPanel);
    type.Field("statusText", &PvpClientController::statusText);
    type.Field("scoreText", &PvpClientController::scoreText);
    type.Field("searchTimeText", &PvpClientController::searchTimeText);
    type.Field("searchCountText", &PvpClientController::searchCountText);
    type.Field("offerTitleText", &PvpClientController::offerTitleText);
    type.Field("offerOpponentText", &PvpClientController::offerOpponentText);
    type.Field("offerCountdownText", &PvpClientController::offerCountdownText);
    type.Field("offerStateText", &PvpClientController::offerStateText);
    type.Field("resultTitleText", &PvpClientController::resultTitleText);
    type.Field("resultScoreText", &PvpClientController::resultScoreText);
    type.Field("resultReasonText", &PvpClientController::resultReasonText);
    type.Method("UI_FindMatch_1v1", &PvpClientController::UI_FindMatch_1v1);
    type.Method("UI_FindMatch_3v3", &PvpClientController::UI_FindMatch_3v3);
    type.Method("UI_FindMatch_Group", &PvpClientController::UI_FindMatch_Group);
    type.Method("PlayGroup", &PvpClientController::PlayGroup);
    type.Method("UI_CancelFindMatch", &PvpClientController::UI_CancelFindMatch);
    type.Method("UI_AcceptMatch", &PvpClientController::UI_AcceptMatch);
    type.Method("UI_DeclineMatch", &PvpClientController::UI_DeclineMatch);
    type.Method("UI_ForfeitAndExitMatch", &PvpClientController::UI_ForfeitAndExitMatch);
    type.Method("UI_DisconnectFromServer", &PvpClientController::UI_DisconnectFromServer);
    type.Method("UI_CloseMatchResult", &PvpClientController::UI_CloseMatchResult);
}

void PvpClientController::OnCreate() {
    // A second controller fails to claim the instance and leaves before subscribing, so only one
    // reacts to loaded scenes.
    if (!ClaimInstance(Instance, *this)) return;
    // Ends with the controller, which never lets go of `Instance`: the handle knows when it is gone.
    Scenes::OnLoaded().Subscribe(*this, [this](const Ref<Scene>& scene, LoadMode) { OnSceneLoaded(scene); });
}

bool PvpClientController::IsEnemyPlayerId(int32_t connId) const {
    // Outside a match everybody may be an enemy. Inside one only the listed opponents are, so
    // allies and ids of neither team give false.
    if (!_isInMatch) return true;
    return _enemies.contains(connId);
}

bool PvpClientController::IsOfferShown() const {
    return offerPanel && offerPanel->IsActiveSelf();
}

bool PvpClientController::IsResultShown() const {
    return resultPanel && resultPanel->IsActive();
}

// Searching

void PvpClientController::UI_FindMatch_1v1() {
    StartSearch(PvpQueueMode::Duel1v1);
}

void PvpClientController::UI_FindMatch_3v3() {
    StartSearch(PvpQueueMode::Team3v3);
}

void PvpClientController::UI_FindMatch_Group() {
    StartSearch(PvpQueueMode::GroupVsGroup);
}

void PvpClientController::PlayGroup() {
    StartSearch(PvpQueueMode::GroupVsGroup);
}

// Shared by all search buttons. The checks run in order and the first that fails writes its reason
// and ends the call, before any state has changed. After them the search shows at once, without
// waiting for the server, whose answer comes to OnQueueStatus, OnMatchOffer or OnMatchFound.
void PvpClientController::StartSearch(PvpQueueMode mode) {
    if (!Connected()) return Status(Text("pvp.no_server_connection"));
    if (_isInMatch) return Status(Text("pvp.already_in_match"));
    if (_isSearching) return Status(Text("pvp.search_already_running"));
    if (_offerActive || _currentOfferId != 0) return Status(Text("pvp.already_have_match"));
    if (mode == PvpQueueMode::GroupVsGroup) {
        const GroupsUi* groups = GroupsUi::Instance.Get();
        // A group match needs the player and at least one more member. A missing group window is
        // treated like a group that is too small. The reason goes to the HUD as well as to the
        // status line.
        if (!groups || groups->CurrentGroupMemberCount() < 2) {
            if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) {
                hud->YvedCanvasPanelEn(NoticeText::Of("pvp.need_two_group_members"));
            }
            return Status(Text("pvp.need_two_group_members"));
        }
    }
    _currentQueueMode = mode;
    _isSearching = true;
    // A provisional size: 3 for 3v3 and 1 otherwise, a group included. The server's messages
    // replace it with the real one.
    _currentTeamSize = mode == PvpQueueMode::Team3v3 ? 3 : 1;
    _searchSec = 0;
    if (searchTimeText) searchTimeText->SetText("00:00");
    Write(searchCountText,
          Text("pvp.found_of", 1, mode == PvpQueueMode::Team3v3 ? kRequiredFor3v3 : kRequiredOtherwise));
    // The count above starts with the player alone: "1 of 6" for 3v3, "1 of 2" for the other
    // modes.
    ShowOfferUI(false);
    ShowInMatchUI(false);
    ShowSearchingUI(true);
    Status(Text("pvp.searching_match_simple", ModeLabel(mode, _currentTeamSize)));
    // Covers the wait for the first answer and closes by itself after its time-out. The three
    // handlers that can bring that answer, and UI_CancelFindMatch, take it down earlier.
    _pendingModeLoadingCoroutine.Begin(*this, "pvp.preparing_mode");
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendPvpFind(mode);
}

void PvpClientController::OnQueueStatus(const PvpQueueStatusMsg& status) {
    _pendingModeLoadingCoroutine.Cancel();
    _currentQueueMode = status.mode;
    // A size of 0 or less from the server becomes 1, so no label names an empty team.
    _currentTeamSize = std::max<int32_t>(status.teamSize, 1);
    const Made label = ModeLabel(_currentQueueMode, _currentTeamSize);
    if (status.inQueue != 0) {
        // Only a player who comes back from an offer starts again at 00:00. An ordinary update of
        // the count, as from 2 to 3 players found, leaves the clock running.
        if (_offerActive || _currentOfferId != 0) {
            // The server put the player back into the queue.
            ClearOfferState();
            _searchSec = 0;
            if (searchTimeText) searchTimeText->SetText("00:00");
        }
        _isSearching = true;
        ShowSearchingUI(true);
        const int32_t required = std::max<int32_t>(status.requiredPlayers, 1);
        const int32_t found = status.found;
        Write(searchCountText, Text("pvp.found_of", found, required));
        Write(statusText, Text("pvp.searching_match", label, found, required));
        return;
    }
    // An offer that the server ends unplayed, the player's accept among it, ended: he is told so, where the offer went
    // without a word.
    if (_offerActive) Status(Text("pvp.offer_ended"));
    // Comes after the line above because it clears the flag tested there. An offer that the player
    // declined has lost that flag already, so the text of DeclineOffer stays when this status
    // follows.
    ClearOfferState();
    _isSearching = false;
    ShowSearchingUI(false);
    if (searchTimeText) searchTimeText->SetText("00:00");
}

void PvpClientController::UI_CancelFindMatch() {
    if (!_isSearching) return;
    // The search ends on the client at once, connected or not; the server is told last, and only
    // over a live connection.
    _pendingModeLoadingCoroutine.Cancel();
    _isSearching = false;
    _searchSec = 0;
    ShowSearchingUI(false);
    Status(Text("pvp.search_cancelled"));
    if (searchTimeText) searchTimeText->SetText("00:00");
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendPvpCancel();
}

// The offer

void PvpClientController::OnMatchOffer(const PvpMatchOfferMsg& offer) {
    // The offer replaces the search: the flag goes down first, so OnFrame stops counting up and
    // starts counting down.
    _pendingModeLoadingCoroutine.Cancel();
    _isSearching = false;
    ShowSearchingUI(false);
    _offerActive = true;
    _acceptedByMe = false;
    _currentOfferId = offer.offerId;
    // A time-out of 0 or less becomes one second, which keeps the offer from running out on the
    // very next frame.
    _offerRemaining = std::max(static_cast<float>(offer.acceptTimeoutSec), kLeastOfferSeconds);
    _offerCountdown = Countdown(Seconds(_offerRemaining));
    _currentQueueMode = offer.mode;
    _currentTeamSize = std::max<int32_t>(offer.teamSize, 1);
    Write(offerTitleText, Text("pvp.match_found_title", ModeLabel(_currentQueueMode, _currentTeamSize)));
    Write(offerOpponentText, Text("pvp.opponent_label", offer.opponentName));
    Write(offerStateText, Text("pvp.confirm_match"));
    // Shows the server's number for the moment; OnFrame rewrites the label from the countdown as
    // of the next frame.
    Write(offerCountdownText, Text("pvp.remaining_label", offer.acceptTimeoutSec));
    ShowOfferUI(true);
}

// Drops the offer without a word to the server, for cases where the server ended it or the whole
// state goes. DeclineOffer is the way that answers.
void PvpClientController::ClearOfferState() {
    _offerActive = false;
    _acceptedByMe = false;
    _currentOfferId = 0;
    _offerRemaining = 0;
    ShowOfferUI(false);
    Empty(offerStateText);
    Empty(offerCountdownText);
}

void PvpClientController::UI_AcceptMatch() {
    // A second press sends nothing. Without a connection the method leaves before the flag is set,
    // so the player can still accept once it is back.
    if (!_offerActive || _acceptedByMe) return;
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    // The offer stays active after this, but OnFrame no longer declines it when the time is up.
    _acceptedByMe = true;
    Write(offerStateText, Text("pvp.waiting_other_players_confirm"));
    client->SendPvpAccept(_currentOfferId);
}

void PvpClientController::UI_DeclineMatch() {
    DeclineOffer("pvp.match_cancelled");
}

void PvpClientController::DeclineOffer(std::string_view status) {
    if (!_offerActive) return;
    // The id is kept aside because the fields are cleared before the answer is sent. The flag
    // falls first, so a second call, from the button or from the countdown, returns at the top.
    const int32_t offerId = _currentOfferId;
    _offerActive = false;
    _acceptedByMe = false;
    _currentOfferId = 0;
    _offerRemaining = 0;
    ShowOfferUI(false);
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendPvpDecline(offerId);
    Status(Text(status));
}

void PvpClientController::OnFrame() {
    // Both go by the time that passed, however long the frame: after a hitch game time moves on by a third of a second
    // at most, and on a busy machine the countdown ran behind the server's, which ends the offer by its own clock.
    if (_isSearching) {
        _searchSec += Time::UnscaledDelta();
        if (searchTimeText) searchTimeText->SetText(FormatTime(_searchSec));
    }
    if (_offerActive) {
        _offerRemaining = static_cast<float>(_offerCountdown.Left().count());
        // Rounded up, so that 7.2 seconds read as 8 and the last 0.4 as 1; 0 appears only when the
        // time is really over.
        Write(offerCountdownText, Text("pvp.remaining_label", CeilToInt<int32_t>(_offerRemaining)));
        // Once accepted, the countdown stops at 0 and the server has the next word. Left unanswered, the offer is
        // declined as having run out, which the player did not decline.
        if (_offerRemaining <= kCountdownOver && !_acceptedByMe) DeclineOffer("pvp.offer_ran_out");
    }
}

// The match

void PvpClientController::OnMatchFound(const PvpMatchFoundMsg& match) {
    _pendingModeLoadingCoroutine.Cancel();
    _aName = match.aName;
    _bName = match.bName;
    _currentQueueMode = match.mode;
    _currentTeamSize = std::max<int32_t>(match.teamSize, 1);
    // Team 1 is list A and team 2 is list B. For a player of team 2, with 4 and 5 in A and 7 and 8
    // in B, the enemies are 4 and 5, the allies 7 and 8. Both sets are emptied first, so nobody
    // from an earlier match remains.
    _myTeamIndex = match.myTeam;
    _allies.clear();
    _enemies.clear();
    for (const int32_t id : match.teamAIds) (_myTeamIndex == 1 ? _allies : _enemies).insert(id);
    for (const int32_t id : match.teamBIds) (_myTeamIndex == 2 ? _allies : _enemies).insert(id);
    _offerActive = false;
    _acceptedByMe = false;
    _currentOfferId = 0;
    _offerRemaining = 0;
    ShowOfferUI(false);
    _isSearching = false;
    _isInMatch = true;
    // OnScoreDelta and OnMatchEnded compare their messages with this id and ignore those of
    // another match.
    CurrentMatchId = match.matchId;
    OpponentId = match.opponentConnId;
    KillsToWin = match.killsToWin;
    Status(Text("pvp.match_found_title", ModeLabel(_currentQueueMode, _currentTeamSize)));
    ShowSearchingUI(false);
    ShowInMatchUI(true);
    WriteScoreLine();
    SetHudModeButtonsHidden(true);
    // Last, once the match state is complete: OnSceneLoaded reads it when the arena arrives.
    ForceArenaIfNeeded(match.arenaSceneId);
}

// Loads the arena if the client is neither there nor on its way. With arena 5 and scene 2 active,
// a pending change to 5 is left alone, while a pending change to 3, or none, leads to a forced
// one. Ids below 1 name no arena and are ignored.
void PvpClientController::ForceArenaIfNeeded(int32_t arenaSceneId) {
    if (arenaSceneId < 1) return;
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    const int32_t current = Scenes::Active().BuildIndex();
    const bool pending = client && client->IsSceneTransitionInProgress();
    // Without a client the target is -1, which equals no arena id that passed the check above.
    const int32_t target = client ? client->SceneChangeTargetScene() : -1;
    Log::Info("[PvP] OnMatchFound: arenaScene={}, currentScene={}, sceneChangePending={}, pendingTarget={}",
              arenaSceneId, current, pending, target);
    if (current == arenaSceneId || (pending && target == arenaSceneId)) return;
    Log::Warning("[PvP] OnMatchFound: находимся НЕ в арене и смена не запланирована — принудительно грузим сцену {}",
                 arenaSceneId);
    if (client) client->ForceChangeScene(arenaSceneId);
}

void PvpClientController::OnSceneLoaded(const Ref<Scene>& scene) {
    // True when the arena loads before OnMatchFound: the offer is still held then. OnMatchFound
    // clears both fields, so a later load in the match skips the waiting text and only hides the
    // HUD parts again.
    const bool arrived = (_acceptedByMe || _currentOfferId != 0) && scene && scene->BuildIndex() == kArenaSceneId;
    if (!_isInMatch && !arrived) return;
    if (arrived) {
        _pendingModeLoadingCoroutine.Cancel();
        ShowOfferUI(false);
        ShowSearchingUI(false);
        Write(offerStateText, Text("pvp.waiting_players_load"));
        Status(Text("pvp.waiting_players_load"));
    }
    SetHudModeButtonsHidden(true);
    Log::Info("[PvP] OnSceneLoaded: панели скрыты для матча.");
}

void PvpClientController::OnScoreDelta(const PvpScoreDeltaMsg& score) {
    // Late messages are dropped too, since the end of a match clears both the flag and the id.
    if (!_isInMatch || score.matchId != CurrentMatchId) return;
    _aId = score.aId;
    _aScore = score.aScore;
    _bId = score.bId;
    _bScore = score.bScore;
    WriteScoreLine();
}

void PvpClientController::WriteScoreLine() {
    // Callers set the score fields first and call this afterwards. The names stand outside and the
    // scores inside, followed by the kills needed to win.
    Write(scoreText, Text("pvp.score_label", _aName, _aScore, _bScore, _bName, KillsToWin));
}

void PvpClientController::OnMatchEnded(const PvpMatchEndedMsg& ended) {
    // Everything shown in the result is written before ResetLocalState runs, because that wipes
    // the names, scores and team index used here.
    if (ended.matchId != CurrentMatchId) return;
    _aId = ended.aId;
    _aScore = ended.aScore;
    _bId = ended.bId;
    _bScore = ended.bScore;
    WriteScoreLine();
    // Any winner other than the player's own team reads as a defeat: for team 2, a winner of 1
    // does.
    const bool won = ended.winnerTeam == _myTeamIndex;
    Write(resultTitleText, Text(won ? "pvp.victory_title" : "pvp.defeat_title"));
    // A defeat reads in the colour of what went wrong, not in the gold of a win.
    if (resultTitleText)
        UIThemeCatalog::SetColor(*resultTitleText, won ? UIThemeColor::Accent : UIThemeColor::DangerText);
    // Reason 1 is a surrender or a player who left; every other value is shown as a win by score.
    Write(resultReasonText, Text(ended.reason == 1 ? "pvp.reason_surrender_or_leave" : "pvp.reason_score"));
    if (resultScoreText) {
        // Names and numbers need no translation, so this label gets plain text, after
        // LocalizedText has let go of it.
        LocalizedText::Clear(*resultScoreText);
        resultScoreText->SetText(fmt::format("{} {} : {} {}", _aName, _aScore, _bScore, _bName));
    }
    ShowResultUI(true);
    // Leaves the result panel open, which stays until UI_CloseMatchResult. The empty status clears
    // the line that a surrender may have written.
    ResetLocalState("");
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) {
        // The mode panel opens again; the skirmish panel stays hidden.
        SetShown(hud->buttonViborRegima, true);
        SetShown(hud->panelViborRegima, true);
        SetShown(hud->panelActivMission, true);
        SetShown(hud->ButtonMap, true);
        SetShown(hud->ButtonJornal, true);
    }
}

void PvpClientController::OnRespawn(const PvpRespawnMsg& /*respawn*/) {}

// Back to idle after a match or before a disconnect. Search, offer and match go together, so that
// StartSearch finds none of its blocking flags set. The queue mode and team size stay, as the next
// search or message overwrites them.
void PvpClientController::ResetLocalState(const std::string& status) {
    _isSearching = false;
    _isInMatch = false;
    CurrentMatchId = 0;
    OpponentId = 0;
    KillsToWin = 0;
    _aId = _bId = _aScore = _bScore = 0;
    _myTeamIndex = 0;
    _aName.clear();
    _bName.clear();
    _searchSec = 0;
    ClearOfferState();
    _allies.clear();
    _enemies.clear();
    ShowSearchingUI(false);
    ShowInMatchUI(false);
    if (statusText) {
        LocalizedText::Clear(*statusText);
        statusText->SetText(status);
    }
    Empty(scoreText);
}

// Only panels and the status line change here; OnMatchEnded has reset the match state already.
void PvpClientController::UI_CloseMatchResult() {
    ShowResultUI(false);
    Empty(statusText);
    ShowInMatchUI(false);
}

void PvpClientController::UI_ForfeitAndExitMatch() {
    if (!_isInMatch) return;
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    // The match stays until the server ends it.
    client->SendPvpForfeit();
    Status(Text("pvp.you_surrendered"));
}

void PvpClientController::UI_DisconnectFromServer() {
    // Takes the client itself and not only a connected one, so leaving also works while no
    // connection stands.
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    // The state is reset before the connection closes. The text is looked up right here and handed
    // on as a plain string.
    ResetLocalState(L::T("pvp.disconnecting"));
    client->Disconnect();
}

// The panels

void PvpClientController::ShowSearchingUI(bool on) {
    SetShown(findPanel, on);
}

void PvpClientController::ShowOfferUI(bool on) {
    SetShown(offerPanel, on);
}

void PvpClientController::ShowInMatchUI(bool on) {
    SetShown(inMatchPanel, on);
}

void PvpClientController::ShowResultUI(bool on) {
    SetShown(resultPanel, on);
}

// For finished text. A controller without a status label writes to the log instead, so the message
// is not lost.
void PvpClientController::SetStatus(const std::string& text) {
    if (!statusText) {
        Log::Info("[PvP] {}", text);
        return;
    }
    // The label may still hold a function from Status, so it is cleared before the plain text goes
    // in.
    LocalizedText::Clear(*statusText);
    statusText->SetText(text);
}

// For text that can be made again later. Without a label the function runs once, for the log.
void PvpClientController::Status(std::function<std::string()> make) {
    if (!statusText) {
        Log::Info("[PvP] {}", make());
        return;
    }
    LocalizedText::Show(*statusText, std::move(make));
}

void PvpClientController::SetHudModeButtonsHidden(bool hidden) {
    MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    if (!hud) return;
    // OnMatchEnded brings back five of these six by itself and leaves out the skirmish panel, so a
    // part added here usually needs a line there too.
    for (const Ref<Object>* part : {&hud->panelSxvatca, &hud->buttonViborRegima, &hud->panelViborRegima,
                                    &hud->panelActivMission, &hud->ButtonMap, &hud->ButtonJornal}) {
        SetShown(*part, !hidden);
    }
}

std::string PvpClientController::GetModeLabel(PvpQueueMode mode, int32_t teamSize) {
    // The size matters for groups only, where anything below 1 counts as 1. The two fixed labels
    // are the same in every language.
    if (mode == PvpQueueMode::GroupVsGroup) return L::T("pvp.group_size_label", std::max(teamSize, 1));
    if (mode == PvpQueueMode::Team3v3) return "3x3";
    return "1x1";
}

std::string PvpClientController::FormatTime(float sec) {
    // Whole seconds, rounded down: 75.9 gives "01:15". Minutes do not turn into hours, so 3725
    // seconds read "62:05".
    const int32_t s = FloorToInt<int32_t>(sec);
    return fmt::format("{:02}:{:02}", s / 60, s % 60);
}

}  // namespace cinder
