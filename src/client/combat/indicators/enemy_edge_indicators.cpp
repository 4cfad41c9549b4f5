#include "client/combat/indicators/enemy_edge_indicators.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/combat/seasonal/seasonal_npc_rig.h"
#include "client/outlets/progression_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/camera/main_camera.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/hud_customizable.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/hud/hud_layout_manager.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/assets/asset_field.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/screen.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/drawing/canvas_renderer.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr size_t kBufferCapacity = 64;
/// The windows' layers begin here; the indicators lie under them.
constexpr int kWindowsOrder = 100;

/// A text over the world that an indicator may stand on: shown, and with something to read.
const Label* ShownText(const Graphic* graphic) {
    const auto* label = dynamic_cast<const Label*>(graphic);
    if (!label || !label->IsEnabled() || label->Text().empty() || label->GetColor().a <= 0) return nullptr;
    return label;
}

/// Hands `consider` each shown text of the tree of `object`, an active object on the root canvas `root`, with its
/// rectangle on the screen. A tree over the world moves as a whole, with its insides left stale, so the walk carries
/// each object's matrix into the world down from its parent's, as `WorldMatrixFrom` finds it, `parentToWorld`, which
/// is null at the top; a canvas nested in it places what it holds on its own.
template <class Consider>
void VisitTexts(const Object& object, const Mat4* parentToWorld, const Canvas& root, const Camera* camera,
                const Consider& consider) {
    const auto* rect = object.Get<UiRect>();
    const UiRect::Parts* parts = rect ? &rect->GetParts() : nullptr;
    if (parts && parts->canvas && parts->canvas != &root) {
        object.VisitTree(Include::ActiveOnly, [&](const Object& below) {
            const auto* belowRect = below.Get<UiRect>();
            if (const Label* label = belowRect ? ShownText(belowRect->GetParts().graphic) : nullptr)
                consider(*label, belowRect->ScreenArea());
            return false;
        });
        return;
    }
    const Label* label = parts ? ShownText(parts->graphic) : nullptr;
    if (!label && object.ChildCount() == 0) return;
    const Mat4 toWorld = parentToWorld ? object.WorldMatrixBelow(*parentToWorld) : object.WorldMatrix();
    if (label) {
        const Rect& area = rect->Area();
        std::array<Vec2, 4> corners{area.Min(), Vec2{area.x, area.Top()}, area.Max(), Vec2{area.Right(), area.y}};
        for (Vec2& corner : corners) {
            // As `UiRect::LocalToScreen` places a point.
            const Vec3 world =
                Vec3(toWorld[3]) + Vec3(toWorld[0] * corner.x + toWorld[1] * corner.y + toWorld[2] * 0.0f);
            corner = camera ? camera->WorldToScreen(Vec2(world)) : Vec2(world);
        }
        consider(
            *label,
            Rect::FromMinMax(corners[0], corners[0]).Including(corners[1]).Including(corners[2]).Including(corners[3]));
    }
    for (const Object& child : object.Children()) {
        if (child.IsActive()) VisitTexts(child, &toWorld, root, camera, consider);
    }
}

/// The box on the screen around the rectangles of the tree of `top`, the object of the root canvas `root`, a pixel
/// wider on each side than rounding could move them; none where its canvas cannot tell it without a walk.
std::optional<Rect> ScreenBoxOfRectangles(const Object& top, const Camera* camera) {
    const auto* renderer = top.Get<CanvasRenderer>();
    const std::optional<Bounds> below = renderer ? renderer->RectanglesBelow() : std::nullopt;
    if (!below) return std::nullopt;
    Bounds local = *below;
    if (const auto* rect = top.Get<UiRect>())
        local.Include(Bounds{Vec3(rect->Area().Min(), 0), Vec3(rect->Area().Max(), 0)});
    if (local.IsNothing()) return std::nullopt;
    const Bounds world = local.Transformed(top.WorldMatrix());
    std::array<Vec2, 4> corners{Vec2(world.min), Vec2(world.min.x, world.max.y), Vec2(world.max),
                                Vec2(world.max.x, world.min.y)};
    if (camera) {
        for (Vec2& corner : corners) corner = camera->WorldToScreen(corner);
    }
    constexpr float kRounding = 1;
    Rect box =
        Rect::FromMinMax(corners[0], corners[0]).Including(corners[1]).Including(corners[2]).Including(corners[3]);
    return Rect::FromMinMax(box.Min() - kRounding, box.Max() + kRounding);
}

}  // namespace

