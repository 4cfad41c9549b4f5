/*
 * Fills the weapon page and the armour page of the barter window with their upgrade trees. Both
 * trees take the same path: RebuildIfNeeded starts a routine that waits for the item catalogue,
 * then Build readies the page, lays the items out by the tree's own rules and draws the result.
 * Initialize has to come first, because Build gives up without an owner. The built flag is set
 * only at the end of a successful build, so a failed one is tried again at the next request.
 */
#include "client/economy/barter/barter_trees.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "client/economy/barter/barter_slot.h"
#include "client/economy/barter/barter_ui.h"
#include "client/economy/barter/ui_barter_tree_view.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/shell/kit/text/localized_text.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/content_fitter.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/layout_group.h"

namespace cinder {
namespace {

// Counted in frames and not in time, so the wait depends on the frame rate: at 60 frames a second
// it is two seconds.
constexpr int kCatalogueWaitFrames = 120;
// These titles are also lookup keys in kTitleKeys. Sharing the constants keeps the two in step.
constexpr std::string_view kSecondGroupWeapons = "ОРУЖИЕ БЛИЖНЕГО БОЯ";
constexpr std::string_view kSecondGroupArmour = "РЮКЗАКИ";

// The order of ById carries over to the layout, where it decides between branches of equal rank.
std::vector<ItemAsset> Catalogue() {
    std::vector<ItemAsset> items;
    for (const auto& [id, item] : ClientItemsBootstrap::ById()) items.push_back(item);
    return items;
}

/// Readies the page's scroll content for a tree and makes the view in it; null, with the warning, when the page has
/// no content or no slot.
UiBarterTreeView* PreparePage(const Ref<Object>& page, std::string_view warning) {
    // A page that is not there is passed over without a warning.
    if (!page) return nullptr;
    auto* scroll = page->Get<ScrollView>();
    UiRect* content = scroll ? scroll->Content() : nullptr;
    // Checked before anything on the page is changed, so a failed attempt leaves the page as it
    // was. The slot may be inactive, as it is after an earlier pass has hidden the children.
    if (!content || !page->FindInChildren<Barter_slot>(Include::Inactive)) {
        Log::Warning("{}", warning);
        return nullptr;
    }
    Object& holder = content->Owner();
    // The children are hidden, not destroyed. This comes before the view is created, so that it
    // does not hide what the view adds.
    for (Object& child : holder.Children()) child.SetActive(false);
    // Left on, the group and the fitter could override the positions and the size that Draw sets.
    if (auto* group = holder.Get<LayoutGroup>()) group->SetEnabled(false);
    if (auto* fitter = holder.Get<ContentFitter>()) fitter->SetEnabled(false);
    // Anchors and pivot at the upper left make the content grow to the right and downwards, which
    // suits the layout's negative y.
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
    holder.SetLocalScale(Vec3(1));
    return &UiBarterTreeView::Create(holder);
}

/// The text keys of the section titles, which the trees' rules name in Russian.
constexpr std::pair<std::string_view, std::string_view> kTitleKeys[] = {
    {"ШТУРМОВЫЕ ВИНТОВКИ", "barter.tree.assault_rifles"},
    {"ДРОБОВИКИ", "barter.tree.shotguns"},
    {"ПУЛЕМЁТЫ", "barter.tree.machine_guns"},
    {"СНАЙПЕРСКИЕ ВИНТОВКИ", "barter.tree.sniper_rifles"},
    {"ПИСТОЛЕТЫ", "barter.tree.pistols"},
    {"ПИСТОЛЕТЫ-ПУЛЕМЁТЫ", "barter.tree.submachine_guns"},
    {kSecondGroupWeapons, "barter.tree.melee"},
    {"ГОЛОВА", "barter.tree.head"},
    {"КОРПУС", "barter.tree.body"},
    {"НОГИ", "barter.tree.legs"},
    {"ОБУВЬ", "barter.tree.feet"},
    {kSecondGroupArmour, "barter.tree.backpacks"},
};

// Carries a finished layout over to the view. It computes no positions of its own, so changes to
// the geometry belong in BarterTreeLayout::Build.
void Draw(UiBarterTreeView& view, UiRect& content, const BarterTreeLayout& layout, BarterUI& owner) {
    content.SetSize(layout.size);
    view.Resize(layout.size.x, layout.size.y);
    for (const BarterTreeLayout::Title& title : layout.titles) {
        // The title is first made with its plain text. One that does not match a key exactly keeps
        // that text in every language.
        Object& shown = view.Title(title.text, title.top, layout.size.x);
        // A title that has a key follows the player's language.
        const auto keyed = std::ranges::find(kTitleKeys, std::string_view(title.text),
                                             &std::pair<std::string_view, std::string_view>::first);
        if (Label* label = shown.Get<Label>(); label && keyed != std::end(kTitleKeys))
            LocalizedText::Bind(*label, keyed->second);
    }
    for (const BarterTreeLayout::Slot& slot : layout.slots) view.Item(slot.item, slot.position, owner);
    for (const BarterTreeLayout::Link& link : layout.links) view.Connect(link.from, link.to, link.color);
    Layout::Flush();
}

/// Waits for the item catalogue, at most 120 frames; whether it came.
RoutineOf<bool> CatalogueLoaded() {
    // The catalogue is tested before each wait, so one that is already loaded costs no frame.
    for (int frame = 0; frame < kCatalogueWaitFrames && ClientItemsBootstrap::ById().empty(); ++frame) {
        co_await NextFrame();
    }
    // The loop ends either way, by arrival or by running out of frames, so the catalogue is tested
    // once more.
    co_return !ClientItemsBootstrap::ById().empty();
}

}  // namespace

// Weapons.

BarterTreeRules BarterWeaponTree::Rules() {
    BarterTreeRules rules{
        .sections = {},
        .sectionOf = [](const ItemDef& def) -> std::optional<std::string> {
            // A weapon needs both a class and a branch to enter a section. One without them can
            // still be in the second group, which asks only for a weapon with dist_damage unset.
            if (def.clothType != ClothTypeOnline::Weapon || IsBlank(def.weaponClass) || IsBlank(def.barterBranch)) {
                return std::nullopt;
            }
            return def.weaponClass;
        },
        .sameSection = SameClass,
        .branchOrder = BranchOrder,
        .chainColumn = ColumnFor,
        .countsEverySection = false,
        .inSecondGroup =
            [](const ItemDef& def) { return def.clothType == ClothTypeOnline::Weapon && !def.dist_damage; },
        .secondGroupTitle = std::string(kSecondGroupWeapons),
        .lastColumn = static_cast<int>(ColumnTitles.size()) - 1,
    };
    // ClassOrder and Titles are read by the same index, so a class added to one needs its title at
    // the same place in the other.
    for (size_t i = 0; i < ClassOrder.size(); ++i) {
        rules.sections.push_back({std::string(ClassOrder[i]), std::string(Titles[i])});
    }
    return rules;
}

// Ignores case, since one side comes from the item data and the other from ClassOrder.
bool BarterWeaponTree::SameClass(std::string_view nodeClass, std::string_view cls) {
    return EqualsIgnoreCase(nodeClass, cls);
}

// Column 0 is kept for the root. Other tiers are forced into the range from 1 to the last column,
// so a tier of 0 lands in column 1 and one that is too high in the last.
int BarterWeaponTree::ColumnFor(const ItemDef& def) {
    if (def.barterBranch == "root") return 0;
    return std::clamp(def.barterTier, 1, static_cast<int>(ColumnTitles.size()) - 1);
}

// The rank sets the order of the lanes under the root, and also which child a chain follows.
// Unknown branches share the last rank.
int BarterWeaponTree::BranchOrder(std::string_view branch) {
    if (branch == "damage") return 0;
    if (branch == "accuracy") return 1;
    return 2;
}

void BarterWeaponTree::Initialize(BarterUI& owner) {
    ui = owner;
}

void BarterWeaponTree::RebuildIfNeeded() {
    // A call during the wait does not start a second routine, and one after a successful build
    // does nothing.
    if (built || routine.IsRunning()) return;
    routine = StartRoutine(BuildWhenReady());
}

Routine BarterWeaponTree::BuildWhenReady() {
    // If the catalogue does not come in time the routine just ends. As built is still false, the
    // next RebuildIfNeeded waits anew.
    if (co_await CatalogueLoaded()) Build();
}

bool BarterWeaponTree::Build() {
    if (!ui) return false;
    UiBarterTreeView* view = PreparePage(ui->panelWeapon, "[BarterTree] Content or slot template not found");
    if (!view) return false;
    native = *view;
    // The metrics come from the view that will draw the layout, so spacing and slot size are set
    // in one place.
    const BarterTreeLayout layout = BarterTreeLayout::Build(Catalogue(), Rules(), view->Metrics());
    // The scroll view and its content are used unchecked here, because PreparePage returns no view
    // when either is missing.
    Draw(*view, *ui->panelWeapon->Get<ScrollView>()->Content(), layout, *ui);
    built = true;
    // The number covers the items of the sections and not those of the second group.
    Log::Info("[BarterTree] Built: {} firearms", layout.treeNodes);
    return true;
}

// Armour.

BarterTreeRules BarterArmorTree::Rules() {
    // Armour sections are keyed by the number of the cloth type as text. Both sides are made by
    // the same conversion, so an exact comparison is enough. Every section adds to the height
    // here, even an empty one.
    BarterTreeRules rules{
        .sectionOf = [](const ItemDef& def) -> std::optional<std::string> {
            if (!IsArmor(def.clothType) || IsBlank(def.barterBranch)) return std::nullopt;
            return std::to_string(static_cast<int>(def.clothType));
        },
        .sameSection = [](std::string_view a, std::string_view b) { return a == b; },
        .branchOrder = Order,
        .chainColumn =
            [](const ItemDef& def) { return std::clamp(def.barterTier, 1, static_cast<int>(Cols.size()) - 1); },
        .countsEverySection = true,
        .inSecondGroup = [](const ItemDef& def) { return def.itemType == ItemTypeOnline::Backpack; },
        .secondGroupTitle = std::string(kSecondGroupArmour),
        .lastColumn = static_cast<int>(Cols.size()) - 1,
    };
    // Types and Titles go by the same index. A title must not be left empty, because the layout
    // would then show the key, which is a number.
    for (size_t i = 0; i < Types.size(); ++i) {
        rules.sections.push_back({std::to_string(static_cast<int>(Types[i])), std::string(Titles[i])});
    }
    return rules;
}

// Ranks the armour branches as BranchOrder ranks those of the weapons, with any other name last.
int BarterArmorTree::Order(std::string_view branch) {
    if (branch == "health") return 0;
    if (branch == "armor") return 1;
    return 2;
}

// Decides by cloth type, while the second group of this tree goes by item type, so the two tests
// are independent of each other.
bool BarterArmorTree::IsArmor(ClothTypeOnline type) {
    return type == ClothTypeOnline::Head || type == ClothTypeOnline::Body || type == ClothTypeOnline::Legs ||
           type == ClothTypeOnline::Boots;
}

void BarterArmorTree::Initialize(BarterUI& owner) {
    ui = owner;
}

void BarterArmorTree::RebuildIfNeeded() {
    // Holds back a second routine while one is waiting, and any rebuild after a success.
    if (built || routine.IsRunning()) return;
    routine = StartRoutine(Wait());
}

Routine BarterArmorTree::Wait() {
    if (co_await CatalogueLoaded()) Build();
}

bool BarterArmorTree::Build() {
    // Returning false leaves built unset, so a later request can try again.
    if (!ui) return false;
    UiBarterTreeView* view = PreparePage(ui->panelArmor, "[ArmorTree] Content or slot template not found");
    if (!view) return false;
    native = *view;
    const BarterTreeLayout layout = BarterTreeLayout::Build(Catalogue(), Rules(), view->Metrics());
    Draw(*view, *ui->panelArmor->Get<ScrollView>()->Content(), layout, *ui);
    built = true;
    Log::Info("[ArmorTree] Built: {} nodes", layout.treeNodes);
    return true;
}

}  // namespace cinder
