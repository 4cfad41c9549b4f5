/*
 * Runs the character menu from its list of rows to entering the world. OnStart builds the rows
 * from LocalEntrance's characters, adds the limit cell and starts two timers, one for the ping and
 * one for the deletion countdowns. Pressing a row stores a copy of the character with its name and
 * scene id, and GameStart later enters the world with those two. Texts with a remaining time are
 * built against the shared _countdownMoment, so it must be set before they are made.
 */
#include "client/startup/characters/meny_online_1.h"

#include <chrono>

#include "base/log.h"
#include "base/text.h"
#include "client/net/session_news.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/editor_outlet.h"
#include "client/outlets/notice_text.h"
#include "client/player/look/editor/character_look_editor_view.h"
#include "client/player/view/doll/doll.h"
#include "client/shell/kit/community_links.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/journal_palette.h"
#include "client/startup/characters/character_menu_row_view.h"
#include "client/startup/characters/character_texts.h"
#include "client/startup/connection/local_entrance.h"
#include "client/startup/entry/world_entry.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/menu/external_link.h"
#include "client/startup/services/error_report_consent.h"
#include "client/startup/startup_links.h"
#include "engine/animation/animator.h"
#include "engine/platform/deployment.h"
#include "engine/platform/desktop.h"
#include "engine/scene/application.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

// Stands in when there is no entrance to ask, or when its limit is below 1.
constexpr int32_t kFallbackCharacterLimit = LocalEntrance::DefaultMaxCharacters;
constexpr std::string_view kLimitCellName = "Лимит персонажей";
constexpr float kLimitCellOpen = 0.85f;
constexpr float kLimitCellFull = 0.6f;
constexpr float kLimitTextMinSize = 10;
constexpr float kLimitTextMaxSize = 12;
constexpr int kLossWarningPercent = 20;
constexpr Seconds kPingPeriod = 3s;
constexpr Seconds kCountdownPeriod = 1s;
constexpr float kEnteringProgress = 0.2f;

// Without an entrance a character reads as having no deletion pending, so its texts show no
// countdown.
std::optional<CharacterDeletionState> DeletionOf(int32_t playerId) {
    const auto& entrance = LocalEntrance::Instatnce;
    return entrance ? entrance->GetCharacterDeletionState(playerId) : std::nullopt;
}

// Points into the entrance's own list, not a copy, so use it at once and do not store it. Null
// means there is no entrance, and callers here treat that like an account without characters.
const std::vector<CharacterData>* Characters() {
    return LocalEntrance::Instatnce ? &LocalEntrance::Instatnce->charactersList : nullptr;
}

// Hidden children are searched too, so the label is found even while its object is switched off.
Label* FirstLabel(Object& root) {
    return root.FindInChildren<Label>(Include::Inactive);
}

}  // namespace

