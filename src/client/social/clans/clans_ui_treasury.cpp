// Donations to the treasury, the research of the four clan skills, and the clan's missions.

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <string>

#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/progression/economy/game_economy_client.h"
#include "client/shell/kit/widgets/confirmation_box.h"
#include "client/shell/localization/l.h"
#include "client/social/clans/clan_rules.h"
#include "client/social/clans/clans_ui.h"
#include "client/social/clans/clans_ui_parts.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/social/clan.h"

namespace cinder {
namespace {

/// The highest level from which the client lets a skill be raised is one below this.
constexpr int32_t kSkillLevelCap = 10;
/// The layer of the question before a skill is raised: over the journal, and under the HUD's information panel that
/// gives the refusals.
constexpr int kQuestionOrder = 250;

// Sends donations, skill upgrades and list requests to the server and shows the replies in the
// clan window. The treasury figure is read back from the label col_gold_text_clan and rewritten
// after a successful donation or upgrade. A donation goes from a question to the send, and its
// reply then settles pendingDonationAmount. An upgrade starts in SelectSkill, which fixes the
// price, the level and the wire key that the question, the checks and the reply rely on. Opening
// the research or the missions requests their data afresh, and the reply handlers fill in the
// labels or rows.
struct ClanSkill {
    std::string_view wireKey;
    std::string_view nameKey;
    std::string_view descriptionKey;
    std::string_view researchKey;
};

// A skill's index here is its number elsewhere: the cases of SkillLevelRef, the label array and
// the order of the fields in the research reply all follow these rows. Reordering or adding a
// skill means changing those places together.
constexpr std::array<ClanSkill, 4> kSkills = {{
    {"health", "clan.skill_health", "clan.skill_desc_health", "clan.skill_health"},
    {"damage", "clan.skill_damage", "clan.skill_desc_damage", "clan.skill_damage"},
    {"health_regeneration", "clan.skill_health_regen", "clan.skill_desc_health_regen", "clan.skill_short_regen"},
    {"replenishment", "clan.skill_replenishment", "clan.skill_desc_replenishment", "clan.skill_short_members"},
}};

}  // namespace

// Gives a reference so that one mapping serves both the write from the research reply and the read
// in SelectSkill. An index outside 0 to 2 lands on the fourth skill without a check, so callers
// have to keep to 0 to 3.
int32_t& ClansUI::SkillLevelRef(int index) {
    switch (index) {
        case 0: return lvl_navok_healch;
        case 1: return lvl_navok_damag;
        case 2: return lvl_navok_regen;
        default: return lvl_navok_player_max;
    }
}

// The empty result covers a missing label as well as a text that gives no figure. Callers take it
// as a reason to leave the treasury alone, never as zero.
std::optional<int32_t> ClansUI::ReadTreasury() const {
    if (!col_gold_text_clan) return std::nullopt;
    return ClanRules::ReadTreasury(col_gold_text_clan->Text(), L::T("clan.gold_label"));
}

void ClansUI::ShowOwnTreasury(int32_t gold) {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // The window may be showing another clan, so the gold is written only when the shown name
    // equals the player's own clan. The empty name is refused first, because it would otherwise
    // match an empty label.
    if (!registry || registry->clan_name.empty() || !name_text_clan || name_text_clan->Text() != registry->clan_name)
        return;
    // The read serves as a test here: a label without a readable figure is not overwritten.
    if (ReadTreasury()) WriteTreasury(gold);
}

// Takes 64 bits so that callers can add or subtract two 32-bit figures without overflow. For
// example, 2147483000 + 1000 arrives as 2147484000 and is written as 2147483647.
void ClansUI::WriteTreasury(int64_t amount) {
    const int64_t clamped =
        std::clamp<int64_t>(amount, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    WriteTreasuryText(std::to_string(clamped));
}

// Donations ------------------------------------------------------------------------------------------------------

void ClansUI::clan_donations() {
    // A missing or blank field opens no question. Other text is accepted as typed here and is
    // parsed only after the yes.
    if (!donations_clan || IsBlank(donations_clan->Text())) return;
    // A yes only sends: the question stays until the reply's notice takes its place.
    _donationQuestion = ConfirmationBox::Ask(
        *this,
        {.text = [amount = donations_clan->Text()] { return L::T("clan.donation_confirm", amount); },
         .confirmKey = "clan.buff_yes",
         .cancelKey = "clan.buff_no",
         .yesCloses = false},
        [this] { clan_donations_1(); }, [this] { clan_donations_ex(); });
}

// Text that does not parse goes out as 0.
void ClansUI::clan_donations_1() {
    // The server decides whether the amount and the player's gold will do.
    const int32_t amount = donations_clan ? ParseInt(donations_clan->Text()).value_or(0) : 0;
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    client->Send(ClanDonationMsg{.Amount = amount});
    // Kept because the reply brings only a text: clan_donations_2 takes from here the sum to add
    // to the treasury. Without a connection the method has already returned, so nothing is left
    // pending.
    pendingDonationAmount = amount;
}

void ClansUI::clan_donations_2(std::string_view text) {
    Log::Info("[ClansUI] {}", text);
    // Taking the amount and zeroing it in one step makes it count for one reply at most. With a
    // treasury of 500 and 200 pending, a success shows 700; another success with nothing pending
    // leaves 700.
    const int32_t amount = std::exchange(pendingDonationAmount, 0);
    // The outcome is recognised by the exact Russian text, so these strings are part of the
    // agreement with the server and must not be translated or reworded here alone.
    if (text == "Успешное пожертвование") {
        if (amount > 0) {
            if (const std::optional<int32_t> treasury = ReadTreasury())
                WriteTreasury(static_cast<int64_t>(*treasury) + amount);
        }
        if (donations_clan) donations_clan->SetText("");
        ShowClanNotice(NoticeText::Of("clan.donation_thanks"));
    } else if (text == "Модераторам нельзя жертвовать в кланы") {
        ShowClanNotice(NoticeText::Of("clan.mods_cant_donate"));
    } else {
        ShowClanNotice(NoticeText::Of("clan.donation_error"));
    }
    // The flag keeps the OK button to a single subscription, where each reply would otherwise add
    // another. It is set only once the button is found, so a missing button is looked for again at
    // the next reply.
    if (!_donationOkCloses && button_info_clan) {
        if (Button* ok = button_info_clan->Get<Button>()) {
            _donationOkCloses = true;
            ok->OnClick.Subscribe(*this, [this] { panel_information_ex(); });
        }
    }
}

void ClansUI::clan_donations_ex() {
    CloseDonationQuestion();
}

void ClansUI::CloseDonationQuestion() {
    if (_donationQuestion) _donationQuestion->Close();
}

void ClansUI::panel_information_ex() {
    SetActiveSafe(panelInformationClanAll, false);
}

// Research -------------------------------------------------------------------------------------------------------

void ClansUI::panel_research_clan_en() {
    panel_ex_clan();
    SetActiveSafe(panel_clan_research, true);
    SelectClanTab(btnClanResearch.Get());
    // Requested on each opening, so the levels are renewed by OnClanResearchResponse. Without a
    // connection the panel still opens and keeps the levels it last had.
    if (TcpGameClient* client = TcpGameClient::Connected()) client->Send(ClanResearchMsg{});
}

void ClansUI::OnClanResearchResponse(std::string_view info) {
    const std::vector<std::string> fields = Split(info, ',');
    // Too few fields reject the whole reply before a level is touched, while fields beyond the
    // fourth are ignored. "5,3,0,2" sets health 5, damage 3, regeneration 0 and replenishment 2.
    if (fields.size() < kSkills.size()) {
        Log::Warning("Invalid data received from server");
        return;
    }
    const std::array<Ref<Label>*, 4> labels = {&ButtonNavokHealch, &ButtonNavokDamag, &ButtonNavokRegen,
                                               &ButtonNavokPlayer};
    for (size_t index = 0; index < kSkills.size(); ++index) {
        const std::optional<int32_t> level = ParseInt(Trim(fields[index]));
        // A field that is not a number ends the reading: the skills before it already have their
        // new levels, and it and the later ones keep the old.
        if (!level) return;
        SkillLevelRef(static_cast<int>(index)) = *level;
        const std::string_view researchKey = kSkills[index].researchKey;
        if (const Ref<Label>& label = *labels[index]) {
            const int32_t shown = *level;
            // The function holds its own copies of the level and of a key that points to a
            // literal, so it stays valid after the loop and after the reply is gone.
            LocalizedText::Show(*label,
                                [researchKey, shown] { return L::T("clan.skill_level", L::T(researchKey), shown); });
        }
    }
}

void ClansUI::SelectSkill(int index) {
    // The checked access throws on a bad index before SkillLevelRef could quietly take it for the
    // fourth skill.
    const ClanSkill& skill = kSkills.at(static_cast<size_t>(index));
    const int32_t level = SkillLevelRef(index);
    // The price follows from the present level and stays in the field: up_navok_clan_en compares
    // it with the treasury, and up_navok_clan_en_1 subtracts it on success.
    price = GameEconomyClient::ClanSkillUpgradeCost(level);
    _selectedClanSkillKey = skill.wireKey;
    ClanParts::Say(name_navok_clan, skill.nameKey);
    ClanParts::Say(opisanie_navok_clan, skill.descriptionKey, level, price);
    SetActiveSafe(button_navok_clan_up, true);
    lvlNavok = level;
}

void ClansUI::Panel_yved_navok_up() {
    // The chosen skill's name is said again in the player's language whenever it changes.
    const auto chosen = std::ranges::find(kSkills, _selectedClanSkillKey, &ClanSkill::wireKey);
    std::function<std::string()> question;
    if (chosen != kSkills.end()) {
        question = [name = chosen->nameKey] { return L::T("clan.skill_upgrade_confirm", L::T(name)); };
    } else {
        // With no matching row the question uses the name on the label, copied now because the
        // label may change while the question is open.
        question = [shown = name_navok_clan ? name_navok_clan->Text() : std::string()] {
            return L::T("clan.skill_upgrade_confirm", shown);
        };
    }
    // A yes that the treasury or the level refuses keeps the question under the HUD's refusal.
    ConfirmationBox::Ask(
        *this,
        {.text = std::move(question),
         .confirmKey = "clan.buff_yes",
         .cancelKey = "clan.buff_no",
         .yesCloses = false,
         .order = kQuestionOrder},
        [this] { up_navok_clan_en(); }, [this] { up_navok_clan_ex(); });
}

void ClansUI::up_navok_clan_en() {
    const std::optional<int32_t> treasury = ReadTreasury();
    if (!treasury) return;
    // Gold is checked before the level, so a player who lacks both hears about the gold. A
    // treasury equal to the price passes: with a price of 300, 300 goes on and 299 is refused.
    if (*treasury < price) return ClanParts::HudNotice(NoticeText::Of("clan.not_enough_gold"));
    if (lvlNavok >= kSkillLevelCap) return ClanParts::HudNotice(NoticeText::Of("clan.skill_max_level"));
    UpClanSkill(_selectedClanSkillKey);
    ConfirmationBox::CloseFor(*this);
}

void ClansUI::up_navok_clan_ex() {
    ConfirmationBox::CloseFor(*this);
}

void ClansUI::UpClanSkill(std::string_view displayName) {
    if (TcpGameClient* client = TcpGameClient::Connected())
        client->Send(ClanSkillUpMsg{.SkillKey = ClanRules::SkillWireKey(displayName)});
}

void ClansUI::up_navok_clan_en_1(std::string_view text) {
    // Whatever the answer, the tab is opened again to request fresh levels. The name, the
    // description and the upgrade button are then cleared, so the next upgrade starts from a new
    // choice with its own level and price.
    panel_research_clan_en();
    ClanParts::SetPlain(name_navok_clan, "");
    ClanParts::SetPlain(opisanie_navok_clan, "");
    SetActiveSafe(button_navok_clan_up, false);
    ClanParts::HudNotice(NoticeText::FromServer(text));
    if (text == "Навык успешно прокачан!") {
        // Clearing the labels left the price as SelectSkill set it, so it can still be subtracted:
        // a treasury of 1000 and a price of 300 give 700.
        if (const std::optional<int32_t> treasury = ReadTreasury())
            WriteTreasury(static_cast<int64_t>(*treasury) - price);
    }
}

// Missions -------------------------------------------------------------------------------------------------------

void ClansUI::panel_mission_clan() {
    panel_ex_clan();
    SetActiveSafe(panel_clan_mission, true);
    if (TcpGameClient* client = TcpGameClient::Connected()) client->Send(ClanMissionListMsg{});
}

void ClansUI::OnClanMissionListResponse(std::string_view info) {
    if (!mission_clan_panel || !mission_prefab_clan) return;
    // Walking from the last child down keeps the remaining indices valid even if destroying a
    // child shortens the list. The prefab is spared because the new rows are cloned from it.
    for (int index = mission_clan_panel->ChildCount() - 1; index >= 0; --index) {
        Object& child = mission_clan_panel->Child(index);
        if (&child != mission_prefab_clan.Get()) child.Destroy();
    }
    for (const std::string& entry : Split(info, '|')) {
        const std::vector<std::string> fields = Split(entry, ',');
        // An entry must have exactly two fields, though only the first is shown. "Wolves,3|Bears"
        // gives one row, and a mission text that itself holds a comma is skipped.
        if (fields.size() != 2) continue;
        Object& row = mission_prefab_clan->Clone(mission_clan_panel.Get());
        row.SetName("Row");
        row.SetActive(true);
        Label* text = row.Get<Label>();
        // The label may sit on the row itself or on a child, and inactive children are searched as
        // well.
        if (!text) text = row.FindInChildren<Label>(Include::Inactive);
        if (text) LocalizedText::ShowFromServer(*text, fields[0]);
    }
}

}  // namespace cinder
