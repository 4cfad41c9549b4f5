/*
 * Picks, scales, hides and names the markers of the maps. Each enabled marker enters itself in a
 * static set, which TryGetNearestMarker walks to turn a point into a marker, while a click goes
 * through ShowInfo to the modes first and the map window second. The icon may be an authored
 * renderer, an authored image or a renderer found among the children, and IconRenderer settles
 * which. Passage icons are hidden from OnLateFrame and given back in OnDisable. MarkerLabel works
 * apart from this: SetName makes the world text if none is set, and one list of taken boxes handed
 * from label to label spreads the names out.
 */
#include "client/maps/local_map_marker_info.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "base/text.h"
#include "client/maps/map_symbols.h"
#include "client/outlets/modes_outlet.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/sorting/sorting_layers.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/text/world_text.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

/// Authored icons whose sprite names begin so are replaced by the symbol of their role.
struct Replacement {
    // Only the beginning of the sprite's name has to match, so numbered or suffixed variants of an
    // icon are replaced too.
    std::string_view prefix;
    MapSymbol symbol;
};
// Tried from the top by OnStart; the first prefix that matches decides, so a longer prefix would
// have to stand before a shorter one that begins it.
constexpr Replacement kReplacements[] = {
    {"Восклицательный знак", MapSymbol::Available},
    {"Вопросительный знак", MapSymbol::TurnIn},
    {"Босс", MapSymbol::Boss},
    {"Игрок", MapSymbol::Party},
};

// Sizes and scales below this count as zero: they are tested against it before anything is divided
// by them.
constexpr float kSizeEpsilon = 0.0001f;
/// The room between an icon and the name under it, and the move of a name that is left out as rounding, as shares
/// of the icon's height.
constexpr float kLabelGapShare = 0.06f;
constexpr float kLabelSlackShare = 0.01f;
/// A fitted scale that differs from the marker's by less than this share of it differs by rounding alone.
constexpr float kRoundingShare = 1e-5f;

// Each axis gives the distance outside its own range, or 0 within it. For the point (5, 1) and a
// rectangle from (0, 0) to (2, 3), dx is 3 and dy is 0, so the result is 9. It stays squared,
// since callers only compare it.
float SquaredDistanceToRect(Vec2 p, Vec2 min, Vec2 max) {
    const float dx = std::max({min.x - p.x, 0.0f, p.x - max.x});
    const float dy = std::max({min.y - p.y, 0.0f, p.y - max.y});
    return dx * dx + dy * dy;
}

// Without a UiRect the size is zero, which FitToMap takes as nothing to measure. A mirrored image
// gives a negative size, hence the absolute values there.
Vec2 ImageWorldSize(const Image& image) {
    const UiRect* rect = image.Owner().Get<UiRect>();
    if (!rect) return Vec2(0);
    return rect->Size() * Vec2(image.Owner().WorldScale());
}

}  // namespace

void LocalMapMarkerInfo::Describe(TypeBuilder<LocalMapMarkerInfo>& type) {
    type.Field("markerPoint", &LocalMapMarkerInfo::markerPoint);
    type.Field("clickRadius", &LocalMapMarkerInfo::clickRadius);
    type.Field("useRadiusHit", &LocalMapMarkerInfo::useRadiusHit);
    type.Field("markerIconRenderer", &LocalMapMarkerInfo::markerIconRenderer);
    type.Field("markerIconImage", &LocalMapMarkerInfo::markerIconImage);
    type.Field("selectedMarkerOutline", &LocalMapMarkerInfo::selectedMarkerOutline);
    type.Field("markerNameText", &LocalMapMarkerInfo::markerNameText);
    type.Field("markerDescription", &LocalMapMarkerInfo::markerDescription);
    type.Field("markerTitle", &LocalMapMarkerInfo::markerTitle);
    type.Field("markerRegion", &LocalMapMarkerInfo::markerRegion);
    type.Field("liveExit", &LocalMapMarkerInfo::liveExit);
}