/// The band along the container's border where the indicators stand, on the screen, a pixel wider on either side:
/// a text's box on the screen that it misses is no obstacle. Only for a container that lies upright on the screen.
struct EnemyEdgeIndicators::ScreenBand {
    static std::optional<ScreenBand> Of(const UiRect& container, Vec2 centre, const Rect& outer, const Rect& inner) {
        constexpr float kMargin = 1;
        std::array<Vec2, 8> corners{outer.Min(), Vec2(outer.x, outer.Top()), outer.Max(), Vec2(outer.Right(), outer.y),
                                    inner.Min(), Vec2(inner.x, inner.Top()), inner.Max(), Vec2(inner.Right(), inner.y)};
        for (Vec2& corner : corners) corner += centre;
        container.LocalToScreen(corners);
        // Turned, the boxes around the band on the screen would not be the band.
        for (size_t start : {0, 4}) {
            const auto same = [](float a, float b) { return std::abs(a - b) <= 0.01f; };
            const std::span<const Vec2> box(corners.data() + start, 4);
            if (!same(box[0].x, box[1].x) || !same(box[2].x, box[3].x) || !same(box[0].y, box[3].y) ||
                !same(box[1].y, box[2].y))
                return std::nullopt;
        }
        const auto around = [&](size_t start) {
            return Rect::FromMinMax(corners[start], corners[start])
                .Including(corners[start + 1])
                .Including(corners[start + 2])
                .Including(corners[start + 3]);
        };
        const Rect screenOuter = around(0);
        const Rect screenInner = around(4);
        return ScreenBand{.outer = Rect::FromMinMax(screenOuter.Min() - kMargin, screenOuter.Max() + kMargin),
                          .inner = Rect::FromMinMax(screenInner.Min() + kMargin, screenInner.Max() - kMargin)};
    }

    bool Misses(const Rect& area) const {
        if (area.Right() < outer.x || area.x > outer.Right() || area.Top() < outer.y || area.y > outer.Top())
            return true;
        return inner.width > 0 && inner.height > 0 && area.x > inner.x && area.Right() < inner.Right() &&
               area.y > inner.y && area.Top() < inner.Top();
    }

    Rect outer;
    Rect inner;
};

void EnemyEdgeIndicatorSlot::Describe(TypeBuilder<EnemyEdgeIndicatorSlot>& type) {
    type.Field("rect", &EnemyEdgeIndicatorSlot::rect);
    type.Field("headImage", &EnemyEdgeIndicatorSlot::headImage);
    type.Field("arrowRect", &EnemyEdgeIndicatorSlot::arrowRect);
    type.Field("arrowGraphic", &EnemyEdgeIndicatorSlot::arrowGraphic);
}

void EnemyEdgeIndicatorSlot::EnsureRefs() {
    if (!rect) rect = Owner().GetOrAdd<UiRect>();
    if (!headImage) {
        Image* image = Owner().Get<Image>();
        if (!image) image = Owner().FindInChildren<Image>(Include::Inactive);
        headImage = image;
    }
}

void EnemyEdgeIndicators::Describe(TypeBuilder<EnemyEdgeIndicators>& type) {
    type.Field("rootCanvas", &EnemyEdgeIndicators::rootCanvas);
    type.Field("indicatorsContainer", &EnemyEdgeIndicators::indicatorsContainer);
    type.Field("indicatorPrefab", &EnemyEdgeIndicators::indicatorPrefab);
    type.Field("enemyIcons", &EnemyEdgeIndicators::enemyIcons);
    type.Field("defaultIcon", &EnemyEdgeIndicators::defaultIcon);
    type.Field("edgeMargin", &EnemyEdgeIndicators::edgeMargin);
    type.Field("maxDistance", &EnemyEdgeIndicators::maxDistance);
    type.Field("maxIndicators", &EnemyEdgeIndicators::maxIndicators);
    type.Field("rotateArrow", &EnemyEdgeIndicators::rotateArrow);
    type.Field("arrowRotationOffset", &EnemyEdgeIndicators::arrowRotationOffset);
    type.Field("hidden", &EnemyEdgeIndicators::hidden);
}

