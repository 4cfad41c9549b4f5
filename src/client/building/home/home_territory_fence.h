#pragma once

#include <cstdint>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "client/building/home/home_state_follower.h"
#include "engine/scene/component.h"
#include "engine/templates/template.h"

namespace cinder {

class Object;
struct HomeUpgradeStateMsg;

/// Lines the four sides of the home shelter's build territory with fence sections, from the home upgrade state.
class HomeTerritoryFence final : public Component {
public:
    static void Describe(TypeBuilder<HomeTerritoryFence>& type);

    Asset<Template> fenceSectionPrefab;
    /// Space sections by the template's measured width, else by `sectionLength` cell steps.
    bool autoSpacing = true;
    float sectionLength = 1;
    float spacingTightness = 0.95f;
    Ref<Object> fenceRoot;
    int32_t homeSceneId = 23;
    /// Lift sections so that their art stands on the line, `spriteAnchorOnLine` of its height below it.
    bool alignSpriteBottomToLine = true;
    float spriteAnchorOnLine = 0.1f;
    float extraYOffset = 0;
    float zPerY = 0.001f;
    /// Mirror the sections of the two edges along the grid's y axis.
    bool flipXOnSideEdges = true;

    void Rebuild(float side, Vec2 center);
    void RebuildFromLastState();
    void OnHomeUpgradeState(const HomeUpgradeStateMsg& msg);
    int SectionCount() const { return static_cast<int>(_sections.size()); }

    /// Where the sections of an edge from `from` to `to` stand: in the middles of as many equal pieces as the spacing
    /// fits, rounded to the even neighbour and at least one.
    static std::vector<Vec2> SectionPoints(Vec2 from, Vec2 to, float spacing);

private:
    void OnEnable() override;
    void OnDestroy() override;
    void OnFrame() override;

    void Bind();
    bool IsInHomeScene() const;
    void Clear();
    void Measure();
    float ResolveSectionWorldWidth(float cellStep);
    void BuildEdge(Vec2 from, Vec2 to, float spacing, bool sideEdge);
    Object& Parent();

    std::vector<Ref<Object>> _sections;
    HomeStateFollower _home;
    float _builtSide = -1;
    Vec2 _builtCenter{};
    bool _measured = false;
    float _measuredWidth = 0;
    float _measuredBottomOffset = 0;
    float _measuredHeight = 0;
};

}  // namespace cinder