// An authored renderer wins. An authored image rules out a search, so that a stray child renderer
// is not taken for the icon. Otherwise the children are searched once, inactive ones included, and
// the outcome is kept even when nothing was found: a renderer added after that first call is not
// noticed.
SpriteRenderer* LocalMapMarkerInfo::IconRenderer() const {
    if (markerIconRenderer) return markerIconRenderer.Get();
    if (markerIconImage) return nullptr;
    if (!_searchedRenderer) {
        _searchedRenderer = true;
        cachedSpriteRenderer = Owner().FindInChildren<SpriteRenderer>(Include::Inactive);
    }
    return cachedSpriteRenderer.Get();
}

// A renderer without a sprite does not end the search: the image is asked next, and the result is
// empty when neither has one.
Asset<Sprite> LocalMapMarkerInfo::IconSprite() const {
    if (const SpriteRenderer* icon = IconRenderer(); icon && icon->GetSprite()) return icon->GetSprite();
    if (markerIconImage) return markerIconImage->GetSprite();
    return {};
}

// Told by the sprite's name alone, so the answer can change when the icon's sprite does. The bare
// word must match exactly or be followed by an underscore; a longer word that merely begins with
// it is no passage.
bool LocalMapMarkerInfo::IsAuthoredNavigation() const {
    const Asset<Sprite> sprite = IconSprite();
    if (!sprite) return false;
    const std::string_view name = sprite->Name();
    return name == "Переход" || name.starts_with("Переход_") || name.starts_with("icons8-подземелье-");
}

void LocalMapMarkerInfo::SetInfo(std::optional<std::string_view> title, std::optional<std::string_view> region,
                                 std::optional<std::string_view> description) {
    markerTitle = std::string(title.value_or(""));
    markerRegion = std::string(region.value_or(""));
    markerDescription = std::string(description.value_or(""));
}

void LocalMapMarkerInfo::SetMarkerName(std::optional<std::string_view> displayName) {
    if (!markerNameText) return;
    markerNameText->SetText(displayName.value_or(""));
}

// Authored fields come first. When the last branch is reached both are empty, so IconRenderer can
// only return the renderer found among the children.
bool LocalMapMarkerInfo::TrySetMarkerIconSprite(const Asset<Sprite>& sprite) {
    if (!sprite) return false;
    if (markerIconRenderer) {
        markerIconRenderer->SetSprite(sprite);
        return true;
    }
    if (markerIconImage) {
        markerIconImage->SetSprite(sprite);
        return true;
    }
    if (SpriteRenderer* icon = IconRenderer()) {
        icon->SetSprite(sprite);
        return true;
    }
    return false;
}

bool LocalMapMarkerInfo::TrySetMarkerIconColor(Color color) {
    if (markerIconRenderer) {
        markerIconRenderer->SetColor(color);
        return true;
    }
    if (markerIconImage) {
        markerIconImage->SetColor(color);
        return true;
    }
    return false;
}

// The outline is switched on or off even when it cannot be fitted; the fitting below needs a
// sprite renderer on both sides and only runs on selection.
void LocalMapMarkerInfo::SetSelected(bool selected) {
    if (!selectedMarkerOutline) return;
    Object& outline = *selectedMarkerOutline;
    outline.SetActive(selected);
    if (!selected) return;
    const SpriteRenderer* icon = IconRenderer();
    auto* outlineRenderer = outline.FindInChildren<SpriteRenderer>(Include::Inactive);
    if (!icon || !outlineRenderer || !outlineRenderer->GetSprite()) return;
    const Bounds iconBounds = icon->WorldBounds();
    outlineRenderer->Owner().SetPosition(iconBounds.Center());
    // Measured at the outline's present scale, so the new scale is the old one times the wanted
    // size over the measured one. At scale 2 and width 4, round an icon 5 wide, it becomes 2 * 5 *
    // 1.12 / 4 = 2.8, and the outline 5.6 wide. Selecting again gives the same size instead of
    // growing it.
    const Vec3 outlineSize = outlineRenderer->WorldBounds().Size();
    if (outlineSize.x <= kSizeEpsilon || outlineSize.y <= kSizeEpsilon) return;
    const Vec3 scale = outline.LocalScale();
    const Vec3 iconSize = iconBounds.Size();
    outline.SetLocalScale(
        {scale.x * iconSize.x * 1.12f / outlineSize.x, scale.y * iconSize.y * 1.12f / outlineSize.y, scale.z});
}