void EnemyEdgeIndicators::OnCreate() {
    if (!rootCanvas) rootCanvas = Owner().FindInParents<Canvas>(Include::Inactive);
    _enemies.reserve(kBufferCapacity);
    _targets.reserve(kBufferCapacity);
    _obstacles.reserve(kBufferCapacity);
}

void EnemyEdgeIndicators::SetHidden(bool hide) {
    hidden = hide;
    if (hidden) HideAll();
}

UiRect* EnemyEdgeIndicators::CanvasRect() const {
    if (indicatorsContainer) return indicatorsContainer.Get();
    if (rootCanvas) return &rootCanvas->GetRect();
    return nullptr;
}

void EnemyEdgeIndicators::OnLateFrame() {
    // The layout editor's cards lie where the HUD is; the creatures wait until it closes.
    if (hidden || SettingsMenuUi::ShouldHideEnemyIndicators() || HudLayoutEditor::IsOpen()) {
        _shownIn.reset();
        HideAll();
        return;
    }
    NpcClientRegistry* registry = NpcClientRegistry::Instance.Get();
    Camera* camera = MainCamera::Instatnce && MainCamera::Instatnce->mainCamera
                         ? MainCamera::Instatnce->mainCamera.Get()
                         : Camera::Main();
    UiRect* container = CanvasRect();
    if (!registry || !camera || !container) {
        _shownIn.reset();
        HideAll();
        return;
    }

    CollectTargets(*registry, *camera);
    ShowTargets(*container);
}

void EnemyEdgeIndicators::CollectTargets(NpcClientRegistry& registry, const Camera& camera) {
    Vec2 origin = camera.Owner().Position2D();
    if (const PlayerView* local = PlayerClientRegistry::LocalPlayerView()) origin = local->Owner().Position2D();

    registry.CollectAliveEnemyViews(&_enemies);
    _targets.clear();
    const Vec2 screen = Vec2(camera.PixelSize());
    const float limit = maxDistance > 0 ? maxDistance * maxDistance : std::numeric_limits<float>::infinity();
    for (NpcView* view : _enemies) {
        const Vec2 position = view->Owner().Position2D();
        const Vec2 offset = position - origin;
        const float d2 = glm::dot(offset, offset);
        if (d2 > limit) continue;
        // The camera looks along z and keeps everything in front of it, so only the rectangle decides.
        const Vec2 point = camera.WorldToScreen(position);
        if (point.x >= 0 && point.x <= screen.x && point.y >= 0 && point.y <= screen.y) continue;
        Vec2 dir = point - screen * 0.5f;
        if (glm::dot(dir, dir) < 0.0001f) dir = {0, 1};
        const float length = glm::length(dir);
        dir = length > 0.00001f ? dir / length : Vec2(0);
        _targets.push_back({.dir = dir, .kind = view->Kind(), .distSqr = d2});
    }

    if (maxIndicators > 0 && std::ssize(_targets) > maxIndicators) {
        std::ranges::sort(_targets, {}, &Target::distSqr);
        _targets.resize(static_cast<size_t>(maxIndicators));
    }
}

void EnemyEdgeIndicators::ShowTargets(UiRect& container) {
    const float halfW = container.Width() / 2 - edgeMargin;
    const float halfH = container.Height() / 2 - edgeMargin;
    bool shownHolds = ObstaclesHold(container);
    if (!_targets.empty() && !shownHolds) {
        CollectObstacles(container);
        shownHolds = true;
    }
    // The HUD gets a wider berth than the indicators give each other, so that none stands close beside a bare read-out,
    // as the ammunition's text and bar, as though it were a part of it.
    _obstacles.clear();
    const Vec2 berth(kHudClearance - kClearance);
    for (const Rect& box : _shown) _obstacles.push_back(Rect::FromMinMax(box.Min() - berth, box.Max() + berth));
    bool textsGathered = false;
    size_t n = 0;
    for (const Target& target : _targets) {
        const std::optional<ResolvedIcon> icon = ResolveIcon(target.kind);
        if (!icon) continue;
        EnemyEdgeIndicatorSlot* slot = n < _slots.size() ? _slots[n].Get() : CreateSlot();
        if (!slot) continue;
        if (!textsGathered && slot->rect) {
            CollectTextsOverTheWorld(container, {halfW, halfH}, slot->rect->Area().Size() / 2.0f + kClearance);
            textsGathered = true;
        }
        PlaceSlot(*slot, target.dir, halfW, halfH, *icon);
        // The next ones keep off this one, so that a pack in one direction lies side by side along the edge.
        if (slot->rect) {
            const Vec2 at = slot->rect->AnchoredPosition();
            const Vec2 half = slot->rect->Area().Size() / 2.0f;
            _obstacles.push_back(Rect::FromMinMax(at - half, at + half));
        }
        ++n;
    }
    for (size_t i = n; i < _slots.size(); ++i) {
        if (_slots[i] && _slots[i]->Owner().IsActiveSelf()) _slots[i]->Owner().SetActive(false);
    }
    // Asked for after the indicators moved, which are no obstacles of their own.
    if (shownHolds)
        _shownIn = UiRect::Generation();
    else
        _shownIn.reset();
}

