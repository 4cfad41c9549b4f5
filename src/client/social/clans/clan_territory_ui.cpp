/*
 * Keeps the last territory state the server reported and draws the window's cards and the border
 * in the scene from it. Opening the window, loading the territory's scene or a "refresh" reply
 * sends "terr_info"; the reply comes back through ApplyResponse, which fills the shared static
 * state, then redraws the cards if the window is open and applies the border. Buying and expanding
 * pass through a confirmation that holds the command to send, and change nothing locally. OnFrame
 * retries the border until its side matches the reported one.
 */
#include "client/social/clans/clan_territory_ui.h"

#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/journal_palette.h"
#include "client/social/clans/clan_objects.h"
#include "client/social/clans/clan_rules.h"
#include "client/social/clans/clan_teleport_ui.h"
#include "client/social/clans/clans_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr double kZoneRetry = 0.5;
/// The light over the territory, as the clan base shows it.
constexpr Color kZoneColor{1, 1, 1, 0.35f};
// The "size" tag, then level, maximum level, side, next side, price and the centre's two
// coordinates.
constexpr size_t kSizeFields = 8;

// Path of a card's parts in the window: index 1 gives "Card_trader/", to which "Title" or
// "ButtonBuy" is added.
std::string CardPrefix(int index) {
    return "Card_" + std::string(ClanTerritoryUI::Keys.at(static_cast<size_t>(index))) + "/";
}

// Equal within a millionth of the larger side: 20 and 20.00001 match, 20 and 21 do not. The tiny
// floor lets two zeros match, since the comparison is strict and their scale is 0.
bool SameSide(float built, float side) {
    const float scale = std::max(std::abs(built), std::abs(side));
    return std::abs(built - side) < std::max(0.000001f * scale, 8 * std::numeric_limits<float>::denorm_min());
}

}  // namespace

void ClanTerritoryUI::Describe(TypeBuilder<ClanTerritoryUI>&) {}

ClanTerritoryUI& ClanTerritoryUI::EnsureInstance() {
    // Instance is set by OnCreate through ClaimInstance, and the return below relies on that
    // having happened.
    if (!Instance) Object::CreatePersistent("ClanTerritoryUI").Add<ClanTerritoryUI>();
    return *Instance;
}

void ClanTerritoryUI::OpenPanel() {
    EnsureInstance().Open();
}

void ClanTerritoryUI::HandleServerResponse(std::string_view info) {
    EnsureInstance().ApplyResponse(info);
}

bool ClanTerritoryUI::IsLocalInTerritory() {
    return ClanObjects::IsLocalInTerritory();
}

void ClanTerritoryUI::HookSceneLoads() {
    static bool hooked = false;
    // The exchange returns the old value, so a second call leaves here; a second subscription
    // would ask the server twice per load.
    if (std::exchange(hooked, true)) return;
    Scenes::OnLoaded().Subscribe([](const Ref<Scene>& scene, LoadMode) { OnSceneLoaded(scene); });
}

void ClanTerritoryUI::OnSceneLoaded(const Ref<Scene>& scene) {
    if (!scene || scene->BuildIndex() != SceneId) return;
    ClanTerritoryUI& ui = EnsureInstance();
    // Dropped before asking, so that the reply's ApplyZone looks the border up in the newly loaded
    // scene instead of using the previous load's.
    ui._zone = nullptr;
    ui.Send("terr_info");
}

void ClanTerritoryUI::OnCreate() {
    ClaimInstance(Instance, *this);
}

std::string ClanTerritoryUI::ServiceName(int index) {
    static constexpr std::array<std::string_view, 5> kKeys = {"clan.terr_name_territory", "clan.terr_name_trader",
                                                              "clan.terr_name_conductor", "clan.terr_name_mechanic",
                                                              "clan.terr_name_storekeeper"};
    // The keys stand in the order of Keys, with the territory first. An index outside 0 to 4 is
    // clamped, so 7 gives the storekeeper.
    return L::T(kKeys.at(static_cast<size_t>(std::clamp(index, 0, 4))));
}

std::string ClanTerritoryUI::ServiceDesc(int index) {
    static constexpr std::array<std::string_view, 5> kKeys = {"clan.terr_desc_territory", "clan.terr_desc_trader",
                                                              "clan.terr_desc_conductor", "clan.terr_desc_mechanic",
                                                              "clan.terr_desc_storekeeper"};
    return L::T(kKeys.at(static_cast<size_t>(std::clamp(index, 0, 4))));
}