// The order matters: passages and clicks meant for something else are dropped first, then the
// modes may claim the marker as a capture point, and only an unclaimed marker shows its own texts.
// The modes are asked even when there is no map window.
void LocalMapMarkerInfo::ShowInfo() {
    if (IsAuthoredNavigation()) return;
    if (window && (window->IsGlobalMapOpen() || window->WasPlayerMarkerJustClicked())) return;
    if (Service<ModesOutlet>().TryShowCapturePointInfo(Owner())) return;
    if (window) window->ShowMapMarkerInfo(markerTitle, markerRegion, markerDescription);
}

void LocalMapMarkerInfo::OnPointerClick(const PointerEvent& /*event*/) {
    if (window && window->IsGlobalMapOpen()) return;
    ShowInfo();
}

// Works from the icon's present world size, so the sprite must be set before the call. A marker
// without a sprite, or with an icon of no size, keeps its scale.
void LocalMapMarkerInfo::FitToMap(Vec2 worldSize) {
    if (IsAuthoredNavigation()) return;
    Vec2 current;
    Vec2 spriteSize;
    if (const SpriteRenderer* icon = IconRenderer(); icon && icon->GetSprite()) {
        current = Vec2(icon->WorldBounds().Size());
        spriteSize = {icon->GetSprite()->Area().width, icon->GetSprite()->Area().height};
    } else if (markerIconImage && markerIconImage->GetSprite()) {
        current = ImageWorldSize(*markerIconImage);
        spriteSize = {markerIconImage->GetSprite()->Area().width, markerIconImage->GetSprite()->Area().height};
    } else {
        return;
    }
    if (std::abs(current.x) < kSizeEpsilon || std::abs(current.y) < kSizeEpsilon) return;
    // The longer side of the sprite fills the box and the other follows in proportion. A 64 by 32
    // sprite in a 10 by 10 box should be 10 by 5; if it now measures 4 by 2 at scale 1, both
    // scales become 2.5. A mirrored marker stays mirrored, as the sign of its scale is kept.
    const float longest = std::max(spriteSize.x, spriteSize.y);
    if (longest <= 0) return;
    const Vec3 scale = Owner().LocalScale();
    const Vec3 fitted(worldSize.x * (spriteSize.x / longest) * scale.x / std::abs(current.x),
                      worldSize.y * (spriteSize.y / longest) * scale.y / std::abs(current.y), scale.z);
    // Measured from its own bounds, a fitted icon comes out a rounding error away each time: such a change is left
    // out, so that a map on which nothing moves draws the same picture and need not be drawn again.
    const auto same = [](float now, float then) { return std::abs(now - then) <= kRoundingShare * std::abs(then); };
    if (same(fitted.x, scale.x) && same(fitted.y, scale.y)) return;
    Owner().SetLocalScale(fitted);
}

// An authored point overrides the icon's centre; the object's own position serves when there is
// neither. Picks use this point to break ties, and as the centre of the circle for markers without
// an icon renderer.
Vec3 LocalMapMarkerInfo::GetMarkerSelectionPosition() const {
    if (markerPoint) return markerPoint->Position();
    if (const SpriteRenderer* icon = IconRenderer()) return icon->WorldBounds().Center();
    return Owner().Position();
}

bool LocalMapMarkerInfo::TryGetIconBounds(Bounds& bounds) const {
    const SpriteRenderer* icon = IconRenderer();
    if (!icon) {
        bounds = {};
        return false;
    }
    bounds = icon->WorldBounds();
    return true;
}

// With an icon renderer the hit area is its padded bounds, or with useRadiusHit a circle about
// their centre. Half sizes of 1 and 0.5 give a radius of 1 + 0.2 = 1.2, so a point 1.7 away lies
// 0.5 outside and yields 0.25.
float LocalMapMarkerInfo::GetDistanceToHitAreaSqr(Vec2 worldPoint, float fallbackRadius) const {
    Bounds bounds;
    if (TryGetIconBounds(bounds)) {
        if (!useRadiusHit) {
            const Vec2 pad(SpriteHitPadding);
            return SquaredDistanceToRect(worldPoint, Vec2(bounds.min) - pad, Vec2(bounds.max) + pad);
        }
        const Vec3 extents = bounds.Extents();
        const float radius = std::max(extents.x, extents.y) + SpriteHitPadding;
        const float outside = std::max(0.0f, glm::length(Vec2(bounds.Center()) - worldPoint) - radius);
        return outside * outside;
    }
    // No icon renderer, as with a UI image: a positive clickRadius is used, else the caller's
    // radius, and never less than 0.01.
    const float radius = std::max(clickRadius > 0 ? clickRadius : fallbackRadius, 0.01f);
    const float outside = std::max(0.0f, glm::length(Vec2(GetMarkerSelectionPosition()) - worldPoint) - radius);
    return outside * outside;
}