std::optional<EnemyEdgeIndicators::ResolvedIcon> EnemyEdgeIndicators::ResolveIcon(int32_t kind) const {
    for (const EnemyIcon& entry : enemyIcons) {
        if (entry.kind == kind && entry.icon) return ResolvedIcon{entry.icon, entry.color};
    }
    if (const auto bestiary = Service<ProgressionOutlet>().NpcIcon(kind); bestiary && !bestiary->spriteKey.empty()) {
        if (Asset<Sprite> sprite = Resources::Probe<Sprite>(bestiary->spriteKey)) {
            return ResolvedIcon{std::move(sprite), bestiary->color};
        }
    }
    if (Asset<Sprite> portrait = SeasonalNpcRig::GetIcon(kind))
        return ResolvedIcon{std::move(portrait), colors::kWhite};
    if (defaultIcon) return ResolvedIcon{defaultIcon, colors::kWhite};
    return std::nullopt;
}

void EnemyEdgeIndicators::PlaceSlot(EnemyEdgeIndicatorSlot& slot, Vec2 dir, float halfW, float halfH,
                                    const ResolvedIcon& icon) const {
    slot.EnsureRefs();
    constexpr float kFar = std::numeric_limits<float>::max();
    const float k = std::min(std::abs(dir.x) > 0.001f ? halfW / std::abs(dir.x) : kFar,
                             std::abs(dir.y) > 0.001f ? halfH / std::abs(dir.y) : kFar);
    if (!slot.Owner().IsActiveSelf()) slot.Owner().SetActive(true);
    if (slot.rect)
        slot.rect->SetAnchoredPosition(ClearOf(_obstacles, dir * k, slot.rect->Area().Size(), {halfW, halfH}));
    if (Image* head = slot.headImage.Get()) {
        head->SetSprite(icon.icon);
        head->SetColor(icon.color);
        head->SetEnabled(true);
    }
    if (slot.arrowRect) {
        if (rotateArrow) {
            const float degrees = glm::degrees(std::atan2(dir.y, dir.x)) + arrowRotationOffset;
            slot.arrowRect->Owner().SetLocalRotation(RotationZ(degrees));
        }
        if (Graphic* arrow = slot.arrowGraphic.Get()) arrow->SetColor(icon.color);
    }
}

void EnemyEdgeIndicators::CollectObstacles(const UiRect& container) {
    _shown.clear();
    _shownFrom.clear();
    const Vec2 centre = container.Area().Center();
    const auto add = [&](const Rect& screen) {
        std::array<Vec2, 2> ends{screen.Min(), screen.Max()};
        container.ScreenToLocal(ends);
        const Rect box = Rect::FromMinMax(glm::min(ends[0], ends[1]) - centre, glm::max(ends[0], ends[1]) - centre);
        if (!box.IsEmpty()) _shown.push_back(box);
    };
    _shownElements = 0;
    for (const Ref<HudCustomizable>& element : HudLayoutManager::Elements()) {
        const UiRect* rect = element ? element->Rect() : nullptr;
        if (!rect) continue;
        ++_shownElements;
        if (!element->Owner().IsActive()) continue;
        add(rect->ScreenArea());
        _shownFrom.emplace_back(&element->Owner());
    }
    // And whatever else the HUD shows beneath the windows, as the sticks of a phone and the button to hold while
    // reviving a mate, which no layout moves.
    const Canvas* own = container.GetCanvas();
    _shownOn = own ? &own->Root() : nullptr;
    const UiRect* screen = own ? own->Root().Owner().Get<UiRect>() : nullptr;
    if (screen) CollectShown(own->Root().Owner(), screen->ScreenArea(), std::nullopt, add);
}