// The strings are the names the authored scene refers to. A member can be renamed freely, but
// changing its string cuts the link to the scene; note that some strings carry a leading
// underscore and others do not.
void MenyOnline_1::Describe(TypeBuilder<MenyOnline_1>& type) {
    type.Field("pingAndPlayer", &MenyOnline_1::_pingAndPlayer);
    type.Field("panelPlayer", &MenyOnline_1::_panelPlayer);
    type.Field("chooseHint", &MenyOnline_1::_chooseHint);
    type.Field("descriptionPlayer", &MenyOnline_1::_descriptionPlayer);
    type.Field("textIdPlayer", &MenyOnline_1::_textIdPlayer);
    type.Field("appearancePanel", &MenyOnline_1::_appearancePanel);
    type.Field("doll", &MenyOnline_1::_doll);
    type.Field("anim_preview", &MenyOnline_1::_animPreview);
    type.Field("buttonPrefab", &MenyOnline_1::_buttonPrefab);
    type.Field("buttonContainer", &MenyOnline_1::_buttonContainer);
    type.Field("panelCreateNawUser", &MenyOnline_1::_panelCreateNawUser);
    type.Field("nameUsersNew", &MenyOnline_1::_nameUsersNew);
    type.Field("panelWaitCreateUser", &MenyOnline_1::_panelWaitCreateUser);
    type.Field("textInformationWaitCreateUser", &MenyOnline_1::_textInformationWaitCreateUser);
    type.Field("buttonSharedMaps", &MenyOnline_1::_buttonSharedMaps);
    type.Field("_buttonSingleplayer", &MenyOnline_1::_buttonSingleplayer);
    type.Field("panelNews", &MenyOnline_1::_panelNews);
    type.Field("_newsButton", &MenyOnline_1::_newsButton);
    type.Field("_newsChannelButton", &MenyOnline_1::_newsChannelButton);
    type.Field("_communityButton", &MenyOnline_1::_communityButton);
    type.Field("_vkButton", &MenyOnline_1::_vkButton);
    type.Field("panelAccount", &MenyOnline_1::_panelAccount);
    type.Field("panelYvedMeny", &MenyOnline_1::_panelYvedMeny);
    type.Field("textYvedInformationMeny", &MenyOnline_1::_textYvedInformationMeny);

    type.Method("GameStart", &MenyOnline_1::GameStart);
    type.Method("CopyIdPlayer", &MenyOnline_1::CopyIdPlayer);
    type.Method("NewsToogle", &MenyOnline_1::NewsToogle);
    type.Method("ExetGame", &MenyOnline_1::ExetGame);
    type.Method("YvedPanelInformationEx", &MenyOnline_1::YvedPanelInformationEx);
    type.Method("OpenWebsite", &MenyOnline_1::OpenWebsite);
    type.Method("OpenTelegramPage", &MenyOnline_1::OpenTelegramPage);
    type.Method("OpenTelegramPage_1", &MenyOnline_1::OpenTelegramPage_1);
    type.Method("OpenVkPage", &MenyOnline_1::OpenVkPage);
    type.Method("RegisterUserWaithEn", &MenyOnline_1::RegisterUserWaithEn);
    type.Method("RegisterUserWaithEx", &MenyOnline_1::RegisterUserWaithEx);
    type.Method("RegisterUser", &MenyOnline_1::RegisterUser);
    DescribeAccount(type);
    DescribeDeletion(type);
    DescribeSessions(type);
    DescribeTwoFa(type);
    DescribeBinding(type);
}

void MenyOnline_1::OnCreate() {
    Instatnce = *this;
}

void MenyOnline_1::OnDestroy() {
    ReleaseInstance(Instatnce, *this);
}

void MenyOnline_1::OnEnable() {
    // The client must exist by the time the menu is enabled for its login results to be heard.
    if (TcpGameClient::Instatnce) Listen(TcpGameClient::Instatnce->OnLoginUserResult, &MenyOnline_1::OnLoginUserResult);
    Listen(Service<SessionNews>().OnPingMeasured, [this](int64_t) { RefreshConnectionInfo(); });
    Listen(LocalizationManager::OnLanguageChanged(), [this] {
        // RefreshCharacterLimitCell makes the cell when there is none; this test keeps a mere
        // change of language from creating it.
        if (_characterLimitCell) RefreshCharacterLimitCell();
        UpdateDeleteCountdownUi(true);
    });
}

void MenyOnline_1::OnStart() {
    const auto& client = TcpGameClient::Instatnce;
    const std::string testServer = Service<Deployment>().Read<TestServerSetting>().testServerAddress;
    // An empty setting means no test server is configured; without that test it would match a
    // client whose own address is empty.
    if (client && !testServer.empty() && client->networkAddress == testServer) {
        SceneLoader::Inform(NoticeText::Of("login.test_server_warning"));
    }
    ShowPendingDisconnectInfo();
    if (const auto* characters = Characters()) {
        for (const CharacterData& character : *characters) CreateCharacterButton(character);
    }
    RefreshCharacterLimitCell();
    RefreshAccountButtonColor();
    WireTwoFaButton();
    SceneLoader::HideLoading();

    OfferNewsLinks();
    WireSharedMapsButton();
    WireSingleplayerButton();

    // The ping starts without a delay so that the connection label is filled early. The countdown
    // waits one period, because the rows above were just labelled with the current time.
    Every(0s, kPingPeriod, [this] { CheckPing(); });
    Every(kCountdownPeriod, kCountdownPeriod, [this] { UpdateDeleteCountdownUi(); });
    ErrorReportConsent::ShowIfNeeded();
}