bool LocalMapMarkerInfo::TryGetNearestMarker(Vec2 worldPoint, float maxDistance, LocalMapMarkerInfo*& marker) {
    marker = nullptr;
    // Squared like the distances it is compared with. A marker exactly at maxDistance still
    // counts, because only a greater distance is skipped and bestCentre starts at the largest
    // float.
    float best = maxDistance * maxDistance;
    float bestCentre = std::numeric_limits<float>::max();
    for (LocalMapMarkerInfo* each : ActiveMarkers) {
        if (!each->IsActiveAndEnabled() || each->IsAuthoredNavigation()) continue;
        const float d = each->GetDistanceToHitAreaSqr(worldPoint, std::max(each->clickRadius, maxDistance));
        if (d > best) continue;
        const Vec2 offset = Vec2(each->GetMarkerSelectionPosition()) - worldPoint;
        const float c = glm::dot(offset, offset);
        // Every hit area that contains the point is at distance 0, so overlapping markers tie here
        // often. Of two such markers with centres 0.3 and 0.5 away, the first is taken, whatever
        // order the set yields them in.
        if (d == best && c >= bestCentre) continue;
        marker = each;
        best = d;
        bestCentre = c;
    }
    return marker != nullptr;
}

// The set holds plain pointers and owns nothing; OnDisable takes the marker out again.
void LocalMapMarkerInfo::OnEnable() {
    ActiveMarkers.insert(this);
}

void LocalMapMarkerInfo::OnStart() {
    const Asset<Sprite> sprite = IconSprite();
    if (!sprite) return;
    for (const Replacement& each : kReplacements) {
        if (!sprite->Name().starts_with(each.prefix)) continue;
        // When the symbol is not to be had, the authored icon stays. Either way the search ends at
        // the first matching prefix.
        if (Asset<Sprite> symbol = MapSymbols::Get(each.symbol)) {
            if (SpriteRenderer* icon = IconRenderer(); icon && icon->GetSprite()) {
                icon->SetSprite(symbol);
            } else if (markerIconImage) {
                markerIconImage->SetSprite(symbol);
            }
        }
        return;
    }
}

// Checked each frame because the sprite can be changed at run time. Acting only on a change is
// essential: a second hide without a restore would record the hidden state as the one to go back
// to, and the marker would stay invisible.
void LocalMapMarkerInfo::OnLateFrame() {
    const bool hide = IsAuthoredNavigation();
    if (hide == navigationVisualsHidden) return;
    if (hide) {
        HideNavigationVisuals();
    } else {
        RestoreNavigationVisuals();
    }
}

// Restoring also clears the hidden flag, so a marker enabled again is hidden afresh by its next
// late frame if it still shows a passage. With nothing hidden the lists are empty and this does
// nothing.
void LocalMapMarkerInfo::OnDisable() {
    ActiveMarkers.erase(this);
    RestoreNavigationVisuals();
}

// Each list of references runs in step with its list of earlier states: entry i of one belongs to
// entry i of the other, so they must be filled and cleared together.
void LocalMapMarkerInfo::HideNavigationVisuals() {
    navigationVisualsHidden = true;
    for (Renderer* each : Owner().FindAllInChildren<Renderer>(Include::Inactive)) {
        hiddenRenderers.emplace_back(each);
        previousForceOff.push_back(each->IsForcedHidden());
        each->SetForcedHidden(true);
    }
    for (Graphic* each : Owner().FindAllInChildren<Graphic>(Include::Inactive)) {
        hiddenGraphics.emplace_back(each);
        previousGraphicEnabled.push_back(each->IsEnabled());
        each->SetEnabled(false);
    }
}

