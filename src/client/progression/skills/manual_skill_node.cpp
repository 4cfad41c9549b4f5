/*
 * Shows one node of the skill catalog and passes the player's clicks on to the tree. On start it
 * writes the fixed texts, wires its buttons and registers with the tree, which calls UpdateView
 * then and on each of its refreshes. The node stores no level or points: its look is worked out
 * anew from the arguments and the catalog.
 */
#include "client/progression/skills/manual_skill_node.h"

#include <fmt/format.h>

#include "client/progression/skills/manual_skill_tree.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void ManualSkillNode::Describe(TypeBuilder<ManualSkillNode>& type) {
    type.Field("nodeId", &ManualSkillNode::nodeId);
    type.Field("nameText", &ManualSkillNode::nameText);
    type.Field("effectText", &ManualSkillNode::effectText);
    type.Field("levelText", &ManualSkillNode::levelText);
    type.Field("upgradeButton", &ManualSkillNode::upgradeButton);
    type.Field("background", &ManualSkillNode::background);
    type.Field("inspectButton", &ManualSkillNode::inspectButton);
    type.Field("selectionMark", &ManualSkillNode::selectionMark);
    type.Field("gateText", &ManualSkillNode::gateText);
    type.Field("incomingLinks", &ManualSkillNode::incomingLinks);
    type.Method("Inspect", &ManualSkillNode::Inspect);
    type.Method("Upgrade", &ManualSkillNode::Upgrade);
}

void ManualSkillNode::OnStart() {
    if (const SkillNode* node = SkillCatalog::GetNode(nodeId)) {
        if (Label* name = nameText.Get()) name->SetText(node->Name);
        if (Label* effect = effectText.Get()) effect->SetText(SkillCatalog::Describe(node));
    }
    if (Button* upgrade = upgradeButton.Get()) upgrade->OnClick.Subscribe(*this, [this] { Upgrade(); });
    if (Button* inspect = inspectButton.Get()) inspect->OnClick.Subscribe(*this, [this] { Inspect(); });
    // Registering draws the level, button and colors at once from what the tree holds, so only the
    // fixed texts are written above.
    ManualSkillTree::Register(*this);
}

void ManualSkillNode::Inspect() {
    if (ManualSkillTree* tree = ManualSkillTree::Instance.Get()) tree->Inspect(nodeId);
}

void ManualSkillNode::Upgrade() {
    Button* upgrade = upgradeButton.Get();
    // Upgrade is also exposed by name, so a call need not come from a click; the button's state,
    // set by the last UpdateView, decides here as well.
    if (!upgrade || !upgrade->IsInteractable()) return;
    // Selected before the request, so that the details describe the node being raised.
    Inspect();
    if (ManualSkillTree* tree = ManualSkillTree::Instance.Get()) tree->RequestUpgrade(nodeId);
}

void ManualSkillNode::UpdateView(const SkillLevels& levels, int32_t points) {
    const SkillNode* node = SkillCatalog::GetNode(nodeId);
    if (!node) return;
    const auto* found = levels.Find(nodeId);
    // A node missing from the levels counts as level 0.
    const int32_t level = found ? *found : 0;
    const int32_t max = node->Max;
    std::string reason;
    const bool canUpgrade = SkillCatalog::CanUpgrade(levels, nodeId, points, reason);

    // With a maximum of 5, level 2 reads "2/5" and level 5 reads "MAX".
    if (Label* text = levelText.Get()) text->SetText(level < max ? fmt::format("{}/{}", level, max) : "MAX");
    if (Button* upgrade = upgradeButton.Get()) {
        upgrade->SetInteractable(canUpgrade);
        // The button has two ways to be unavailable: greyed while a requirement is unmet, gone at
        // the maximum.
        upgrade->Owner().SetActive(level < max);
    }
    if (Label* gate = gateText.Get()) {
        gate->SetText(node->Gate >= 1 ? fmt::format("{} {}", node->Gate, L::T("skills.tree.gate")) : std::string());
    }
    const int32_t invested = SkillCatalog::TreeInvested(levels, node->Tree);
    const auto* parentLevel = node->ParentId >= 0 ? levels.Find(node->ParentId) : nullptr;
    // A negative parent id marks a root, which has no parent to wait for; any other node needs its
    // parent at level 1 or more.
    const bool parentMissing = node->ParentId >= 0 && (!parentLevel || *parentLevel < 1);
    // The gate counts points invested in the node's own tree. With a gate of 10 and the parent
    // learned, 9 points give Border and 10 give Accent. This color serves only nodes still at
    // level 0.
    const UIThemeColor linkRole = parentMissing || invested < node->Gate ? UIThemeColor::Border : UIThemeColor::Accent;
    for (const Ref<Image>& link : incomingLinks) {
        if (Image* image = link.Get())
            UIThemeCatalog::SetColor(*image, level >= 1 ? UIThemeColor::SuccessText : linkRole);
    }
    if (Image* back = background.Get()) {
        // The order of the tests matters: a node at its maximum also has level 1 or more, so the
        // maximum is tested first. Level 1 of 3 gives Row even when another upgrade is possible.
        const UIThemeColor role = level >= max ? UIThemeColor::Success
                                  : level >= 1 ? UIThemeColor::Row
                                  : canUpgrade ? UIThemeColor::Button
                                               : UIThemeColor::Disabled;
        UIThemeCatalog::SetColor(*back, role);
    }
}

void ManualSkillNode::SetSelected(bool selected) {
    if (Object* mark = selectionMark.Get()) mark->SetActive(selected);
}

}  // namespace cinder
