#pragma once

#include <array>
#include <string_view>

#include "base/color.h"
#include "base/math.h"
#include "engine/scene/component.h"

namespace cinder {

class BestiaryUI;
class ItemsSummaryUI;
class Label;
class UiRect;

/// The journal's summary: twelve sections, each a panel with its tab, one shown at a time. The creatures and the
/// items are catalogues that code fills; the others are written out in their panels.
class SummaryUi final : public Component {
public:
    enum class Section {
        Locations,
        Mobs,
        Items,
        Battles,
        Clans,
        Groups,
        Friends,
        Inventory,
        Warehouse,
        Ammunition,
        Barter,
        Rules
    };
    static constexpr size_t kSectionCount = 12;

    static inline Ref<SummaryUi> Instance;

    static void Describe(TypeBuilder<SummaryUi>& type);

    void Open(Section section);
    /// Hides every panel and takes the selection off every tab.
    void PanelSvodcaEx();
    void SetSectionTitle(std::string_view title);
    void EnsureItemsSummary();

    void PanelLocationsEn() { Open(Section::Locations); }
    void PanelMobsEn() { Open(Section::Mobs); }
    void PanelItemsEn() { Open(Section::Items); }
    void PanelBattlesEn() { Open(Section::Battles); }
    void PanelClansEn() { Open(Section::Clans); }
    void PanelGroupsEn() { Open(Section::Groups); }
    void PanelFriendsEn() { Open(Section::Friends); }
    void PanelInventoryEn() { Open(Section::Inventory); }
    void PanelWarehouseEn() { Open(Section::Warehouse); }
    void PanelAmmunitionEn() { Open(Section::Ammunition); }
    void PanelBarterEn() { Open(Section::Barter); }
    void PanelRulesEn() { Open(Section::Rules); }

    Object* Panel(Section section) const { return _panels[static_cast<size_t>(section)].Get(); }
    Object* panelWarehouse() const { return Panel(Section::Warehouse); }
    BestiaryUI* Bestiary() const { return bestiary.Get(); }
    ItemsSummaryUI* ItemsSummary() const { return itemsSummary.Get(); }

private:
    void OnCreate() override;
    void OnDestroy() override;

    std::array<Ref<Object>, kSectionCount> _panels;
    std::array<Ref<Object>, kSectionCount> _buttons;
    Ref<Label> sectionTitleText;
    Ref<BestiaryUI> bestiary;
    Ref<ItemsSummaryUI> itemsSummary;
    Color selectedTabColor;
};

/// The summary page: fits its content to the room it has, opens the creatures the first time it shows, and fills the
/// shown catalogue again in a new language.
class JournalSummaryView final : public Component {
public:
    static void Describe(TypeBuilder<JournalSummaryView>& type);

    void Fit();
    void RefreshLanguage();

private:
    void OnEnable() override;
    void OnLateFrame() override;

    Ref<UiRect> content;
    Ref<SummaryUi> summary;
    bool _opened = false;
    bool _openPending = false;
    Vec2 _fittedFor{-1, -1};
};

}  // namespace cinder