void MenyOnline_1::ShowPendingDisconnectInfo() {
    const std::string info = TcpGameClient::ConsumePendingDisconnectInfo();
    if (!IsBlank(info)) YvedPanelInformationEn(info);
}

// The notice window is not in this list, so a message stays up while the panels beneath it change.
void MenyOnline_1::PanelExAll() {
    for (const auto* panel :
         {&_panelPlayer, &_panelCreateNawUser, &_panelWaitCreateUser, &_panelNews, &_panelAccount}) {
        if (*panel) (*panel)->SetActive(false);
    }
}

void MenyOnline_1::YvedPanelInformationEn(const NoticeText& text) {
    // The notice is captured by value because the function is handed to LocalizedText and must not
    // depend on this call's argument.
    if (_textYvedInformationMeny) LocalizedText::Show(*_textYvedInformationMeny, [text] { return text.Make(); });
    SetShown(_panelYvedMeny, true);
}

void MenyOnline_1::YvedPanelInformationEx() {
    SetShown(_panelYvedMeny, false);
    if (_textYvedInformationMeny) LocalizedText::Clear(*_textYvedInformationMeny);
}

// Pressing again does not close the news: the panel is hidden with the others and then shown once
// more.
void MenyOnline_1::NewsToogle() {
    PanelExAll();
    SetShown(_panelNews, true);
}

void MenyOnline_1::OfferNewsLinks() {
    const auto offer = [](const Ref<Object>& button, const std::string& url) {
        SetShown(button, !IsBlank(url));
        return !IsBlank(url);
    };
    const auto& community = Service<CommunityLinks>();
    // The three results are stored before they are combined. Calling `offer` inside the `||` below
    // would stop at the first address found and leave the later buttons' visibility unset.
    const bool news = offer(_newsChannelButton, Service<StartupLinks>().telegramURL);
    const bool chat = offer(_communityButton, community.telegramURL_1);
    const bool vk = offer(_vkButton, community.VkURL_1);
    // The window only points to them.
    SetShown(_newsButton, news || chat || vk);
}

void MenyOnline_1::OpenWebsite() {
    if (TcpGameClient::Instatnce) ExternalLink::Open(TcpGameClient::Instatnce->SiteUrl(""));
}

void MenyOnline_1::OpenTelegramPage() {
    ExternalLink::Open(Service<CommunityLinks>().telegramURL_1);
}

void MenyOnline_1::OpenTelegramPage_1() {
    ExternalLink::Open(Service<StartupLinks>().telegramURL);
}

void MenyOnline_1::OpenVkPage() {
    ExternalLink::OpenVk(Service<CommunityLinks>().VkURL_1);
}

// The map browsers, which only a game with the map editor has.

void MenyOnline_1::WireSharedMapsButton() {
    if (!_buttonSharedMaps) return;
    _buttonSharedMaps->Owner().SetActive(Service<EditorOutlet>().OffersMapBrowsers());
    // Dropping the earlier subscription first keeps one handler per button if the wiring runs
    // again; otherwise one press would open the maps twice.
    _buttonSharedMaps->OnClick.Unsubscribe(*this);
    _buttonSharedMaps->OnClick.Subscribe(*this, [this] { OpenSharedMaps(); });
}

void MenyOnline_1::WireSingleplayerButton() {
    if (!_buttonSingleplayer) return;
    _buttonSingleplayer->Owner().SetActive(Service<EditorOutlet>().OffersSingleplayer());
    _buttonSingleplayer->OnClick.Unsubscribe(*this);
    _buttonSingleplayer->OnClick.Subscribe(*this, [this] { OpenSingleplayer(); });
}

