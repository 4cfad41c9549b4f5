#pragma once

#include <cstdint>
#include <vector>

#include "base/ref.h"
#include "engine/scene/component.h"
#include "shared/catalogs/progression/skill_catalog.h"

namespace cinder {

class Button;
class Image;
class Label;

/// One node of the authored skills tab, by its catalog id: its level, whether it may be raised, and the lines that
/// lead to it.
class ManualSkillNode final : public Component {
public:
    static void Describe(TypeBuilder<ManualSkillNode>& type);

    void Inspect();
    void Upgrade();
    void UpdateView(const SkillLevels& levels, int32_t points);
    void SetSelected(bool selected);

    int32_t nodeId = 0;
    Ref<Label> nameText;
    Ref<Label> effectText;
    Ref<Label> levelText;
    Ref<Button> upgradeButton;
    Ref<Image> background;
    Ref<Button> inspectButton;
    Ref<Object> selectionMark;
    Ref<Label> gateText;
    std::vector<Ref<Image>> incomingLinks;

private:
    void OnStart() override;
};

}  // namespace cinder
