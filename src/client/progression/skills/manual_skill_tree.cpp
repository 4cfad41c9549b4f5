/*
 * Runs the skills tab: it holds the player's levels and points, shows one branch at a time and
 * keeps a selected node whose details it displays. OnTreeState replaces the levels and points with
 * the server's and redraws everything from them. An upgrade goes the other way, as a request that
 * leaves the local levels alone until the next tree state. Nodes join through Register, which
 * works only once OnCreate has claimed Instance.
 */
#include "client/progression/skills/manual_skill_tree.h"

#include <algorithm>
#include <optional>

#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/progression/skills/manual_skill_node.h"
#include "client/progression/skills/skill_reset_confirm_panel.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/ui_theme.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/assets/asset_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"

namespace cinder {
namespace {

int32_t LevelOf(const SkillLevels& levels, int32_t nodeId) {
    const auto* level = levels.Find(nodeId);
    return level ? *level : 0;
}

// The position found here is also the index into `treeGroups`, `tabButtons` and `branchSprites`,
// so those lists must follow TreeOrder. An unknown id gives no index.
std::optional<size_t> TreeIndex(std::string_view treeId) {
    const auto found = std::ranges::find(ManualSkillTree::TreeOrder, treeId);
    if (found == ManualSkillTree::TreeOrder.end()) return std::nullopt;
    return static_cast<size_t>(found - ManualSkillTree::TreeOrder.begin());
}

}  // namespace

void ManualSkillTree::Describe(TypeBuilder<ManualSkillTree>& type) {
    type.Field("tabSelectedColor", &ManualSkillTree::tabSelectedColor);
    type.Field("panelRoot", &ManualSkillTree::panelRoot);
    type.Field("pointsText", &ManualSkillTree::pointsText);
    type.Field("branchText", &ManualSkillTree::branchText);
    type.Field("detailName", &ManualSkillTree::detailName);
    type.Field("detailEffect", &ManualSkillTree::detailEffect);
    type.Field("detailMaximum", &ManualSkillTree::detailMaximum);
    type.Field("detailMaximumLabel", &ManualSkillTree::detailMaximumLabel);
    type.Field("detailLevel", &ManualSkillTree::detailLevel);
    type.Field("detailRequirement", &ManualSkillTree::detailRequirement);
    type.Field("detailUpgrade", &ManualSkillTree::detailUpgrade);
    type.Field("detailActionText", &ManualSkillTree::detailActionText);
    type.Field("branchArt", &ManualSkillTree::branchArt);
    type.Field("branchSprites", &ManualSkillTree::branchSprites);
    type.Field("treeGroups", &ManualSkillTree::treeGroups);
    type.Field("tabButtons", &ManualSkillTree::tabButtons);
    type.Method("SelectTree", &ManualSkillTree::SelectTree);
    type.Method("ResetTree", &ManualSkillTree::ResetTree);
    type.Method("UpgradeSelected", &ManualSkillTree::UpgradeSelected);
}

ManualSkillTree::ManualSkillTree() : tabSelectedColor(UIThemeCatalog::ColorFor(UIThemeColor::Selected)) {}

void ManualSkillTree::OnCreate() {
    // If the claim is refused, this object neither listens to the upgrade button nor hides the
    // panel.
    if (!ClaimInstance(Instance, *this)) return;
    if (Button* upgrade = detailUpgrade.Get()) upgrade->OnClick.Subscribe(*this, [this] { UpgradeSelected(); });
    if (Object* root = panelRoot.Get()) root->SetActive(false);
}

void ManualSkillTree::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void ManualSkillTree::OnEnable() {
    // The texts are looked up in the current language as they are written, so a change of language
    // has to write them again.
    Listen(LocalizationManager::OnLanguageChanged(), [this] { Refresh(); });
}

bool ManualSkillTree::IsOpen() const {
    return panelRoot && panelRoot->IsActive();
}

// Register only ever adds to `_nodes`, so references to destroyed nodes can remain there and are
// left out here. The pointers are meant for immediate use, not for keeping.
std::vector<ManualSkillNode*> ManualSkillTree::LiveNodes() const {
    std::vector<ManualSkillNode*> nodes;
    for (const Ref<ManualSkillNode>& each : _nodes) {
        if (ManualSkillNode* node = each.Get()) nodes.push_back(node);
    }
    return nodes;
}

// The first node in order of registration whose button is active and can be pressed, or null if
// there is none.
Button* ManualSkillTree::FindUpgradeButton() const {
    for (ManualSkillNode* node : LiveNodes()) {
        Button* button = node->upgradeButton.Get();
        if (button && button->IsInteractable() && button->Owner().IsActive()) return button;
    }
    return nullptr;
}

void ManualSkillTree::Open() {
    if (Object* root = panelRoot.Get()) root->SetActive(true);
    SelectTree(_currentTree);
    RequestTree();
    // Draws the levels already held instead of waiting for the answer to the request, which
    // redraws the tab through OnTreeState.
    Refresh();
}

void ManualSkillTree::Close() {
    if (Object* root = panelRoot.Get()) root->SetActive(false);
}

void ManualSkillTree::SelectTree(std::string_view treeId) {
    const auto index = TreeIndex(treeId);
    // An unknown tree id leaves the branch, the tabs and the selection as they were.
    if (!index) return;
    _currentTree = std::string(treeId);
    for (size_t i = 0; i < treeGroups.size() && i < TreeOrder.size(); ++i) {
        if (Object* group = treeGroups[i].Get()) group->SetActive(TreeOrder[i] == treeId);
    }
    // The colors must be read before the first SetSelected below, or a tab's highlight would be
    // recorded as its original color. They are read again only if the number of tabs changes. A
    // missing tab is stored as white to keep the indexes in step.
    if (!_tabColorsCaptured || _tabOriginalColors.size() != tabButtons.size()) {
        _tabOriginalColors.clear();
        for (const Ref<Image>& tab : tabButtons) _tabOriginalColors.push_back(tab ? tab->GetColor() : colors::kWhite);
        _tabColorsCaptured = true;
    }
    for (size_t i = 0; i < tabButtons.size() && i < TreeOrder.size(); ++i) {
        if (Image* tab = tabButtons[i].Get()) {
            UiTheme::SetSelected(*tab, TreeOrder[i] == treeId, tabSelectedColor, _tabOriginalColors[i]);
        }
    }
    // A branch without a sprite keeps the picture shown before it.
    if (Image* art = branchArt.Get(); art && *index < branchSprites.size() && branchSprites[*index]) {
        art->SetSprite(branchSprites[*index]);
    }
    UpdateBranchText();
    const SkillNode* selected = SkillCatalog::GetNode(_selectedNodeId);
    // A selection that already lies in this tree survives, as when the tab is opened again.
    if (selected && selected->Tree == _currentTree) return RefreshDetails();
    // The first root of the tree, as nothing of it is selected yet.
    for (const SkillNode& node : SkillCatalog::Nodes()) {
        // Inspect refuses nodes outside `_currentTree`, so this works only because the tree was
        // switched above.
        if (node.Tree == _currentTree && node.ParentId < 0) return Inspect(node.Id);
    }
}

void ManualSkillTree::ResetTree() {
    SkillResetConfirmPanel::TryOpen(*this);
}

void ManualSkillTree::Register(ManualSkillNode& node) {
    ManualSkillTree* tree = Instance.Get();
    // A node that is already listed is not added again, as each refresh would then update it
    // twice.
    if (!tree || std::ranges::find(tree->_nodes, Ref<ManualSkillNode>(node)) != tree->_nodes.end()) return;
    tree->_nodes.emplace_back(node);
    // A node may start after the tree state has arrived, so it is brought up to date here rather
    // than at the next refresh.
    node.UpdateView(tree->_levels, tree->_points);
    node.SetSelected(node.nodeId == tree->_selectedNodeId);
}

void ManualSkillTree::Inspect(int32_t nodeId) {
    const SkillNode* node = SkillCatalog::GetNode(nodeId);
    // Keeps the selection within the branch on show; an unknown node or one from another tree
    // changes nothing.
    if (!node || node->Tree != _currentTree) return;
    _selectedNodeId = nodeId;
    for (ManualSkillNode* each : LiveNodes()) each->SetSelected(each->nodeId == nodeId);
    RefreshDetails();
}

// Sends without checking the requirements, so callers test them first: the node by its button's
// state, UpgradeSelected by CanUpgrade. Without a connection nothing is sent or queued.
void ManualSkillTree::RequestUpgrade(int32_t nodeId) {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->Send(UpgradeSkillNodeRequest{.nodeId = nodeId});
}

void ManualSkillTree::UpgradeSelected() {
    std::string reason;
    // Decided on the levels and points held now, not on how the button looks. The reason for a
    // refusal is dropped here, since RefreshDetails already displays it.
    if (SkillCatalog::CanUpgrade(_levels, _selectedNodeId, _points, reason)) RequestUpgrade(_selectedNodeId);
}

void ManualSkillTree::RequestTree() {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // The request still goes out without a registry, with an empty name.
    client->Send(GetPlayerSkillsRequest{.playerName = registry ? registry->NickName() : std::string()});
}

// This class sets its labels only through here. A direct SetText would leave `_written` behind:
// after writing "A" here and "B" directly, writing "A" again would be skipped and "B" would stay.
void ManualSkillTree::Write(const Ref<Label>& label, std::string_view text) {
    Label* shown = label.Get();
    if (!shown) return;
    // A catalog text that stays the same is left as it is: the labels' translator may have put it into English.
    std::string& written = _written[shown];
    if (written == text) return;
    written = std::string(text);
    shown->SetText(text);
}

// Reads `_levels` and `_points` as they stand, so both must be set before the call.
void ManualSkillTree::Refresh() {
    Write(pointsText, L::T("skills.points_hud", _points));
    UpdateBranchText();
    for (ManualSkillNode* node : LiveNodes()) node->UpdateView(_levels, _points);
    RefreshDetails();
}

void ManualSkillTree::UpdateBranchText() {
    // Counts the current tree alone, which is why SelectTree rewrites it too and not just a new
    // tree state.
    Write(branchText, L::T("skills.branch", SkillCatalog::TreeInvested(_levels, _currentTree), BranchPointsShown));
}

void ManualSkillTree::RefreshDetails() {
    const SkillNode* node = SkillCatalog::GetNode(_selectedNodeId);
    // Without a name label the tab is taken to have no details, and none of the other detail
    // fields is touched.
    if (!detailName || !node) return;
    const int32_t level = LevelOf(_levels, node->Id);
    std::string reason;
    const bool canUpgrade = SkillCatalog::CanUpgrade(_levels, node->Id, _points, reason);
    const bool belowMax = level < node->Max;
    Write(detailName, node->Name);
    // The catalog's own description wins; the generated one fills in where it is empty.
    Write(detailEffect, node->Desc.empty() ? SkillCatalog::Describe(node) : node->Desc);
    Write(detailMaximum, node->AtMax);
    Write(detailMaximumLabel, L::T("skills.at_rank", node->Max));
    Write(detailLevel, L::T("skills.rank", level, node->Max));
    // Three cases, with a maximum of 3: level 3 clears the line, level 2 with an upgrade allowed
    // shows the cost, and level 2 with it refused shows the reason from CanUpgrade.
    Write(detailRequirement, !belowMax ? std::string() : canUpgrade ? L::T("skills.upgrade_cost") : L::Srv(reason));
    Write(detailActionText, L::T(belowMax ? "skills.upgrade" : "skills.maxed"));
    // This button is only enabled or disabled, while the node's own button disappears at the
    // maximum.
    if (Button* upgrade = detailUpgrade.Get()) upgrade->SetInteractable(canUpgrade);
}

void ManualSkillTree::OnTreeState(int32_t skillPoints, std::string_view skillNodes) {
    _points = skillPoints;
    // The new levels replace the old ones outright, so a node absent from the state falls back to
    // level 0. This happens with the panel closed too, which gives Open something current to draw.
    _levels = SkillCatalog::ParseLevels(skillNodes);
    _hasState = true;
    if (PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get()) registry->SetSkillPoints(skillPoints);
    Refresh();
}

void ManualSkillTree::OnUpgradeResponse(const UpgradeSkillNodeResponse& response) {
    // A success changes nothing until the tree state that follows it.
    if (!response.success && !response.message.empty()) {
        Service<NotificationOutlet>().ShowNotification(NoticeText::FromServer(response.message));
    }
}

}  // namespace cinder