// The result points either at this menu's own copy or into the entrance's list, so it holds only
// until the selection or that list changes.
const CharacterData* MenyOnline_1::MapHero() const {
    if (_hasSelectedCharacter) return &_selectedCharacter;
    const auto* characters = Characters();
    return characters && !characters->empty() ? &characters->front() : nullptr;
}

void MenyOnline_1::OpenSharedMaps() {
    std::string name = _nameUser;
    const auto* characters = Characters();
    // With no name chosen, this takes the first character of the account, the same one MapHero
    // falls back to when nothing is selected.
    if (name.empty() && characters && !characters->empty()) name = characters->front().name.value_or(std::string());
    Service<EditorOutlet>().OpenSharedMaps(name, MapHero());
}

void MenyOnline_1::OpenSingleplayer() {
    Service<EditorOutlet>().OpenSingleplayer(MapHero());
}

void MenyOnline_1::ExetGame() {
    App().RequestQuit();
}

// The rows.

void MenyOnline_1::CreateCharacterButton(const CharacterData& character) {
    if (!_buttonPrefab || !_buttonContainer) return;
    Object& row = _buttonPrefab->Clone(_buttonContainer.Get());
    row.SetName(fmt::format("Character {}", character.player_id));
    // The template may be kept hidden in the scene, so the copy is switched on explicitly.
    row.SetActive(true);
    if (auto* view = row.Get<CharacterMenuRowView>()) {
        _characterRows[character.player_id] = *view;
        // Besides marking a row made again for the chosen character, this first call lets the view
        // record its normal colour before any press repaints it.
        view->SetSelected(_hasSelectedCharacter && _selectedCharacter.player_id == character.player_id);
    }
    if (Label* label = FirstLabel(row)) {
        // Must come before the label is built, since BuildCharacterButtonLabel measures the time
        // left from this moment.
        _countdownMoment = Time::UtcNow();
        label->SetText(BuildCharacterButtonLabel(character));
        _characterButtonTexts[character.player_id] = *label;
    }
    if (auto* button = row.Get<Button>()) {
        // The handler keeps its own copy of the character, so it does not depend on the entrance's
        // list staying in place. A press therefore shows the level, coins and played time as they
        // were when the row was made, while the deletion state is looked up by id each time.
        button->OnClick.Subscribe(*this, [this, character] { OnButtonClicked(character); });
    }
}

void MenyOnline_1::RefreshCharacterLimitCell() {
    if (!_buttonPrefab || !_buttonContainer) return;
    if (!_characterLimitCell) CreateCharacterLimitCell();

    const auto* characters = Characters();
    const int32_t count = characters ? static_cast<int32_t>(characters->size()) : 0;
    int32_t limit = LocalEntrance::Instatnce ? LocalEntrance::Instatnce->maxCharacters : kFallbackCharacterLimit;
    // A limit of 0 would disable the cell even for an account with no characters, leaving no way
    // to create the first.
    if (limit < 1) limit = kFallbackCharacterLimit;
    // With a limit of 3, two characters leave the cell pressable at opacity 0.85; a third disables
    // it and dims it to 0.6. A count above the limit is treated as full too.
    const bool hasRoom = count < limit;

    if (_characterLimitText) {
        LocalizedText::Bind(*_characterLimitText, hasRoom ? "menu.char_limit_free" : "menu.char_limit_full")
            .SetArgs(count, limit);
    }
    if (_characterLimitButton) _characterLimitButton->SetInteractable(hasRoom);
    if (_chooseHint) LocalizedText::Bind(*_chooseHint, count > 0 ? "characters.choose" : "characters.choose_first");
    _characterLimitCell->GetOrAdd<CanvasGroup>().SetAlpha(hasRoom ? kLimitCellOpen : kLimitCellFull);
    // Rows added since the last refresh may stand after the cell, so it is moved to the end again.
    _characterLimitCell->SetAsLastSibling();
}