void EnemyEdgeIndicators::CollectTextsOverTheWorld(const UiRect& container, Vec2 half, Vec2 reach) {
    const Vec2 centre = container.Area().Center();
    const Rect outer = Rect::FromMinMax(-half - reach, half + reach);
    const Rect inner = Rect::FromMinMax(-half + reach, half - reach);
    const std::optional<ScreenBand> band = ScreenBand::Of(container, centre, outer, inner);
    const auto consider = [&](const Label& label, const Rect& area) {
        // Most texts stand well inside the screen, or well outside it, and need no more.
        if (band && band->Misses(area)) return;
        std::array<Vec2, 2> ends{area.Min(), area.Max()};
        container.ScreenToLocal(ends);
        const Rect box = Rect::FromMinMax(glm::min(ends[0], ends[1]) - centre, glm::max(ends[0], ends[1]) - centre);
        // Only what reaches the band along the border where the indicators stand can be under one.
        if (!box.IsEmpty() && box.Overlaps(outer) && !Within(box, inner) && CanvasGroup::AlphaOf(label.Owner()) > 0)
            _obstacles.push_back(box);
    };
    for (const Canvas* canvas : Service<CanvasList>().All()) {
        if (!canvas->IsRoot() || canvas->Mode() != CanvasMode::World || !canvas->IsShown()) continue;
        const Object& top = canvas->Owner();
        if (!top.IsActive()) continue;
        // Most plates stand well inside the screen: one whose rectangles all miss the band holds no text to look at.
        if (band) {
            if (const auto box = ScreenBoxOfRectangles(top, canvas->ViewCamera()); box && band->Misses(*box)) continue;
        }
        VisitTexts(top, nullptr, *canvas, canvas->ViewCamera(), consider);
    }
}

bool EnemyEdgeIndicators::ObstaclesHold(const UiRect& container) const {
    if (!_shownIn) return false;
    const Canvas* own = container.GetCanvas();
    if (!own || &own->Root() != _shownOn) return false;
    if (std::ranges::any_of(_shownFrom, [](const Ref<Object>& object) { return !object; })) return false;
    const Object& root = own->Root().Owner();
    const UiRect* screen = root.Get<UiRect>();
    if (screen && !ShownHolds(root, screen->ScreenArea(), std::nullopt)) return false;
    // The layout's elements may stand on canvases of their own; those on the HUD's own were looked at above.
    size_t elements = 0;
    for (const Ref<HudCustomizable>& element : HudLayoutManager::Elements()) {
        const UiRect* rect = element ? element->Rect() : nullptr;
        if (!rect) continue;
        if (rect->ChangedSince(*_shownIn) && !(screen && element->Owner().IsWithin(root))) return false;
        ++elements;
    }
    return elements == _shownElements;
}

bool EnemyEdgeIndicators::ShownHolds(const Object& object, const Rect& screen, std::optional<Rect> cover) const {
    if (const auto* rect = object.Get<UiRect>()) {
        if (!rect->ChangedSince(*_shownIn)) return true;
        // What moved, changed its look or came or went inside a box in the way, as a bar that fills or the minimap's
        // dots, or what is not in the way at all, is no matter while all of it stays so, as it was when the boxes
        // were gathered.
        if (rect->ChangedItselfSince(*_shownIn)) return StaysInside(object, screen, cover);
        // Switching it off or on would have changed it.
        if (!object.IsActive()) return true;
    }
    if (PassedOver(object) || ClipsToItself(object, screen)) return true;
    if (IsObstacle(object, screen)) cover = Cover(object.Get<UiRect>()->ScreenArea(), cover);
    for (const Object& child : object.Children()) {
        if (!ShownHolds(child, screen, cover)) return false;
    }
    return true;
}

bool EnemyEdgeIndicators::StaysInside(const Object& object, const Rect& screen,
                                      const std::optional<Rect>& cover) const {
    const bool gathered = std::ranges::any_of(
        _shownFrom, [&](const Ref<Object>& from) { return from.Get() == &object || from->IsWithin(object); });
    return !gathered && HoldsWithin(object, screen, cover);
}