// Puts back the recorded states instead of showing everything, so a part that was already hidden
// stays hidden. References that have become empty are passed over.
void LocalMapMarkerInfo::RestoreNavigationVisuals() {
    navigationVisualsHidden = false;
    for (size_t i = 0; i < hiddenRenderers.size(); ++i) {
        if (Renderer* each = hiddenRenderers[i].Get()) each->SetForcedHidden(previousForceOff[i]);
    }
    for (size_t i = 0; i < hiddenGraphics.size(); ++i) {
        if (Graphic* each = hiddenGraphics[i].Get()) each->SetEnabled(previousGraphicEnabled[i]);
    }
    hiddenRenderers.clear();
    previousForceOff.clear();
    hiddenGraphics.clear();
    previousGraphicEnabled.clear();
}

// Labels ------------------------------------------------------------------------------------------------------------

void MarkerLabel::Describe(TypeBuilder<MarkerLabel>& type) {
    type.Field("label", &MarkerLabel::label);
    type.Field("worldLabel", &MarkerLabel::worldLabel);
    type.Field("marcer", &MarkerLabel::marcer);
}

// A blank name switches the world text's object off but still reaches both texts, so GetName then
// returns an empty string.
void MarkerLabel::SetName(std::string_view nickname) {
    if (label) label->SetText(nickname);
    EnsureWorldLabel();
    if (!worldLabel) return;
    worldLabel->SetText(nickname);
    worldLabel->Owner().SetActive(!IsBlank(nickname));
    PlaceUnderIcon();
}

// The UI text has precedence; the world text answers only when the other is absent or blank.
std::string MarkerLabel::GetName() const {
    if (label && !IsBlank(label->Text())) return label->Text();
    if (worldLabel && !IsBlank(worldLabel->Text())) return worldLabel->Text();
    return {};
}

void MarkerLabel::SetScale(int Col) {
    if (!marcer) return;
    const auto side = static_cast<float>(Col);
    marcer->SetLocalScale({side, side, Owner().LocalScale().z});
}

void MarkerLabel::BindWorldLabel(WorldText& labelMesh) {
    worldLabel = &labelMesh;
    ConfigureWorldLabel();
}

