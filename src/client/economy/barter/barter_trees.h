#pragma once

#include <array>
#include <string_view>

#include "client/economy/barter/barter_tree_layout.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine.h"
#include "engine/scene/routines/routine_set.h"

namespace cinder {

/// The nine tier columns of both trees, from the base items to the legendary ones: two for each rarity above the
/// common one. The trees draw no column headers; the last column fixes their least width.
inline constexpr std::array<std::string_view, 9> kBarterColumns{"БАЗОВОЕ",   "СТАНДАРТ I", "СТАНДАРТ II",
                                                                "РЕДКОЕ I",  "РЕДКОЕ II",  "ЦЕННОЕ I",
                                                                "ЦЕННОЕ II", "ЛЕГЕНДА I",  "ЛЕГЕНДА II"};

class BarterUI;
class UiBarterTreeView;

/// The weapons page of the barter window as upgrade trees: one section per weapon class, from its base item through
/// the tier columns, and the melee weapons on top. Built once, the first time the page shows with the catalogue in.
class BarterWeaponTree final : public Component {
public:
    static constexpr std::array<std::string_view, 6> ClassOrder{"автомат",   "дробовик", "пулемет",
                                                                "снайперка", "пистолет", "пп"};
    static constexpr auto ColumnTitles = kBarterColumns;
    /// The section titles by weapon class, in the order of `ClassOrder`.
    static constexpr std::array<std::string_view, 6> Titles{"ШТУРМОВЫЕ ВИНТОВКИ",   "ДРОБОВИКИ", "ПУЛЕМЁТЫ",
                                                            "СНАЙПЕРСКИЕ ВИНТОВКИ", "ПИСТОЛЕТЫ", "ПИСТОЛЕТЫ-ПУЛЕМЁТЫ"};

    void Initialize(BarterUI& owner);
    void RebuildIfNeeded();
    /// False when the page has no scroll content or no slot to go by.
    bool Build();
    bool IsBuilt() const { return built; }
    static BarterTreeRules Rules();
    /// 0 for the root of a line, else the tier within 1 to 8.
    static int ColumnFor(const ItemDef& def);
    static int BranchOrder(std::string_view branch);
    /// Weapon classes compare without regard to letter case.
    static bool SameClass(std::string_view nodeClass, std::string_view cls);

    Ref<UiBarterTreeView> native;
    Ref<BarterUI> ui;

private:
    Routine BuildWhenReady();

    bool built = false;
    RoutineHandle routine;
};

/// The armour page the same way: one section per body slot, and the backpacks on top.
class BarterArmorTree final : public Component {
public:
    static constexpr std::array<ClothTypeOnline, 4> Types{ClothTypeOnline::Head, ClothTypeOnline::Body,
                                                          ClothTypeOnline::Legs, ClothTypeOnline::Boots};
    static constexpr std::array<std::string_view, 4> Titles{"ГОЛОВА", "КОРПУС", "НОГИ", "ОБУВЬ"};
    static constexpr auto Cols = kBarterColumns;

    void Initialize(BarterUI& owner);
    void RebuildIfNeeded();
    bool Build();
    bool IsBuilt() const { return built; }
    static BarterTreeRules Rules();
    static int Order(std::string_view branch);
    static bool IsArmor(ClothTypeOnline type);

    Ref<UiBarterTreeView> native;
    Ref<BarterUI> ui;

private:
    Routine Wait();

    bool built = false;
    RoutineHandle routine;
};

}  // namespace cinder
