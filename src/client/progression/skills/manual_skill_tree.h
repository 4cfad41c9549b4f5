#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/color.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "shared/catalogs/progression/skill_catalog.h"

namespace cinder {

class Button;
class Image;
class Label;
class ManualSkillNode;
class Sprite;
struct UpgradeSkillNodeResponse;

/// The journal's skills tab: five trees, one for each class of firearm, whose nodes the player raises with skill
/// points. The server keeps the levels and decides every upgrade and reset; the tab shows the last tree state it sent.
class ManualSkillTree final : public Component {
public:
    /// The trees in the order of their tabs.
    static constexpr std::array<std::string_view, 5> TreeOrder{"sn", "mg", "as", "br", "en"};
    /// The figure that a branch's invested points are shown against.
    static constexpr int32_t BranchPointsShown = 225;

    static inline Ref<ManualSkillTree> Instance;

    static void Describe(TypeBuilder<ManualSkillTree>& type);

    ManualSkillTree();

    int32_t Points() const { return _points; }
    bool HasState() const { return _hasState; }
    const SkillLevels& Levels() const { return _levels; }
    const std::string& CurrentTree() const { return _currentTree; }
    int32_t SelectedNodeId() const { return _selectedNodeId; }
    bool IsOpen() const;
    /// The upgrade button of the first shown node that may be raised; for the tutorial.
    Button* FindUpgradeButton() const;

    void Open();
    void Close();
    void SelectTree(std::string_view treeId);
    /// Asks whether to reset every tree.
    void ResetTree();

    /// A node widget, once it is first shown.
    static void Register(ManualSkillNode& node);
    void Inspect(int32_t nodeId);
    void RequestUpgrade(int32_t nodeId);
    void UpgradeSelected();
    void RequestTree();
    void Refresh();

    void OnTreeState(int32_t skillPoints, std::string_view skillNodes);
    void OnUpgradeResponse(const UpgradeSkillNodeResponse& response);

    Color tabSelectedColor;
    Ref<Object> panelRoot;
    Ref<Label> pointsText;
    Ref<Label> branchText;
    Ref<Label> detailName;
    Ref<Label> detailEffect;
    Ref<Label> detailMaximum;
    Ref<Label> detailMaximumLabel;
    Ref<Label> detailLevel;
    Ref<Label> detailRequirement;
    Ref<Button> detailUpgrade;
    Ref<Label> detailActionText;
    Ref<Image> branchArt;
    std::vector<Asset<Sprite>> branchSprites;
    std::vector<Ref<Object>> treeGroups;
    std::vector<Ref<Image>> tabButtons;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Write(const Ref<Label>& label, std::string_view text);
    void UpdateBranchText();
    void RefreshDetails();
    std::vector<ManualSkillNode*> LiveNodes() const;

    int32_t _points = 0;
    SkillLevels _levels;
    bool _hasState = false;
    std::string _currentTree{"mg"};
    int32_t _selectedNodeId = 0;
    std::vector<Ref<ManualSkillNode>> _nodes;
    std::vector<Color> _tabOriginalColors;
    bool _tabColorsCaptured = false;
    std::unordered_map<const Label*, std::string> _written;
};

}  // namespace cinder