// Needs _buttonPrefab and _buttonContainer, which RefreshCharacterLimitCell checks before calling.
// The cell is a copy of the row template, so the parts that belong to a character row are adjusted
// below.
void MenyOnline_1::CreateCharacterLimitCell() {
    Object& cell = _buttonPrefab->Clone(_buttonContainer.Get());
    cell.SetName(std::string(kLimitCellName));
    cell.SetActive(true);
    _characterLimitCell = cell;
    if (Label* label = FirstLabel(cell)) {
        _characterLimitText = *label;
        label->SetBestFit(true);
        label->SetMinFontSize(kLimitTextMinSize);
        // The upper size is at least 12, which keeps it above the minimum of 10: a template size
        // of 9 becomes 12, while 16 stays 16.
        label->SetMaxFontSize(std::max(label->FontSize(), kLimitTextMaxSize));
    }
    if (auto* button = cell.Get<Button>()) {
        _characterLimitButton = *button;
        // Clears handlers the button may have brought from the template, so that a press does
        // nothing but begin a creation.
        button->OnClick.Reset();
        button->OnClick.Subscribe(*this, [this] {
            // A press while the creation panel is already open is ignored.
            if (!_panelCreateNawUser || !_panelCreateNawUser->IsActiveSelf()) CreateUserToogle();
        });
    }
    if (auto* view = cell.Get<CharacterMenuRowView>()) {
        // The cell stands for no character and is not entered in _characterRows, so
        // OnButtonClicked does not touch its mark; it is hidden once here.
        SetShown(view->selectionMark, false);
    }
}

void MenyOnline_1::OnButtonClicked(const CharacterData& character) {
    _selectedCharacter = character;
    _hasSelectedCharacter = true;
    // Rows are matched by id, so the same pass marks the new row and unmarks the previous one.
    for (const auto& [playerId, view] : _characterRows) {
        if (view) view->SetSelected(playerId == character.player_id);
    }
    // Closes the other panels first; this also hides the card itself, so showing it has to follow.
    PanelExAll();
    SetShown(_panelPlayer, true);

    _countdownMoment = Time::UtcNow();
    if (_descriptionPlayer) _descriptionPlayer->SetText(BuildCharacterDescription(character));
    if (_textIdPlayer) _textIdPlayer->SetText(std::to_string(character.player_id));
    // A character without a name leaves this empty, and GameStart then does nothing.
    _nameUser = character.name.value_or(std::string());
    selectedSceneId = WorldEntry::ExtractSceneId(&character);
    UpdateDeleteActionButtonText(character);
    DrawPreview(character);
}

std::optional<int32_t> MenyOnline_1::SelectedPlayerId() const {
    return _hasSelectedCharacter ? std::optional(_selectedCharacter.player_id) : std::nullopt;
}

// The deletion state is asked for at each build instead of being stored with the character, so a
// deletion scheduled or cancelled in the entrance shows at the next tick of the countdown.
std::string MenyOnline_1::BuildCharacterDescription(const CharacterData& character) const {
    return CharacterTexts::BuildCharacterDescription(character, DeletionOf(character.player_id), _countdownMoment);
}

std::string MenyOnline_1::BuildCharacterButtonLabel(const CharacterData& character) const {
    return CharacterTexts::BuildCharacterButtonLabel(character, DeletionOf(character.player_id), _countdownMoment);
}

void MenyOnline_1::UpdateDeleteCountdownUi(bool sameMoment) {
    // A change of language says again the time left as last shown.
    if (!sameMoment) _countdownMoment = Time::UtcNow();
    if (const auto* characters = Characters()) {
        for (const CharacterData& character : *characters) {
            const auto label = _characterButtonTexts.find(character.player_id);
            // A character in the list may have no row here, or a row whose label is gone; it is
            // skipped.
            if (label != _characterButtonTexts.end() && label->second) {
                label->second->SetText(BuildCharacterButtonLabel(character));
            }
        }
    }
    // The card's texts are kept current even while its panel is hidden, so it needs no refresh
    // when shown again.
    if (_hasSelectedCharacter) {
        if (_descriptionPlayer) _descriptionPlayer->SetText(BuildCharacterDescription(_selectedCharacter));
        UpdateDeleteActionButtonText(_selectedCharacter);
    }
}

