/*
 * Runs the window where a clan's buffs are upgraded and bought, drawing its cards from the last
 * server reply. Opening it builds the widgets once, shows what is already known and asks the
 * server for the current state. ApplyResponse stores rights, treasury, levels and end times, and
 * redraws if the window is open. A press on a card changes none of this: it opens a confirmation
 * that carries a command, and the cards change when a reply arrives. While the window is open,
 * OnFrame redraws it about once a second to keep the remaining time current.
 */
#include "client/social/clans/clan_buffs_ui.h"

#include <cmath>

#include "base/text.h"
#include "client/progression/economy/game_economy_client.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/journal_palette.h"
#include "client/social/clans/clan_rules.h"
#include "client/social/clans/clans_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr double kCountdownStep = 1;
constexpr double kSecondsPerMinute = 60;

// The widgets are looked up by this path, so the entries of Keys must match the card names in the
// authored window.
std::string CardPrefix(int index) {
    return "Card_" + std::string(ClanBuffsUI::Keys.at(static_cast<size_t>(index))) + "/";
}

int64_t UpgradeCost(int32_t level) {
    return GameEconomyClient::ClanSkillUpgradeCost(level);
}

}  // namespace

void ClanBuffsUI::Describe(TypeBuilder<ClanBuffsUI>&) {}

ClanBuffsUI& ClanBuffsUI::EnsureInstance() {
    if (!Instance) Object::Create("ClanBuffsUI").Add<ClanBuffsUI>();
    // Relies on Add having run OnCreate, which claims Instance, by the time it returns.
    return *Instance;
}

void ClanBuffsUI::OpenPanel() {
    EnsureInstance().Open();
}

// A reply may arrive before the window was ever opened. The object is then created just to hold
// the state, which the next Open draws.
void ClanBuffsUI::HandleServerResponse(std::string_view info) {
    EnsureInstance().ApplyResponse(info);
}

void ClanBuffsUI::OnCreate() {
    if (!ClaimInstance(Instance, *this)) return;
}

void ClanBuffsUI::OnDestroy() {
    _frame.Destroy();
}

std::string ClanBuffsUI::BuffName(int index) {
    return L::T(index == 0 ? "clan.buff_exp" : index == 1 ? "clan.buff_regen" : "clan.buff_damage");
}

std::string ClanBuffsUI::BonusText(int index, int32_t level) {
    return L::T(index == 0   ? "clan.buff_bonus_exp"
                : index == 1 ? "clan.buff_bonus_regen"
                             : "clan.buff_bonus_damage",
                level);
}

bool ClanBuffsUI::BuildUiIfNeeded() {
    // The cards are bound only on the call that builds the frame. If building fails, nothing is
    // bound and the next Open tries again.
    if (_frame.IsBuilt()) return true;
    JournalWindowControls* view = _frame.Build(JournalUI::Window::Buffs, "clan.buffs_title");
    if (!view) return false;
    for (int index = 0; index < static_cast<int>(Keys.size()); ++index) {
        const std::string prefix = CardPrefix(index);
        Card& card = _cards.at(static_cast<size_t>(index));
        card.title = view->Part<Label>(prefix + "Title");
        card.status = view->Part<Label>(prefix + "Status");
        card.level = view->Part<Label>(prefix + "Level");
        card.bonus = view->Part<Label>(prefix + "Bonus");
        card.buy = ClanServices::TintedButton::Bind(*view, prefix + "ButtonBuy", [this, index] { AskBuy(index); });
        card.up = ClanServices::TintedButton::Bind(*view, prefix + "ButtonUp", [this, index] { AskUpgrade(index); });
    }
    return true;
}

void ClanBuffsUI::Open() {
    if (!BuildUiIfNeeded()) return;
    _frame.Show(_hasState);
    // Draws the previous reply at once, before the answer to the request below. With no reply so
    // far, the treasury is blank and the buttons cannot be pressed.
    RefreshCards();
    _frame.Send("buff_info");
}

void ClanBuffsUI::Close() {
    _frame.Close();
}

bool ClanBuffsUI::IsOpen() const {
    return _frame.IsOpen();
}

void ClanBuffsUI::ApplyResponse(std::string_view info) {
    // Ends the wait before parsing, so a reply that cannot be split does not leave the buttons'
    // handlers refusing presses.
    _frame.ClearWait();
    const auto parts = ClanRules::SplitServiceReply(info, ResponsePrefix, kSplitLimit);
    if (!parts) return;
    // Part 1 holds the right to manage, 2 the treasury, 3 the clan level, 4 the activation price,
    // 5 to 7 the buffs in the order of Keys, and 8 the notice. A longer Keys would run into the
    // notice.
    const std::vector<std::string>& p = *parts;
    _canManage = p[1] == "1";
    _gold = ClanRules::ServiceInt(p[2]);
    // What the treasury paid for a buff comes off the clan's card behind the window too.
    if (ClansUI* clans = ClansUI::Instance.Get()) clans->ShowOwnTreasury(_gold);
    _clanLevel = ClanRules::ServiceInt(p[3]);
    // A price of zero or less is ignored and the last known one stays.
    if (const int32_t cost = ClanRules::ServiceInt(p[4]); cost > 0) _activateCost = cost;
    const double now = Time::RealNow();
    for (size_t index = 0; index < Keys.size(); ++index) {
        // The level is the second field and the seconds left are the third; the first is not read.
        // An entry ending in ":2:90" means level 2, running out 90 seconds from now. With fewer
        // than three fields the buff counts as unlearned and not running.
        const std::vector<std::string> fields = Split(p[5 + index], ':');
        const bool complete = fields.size() >= 3;
        _levels[index] = complete ? ClanRules::ServiceInt(fields[1]) : 0;
        const int64_t seconds = complete ? ClanRules::ServiceInt64(fields[2]) : 0;
        // Stored as a moment on the real clock rather than a duration, so later redraws can count
        // down without asking the server again.
        _endsAt[index] = seconds < 1 ? 0 : now + static_cast<double>(seconds);
    }
    _hasState = true;
    ClanServices::ShowNotice(p[8]);
    if (IsOpen()) RefreshCards();
}