// Returns false when the window could not be built; nothing is bound then, and the next Open tries
// again.
bool ClanTerritoryUI::BuildUiIfNeeded() {
    if (_frame.IsBuilt()) return true;
    JournalWindowControls* view = _frame.Build(JournalUI::Window::Territory, "clan.terr_title");
    if (!view) return false;
    _enter = ClanServices::TintedButton::Bind(*view, "ButtonEnter", [this] { EnterOrExit(); }, "clan.terr_enter");
    view->Bind(
        "ButtonTeleports",
        [this] {
            Close();
            ClanTeleportUI::OpenPanel();
        },
        "clan.tele_button");
    for (int index = 0; index < static_cast<int>(Keys.size()); ++index) {
        const std::string prefix = CardPrefix(index);
        Card& card = _cards.at(static_cast<size_t>(index));
        card.title = view->Part<Label>(prefix + "Title");
        card.desc = view->Part<Label>(prefix + "Desc");
        card.status = view->Part<Label>(prefix + "Status");
        // The index is captured by value, because the loop variable is gone by the time the button
        // is pressed.
        card.buy = ClanServices::TintedButton::Bind(*view, prefix + "ButtonBuy", [this, index] { AskBuy(index); });
    }
    return true;
}

void ClanTerritoryUI::Open() {
    if (!BuildUiIfNeeded()) return;
    // Draws whatever state is already held, then asks for a newer one, so a reopened window shows
    // the last known values until the reply arrives.
    _frame.Show(_hasState);
    RefreshCards();
    Send("terr_info");
}

void ClanTerritoryUI::Close() {
    _frame.Close();
}

bool ClanTerritoryUI::IsOpen() const {
    return _frame.IsOpen();
}

void ClanTerritoryUI::Send(std::string_view command) {
    _frame.Send(command);
}

void ClanTerritoryUI::SendExit() {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendPacket(MessageId::HomeExitRequest);
}

void ClanTerritoryUI::ApplyResponse(std::string_view info) {
    // Comes before any check of the text, so even a reply that is then rejected ends the waiting
    // that blocks the buttons.
    _frame.ClearWait();
    if (!info.starts_with(ResponsePrefix)) return;
    if (info.substr(ResponsePrefix.size()) == "refresh") return Send("terr_info");
    // The parts read below are 0 the state mark, 1 the manager flag, 2 the treasury, 3 to 7 the
    // services in the order of Keys, 8 the size and 9 the notice.
    const auto parts = ClanRules::SplitServiceReply(info, ResponsePrefix, kSplitLimit);
    if (!parts) return;
    const std::vector<std::string>& p = *parts;
    // An "x" reply carries no state: the stored values stay as they are and just the notice is
    // shown.
    if (p[0] != "x") {
        _canManage = p[1] == "1";
        _gold = ClanRules::ServiceInt(p[2]);
        if (ClansUI* clans = ClansUI::Instance.Get()) clans->ShowOwnTreasury(_gold);
        for (size_t index = 0; index < Keys.size(); ++index) {
            // Position picks the service, and the first field is not read. With ":0:500" in part
            // 4, the trader is not owned and costs 500; missing fields mean not owned and price 0.
            const std::vector<std::string> fields = Split(p[3 + index], ':');
            _owned[index] = fields.size() >= 2 && fields[1] == "1";
            _prices[index] = fields.size() >= 3 ? ClanRules::ServiceInt(fields[2]) : 0;
        }
        const std::vector<std::string> size = Split(p[8], ':');
        // A size part that is too short or lacks its tag leaves the earlier size, price and centre
        // in place.
        if (size.size() >= kSizeFields && size[0] == "size") {
            _expandLevel = ClanRules::ServiceInt(size[1]);
            _expandMax = ClanRules::ServiceInt(size[2]);
            _side = ClanRules::ServiceInt(size[3]);
            _nextSide = ClanRules::ServiceInt(size[4]);
            _expandPrice = ClanRules::ServiceInt(size[5]);
            _zoneCenter = {ClanRules::ServiceFloat(size[6]), ClanRules::ServiceFloat(size[7])};
        }
        _hasState = true;
    }
    ClanServices::ShowNotice(p[9]);
    // A closed window needs no redraw, as Open refreshes the cards itself.
    if (IsOpen()) RefreshCards();
    ApplyZone();
}

