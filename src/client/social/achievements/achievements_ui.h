#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/ref.h"
#include "client/outlets/notice_text.h"
#include "engine/assets/asset_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/component.h"
#include "shared/catalogs/progression/achievement_catalog.h"
#include "shared/protocol/messages/progression/achievement.h"

namespace cinder {

class AchievementRowUI;
class Image;
class Label;

/// The achievements of the local player, or of the player whose profile is open, as rows grouped in category
/// sections. The own reached tiers are claimed one at a time; a tap on an own row pins it to the profile's showcase.
class AchievementsUI final : public Component {
public:
    struct KindIcon {
        int32_t kind = 0;
        Asset<Sprite> icon;
        Color color{1, 1, 1, 1};

        static void Fields(auto& field, auto& self) {
            field("kind", self.kind);
            field("icon", self.icon);
            field("color", self.color);
        }
    };

    static inline Ref<AchievementsUI> Instance;

    static void Describe(TypeBuilder<AchievementsUI>& type);

    void Open();
    void Toggle();
    void Close();
    void ShowCategory(int32_t category);
    void ShowAllCategories();
    void Rebuild();

    void OnSnapshot(const AchievementSnapshotMessage& msg);
    void OnClaimResult(const AchievementClaimResultMessage& msg);
    void OnProgressUpdate(const AchievementProgressUpdateMessage& msg);

    void RequestSnapshot();
    void RequestOwnSnapshot();
    void Claim(int32_t achievementId);

    bool IsViewingOther() const { return !_viewName.empty(); }
    bool IsShown() const;
    /// The tiers of each counter, in the order of the counters' first appearance, each sorted by threshold.
    static std::vector<std::vector<AchievementDef>> GroupedByCounter();
    /// A category's section title; empty for a category that it does not know.
    static std::string CategoryTitle(AchievementCategory category);
    static std::string_view CategoryTitleKey(AchievementCategory category);

    Ref<Object> panel;
    Ref<Object> listContainer;
    Ref<AchievementRowUI> rowPrefab;
    Ref<Object> sectionHeaderPrefab;
    Ref<Object> killSectionHeaderPrefab;
    Ref<Object> bossSectionHeaderPrefab;
    std::vector<KindIcon> icons;
    std::vector<AchievementCategory> visibleCategories;
    Ref<Label> statusText;
    /// The tab that lists every category, then one tab per category in the order of their values; the tab of what
    /// the list shows is marked.
    std::vector<Ref<Image>> categoryTabs;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SelectProfileTarget();
    /// Follows the language, as the rest of the window does.
    void SetStatus(NoticeText text);
    void SpawnSectionHeader(AchievementCategory category);
    void MarkCategoryTabs();
    const KindIcon* GetIcon(int32_t counterId) const;

    std::map<int32_t, int32_t> _counters;
    std::set<int32_t> _claimed;
    std::string _viewName;
    NoticeText _status;
    std::map<int32_t, int32_t> _viewCounters;
    std::set<int32_t> _viewClaimed;
};

}  // namespace cinder