bool EnemyEdgeIndicators::HoldsWithin(const Object& object, const Rect& screen, const std::optional<Rect>& cover) {
    if (!object.IsActive() || PassedOver(object)) return true;
    if (IsObstacle(object, screen) && (!cover || !Within(object.Get<UiRect>()->ScreenArea(), *cover))) return false;
    if (ClipsToItself(object, screen)) return true;
    return std::ranges::all_of(object.Children(),
                               [&](const Object& child) { return HoldsWithin(child, screen, cover); });
}

bool EnemyEdgeIndicators::PassedOver(const Object& object) {
    // The indicators keep off one another by themselves.
    if (object.Get<EnemyEdgeIndicatorSlot>()) return true;
    // The HUD that they lie in is walked too; the windows are not.
    const auto* layer = object.Get<Canvas>();
    return layer && !layer->IsRoot() && layer->SortingOrder() >= kWindowsOrder;
}

bool EnemyEdgeIndicators::IsObstacle(const Object& object, const Rect& screen) {
    const auto* rect = object.Get<UiRect>();
    const Graphic* graphic = rect ? rect->GetParts().graphic : nullptr;
    if (!graphic || graphic->GetColor().a <= 0) return false;
    const Rect area = rect->ScreenArea();
    // Not what lies over the whole screen, as the vignette of low health does.
    if (area.width >= screen.width / 2 && area.height >= screen.height / 2) return false;
    return CanvasGroup::AlphaOf(object) > 0;
}

bool EnemyEdgeIndicators::ClipsToItself(const Object& object, const Rect& screen) {
    const auto* rect = object.Get<UiRect>();
    return rect && (rect->GetParts().rectMask || rect->GetParts().mask) && IsObstacle(object, screen);
}

std::optional<Rect> EnemyEdgeIndicators::Cover(const Rect& area, std::optional<Rect> cover) {
    return cover && Within(area, *cover) ? cover : area;
}

bool EnemyEdgeIndicators::Within(const Rect& area, const Rect& cover) {
    return area.x >= cover.x && area.y >= cover.y && area.Right() <= cover.Right() && area.Top() <= cover.Top();
}

template <class Add>
void EnemyEdgeIndicators::CollectShown(Object& object, const Rect& screen, std::optional<Rect> cover, const Add& add) {
    if (!object.IsActive() || PassedOver(object)) return;
    if (IsObstacle(object, screen)) {
        // What lies inside a box that holds it, as a bar's fill inside its frame, is in the way as that box, which
        // comes before it.
        const Rect area = object.Get<UiRect>()->ScreenArea();
        if (!cover || !Within(area, *cover)) {
            add(area);
            _shownFrom.emplace_back(&object);
        }
        cover = Cover(area, cover);
    }
    // What a panel clips to its own rectangle shows nowhere else, as the minimap's dots.
    if (ClipsToItself(object, screen)) return;
    for (Object& child : object.Children()) CollectShown(child, screen, cover, add);
}

namespace {

/// A point on the border of the rectangle of half-extents `half` about the centre, walked counter-clockwise from its
/// lower right corner; `flip` mirrors it top to bottom, which walks it the other way round.
struct Border {
    Vec2 half;
    float flip = 1;