void ClanTerritoryUI::RefreshCards() {
    if (!_frame.IsBuilt()) return;
    if (Label* treasury = _frame.Treasury()) {
        if (_hasState) {
            LocalizedText::Bind(*treasury, "clan.terr_treasury").SetArgs(_gold);
        } else {
            LocalizedText::Clear(*treasury);
        }
    }
    if (Label* hint = _frame.Hint(); _hasState && hint) {
        LocalizedText::Bind(*hint, _canManage ? "clan.terr_hint" : "clan.terr_only_managers");
    }
    const bool territoryOwned = _owned[0];
    for (int index = 0; index < static_cast<int>(Keys.size()); ++index) {
        Card& card = _cards.at(static_cast<size_t>(index));
        const bool owned = _owned.at(static_cast<size_t>(index));
        // The territory comes first: until it is owned, the other four cards name that need
        // instead of a price and cannot be pressed.
        const bool needsTerritory = index != 0 && !territoryOwned;
        if (card.title) LocalizedText::Show(*card.title, [index] { return ServiceName(index); });
        if (card.desc) LocalizedText::Show(*card.desc, [index] { return ServiceDesc(index); });
        if (card.status) {
            LocalizedText::Bind(*card.status, owned ? "clan.terr_owned" : "clan.terr_not_owned");
            card.status->SetColor(owned ? OwnedColor() : MutedColor());
        }
        bool pressable = false;
        bool shown = true;
        // The other branch is for the owned territory alone, whose buy button turns into the
        // expansion button.
        if (index != 0 || !territoryOwned) {
            shown = !owned;
            if (card.buy.label) {
                if (needsTerritory) {
                    LocalizedText::Bind(*card.buy.label, "clan.terr_need_territory");
                } else {
                    LocalizedText::Bind(*card.buy.label, "clan.terr_buy").SetArgs(_prices.at(index));
                }
            }
            pressable = _hasState && _canManage && !owned && !needsTerritory;
        } else {
            const bool more = CanExpandMore();
            if (card.status) {
                // The "max" text needs a known maximum: level 3 of 3 shows it, while a maximum of
                // 0 keeps the plain size text. This replaces the owned text set above but keeps
                // its colour.
                LocalizedText::Bind(*card.status, more || _expandMax < 1 ? "clan.terr_size" : "clan.terr_size_max")
                    .SetArgs(_side);
            }
            shown = more;
            if (card.buy.label)
                LocalizedText::Bind(*card.buy.label, "clan.terr_expand").SetArgs(_nextSide, _expandPrice);
            pressable = _hasState && _canManage && more;
        }
        if (card.buy.button) card.buy.button->Owner().SetActive(shown);
        card.buy.SetPressable(pressable, BuyButtonColor());
    }
    const bool inside = IsLocalInTerritory();
    // A player inside can leave even before any state has arrived; entering needs a reported,
    // owned territory.
    const bool canEnter = inside || (_hasState && territoryOwned);
    if (_enter.label) LocalizedText::Bind(*_enter.label, inside ? "clan.terr_exit" : "clan.terr_enter");
    _enter.SetPressable(canEnter, EnterButtonColor());
}

void ClanTerritoryUI::AskBuy(int index) {
    if (index == 0 && _owned[0]) return AskExpand();
    const auto slot = static_cast<size_t>(index);
    // The card's conditions are tested again, since a press may meet a state that differs from the
    // one last drawn.
    if (IsWaiting() || !_canManage || _owned.at(slot) || (index != 0 && !_owned[0])) return;
    // Copied now, so the question keeps this price when it is rebuilt in another language or a new
    // reply changes the stored one.
    const int32_t price = _prices.at(slot);
    // For the trader the command is "terr_buy:trader"; the price appears in the question but is
    // not sent.
    _frame.ShowConfirm("terr_buy:" + std::string(Keys.at(slot)),
                       [index, price] { return L::T("clan.terr_confirm_buy", ServiceName(index), price); });
}

void ClanTerritoryUI::AskExpand() {
    if (IsWaiting() || !_canManage || !_owned[0] || !CanExpandMore()) return;
    // The three numbers are frozen in the captures, so a reply arriving meanwhile cannot alter the
    // question being read.
    _frame.ShowConfirm(std::string(ExpandKey), [side = _side, next = _nextSide, price = _expandPrice] {
        return L::T("clan.terr_confirm_expand", side, next, price);
    });
}

void ClanTerritoryUI::EnterOrExit() {
    if (IsWaiting()) return;
    // Both windows are closed before the request goes out, so neither is left open over the scene
    // change.
    Close();
    if (ClansUI* clans = ClansUI::Instance.Get()) ClansUI::SetActiveSafe(clans->panel_clans, false);
    if (IsLocalInTerritory()) {
        SendExit();
    } else {
        Send("terr_enter");
    }
}

void ClanTerritoryUI::OnFrame() {
    if (!_hasState || _side <= 0) return;
    // Compares the side alone. A reply that moves just the centre is drawn by ApplyResponse, which
    // calls ApplyZone directly.
    if (_zone && SameSide(Service<BuildingOutlet>().TerritoryBorderSide(*_zone), static_cast<float>(_side))) return;
    const double now = Time::UnscaledNow();
    // Limits the lookup and rebuild to one try per kZoneRetry while the border is missing or has
    // another side; the unscaled clock keeps this independent of game speed.
    if (now < _nextZoneTry) return;
    _nextZoneTry = now + kZoneRetry;
    ApplyZone();
}

void ClanTerritoryUI::ApplyZone() {
    if (!_hasState || _side <= 0) return;
    BuildingOutlet& building = Service<BuildingOutlet>();
    // The lookup may give nothing, in which case _zone stays empty and OnFrame tries again. A
    // border already held is reused and rebuilt with the current side and centre.
    if (!_zone) _zone = building.TerritoryBorder(SceneId, kZoneColor);
    if (_zone) building.RebuildTerritoryBorder(*_zone, static_cast<float>(_side), _zoneCenter);
}

}  // namespace cinder
