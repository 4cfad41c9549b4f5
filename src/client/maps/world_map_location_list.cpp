/*
 * Runs the world map page's location list beside a scrolling map, keeping each entry's list
 * button, map button and highlight in step. At creation it finds the controls by name, tries to
 * build the map from atlas strips, then subscribes to the clicks. A list click fires the matching
 * map button, whose handler does the selecting, and then a glide to that button begins. Each late
 * frame refreshes the player's location, does any pending centring, handles pinches, streams strip
 * textures and advances the glide. Entries, bindings and atlas locations share one index, and an
 * empty atlasStrips means that no atlas was built.
 */
#include "client/maps/world_map_location_list.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/text.h"
#include "client/maps/field_atlas.h"
#include "client/maps/map_player_location.h"
#include "client/maps/map_symbols.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/input/input.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/scrollbar.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/layout_element.h"

namespace cinder {
namespace {

// Bounds that Glide puts on focusDuration; the lower one also keeps its division away from zero.
constexpr float kShortestGlide = 0.1f;
constexpr float kLongestGlide = 2;
// Bounds on the smallest zoom that ZoomAtlas allows, so a viewport larger than the content still
// gives 0.8 and not a scale above 1.
constexpr float kLeastFit = 0.01f;
constexpr float kMostFit = 0.8f;

/// The corners of a rectangle in `space`'s local coordinates: its bottom left and its top right.
Rect AreaIn(const UiRect& rect, const Object& space) {
    // Corners 0 and 2 are opposite each other. The rectangle starts as a single point and grows to
    // take in the second one.
    const auto corners = rect.WorldCorners();
    const Vec2 first(space.WorldToLocal(corners[0]));
    return Rect::FromMinMax(first, first).Including(Vec2(space.WorldToLocal(corners[2])));
}

// The symbol an entry wears while the player is elsewhere; RefreshCurrentLocation swaps it for
// Self and later uses this to put it back.
MapSymbol OwnSymbol(bool camp) {
    return camp ? MapSymbol::Camp : MapSymbol::Zone;
}

}  // namespace

void WorldMapLocationList::Describe(TypeBuilder<WorldMapLocationList>& type) {
    type.Field("worldScroll", &WorldMapLocationList::worldScroll);
    type.Field("listScroll", &WorldMapLocationList::listScroll);
    type.Field("sidebar", &WorldMapLocationList::sidebar);
    type.Field("listBody", &WorldMapLocationList::listBody);
    type.Field("title", &WorldMapLocationList::title);
    type.Field("arrow", &WorldMapLocationList::arrow);
    type.Field("toggleButton", &WorldMapLocationList::toggleButton);
    type.Field("campsButton", &WorldMapLocationList::campsButton);
    type.Field("gatheringButton", &WorldMapLocationList::gatheringButton);
    type.Field("campsContent", &WorldMapLocationList::campsContent);
    type.Field("gatheringContent", &WorldMapLocationList::gatheringContent);
    type.Field("entries", &WorldMapLocationList::entries);
    type.Field("expandedWidth", &WorldMapLocationList::expandedWidth);
    type.Field("focusDuration", &WorldMapLocationList::focusDuration);
    type.Field("expanded", &WorldMapLocationList::expanded);
    type.Method("Toggle", &WorldMapLocationList::Toggle);
    type.Method("ShowCamps", &WorldMapLocationList::ShowCamps);
    type.Method("ShowGathering", &WorldMapLocationList::ShowGathering);
}

// Null both for an index out of range and for an entry whose button was not found, so -1 may be
// passed.
Button* WorldMapLocationList::MapButton(int index) const {
    return index >= 0 && index < std::ssize(_bound) ? _bound[index].map.Get() : nullptr;
}

Button* WorldMapLocationList::ListButton(int index) const {
    return index >= 0 && index < std::ssize(_bound) ? _bound[index].list.Get() : nullptr;
}

void WorldMapLocationList::OnCreate() {
    selectedColor = JournalPalette::Selected();
    normalColor = JournalPalette::Button();
    // The entries' controls, by their names within the page.
    for (const Entry& entry : entries) {
        // One Bound is pushed per entry even when none of its controls is found, which is what
        // keeps _bound[i] and entries[i] about the same location.
        Bound bound;
        if (Object* map = Owner().FindDeep(entry.mapButton)) bound.map = map->Get<Button>();
        if (!entry.mapSelection.empty()) bound.selection = Owner().FindDeep(entry.mapSelection);
        if (Object* list = Owner().FindDeep(entry.listButton)) bound.list = list->Get<Button>();
        _bound.push_back(std::move(bound));
    }
    // Needs the bindings above: with _bound empty it returns without building anything.
    BuildAtlas();
    if (toggleButton) _listeners.push_back(toggleButton->OnClick.Subscribe(*this, &WorldMapLocationList::Toggle));
    if (campsButton) _listeners.push_back(campsButton->OnClick.Subscribe(*this, &WorldMapLocationList::ShowCamps));
    if (gatheringButton)
        _listeners.push_back(gatheringButton->OnClick.Subscribe(*this, &WorldMapLocationList::ShowGathering));
    // The handlers capture the index and not the binding, so the order of _bound has to stay as it
    // is from here on.
    for (int index = 0; index < std::ssize(_bound); ++index) {
        if (Button* map = _bound[index].map.Get())
            _bound[index].mapClick = map->OnClick.Subscribe(*this, [this, index] { SelectedOnMap(index); });
        if (Button* list = _bound[index].list.Get())
            _bound[index].listClick = list->OnClick.Subscribe(*this, [this, index] { SelectFromList(index); });
    }
}

// The click handlers call back into this component, so they are cancelled before it goes.
void WorldMapLocationList::OnDestroy() {
    for (Subscription& listener : _listeners) listener.Cancel();
    for (Bound& bound : _bound) {
        bound.mapClick.Cancel();
        bound.listClick.Cancel();
    }
}

// Places the map's strips and moves the entries' buttons onto them. An entry is tied to its atlas
// location through the method name of a handler authored on its map button, compared without
// regard to case; the first handler that matches decides. Every check comes before the first
// change, so an early return leaves the page as it was.
void WorldMapLocationList::BuildAtlas() {
    const FieldAtlas::Layout* layout = FieldAtlas::Data();
    if (!layout || _bound.empty() || !worldScroll || !worldScroll->Content() || layout->stripWidth < 1) return;
    std::vector<const FieldAtlas::Location*> found;
    for (const Bound& bound : _bound) {
        if (!bound.map) return;
        const FieldAtlas::Location* location = nullptr;
        for (const AuthoredHandler& handler : bound.map->OnClick.authored.list) {
            const auto named = std::ranges::find_if(layout->locations, [&](const FieldAtlas::Location& each) {
                return EqualsIgnoreCase(each.method, handler.method);
            });
            if (named == layout->locations.end()) continue;
            location = &*named;
            break;
        }
        // One location that the atlas does not know leaves the whole atlas unbuilt.
        if (!location) return;
        found.push_back(location);
    }
    atlasLocations = std::move(found);

    // A layout without a tile height is cut into full-height strips only. Those are wrapped into
    // rows of LegacyColumns, while a tiled layout keeps the picture's own grid.
    const bool legacy = layout->tileHeight < 1;
    const int rowHeight = legacy ? layout->height : layout->tileHeight;
    // Rounds up so that a partial last column counts: a width of 2500 in strips of 1024 gives 3523
    // / 1024 = 3.
    const int columns = (layout->width + layout->stripWidth - 1) / layout->stripWidth;
    const int count = columns * ((layout->height + rowHeight - 1) / rowHeight);
    const int perRow = legacy ? LegacyColumns : columns;

    UiRect& content = *worldScroll->Content();
    content.SetSize(
        legacy ? Vec2(layout->stripWidth * LegacyColumns, rowHeight * ((count + LegacyColumns - 1) / LegacyColumns))
               : Vec2(layout->width, layout->height));
    content.Owner().SetLocalScale({kContentScale, kContentScale, 1});
    // The wheel zooms through OnScroll, so the scroll view's own wheel step is zeroed to keep it
    // from scrolling as well.
    worldScroll->SetWheelStep(0);

    // The older world page's pictures give way to the atlas.
    if (Object* buttons = _bound.front().map->Owner().Parent()) {
        for (Object& child : buttons->Children()) {
            // Buttons are spared even if their names begin the same way, and a picture under
            // another name stays visible.
            if (!child.Get<Button>() && child.Name().starts_with("Image")) child.SetActive(false);
        }
    }

    for (int index = 0; index < count; ++index) {
        Object& strip = UiPrefabLibrary::Create("MapAtlasStrip", &content.Owner());
        strip.SetName(fmt::format("Atlas {}", index));
        strip.SetActive(true);
        strip.SetLayer(content.Owner().Layer());
        // Each strip goes before the content's existing children, so the strips end up in reverse
        // order of index among the siblings.
        strip.SetAsFirstSibling();
        UiRect& rect = strip.Require<UiRect>();
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        // Offsets run from the content's top left corner, so lower rows have a negative y. With
        // three strips per row, index 5 lands in column 2 of row 1.
        const Vec2 at(static_cast<float>(index % perRow * layout->stripWidth),
                      static_cast<float>(-rowHeight * (index / perRow)));
        rect.SetAnchoredPosition(at);
        // The last column and row get only what is left of the picture: at a width of 2500 and
        // strips of 1024, column 2 is 2500 - 2048 = 452 wide. This uses columns and not perRow,
        // because the remainder depends on the place in the source picture, not on where wrapping
        // puts the strip.
        const Vec2 size(
            static_cast<float>(std::min(layout->stripWidth, layout->width - index % columns * layout->stripWidth)),
            static_cast<float>(std::min(rowHeight, layout->height - index / columns * rowHeight)));
        rect.SetSizeDelta(size);
        RawImage& image = strip.GetOrAdd<RawImage>();
        // Stays off until StreamStrips has a texture for it.
        image.SetEnabled(false);
        image.SetHitTarget(false);
        atlasStrips.push_back(&image);
        // Kept with y downwards, hence the changed sign, to match the view rectangle in
        // StreamStrips. The index matches atlasStrips.
        _stripAreas.push_back(Rect(at.x, -at.y, size.x, size.y));
    }

    for (int index = 0; index < std::ssize(_bound); ++index) {
        Bound& bound = _bound[index];
        Vec2 label(atlasLocations[index]->x, atlasLocations[index]->y);
        if (legacy) {
            // Atlas positions refer to the unwrapped picture, so the label follows its strip to
            // the wrapped place. With strips 1000 wide and four to a row, x = 5300 is in strip 5,
            // which sits in column 1 of the second row: x becomes 5300 - 5000 + 1000 = 1300 and y
            // grows by one picture height. The clamp gives a label beyond either edge to the
            // outermost strip.
            const int k = std::clamp(static_cast<int>(std::floor(label.x / layout->stripWidth)), 0, columns - 1);
            label = {label.x - layout->stripWidth * k + layout->stripWidth * (k % LegacyColumns),
                     label.y + layout->height * (k / LegacyColumns)};
        }
        Object& button = bound.map->Owner();
        UiRect& rect = button.Require<UiRect>();
        // Atlas y grows downwards and anchored y upwards, so it is negated; camps are raised by
        // kCampLift on top of that.
        rect.SetAnchoredPosition({label.x, (entries[index].camp ? kCampLift : 0) - label.y});

        Object& icon = Object::Create("Atlas symbol", &button);
        icon.SetLayer(button.Layer());
        UiRect& iconRect = icon.Add<UiRect>();
        // Above the button, outside the row of its caption.
        icon.Add<LayoutElement>().SetIgnoreLayout(true);
        iconRect.SetAnchors({0.5f, 1}, {0.5f, 1});
        iconRect.SetPivot({0.5f, 0});
        iconRect.SetAnchoredPosition({0, 0});
        bound.atlasIcon = &icon.Add<Image>();
        bound.atlasIcon->SetHitTarget(false);
        MapSymbols::StyleImage(iconRect, OwnSymbol(entries[index].camp));
        const Vec3 scale = content.Owner().LocalScale();
        // Cancels the content's scale so that the button keeps its size on screen: content at 0.5
        // gives a button scale of 2.
        button.SetLocalScale({1 / scale.x, 1 / scale.y, 1});
        // Has to follow the button's new scale, since it reads the button's world scale.
        FitAtlasIcon(index);
    }
}

// Brings the page up to date each time it is shown. Centring is only requested here; OnLateFrame
// carries it out.
void WorldMapLocationList::OnEnable() {
    ApplyLayout();
    RefreshCurrentLocation();
    for (int index = 0; index < std::ssize(_bound); ++index) {
        const Object* selection = _bound[index].selection.Get();
        // No break, so the last active marker wins; if none is active, the earlier selection
        // stands.
        if (selection && selection->IsActive()) _selected = index;
    }
    // With nothing selected the camps are shown, and the first test keeps -1 from being used as an
    // index.
    SetGroup(_selected < 0 || entries[_selected].camp);
    RefreshSelection();
    centerAtlas = !atlasStrips.empty();
}

// Drops the strips' textures while the page is hidden. StreamStrips loads them again once late
// frames resume, because it treats a disabled strip as not loaded.
void WorldMapLocationList::OnDisable() {
    CancelFocus();
    ReleaseStrips();
}

void WorldMapLocationList::Toggle() {
    // The glide's end was worked out for the old viewport width, which ApplyLayout is about to
    // change.
    CancelFocus();
    expanded = !expanded;
    ApplyLayout();
}

// Sets the sidebar's width and moves the left edge of the map's viewport and horizontal bar to
// match, leaving their other edges where they are.
void WorldMapLocationList::ApplyLayout() {
    const float width = expanded ? expandedWidth : kCollapsedWidth;
    if (sidebar) sidebar->SetWidth(width);
    if (listBody) listBody->SetActive(expanded);
    if (title) title->Owner().SetActive(expanded);
    if (arrow) arrow->SetText(expanded ? "<" : ">");
    if (!worldScroll) return;
    UiRect& viewport = worldScroll->Viewport();
    viewport.SetOffsets({width + kViewportGap, viewport.OffsetMin().y}, viewport.OffsetMax());
    if (Scrollbar* bar = worldScroll->HorizontalBar()) {
        UiRect& rect = bar->GetRect();
        rect.SetOffsets({width + kViewportGap, rect.OffsetMin().y}, rect.OffsetMax());
    }
}

// Shows one group's list and hides the other's, and marks the two group buttons to match.
void WorldMapLocationList::SetGroup(bool camps) {
    _camps = camps;
    if (campsContent) campsContent->Owner().SetActive(camps);
    if (gatheringContent) gatheringContent->Owner().SetActive(!camps);
    if (campsButton)
        if (Graphic* graphic = campsButton->TargetGraphic())
            UiTheme::SetSelected(*graphic, camps, selectedColor, normalColor);
    if (gatheringButton)
        if (Graphic* graphic = gatheringButton->TargetGraphic())
            UiTheme::SetSelected(*graphic, !camps, selectedColor, normalColor);
}

// Recolours both buttons of every entry, so the previous selection is cleared in the same pass; a
// selection of -1 clears them all.
void WorldMapLocationList::RefreshSelection() {
    for (int index = 0; index < std::ssize(_bound); ++index) {
        for (Button* button : {_bound[index].map.Get(), _bound[index].list.Get()}) {
            if (!button) continue;
            if (Graphic* graphic = button->TargetGraphic())
                UiTheme::SetSelected(*graphic, index == _selected, selectedColor, normalColor);
        }
    }
}

// Undoes the scaling above the icon so that it is drawn at the canvas root's scale: a root of 1
// and a button at 0.5 give the icon 2. The floor avoids dividing by zero, and without a canvas the
// root counts as 1.
void WorldMapLocationList::FitAtlasIcon(int index) {
    Image* icon = _bound[index].atlasIcon.Get();
    Button* map = _bound[index].map.Get();
    if (!icon || !map) return;
    const Canvas* canvas = map->GetRect().GetCanvas();
    const Vec3 rootScale = canvas ? canvas->Root().Owner().WorldScale() : Vec3(1);
    const Vec3 buttonScale = map->Owner().WorldScale();
    icon->Owner().SetLocalScale(
        {rootScale.x / std::max(buttonScale.x, 0.0001f), rootScale.y / std::max(buttonScale.y, 0.0001f), 1});
}

bool WorldMapLocationList::IsUsable(const Button* button) const {
    return button && button->Owner().IsActive() && button->IsEnabled() && button->IsInteractable();
}

// Goes through the map button, so a list click has the same effect as a click on the map, and then
// glides there. An entry whose map button is not usable is ignored.
void WorldMapLocationList::SelectFromList(int index) {
    if (index < 0 || index >= std::ssize(_bound)) return;
    Button* map = _bound[index].map.Get();
    if (!IsUsable(map)) return;
    // Runs SelectedOnMap among the button's handlers. That cancels any glide, so the new one must
    // be set up after this call.
    map->Fire();
    // The handlers may have changed the layout, and CenteredPosition measures it.
    Layout::Flush();
    if (!worldScroll) return;
    worldScroll->StopMovement();
    _focusStart = ScrollPosition();
    _focusEnd = CenteredPosition(map->GetRect());
    _elapsed = 0;
    _focusing = true;
}

// Reached by a click on the map, by SelectFromList and by the centring in OnLateFrame, the last
// two through the button's Fire.
void WorldMapLocationList::SelectedOnMap(int index) {
    CancelFocus();
    _selected = index;
    // Comes before RevealInList so that the list holding this entry is the active one when it is
    // measured.
    if (index >= 0 && index < std::ssize(entries)) SetGroup(entries[index].camp);
    RefreshSelection();
    if (expanded) RevealInList(index);
}

// Scrolls the list just far enough to bring the entry's button into view, and not at all if it is
// there already.
void WorldMapLocationList::RevealInList(int index) {
    Button* list = ListButton(index);
    if (!list || !listScroll || !listScroll->Content()) return;
    Layout::Flush();
    const Object& viewport = listScroll->Viewport().Owner();
    const Rect view = AreaIn(listScroll->Viewport(), viewport);
    const Rect content = AreaIn(*listScroll->Content(), viewport);
    const float room = content.height - view.height;
    // Content that fits has nothing to scroll, and room is a divisor below.
    if (room <= 0) return;
    const Rect button = AreaIn(list->GetRect(), viewport);
    float shift = 0;
    if (button.Min().y < view.Min().y) {
        shift = view.Min().y - button.Min().y;
    } else if (button.Max().y > view.Max().y) {
        shift = view.Max().y - button.Max().y;
    }
    // Position 1 is the top, so showing a lower button reduces it. With a view of 100, content of
    // 300 and a button 50 below the view, the position drops by 50 / 200 = 0.25.
    listScroll->SetVerticalPosition(std::clamp(listScroll->VerticalPosition() - shift / room, 0.0f, 1.0f));
}

// The normalized scroll position that puts the target in the middle of the view, or as near as the
// content's edges allow. For a view from 0 to 100, content from 0 to 300 and a target centred at
// 200, the content's left edge would move to -150, giving 150 / 200 = 0.75. An axis on which the
// content fits keeps its default, left or top.
Vec2 WorldMapLocationList::CenteredPosition(const UiRect& target) const {
    if (!worldScroll || !worldScroll->Content()) return {0, 1};
    const Object& viewport = worldScroll->Viewport().Owner();
    const Rect view = AreaIn(worldScroll->Viewport(), viewport);
    const Rect content = AreaIn(*worldScroll->Content(), viewport);
    const Vec2 centre = AreaIn(target, viewport).Center();
    Vec2 position(0, 1);
    const float wider = content.width - view.width;
    if (wider > 0)
        position.x = std::clamp((view.Min().x - (content.Min().x + view.Center().x - centre.x)) / wider, 0.0f, 1.0f);
    const float taller = content.height - view.height;
    if (taller > 0)
        position.y = std::clamp((view.Min().y - (content.Min().y + view.Center().y - centre.y)) / taller, 0.0f, 1.0f);
    return position;
}

Vec2 WorldMapLocationList::ScrollPosition() const {
    return worldScroll ? worldScroll->NormalizedPosition() : Vec2(0);
}

void WorldMapLocationList::SetScrollPosition(Vec2 position) {
    if (!worldScroll) return;
    worldScroll->SetNormalizedPosition(kAxisX, position.x);
    worldScroll->SetNormalizedPosition(kAxisY, position.y);
}

void WorldMapLocationList::OnScroll(const PointerEvent& event) {
    CancelFocus();
    if (atlasStrips.empty()) return;
    // The clamp limits one event to three steps of zoom either way; a scroll of zero gives a
    // factor of 1, which ZoomAtlas ignores.
    ZoomAtlas(event.position, std::pow(kWheelZoomStep, std::clamp(event.scroll.y, -3.0f, 3.0f)));
}

void WorldMapLocationList::ZoomAtlas(Vec2 screenPoint, float factor) {
    if (!worldScroll || !worldScroll->Content()) return;
    UiRect& viewport = worldScroll->Viewport();
    UiRect& content = *worldScroll->Content();
    if (!viewport.ContainsScreenPoint(screenPoint)) return;
    Layout::Flush();
    // The scale at which the whole content fits the view, used as the lower limit. A view of 800
    // by 600 on content of 4000 by 2000 gives the smaller of 0.2 and 0.3.
    const float fit = std::clamp(std::min(viewport.Width() / std::max(content.Width(), 1.0f),
                                          viewport.Height() / std::max(content.Height(), 1.0f)),
                                 kLeastFit, kMostFit);
    const float current = content.Owner().LocalScale().x;
    float scale = current * factor;
    scale = scale < fit ? fit : std::min(scale, kLargestScale);
    if (std::abs(scale - current) < 0.0001f) return;
    // Taken before the scale changes, in the content's own units. A point at 100 is drawn 50 from
    // the content's origin at scale 0.5 and 60 at 0.6, so the content has to move by 100 * (0.5 -
    // 0.6) = -10.
    const Vec2 under = content.ScreenToLocal(screenPoint);
    if (!std::isfinite(under.x) || !std::isfinite(under.y)) return;
    CancelFocus();
    content.Owner().SetLocalScale({scale, scale, 1});
    // The content's point under the screen point stays under it.
    content.SetAnchoredPosition(content.AnchoredPosition() + under * (current - scale));
    for (int index = 0; index < std::ssize(_bound); ++index) {
        if (Button* map = _bound[index].map.Get()) {
            // Below kButtonScaleFloor the inverse stops growing, and from there the buttons shrink
            // along with the map.
            const float inverse = 1 / std::max(scale, kButtonScaleFloor);
            map->Owner().SetLocalScale({inverse, inverse, 1});
            FitAtlasIcon(index);
        }
    }
}

void WorldMapLocationList::OnLateFrame() {
    // First, because a change of scene may request a centring that is then done in this same
    // frame.
    RefreshCurrentLocation();
    if (!atlasStrips.empty()) {
        if (std::exchange(centerAtlas, false)) {
            // Selects the player's location as if it had been clicked, so the highlight and the
            // list follow.
            if (currentEntry >= 0)
                if (Button* map = MapButton(currentEntry)) map->Fire();
            // Without a known entry for the player, the view goes to the selected one, or to the
            // first.
            const int target = currentEntry >= 0 ? currentEntry : std::max(_selected, 0);
            if (Button* map = MapButton(target)) {
                Layout::Flush();
                SetScrollPosition(CenteredPosition(map->GetRect()));
            }
        }
        // Zooming precedes streaming so that the strips are chosen for the new scale. The glide
        // below moves the view afterwards, and its strips are picked up in the next frame.
        Pinch();
        StreamStrips();
    }
    // A list button can be pressed only while its map button can, which matches the check in
    // SelectFromList.
    for (const Bound& bound : _bound) {
        if (bound.list) bound.list->SetInteractable(IsUsable(bound.map.Get()));
    }
    // A drag ends the glide before its next step, which would otherwise pull the map away from the
    // pointer.
    if (worldScroll && worldScroll->IsDragged()) CancelFocus();
    Glide();
}

// Recovers the fingers' previous distance from their deltas and zooms about their midpoint by the
// ratio: from 200 to 220 apart is a factor of 1.1. Fingers that were at most 1 apart are skipped,
// since the ratio would be huge or undefined.
void WorldMapLocationList::Pinch() {
    const auto touches = Input::Touches();
    if (touches.size() != 2) return;
    const Touch& a = touches[0];
    const Touch& b = touches[1];
    const float before = Distance(a.position - a.delta, b.position - b.delta);
    if (before <= 1 || (a.delta == Vec2(0) && b.delta == Vec2(0))) return;
    ZoomAtlas((a.position + b.position) / 2.0f, Distance(a.position, b.position) / before);
}

// Keeps textures only on the strips within kStreamMargin of the view and drops the others.
void WorldMapLocationList::StreamStrips() {
    if (!worldScroll || !worldScroll->Content()) return;
    const UiRect& content = *worldScroll->Content();
    const Object& space = content.Owner();
    // The view in the content's own units, measured from its top left corner, y downwards.
    const Rect view = AreaIn(worldScroll->Viewport(), space);
    const Rect& own = content.Area();
    // Turns y over to match _stripAreas: with the content's top at 0, a view from -700 to -100
    // becomes 100 to 700.
    const Rect near = Rect::FromMinMax(Vec2(view.Min().x - own.Min().x, own.Max().y - view.Max().y),
                                       Vec2(view.Max().x - own.Min().x, own.Max().y - view.Min().y))
                          .Expanded(kStreamMargin);
    for (size_t index = 0; index < atlasStrips.size(); ++index) {
        RawImage* strip = atlasStrips[index].Get();
        if (!strip) continue;
        if (!near.Overlaps(_stripAreas[index])) {
            if (strip->IsEnabled() || strip->GetTexture()) {
                strip->SetTexture(nullptr);
                strip->SetEnabled(false);
            }
        } else if (!strip->IsEnabled()) {
            // The strip's index is part of the picture's name, so strips must be created in the
            // atlas's order. If nothing is loaded the strip stays disabled, and the load is tried
            // again in the next late frame while it is near.
            if (Asset<Texture> picture = FieldAtlas::LoadImage(fmt::format("World{}", index), false)) {
                strip->SetTexture(std::move(picture));
                strip->SetEnabled(true);
            }
        }
    }
}

void WorldMapLocationList::ReleaseStrips() {
    for (const Ref<RawImage>& strip : atlasStrips) {
        if (!strip) continue;
        strip->SetTexture(nullptr);
        strip->SetEnabled(false);
    }
}

// Eases in and out between the two positions: a quarter of the time covers about 0.16 of the way,
// half the time covers half. Unscaled time keeps it moving when game time is slowed or stopped. At
// a = 1 the factor is exactly 1, so it lands on _focusEnd.
void WorldMapLocationList::Glide() {
    if (!_focusing) return;
    _elapsed += Time::UnscaledDelta();
    const float a = std::clamp(_elapsed / std::clamp(focusDuration, kShortestGlide, kLongestGlide), 0.0f, 1.0f);
    // Repeated at each step so that the scroll view's own motion does not add to the glide.
    if (worldScroll) worldScroll->StopMovement();
    SetScrollPosition(_focusStart + (_focusEnd - _focusStart) * (a * a * (3 - 2 * a)));
    if (a >= 1) _focusing = false;
}

// Updates the location line, the badge and the Self symbol. It runs every late frame, so it
// returns early while scene and language are unchanged; the language counts because the texts are
// translated.
void WorldMapLocationList::RefreshCurrentLocation() {
    Scene* scene = nullptr;
    int32_t sceneId = 0;
    const bool known = MapPlayerLocation::TryGet(scene, sceneId);
    // -1 stands for an unknown location, so losing the location also counts as a change.
    if (!known) sceneId = -1;
    const std::string language(LocalizationManager::CurrentLanguage());
    if (currentLocationText && sceneId == currentSceneId && language == currentLanguage) return;
    if (!currentLocationText) {
        Object* viewport = worldScroll ? &worldScroll->Viewport().Owner() : &Owner();
        Object& line = UiPrefabLibrary::Create("MapCurrentLocation", viewport);
        currentLocationText = line.FindInChildren<Label>(Include::Inactive);
        if (currentLocationText) currentLocationText->Owner().SetActive(true);
        Object* content = worldScroll && worldScroll->Content() ? &worldScroll->Content()->Owner() : &Owner();
        Object& badge = UiPrefabLibrary::Create("MapLocationBadge", content);
        badge.SetActive(false);
        currentBadge = badge.Get<UiRect>();
        currentBadgeText = badge.FindInChildren<Label>(Include::Inactive);
    }
    const bool sceneChanged = sceneId != currentSceneId;
    currentSceneId = sceneId;
    currentLanguage = language;

    // The entry being left gets its own symbol back, which must happen before currentEntry is
    // overwritten.
    if (currentEntry >= 0)
        if (Image* icon = _bound[currentEntry].atlasIcon.Get())
            MapSymbols::StyleImage(icon->GetRect(), OwnSymbol(entries[currentEntry].camp));
    currentEntry = -1;
    if (known) {
        for (int index = 0; index < std::ssize(_bound); ++index) {
            // Without an atlas there are no locations to match, so currentEntry stays -1 and the
            // badge hidden. If several entries share the scene, the first one is taken.
            if (index < std::ssize(atlasLocations) && atlasLocations[index]->scene == sceneId) {
                currentEntry = index;
                break;
            }
        }
    }
    if (Label* line = currentLocationText.Get()) {
        line->SetText(known ? L::T("map.current_location", MapPlayerLocation::Name(sceneId, scene->Name()))
                            : L::T("map.current_location_unknown"));
    }
    UiRect* badge = currentBadge.Get();
    if (!badge) return;
    badge->Owner().SetActive(currentEntry >= 0);
    if (currentEntry < 0) return;
    if (Image* icon = _bound[currentEntry].atlasIcon.Get()) MapSymbols::StyleImage(icon->GetRect(), MapSymbol::Self);
    // As a child of the button the badge moves with it and shares its scale correction when the
    // map is zoomed.
    if (Button* map = _bound[currentEntry].map.Get()) badge->Owner().SetParent(&map->Owner(), Keep::LocalPlacement);
    if (Label* text = currentBadgeText.Get()) text->SetText("● " + L::T("reputation.you_are_here"));
    // A change of language alone refreshes the texts without moving the map.
    if (sceneChanged) centerAtlas = true;
}

}  // namespace cinder
