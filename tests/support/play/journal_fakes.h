#pragma once

#include <string>
#include <vector>

#include "base/enum_names.h"
#include "client/outlets/local_character_outlet.h"
#include "client/outlets/missions_outlet.h"
#include "client/outlets/progression_outlet.h"
#include "client/outlets/social_outlet.h"
#include "client/shell/journal/journal_ui.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"

namespace cinder {

/// Stands in for the features behind the journal and the events panel, and notes what they are asked to show.
struct JournalFakes {
    struct Player final : LocalCharacterOutlet {
        std::optional<LocalCharacter> Character() const override { return character; }
        LocalCharacter character{.nickName = "Странник", .hasFinishedFirstTutorial = true};
    };
    struct Missions final : MissionsOutlet {
        std::optional<AvailableMissions> CountAvailableMissions() const override { return available; }
        AvailableMissions available;
    };
    struct Progression final : ProgressionOutlet {
        /// The profile comes at once.
        void ShowOwnProfile(std::string_view /*nickName*/) override { JournalUI::Instance->HideLoading(); }
        std::optional<CachedDailyReward> DailyReward() const override { return reward; }
        CachedDailyReward reward;
    };
    struct Social final : SocialOutlet {
        void ShowClans(std::string_view ownClan) override { shownClans.emplace_back(ownClan); }
        std::vector<std::string> shownClans;
    };

    /// Puts up the interface of a location, with something in each of the journal's pages.
    static JournalUI& OpenCanvas() {
        Instantiate("CanvasOnline");
        JournalSheet& sheet = JournalUI::Instance->Sheet();
        for (const auto& [tab, name] : EnumNames<JournalTab>().subspan(1)) Object::Create("Content", &sheet.Page(tab));
        sheet.HideEmptyTabs();
        return *JournalUI::Instance;
    }

    LocalCharacter& character = ProvideService<LocalCharacterOutlet, Player>().character;
    AvailableMissions& missions = ProvideService<MissionsOutlet, Missions>().available;
    CachedDailyReward& reward = ProvideService<ProgressionOutlet, Progression>().reward;
    Social& social = ProvideService<SocialOutlet, Social>();
};

}  // namespace cinder