    float Perimeter() const { return 4 * (half.x + half.y); }
    /// The side that `s` lies on (0 right, 1 top, 2 left, 3 bottom), where it starts and its corner and direction.
    int Side(float s, float* start) const {
        const float lengths[] = {2 * half.y, 2 * half.x, 2 * half.y, 2 * half.x};
        float at = 0;
        for (int side = 0; side < 3; ++side) {
            if (s < at + lengths[side]) {
                *start = at;
                return side;
            }
            at += lengths[side];
        }
        *start = at;
        return 3;
    }
    static Vec2 Corner(int side, Vec2 half) {
        const Vec2 corners[] = {{half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}};
        return corners[side];
    }
    static Vec2 Heading(int side) {
        const Vec2 headings[] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
        return headings[side];
    }
    Vec2 Point(float s) const {
        float start = 0;
        const int side = Side(s, &start);
        const Vec2 p = Corner(side, half) + Heading(side) * (s - start);
        return {p.x, p.y * flip};
    }
    /// The place of a point that lies on the border.
    float Place(Vec2 p) const {
        p.y *= flip;
        const float fx = half.x > 0 ? std::abs(p.x) / half.x : 0;
        const float fy = half.y > 0 ? std::abs(p.y) / half.y : 0;
        if (fx >= fy) return p.x > 0 ? p.y + half.y : 2 * half.y + 2 * half.x + (half.y - p.y);
        return p.y > 0 ? 2 * half.y + (half.x - p.x) : 4 * half.y + 2 * half.x + (p.x + half.x);
    }
};

/// Whether `p` lies strictly inside `box`; touching is clear.
bool Inside(const Rect& box, Vec2 p) {
    return p.x > box.Min().x && p.x < box.Max().x && p.y > box.Min().y && p.y < box.Max().y;
}

/// How far along the border from `at` the first place is where an indicator of half-size `reachOut` touches no
/// obstacle, or nothing when the whole way round is covered.
std::optional<float> WalkClear(const std::vector<Rect>& obstacles, const Border& border, Vec2 at, Vec2 reachOut) {
    const float perimeter = border.Perimeter();
    if (perimeter <= 0) return std::nullopt;
    const float from = border.Place(at);
    float walked = 0;
    while (walked <= perimeter) {
        const float s = std::fmod(from + walked, perimeter);
        const Vec2 p = border.Point(s);
        const Rect* hit = nullptr;
        for (const Rect& obstacle : obstacles) {
            const Rect reach = Rect::FromMinMax(obstacle.Min() - reachOut, obstacle.Max() + reachOut);
            if (Inside(reach, p) && !Inside(reach, Vec2(0))) {
                hit = &obstacle;
                break;
            }
        }
        if (!hit) return walked;
        // Step to where this side leaves the obstacle's reach, or to the side's far corner.
        float start = 0;
        const int side = border.Side(s, &start);
        const float length = (side % 2 == 0 ? 2 * border.half.y : 2 * border.half.x);
        const Vec2 heading = Border::Heading(side);
        const Vec2 corner = Border::Corner(side, border.half);
        const Rect box = Rect::FromMinMax(hit->Min() - reachOut, hit->Max() + reachOut);
        // The reach mirrored into the walk's own frame.
        const Vec2 low(box.Min().x, border.flip > 0 ? box.Min().y : -box.Max().y);
        const Vec2 high(box.Max().x, border.flip > 0 ? box.Max().y : -box.Min().y);
        const int axis = heading.x != 0 ? 0 : 1;
        const float exit = heading[axis] > 0 ? high[axis] - corner[axis] : corner[axis] - low[axis];
        const float next = std::min(exit + 0.5f, length);
        walked += std::max(next - (s - start), 0.5f);
    }
    return std::nullopt;
}

}  // namespace

Vec2 EnemyEdgeIndicators::ClearOf(const std::vector<Rect>& obstacles, Vec2 at, Vec2 size, Vec2 half) {
    const Vec2 reachOut = size / 2.0f + kClearance;
    const Border ahead{.half = half, .flip = 1};
    const Border back{.half = half, .flip = -1};
    const std::optional<float> forth = WalkClear(obstacles, ahead, at, reachOut);
    const std::optional<float> round = WalkClear(obstacles, back, at, reachOut);
    if (!forth && !round) return at;
    if (forth && (!round || *forth <= *round))
        return ahead.Point(std::fmod(ahead.Place(at) + *forth, ahead.Perimeter()));
    return back.Point(std::fmod(back.Place(at) + *round, back.Perimeter()));
}

EnemyEdgeIndicatorSlot* EnemyEdgeIndicators::CreateSlot() {
    UiRect* container = CanvasRect();
    if (!container) return nullptr;
    Object* made = nullptr;
    if (indicatorPrefab) {
        made = &indicatorPrefab->Instantiate(&container->Owner());
    } else {
        try {
            made = &UiPrefabLibrary::Create(kTemplate, &container->Owner());
        } catch (const MissingPart&) {
            return nullptr;
        }
    }
    EnemyEdgeIndicatorSlot& slot = made->GetOrAdd<EnemyEdgeIndicatorSlot>();
    slot.EnsureRefs();
    slot.rect->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    slot.rect->SetPivot(Vec2(0.5f));
    made->SetActive(false);
    _slots.push_back(slot);
    return &slot;
}

void EnemyEdgeIndicators::HideAll() {
    for (const Ref<EnemyEdgeIndicatorSlot>& slot : _slots) {
        if (slot && slot->Owner().IsActiveSelf()) slot->Owner().SetActive(false);
    }
}

}  // namespace cinder
