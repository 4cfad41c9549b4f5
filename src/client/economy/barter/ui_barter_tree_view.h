#pragma once

#include <string>
#include <string_view>

#include "base/color.h"
#include "base/math.h"
#include "client/economy/barter/barter_tree_layout.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "engine/scene/component.h"

namespace cinder {

class BarterUI;
class JournalWindowControls;

/// The drawing kit of the barter trees, made from the template "BarterTree": slots, section titles, column bands and
/// the straight pieces of the connectors, each a copy of one of its parts.
class UiBarterTreeView final : public Component {
public:
    static void Describe(TypeBuilder<UiBarterTreeView>& type);

    static UiBarterTreeView& Create(Object& parent);

    Object& Copy(std::string_view key);
    void Resize(float width, float height);
    float X(int column) const { return firstX + columnStep * static_cast<float>(column); }
    Object& Title(const std::string& text, float top, float width);
    Object& Item(const ItemAsset& item, Vec2 position, BarterUI& owner);
    void Connect(Vec2 from, Vec2 to, Color color);
    Object& Segment(Vec2 position, Vec2 size, Color color);
    Object& Column(int index, const std::string& title, float height, Color color);

    float SlotSize();
    float TitleHeight();
    BarterTreeMetrics Metrics();

    float columnStep = 205;
    float firstX = 105;
    float laneStep = 142;
    float sectionGap = 62;
    float headerHeight = 82;

private:
    JournalWindowControls& View();

    Ref<JournalWindowControls> _view;
};

}  // namespace cinder