// Into the world.

void MenyOnline_1::GameStart() {
    // Nothing is started until a named character is chosen and both the loader and the client
    // exist; leaving before LoadSceneEn keeps a loading screen from appearing with nothing behind
    // it.
    if (_nameUser.empty()) return;
    auto* loader = SceneLoader::Instatnce.Get();
    if (!loader || !TcpGameClient::Instatnce) return;
    loader->LoadSceneEn(NoticeText::Of("login.loading_data"), kEnteringProgress);
    // LoadToken is read after LoadSceneEn has begun this load; read earlier, it could belong to
    // the state before it.
    StartRoutine(WorldEntry::EnterWorld(_nameUser, loader->LoadToken(), selectedSceneId));
}

void MenyOnline_1::OnLoginUserResult(int32_t ok, const std::string& info) {
    // Zero is the failure code here; other results need nothing from the menu.
    if (ok != 0) return;
    // A rejected token cannot be cured from this menu, so the player is sent back to authorization
    // instead of seeing the notice. Without an entrance the same text is shown as an ordinary
    // failure.
    if (LocalEntrance::Instatnce && LocalEntrance::IsTokenAuthError(info)) {
        LocalEntrance::Instatnce->RedirectToAuthorizationForTokenIssue(info);
        return;
    }
    // GameStart put the loading screen up, and it has to go before the notice so that the player
    // returns to a usable menu.
    SceneLoader::HideLoading();
    YvedPanelInformationEn(IsBlank(info) ? NoticeText::Of("login.login_failed_default") : NoticeText(info));
}

void MenyOnline_1::CopyIdPlayer() {
    if (!_textIdPlayer) return;
    // Copies the id as the card shows it, so the clipboard matches what the player sees; an empty
    // label leaves the clipboard alone.
    const std::string id(_textIdPlayer->Text());
    if (id.empty()) return;
    Service<Desktop>().SetClipboard(id);
    SceneLoader::Inform(NoticeText::Of("menu.id_copied", id));
}

// The connection label.

void MenyOnline_1::CheckPing() {
    if (_pingInFlight) return;
    _pingInFlight = true;
    // Refreshing before the ping also covers a lost connection: no ping is sent then and no answer
    // would come to update the label.
    RefreshConnectionInfo();
    // The answer refreshes the label; until then it shows the previous round trip.
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendPing();
    _pingInFlight = false;
}

Color MenyOnline_1::ConnectionBadColor() {
    return JournalPalette::DangerText();
}

void MenyOnline_1::RefreshConnectionInfo() {
    if (!_pingAndPlayer) return;
    // Remembered before the first recolouring, so that the scene's own colour can return after a
    // poor spell.
    if (!_pingTextDefaultColor) _pingTextDefaultColor = _pingAndPlayer->GetColor();
    const TcpGameClient* client = TcpGameClient::Connected();
    if (!client) {
        LocalizedText::Bind(*_pingAndPlayer, "ping.disconnected");
        _pingAndPlayer->SetColor(ConnectionBadColor());
        return;
    }
    // A change of language says again the figures of the last measure, not those of that moment.
    const int32_t loss = client->PacketLossPercent();
    const int64_t rtt = client->LastPingRttMs();
    // A negative time means there is no measure to show, hence the dash; 0 is a valid time and is
    // shown as a number.
    const std::string shownRtt = rtt < 0 ? std::string("—") : std::to_string(rtt);
    LocalizedText::Show(*_pingAndPlayer, [shownRtt, loss] {
        return L::T("net.server_location_label", shownRtt) + " | " + L::T("ping.packet_loss", loss);
    });
    // Packet loss alone decides the colour: 19 percent keeps the normal one, 20 percent turns it
    // bad, and a long round trip changes nothing.
    _pingAndPlayer->SetColor(loss < kLossWarningPercent ? *_pingTextDefaultColor : ConnectionBadColor());
}

}  // namespace cinder
