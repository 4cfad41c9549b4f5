/*
 * Draws a talking bust of an NPC from the sprites it is made of. DialoguePortrait::Show gathers
 * the sprite renderers under the NPC, sorts them, measures them in the NPC's local space, picks a
 * crop around head and chest and hands each part to one layer. Each late frame then derives a
 * breathing offset and a mouth state from the time since opening and passes both to the layers in
 * use. A layer turns its points into a mesh, scaled by the crop that all layers share, so the
 * parts stay aligned.
 */
#include "client/missions/dialogue/dialogue_portrait.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/text.h"
#include "client/combat/peaceful/npc_kvest.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/sorting/sorting_layers.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/ui_mesh.h"

namespace cinder {
namespace {

bool NamedAnyOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::ranges::find(names, name) != names.end();
}

// Starts from lowest(), as min() is the smallest positive float and would hide negative
// coordinates. No points give an empty Rect.
Rect BoundsOf(const std::vector<Vec2>& points) {
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Vec2& point : points) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return points.empty() ? Rect{} : Rect::FromMinMax(low, high);
}

// An empty Rect is not neutral here, since its corner would count as a point. Show therefore keeps
// its running total in an optional and starts from the first part.
Rect Union(const Rect& a, const Rect& b) {
    return Rect::FromMinMax(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

// One sprite of the NPC while Show works on it, with points and bounds in the local space of the
// NPC's root. The renderer is not owned.
struct Part {
    SpriteRenderer* renderer = nullptr;
    std::vector<Vec2> points;
    Rect bounds{};
};

}  // namespace

// A layer
// ---------------------------------------------------------------------------------------------------------------

void DialoguePortraitLayer::Describe(TypeBuilder<DialoguePortraitLayer>& type) {
    type.Base<Graphic>();
}

// The vertices must follow the order of the sprite's corners, because BuildMesh pairs points and
// texture coordinates by index. The sprite must not be null. An empty faceBounds means that this
// layer never moves its mouth.
void DialoguePortraitLayer::Show(Asset<Sprite> source, std::vector<Vec2> vertices, Rect framing, Color sourceColor,
                                 Rect faceBounds) {
    _sprite = std::move(source);
    _points = std::move(vertices);
    _uv.clear();
    for (const Vertex& corner : _sprite->Corners()) _uv.push_back(corner.uv);
    _triangles.assign(Sprite::kTriangles.begin(), Sprite::kTriangles.end());
    _crop = framing;
    _tint = sourceColor;
    _face = faceBounds;
    _mouthOpen = false;
    // Drops the breathing offset left by the previous portrait.
    GetRect().SetAnchoredPosition({0, 0});
    Owner().SetActive(true);
    InvalidateMesh();
}

void DialoguePortraitLayer::Clear() {
    _sprite = nullptr;
    _points.clear();
    _uv.clear();
    _triangles.clear();
    Owner().SetActive(false);
    InvalidateMesh();
}

void DialoguePortraitLayer::Animate(Vec2 breath, bool open) {
    UiRect& rect = GetRect();
    const Vec2 offset = rect.AnchoredPosition() - breath;
    // Differences under about 0.00001 units are skipped, so a still portrait does not touch its
    // rect every frame.
    if (glm::dot(offset, offset) >= 1e-10f) rect.SetAnchoredPosition(breath);
    // The mesh is rebuilt only when the mouth changes state; breathing just moves the rect.
    if (_face.height > 0 && open != _mouthOpen) {
        _mouthOpen = open;
        InvalidateMesh();
    }
}

// Puts the crop's bottom centre on the rect's bottom centre. With scale 100, a point 0.5 above the
// crop's bottom lands 50 above the rect's.
Vec2 DialoguePortraitLayer::Place(Vec2 point, const Rect& rect, float scale) const {
    return {rect.x + rect.width / 2 + scale * (point.x - _crop.Center().x), rect.y + scale * (point.y - _crop.y)};
}

// Opens the mouth by pulling the lower face down: fully at the chin, fading to nothing at 45% of
// the face's height. The pull is 8% of the drawn face height, at most 3 units. For a face 100
// high, a point 22.5 above the chin has d = 0.5 and sinks 1.5. Without a face the pull is zero.
Vec2 DialoguePortraitLayer::FacePosition(Vec2 point, const Rect& rect, float scale) const {
    const float d = _face.height > 0 ? std::clamp((point.y - _face.y) / (0.45f * _face.height), 0.0f, 1.0f) : 0;
    const Vec2 placed = Place(point, rect, scale);
    return placed - Vec2(0, std::min(_face.height * scale * 0.08f, 3.0f) * (1 - d));
}

// Splits the triangle at its edge midpoints into four, depth times over, so depth 2 yields 16. The
// pull varies with height, and the sprite's own corners alone would be too coarse to bend only the
// lower face.
void DialoguePortraitLayer::AddFaceTriangle(UiMesh& mesh, Vec2 a, Vec2 b, Vec2 c, Vec2 uva, Vec2 uvb, Vec2 uvc,
                                            const Rect& rect, float scale, Color32 vertexColor, int depth) const {
    if (depth >= 1) {
        const Vec2 ab = (a + b) / 2.0f, bc = (b + c) / 2.0f, ca = (c + a) / 2.0f;
        const Vec2 uvab = (uva + uvb) / 2.0f, uvbc = (uvb + uvc) / 2.0f, uvca = (uvc + uva) / 2.0f;
        AddFaceTriangle(mesh, a, ab, ca, uva, uvab, uvca, rect, scale, vertexColor, depth - 1);
        AddFaceTriangle(mesh, ab, b, bc, uvab, uvb, uvbc, rect, scale, vertexColor, depth - 1);
        AddFaceTriangle(mesh, ca, bc, c, uvca, uvbc, uvc, rect, scale, vertexColor, depth - 1);
        AddFaceTriangle(mesh, ab, bc, ca, uvab, uvbc, uvca, rect, scale, vertexColor, depth - 1);
        return;
    }
    const uint32_t first = mesh.AddVertex(FacePosition(a, rect, scale), vertexColor, uva);
    mesh.AddVertex(FacePosition(b, rect, scale), vertexColor, uvb);
    mesh.AddVertex(FacePosition(c, rect, scale), vertexColor, uvc);
    mesh.AddTriangle(first, first + 1, first + 2);
}

void DialoguePortraitLayer::BuildMesh(UiMesh& mesh) {
    mesh.Clear();
    if (!_sprite || _points.empty() || _crop.width <= 0 || _crop.height <= 0) return;
    mesh.texture = _sprite->GetTexture();
    const Rect rect = GetRect().Area();
    const Color32 color = (_tint * GetColor()).ToBytes();
    // The smaller ratio keeps the proportions and fits the crop into 86% of the width and 90% of
    // the height. A 1 by 2 crop in a 200 by 300 rect gets min(172, 135) = 135.
    const float scale = std::min(rect.width * 0.86f / _crop.width, rect.height * 0.9f / _crop.height);
    if (!_mouthOpen) {
        for (size_t index = 0; index < _points.size(); ++index) {
            mesh.AddVertex(Place(_points[index], rect, scale), color, _uv[index]);
        }
        for (size_t index = 0; index + 2 < _triangles.size(); index += 3) {
            mesh.AddTriangle(_triangles[index], _triangles[index + 1], _triangles[index + 2]);
        }
        return;
    }
    for (size_t index = 0; index + 2 < _triangles.size(); index += 3) {
        const uint16_t a = _triangles[index], b = _triangles[index + 1], c = _triangles[index + 2];
        AddFaceTriangle(mesh, _points[a], _points[b], _points[c], _uv[a], _uv[b], _uv[c], rect, scale, color, 2);
    }
}

// The portrait
// ------------------------------------------------------------------------------------------------------------

void DialoguePortrait::Describe(TypeBuilder<DialoguePortrait>& type) {
    type.Field("layers", &DialoguePortrait::layers);
}

bool DialoguePortrait::IsProp(cinder::CharacterID id) {
    const auto value = static_cast<int32_t>(id);
    return value >= 52 && value <= 57;
}

// Also resets speaking. Show passes through here, so speaking has to be set after Show, not
// before.
void DialoguePortrait::ReleaseLayers() {
    speaking = false;
    visibleLayers = 0;
    for (const Ref<DialoguePortraitLayer>& layer : layers) {
        if (layer) layer->Clear();
    }
}

void DialoguePortrait::Clear() {
    ReleaseLayers();
    Owner().SetActive(false);
}

// Leaves the object's active state alone, as it is already being turned off. Enabling it again
// shows nothing until the next Show.
void DialoguePortrait::OnDisable() {
    ReleaseLayers();
}

// Returns false, with the portrait hidden, when there is no NPC, no layer, a prop, or nothing with
// a size to draw.
bool DialoguePortrait::Show(NPC_Kvest* npc) {
    Clear();
    if (!npc || layers.empty() || IsProp(npc->CharacterID)) return false;
    Object& root = npc->Owner();
    std::vector<SpriteRenderer*> renderers = root.FindAllInChildren<SpriteRenderer>();
    if (SpriteRenderer* own = root.Get<SpriteRenderer>()) renderers.insert(renderers.begin(), own);
    std::erase_if(renderers, [](SpriteRenderer* renderer) {
        const std::string& name = renderer->Owner().Name();
        return !renderer->IsEnabled() || !renderer->GetSprite() || EqualsIgnoreCase(name, "Тень") ||
               EqualsIgnoreCase(name, "Shadow") || NamedAnyOf(name, {"Огонь", "Оружие", "Weapon"});
    });
    // Back to front by sorting layer, then by order. The stable sort keeps ties as gathered, with
    // the root's own renderer first.
    std::ranges::stable_sort(renderers, [](const SpriteRenderer* a, const SpriteRenderer* b) {
        const int rankA = SortingLayers::RankOf(a->SortingLayerId()),
                  rankB = SortingLayers::RankOf(b->SortingLayerId());
        if (rankA != rankB) return rankA < rankB;
        return a->SortingOrder() < b->SortingOrder();
    });

    std::vector<Part> parts;
    std::optional<Rect> all, head, torso;
    for (SpriteRenderer* renderer : renderers) {
        Part part{.renderer = renderer};
        // Flipping mirrors the positions but not the texture coordinates, which turns the picture
        // around.
        const Vec2 mirror(renderer->FlipX() ? -1 : 1, renderer->FlipY() ? -1 : 1);
        for (const Vertex& corner : renderer->GetSprite()->Corners()) {
            const Vec3 local = Vec3(Vec2(corner.position) * mirror, 0);
            // Going through world space into the root's space makes the result independent of
            // where the NPC stands.
            part.points.push_back(Vec2(root.WorldToLocal(renderer->Owner().LocalToWorld(local))));
        }
        part.bounds = BoundsOf(part.points);
        all = all ? Union(*all, part.bounds) : part.bounds;
        const std::string& name = renderer->Owner().Name();
        if (NamedAnyOf(name, {"Голова", "Head"})) head = part.bounds;
        if (NamedAnyOf(name, {"Торс", "Torso"})) torso = part.bounds;
        parts.push_back(std::move(part));
    }
    if (!all || all->width <= 0 || all->height <= 0) return false;

    const bool both = head && torso && head->height > 0 && torso->height > 0;
    float bottom = 0, top = 0;
    // With both parts known, the cut lies 57.5% up the torso, or lower if needed to stay 2% of the
    // full height below the head. Otherwise the top 42% of the figure is used.
    if (both) {
        bottom = std::min(head->y - 0.02f * all->height, torso->y + 0.575f * torso->height);
        top = std::max(head->Top(), torso->Top());
    } else {
        top = all->Top();
        bottom = all->y + 0.58f * all->height;
    }
    // Found over all parts before any layer is filled, since a hat may sort after the head it
    // covers. A hat, beard, helmet or mask keeps the mouth still.
    bool headwear = false;
    for (const Part& part : parts) {
        const std::string& name = part.renderer->Owner().Name();
        if (NamedAnyOf(name, {"Головной убор", "Причёска", "Борода", "Лицо", "Hat", "Hair"})) {
            top = std::max(top, part.bounds.Top());
        }
        const std::string& sprite = part.renderer->GetSprite()->Name();
        if (NamedAnyOf(name, {"Головной убор", "Hat", "Борода"}) || ContainsIgnoreCase(sprite, "helmet") ||
            ContainsIgnoreCase(sprite, "mask")) {
            headwear = true;
        }
    }
    // The width comes from head and torso, so a part reaching out sideways does not shrink the
    // bust.
    const Rect span = both ? Union(*head, *torso) : *all;
    const Rect crop{span.x, bottom, span.width, top - bottom + 0.04f * all->height};

    size_t taken = 0;
    for (const Part& part : parts) {
        if (taken >= layers.size()) break;
        // Only parts wholly above or below the crop are dropped; one that crosses its edge is kept
        // whole.
        if (part.bounds.Top() < crop.y || part.bounds.y > crop.y + crop.height) continue;
        DialoguePortraitLayer* layer = layers[taken].Get();
        if (!layer) continue;
        const std::string& name = part.renderer->Owner().Name();
        const Rect face = !headwear && NamedAnyOf(name, {"Голова", "Head", "Лицо"}) ? part.bounds : Rect{};
        layer->Show(part.renderer->GetSprite(), part.points, crop, part.renderer->GetColor(), face);
        // Advances only past a filled layer, so those in use are the first visibleLayers entries,
        // as Animate expects.
        ++taken;
    }
    visibleLayers = static_cast<int>(taken);
    openedAt = Time::UnscaledNow();
    Owner().SetActive(taken > 0);
    return taken > 0;
}

void DialoguePortrait::Animate(float elapsed) {
    // Rises and falls between 0 and 2 in whole units, about every 2.6 seconds. The cosine starts
    // at rest, so the portrait opens without a jump.
    const float b = std::nearbyint((1 - std::cos(2.4f * elapsed)) * 0.9f);
    const Vec2 breath(0, b);
    // Eleven steps a second in a cycle of five, with the mouth open on 1, 3 and 4 for an uneven
    // rhythm. At 0.3 seconds, 3.3 floors to step 3, which is open.
    const int step = static_cast<int>(std::floor(11 * elapsed)) % 5;
    const bool open = speaking && (step == 1 || step == 3 || step == 4);
    for (int index = 0; index < visibleLayers && index < static_cast<int>(layers.size()); ++index) {
        if (layers[static_cast<size_t>(index)]) layers[static_cast<size_t>(index)]->Animate(breath, open);
    }
}

void DialoguePortrait::OnLateFrame() {
    if (visibleLayers > 0) Animate(static_cast<float>(Time::UnscaledNow() - openedAt));
}

}  // namespace cinder
