/*
 * Builds a fence of template copies along the territory's four edges. The home upgrade state,
 * asked for in OnFrame through HomeStateFollower, leads to Rebuild, which takes the corners from
 * TerritoryCorners, settles the spacing and then places the sections edge by edge. Spacing has to
 * be resolved before the edges are built, because measuring the template also yields the offsets
 * that lift the sections. The placed sections are owned through one list, which Clear empties
 * before a new fence goes up.
 */
#include "client/building/home/home_territory_fence.h"

#include <algorithm>

#include "base/log.h"
#include "client/building/home/territory_corners.h"
#include "engine/assets/asset_field.h"
#include "engine/render/bounds.h"
#include "engine/render/renderers/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/types/type_builder.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"

namespace cinder {
namespace {

constexpr float kNoTerritorySide = 0.01f;
// Edges up to this length get no sections.
constexpr float kShortestEdge = 0.001f;

}  // namespace

void HomeTerritoryFence::Describe(TypeBuilder<HomeTerritoryFence>& type) {
    type.Field("fenceSectionPrefab", &HomeTerritoryFence::fenceSectionPrefab);
    type.Field("autoSpacing", &HomeTerritoryFence::autoSpacing);
    type.Field("sectionLength", &HomeTerritoryFence::sectionLength);
    type.Field("spacingTightness", &HomeTerritoryFence::spacingTightness);
    type.Field("fenceRoot", &HomeTerritoryFence::fenceRoot);
    type.Field("homeSceneId", &HomeTerritoryFence::homeSceneId);
    type.Field("alignSpriteBottomToLine", &HomeTerritoryFence::alignSpriteBottomToLine);
    type.Field("spriteAnchorOnLine", &HomeTerritoryFence::spriteAnchorOnLine);
    type.Field("extraYOffset", &HomeTerritoryFence::extraYOffset);
    type.Field("zPerY", &HomeTerritoryFence::zPerY);
    type.Field("flipXOnSideEdges", &HomeTerritoryFence::flipXOnSideEdges);
}

void HomeTerritoryFence::OnEnable() {
    Bind();
}

void HomeTerritoryFence::OnDestroy() {
    _home.Unbind();
}

void HomeTerritoryFence::Bind() {
    _home.Bind(*this, [this](const HomeUpgradeStateMsg& msg) { OnHomeUpgradeState(msg); });
}

void HomeTerritoryFence::OnFrame() {
    if (!IsInHomeScene()) return;
    _home.AskUntilReceived(*this, [this](const HomeUpgradeStateMsg& msg) { OnHomeUpgradeState(msg); });
}

void HomeTerritoryFence::OnHomeUpgradeState(const HomeUpgradeStateMsg& msg) {
    _home.MarkReceived();
    Rebuild(msg.territorySide, {msg.territoryCenterX, msg.territoryCenterY});
}

bool HomeTerritoryFence::IsInHomeScene() const {
    const Scene* own = Owner().GetScene();
    return (own && own->BuildIndex() == homeSceneId) || Scenes::Active().BuildIndex() == homeSceneId;
}

Object& HomeTerritoryFence::Parent() {
    return fenceRoot ? *fenceRoot : Owner();
}

void HomeTerritoryFence::Clear() {
    for (const Ref<Object>& section : _sections) {
        if (section) section->Destroy();
    }
    _sections.clear();
}

void HomeTerritoryFence::Rebuild(float side, Vec2 center) {
    if (!IsInHomeScene()) {
        const Scene* own = Owner().GetScene();
        Log::Info("[HomeFence] Пропуск: объект не в сцене убежища (ожидалась {}, своя сцена {}, активная {}).",
                  homeSceneId, own ? own->BuildIndex() : -1, Scenes::Active().BuildIndex());
        return;
    }
    // Tested before the side, so without a template the existing sections are left untouched
    // whatever the state says.
    if (!fenceSectionPrefab) {
        Log::Warning("[HomeFence] fenceSectionPrefab не назначен — забор не построен.");
        return;
    }
    if (side <= kNoTerritorySide) {
        Clear();
        _builtSide = 0;
        Log::Info("[HomeFence] Территория не куплена — забор не строим.");
        return;
    }
    // An unchanged territory keeps its sections; destroying and placing them again would change
    // nothing.
    if (SameSide(side, _builtSide) && LengthSquared(center - _builtCenter) < 0.0001f) return;
    const std::optional<TerritoryCorners> corners = TerritoryCorners::Of(side, center);
    if (!corners) {
        Log::Warning("[HomeFence] GridClient.Instance == null — забор не построен.");
        return;
    }
    Clear();
    // Comes before the edges: with autoSpacing it runs Measure, whose height and bottom offset
    // BuildEdge reads.
    const float spacing = ResolveSectionWorldWidth(corners->cellStep);
    // The first two edges run along the grid's x axis and the last two along its y axis; only the
    // latter pass true and may be mirrored.
    BuildEdge(corners->bottom, corners->right, spacing, false);
    BuildEdge(corners->left, corners->top, spacing, false);
    BuildEdge(corners->bottom, corners->left, spacing, true);
    BuildEdge(corners->right, corners->top, spacing, true);
    _builtSide = side;
    _builtCenter = center;
}

void HomeTerritoryFence::RebuildFromLastState() {
    if (_builtSide <= 0) {
        Log::Warning("[HomeFence] Нет данных о зоне — сначала войди в убежище.");
        return;
    }
    const float side = _builtSide;
    // Makes Rebuild see a different side and go through with the work.
    _builtSide = -1;
    // Measured again too, so that a changed template takes effect.
    _measured = false;
    Rebuild(side, _builtCenter);
}

// Places a temporary copy at the origin, unites the world bounds of its renderers, inactive ones
// included, and destroys it. Because the copy stands at zero, the bounds are offsets from the
// section's own position: a lowest point at y -0.5 and a highest at 1.5 give height 2 and bottom
// offset 0.5.
void HomeTerritoryFence::Measure() {
    if (_measured) return;
    // Set at once, so a template without renderers is not copied again for the same empty result.
    _measured = true;
    _measuredWidth = _measuredBottomOffset = _measuredHeight = 0;
    Object& probe = fenceSectionPrefab->Instantiate(Vec3(0));
    probe.SetActive(true);
    std::optional<Bounds> united;
    for (const Renderer* renderer : probe.FindAllInChildren<Renderer>(Include::Inactive)) {
        const Bounds bounds = renderer->WorldBounds();
        if (!united) {
            united = bounds;
        } else {
            united->Include(bounds.min);
            united->Include(bounds.max);
        }
    }
    if (united) {
        _measuredWidth = united->Size().x;
        _measuredHeight = united->Size().y;
        _measuredBottomOffset = -united->min.y;
    }
    probe.Destroy();
}

// The measured width times spacingTightness, so values below 1 make neighbours overlap: width 2 at
// 0.95 gives 1.9. A template with next to no width falls back to cell steps. Both results stay at
// 0.01 or more, because SectionPoints divides by them.
float HomeTerritoryFence::ResolveSectionWorldWidth(float cellStep) {
    if (autoSpacing) {
        Measure();
        if (_measuredWidth > 0.001f) return std::max(0.01f, _measuredWidth * spacingTightness);
    }
    return std::max(0.01f, cellStep * std::max(0.1f, sectionLength));
}

std::vector<Vec2> HomeTerritoryFence::SectionPoints(Vec2 from, Vec2 to, float spacing) {
    const float length = Length(to - from);
    if (length <= kShortestEdge) return {};
    // The spacing is only a wish; the count is rounded and the pieces then fill the edge exactly.
    // Length 10 at spacing 1.9 gives 5.26, so 5 pieces of 2 with middles at 1, 3, 5, 7 and 9.
    const int count = std::max(1, RoundToInt(length / spacing));
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i) {
        const float along = std::clamp((static_cast<float>(i) + 0.5f) / static_cast<float>(count), 0.0f, 1.0f);
        points.push_back(from + (to - from) * along);
    }
    return points;
}

void HomeTerritoryFence::BuildEdge(Vec2 from, Vec2 to, float spacing, bool sideEdge) {
    // Raises the art's bottom to the line, then sinks it by a share of the height. With bottom
    // offset 0.5, height 2 and anchor 0.1 the lift is 0.3, which leaves the bottom 0.2 below the
    // line.
    const float lift = alignSpriteBottomToLine ? _measuredBottomOffset - spriteAnchorOnLine * _measuredHeight : 0;
    for (const Vec2& point : SectionPoints(from, to, spacing)) {
        // Depth follows the point on the line, without lift or offset, so shifting the art does
        // not change the order of the sections.
        Object& section = fenceSectionPrefab->Instantiate(Vec3(point.x, point.y + lift + extraYOffset, point.y * zPerY),
                                                          {}, &Parent());
        if (sideEdge && flipXOnSideEdges) {
            Vec3 scale = section.LocalScale();
            // The sign is forced rather than flipped, so a template whose x scale is already
            // negative ends up mirrored as well.
            scale.x = -std::abs(scale.x);
            section.SetLocalScale(scale);
        }
        section.SetActive(true);
        _sections.push_back(section);
    }
}

}  // namespace cinder