// Works only on a world text that is a direct child of this object, because the result is written
// as a local position. World distances from the origin are divided by the scale; rotation is not
// taken into account.
void MarkerLabel::PlaceUnderIcon(std::vector<Bounds>* taken) {
    if (!worldLabel || !marcer || worldLabel->Owner().Parent() != &Owner()) return;
    const auto* icon = marcer->FindInChildren<SpriteRenderer>(Include::Inactive);
    if (!icon || !icon->GetSprite()) return;
    const Vec3 scale = Owner().WorldScale();
    if (std::abs(scale.x) < kSizeEpsilon || std::abs(scale.y) < kSizeEpsilon) return;
    const Bounds bounds = icon->WorldBounds();
    const Vec3 origin = Owner().Position();
    // The icon's height in the marker's own units. At scale 4, an icon 2 high counts as 0.5, so
    // the gap is 0.03; with its lower edge 1 below the origin, the name goes to -1 / 4 - 0.03 =
    // -0.28.
    const float height = bounds.Size().y / std::abs(scale.y);
    Object& text = worldLabel->Owner();
    Vec3 under((bounds.Center().x - origin.x) / scale.x,
               (bounds.min.y - origin.y) / std::abs(scale.y) - kLabelGapShare * height, text.LocalPosition().z);
    // An inactive or blank name covers nothing, so it neither looks for another place nor enters
    // its box in the list.
    if (taken && text.IsActive() && !IsBlank(worldLabel->Text())) {
        // The text's own box, moved to where it would stand under the icon.
        const Bounds own = worldLabel->WorldBounds();
        const Vec3 shift = Vec3(origin.x + under.x * scale.x, origin.y + under.y * std::abs(scale.y), 0) -
                           Vec3(text.Position().x, text.Position().y, 0);
        const Bounds box{own.min + shift, own.max + shift};
        const Vec2 name(box.Size());
        const Vec2 iconSize(bounds.Size());
        const float gap = kLabelGapShare * iconSize.y;
        // Where the name may stand, nearest first: under the icon, over it, beside it on the right and on the left,
        // then a line further under or over, or beside a line higher or lower, and last two lines off. Each is a move
        // from the place under the icon.
        const float over = iconSize.y + 2 * gap + name.y;
        // The moves are in world units and reckon with a name whose top edge is centred at its
        // place. For an icon 2 by 2 and a name 4 by 1 the gap is 0.12: the name rises 3.24 to
        // stand over the icon, or goes 3.12 sideways and 1.62 up to stand level with its middle.
        const float besideX = (iconSize.x + name.x) / 2 + gap;
        const float besideY = (iconSize.y + name.y) / 2 + gap;
        const std::array<Vec2, 12> moves{
            Vec2{0, 0},
            Vec2{0, over},
            Vec2{besideX, besideY},
            Vec2{-besideX, besideY},
            Vec2{0, -name.y},
            Vec2{0, over + name.y},
            Vec2{besideX, besideY + name.y},
            Vec2{-besideX, besideY + name.y},
            Vec2{besideX, besideY - name.y},
            Vec2{-besideX, besideY - name.y},
            Vec2{0, -2 * name.y},
            Vec2{0, over + 2 * name.y},
        };
        // Sums the overlap with each name already placed; boxes that merely touch add nothing. An
        // overlap 2 wide and 0.5 high counts 1.
        const auto covered = [&](Vec2 move) {
            float area = 0;
            for (const Bounds& other : *taken) {
                const float w = std::min(box.max.x + move.x, other.max.x) - std::max(box.min.x + move.x, other.min.x);
                const float h = std::min(box.max.y + move.y, other.max.y) - std::max(box.min.y + move.y, other.min.y);
                if (w > 0 && h > 0) area += w * h;
            }
            return area;
        };
        // The first place clear of the names already written, else the one that covers the least of them.
        Vec2 chosen = moves.front();
        float least = covered(chosen);
        for (const Vec2& move : moves) {
            if (least <= 0) break;
            // Strictly less, so that of two equally bad places the earlier and nearer one is kept.
            if (const float area = covered(move); area < least) {
                least = area;
                chosen = move;
            }
        }
        // Back from world units to the marker's own.
        under.x += chosen.x / scale.x;
        under.y += chosen.y / std::abs(scale.y);
        // Later labels given the same list keep clear of this box, so the order of the calls
        // decides which names get the place under their icons.
        taken->push_back({box.min + Vec3(chosen, 0), box.max + Vec3(chosen, 0)});
    }
    // Moves within a hundredth of the icon's height are dropped, so repeated calls do not make a
    // resting name jitter.
    if (glm::distance(Vec2(under), Vec2(text.LocalPosition())) <= kLabelSlackShare * height) return;
    text.SetLocalPosition(under);
}

void MarkerLabel::EnsureWorldLabel() {
    if (worldLabel) {
        ConfigureWorldLabel();
        return;
    }
    // Where the text stays if PlaceUnderIcon cannot place it, for instance without an icon: at the
    // local position of the UI text's parent, or a little above the marker.
    Vec3 fallback(0, 1.2f, 0);
    if (label) {
        const Object& around = label->Owner().Parent() ? *label->Owner().Parent() : label->Owner();
        fallback = around.LocalPosition();
    }
    Object& made = UiPrefabLibrary::Create(WorldLabelTemplate, &Owner());
    made.SetLocalPosition(fallback);
    // Stays empty if the template holds no WorldText; SetName then stops after the UI text.
    worldLabel = made.FindInChildren<WorldText>(Include::Inactive);
    made.SetActive(true);
    ConfigureWorldLabel();
}

void MarkerLabel::ConfigureWorldLabel() {
    if (!worldLabel) return;
    const std::optional<int> miniMap = Layers::Find(MiniMapLayerName);
    // The UI text's layer comes first, then the minimap's, then the marker's own if no such layer
    // exists. The whole tree under the text gets it, so that no part is left on another layer.
    const int layer = label ? label->Owner().Layer() : miniMap.value_or(Owner().Layer());
    Object& root = worldLabel->Owner();
    root.VisitTree(Include::Inactive, [layer](Object& each) {
        each.SetLayer(layer);
        return false;
    });
    worldLabel->SetSortingOrder(1000);
    if (SortingLayers::Find(MiniMapLayerName)) worldLabel->SetSortingLayer(MiniMapLayerName);
}

}  // namespace cinder