void ClanBuffsUI::RefreshCards() {
    if (!_frame.IsBuilt()) return;
    if (Label* treasury = _frame.Treasury()) {
        if (_hasState) {
            LocalizedText::Bind(*treasury, "clan.buffs_treasury").SetArgs(_gold, _clanLevel);
        } else {
            LocalizedText::Clear(*treasury);
        }
    }
    if (Label* hint = _frame.Hint(); _hasState && hint) {
        LocalizedText::Bind(*hint, _canManage ? "clan.buffs_hint" : "clan.buff_only_managers");
    }
    const double now = Time::RealNow();
    for (int index = 0; index < static_cast<int>(Keys.size()); ++index) {
        Card& card = _cards.at(static_cast<size_t>(index));
        const int32_t level = _levels.at(static_cast<size_t>(index));
        const double remaining = _endsAt.at(static_cast<size_t>(index)) - now;
        if (card.title) LocalizedText::Show(*card.title, [index] { return BuffName(index); });
        if (card.level) LocalizedText::Bind(*card.level, "clan.buff_level").SetArgs(level);
        if (card.bonus) {
            if (level < 1) {
                LocalizedText::Bind(*card.bonus, "clan.buff_not_learned");
            } else {
                LocalizedText::Show(*card.bonus, [index, level] { return BonusText(index, level); });
            }
        }
        // A buff that is not learned never shows as active, whatever its end time.
        const bool active = level >= 1 && remaining > 0;
        if (card.status) {
            if (active) {
                // Rounds up, so a running buff never shows zero minutes: 30 seconds left give 1
                // minute, and 3601 seconds give 61, shown as 1 hour 1 minute.
                const int64_t minutes = static_cast<int64_t>(std::ceil(remaining / kSecondsPerMinute));
                LocalizedText::Show(*card.status, [minutes] {
                    return L::T("clan.buff_active", L::T("clan.buff_time_hm", minutes / 60, minutes % 60));
                });
                card.status->SetColor(ActiveColor());
            } else {
                LocalizedText::Bind(*card.status, "clan.buff_inactive");
                card.status->SetColor(MutedColor());
            }
        }
        const bool canUpgrade = _hasState && _canManage && level < kHighestLevel;
        if (card.up.label) {
            if (level <= kHighestLevel - 1) {
                // The cost is looked up by the level held now, so at level 2 it is the price of
                // reaching level 3.
                LocalizedText::Bind(*card.up.label, "clan.buff_upgrade").SetArgs(UpgradeCost(level));
            } else {
                LocalizedText::Bind(*card.up.label, "clan.buff_max");
            }
        }
        card.up.SetPressable(canUpgrade, UpgradeButtonColor());
        // Buying needs a learned buff but not an idle one: while it runs, the same button offers
        // to extend it.
        const bool canBuy = level > 0 && _hasState && _canManage;
        if (card.buy.label) {
            LocalizedText::Bind(*card.buy.label, active ? "clan.buff_extend" : "clan.buff_buy").SetArgs(_activateCost);
        }
        card.buy.SetPressable(canBuy, BuyButtonColor());
    }
}

void ClanBuffsUI::AskUpgrade(int index) {
    const int32_t level = Level(index);
    if (IsWaiting() || !_canManage || level > kHighestLevel - 1) return;
    const std::string key(Keys.at(static_cast<size_t>(index)));
    // The level is captured at the press, so the question keeps its numbers even if a reply
    // changes the card meanwhile.
    _frame.ShowConfirm("buff_up:" + key, [index, level] {
        return L::T("clan.buff_confirm_up", BuffName(index), level + 1, UpgradeCost(level));
    });
}

void ClanBuffsUI::AskBuy(int index) {
    const int32_t level = Level(index);
    if (IsWaiting() || !_canManage || level < 1) return;
    const std::string key(Keys.at(static_cast<size_t>(index)));
    // Copied for the same reason: a later reply may replace _activateCost while the question is
    // open.
    const int32_t cost = _activateCost;
    _frame.ShowConfirm("buff_buy:" + key, [index, level, cost] {
        return L::T("clan.buff_confirm_buy", BuffName(index), BonusText(index, level), cost);
    });
}

void ClanBuffsUI::OnFrame() {
    if (!IsOpen() || !_hasState) return;
    const double now = Time::RealNow();
    if (now < _nextLabelRefresh) return;
    // Counted from now rather than from the missed moment, so a long pause leads to one redraw and
    // not a series of them.
    _nextLabelRefresh = now + kCountdownStep;
    RefreshCards();
}

}  // namespace cinder
