/*
 * Turns a floor's parsed room data into live objects. `Instantiate` finds the room by its key,
 * `LoadAssets` resolves and checks the floor's registry, and `Build` runs a `RoomBuild` over the
 * nodes in file order, so that a parent exists before its children. Each node gets its overrides
 * and components at once, while script data waits until the last node is made, because its
 * references may point forward. The registry and its resolved assets sit in one shared slot for a
 * single floor, released together with the parsed floor.
 */
#include "client/modes/dungeons/room_builder.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "base/json_value.h"
#include "base/log.h"
#include "base/text.h"
#include "client/modes/dungeons/floor_cache.h"
#include "client/modes/dungeons/room_keys.h"
#include "client/world/scenery/world_prop_appearance_bindings.h"
#include "engine/assets/resources.h"
#include "engine/physics/colliders.h"
#include "engine/render/geometry/sprite_quads.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/types/component_type.h"
#include "engine/scene/types/described.h"
#include "engine/templates/template.h"

namespace cinder::DungeonRoomData {
namespace {

using Resolved = DungeonRoomAssets::Resolved;

/// Parents whose children are decorations that may take their look from the registry.
constexpr std::string_view kForestDressing = "Оформление (Дубовый лес)";
constexpr std::string_view kDungeonDressing = "WORLD_DUNGEON_DRESSING";

/// The script components that room files may name, by their full type names, and the game's types they are.
const std::map<std::string, std::string, std::less<>>& RoomScripts() {
    // Built on the first call. `AddComponent` logs and skips a type name that is not listed here,
    // so a new room script needs its line in this table.
    static const std::map<std::string, std::string, std::less<>> scripts{
        {"CinderBarrow.Dungeons.DungeonRoomDefinition", "DungeonRoomDefinition"},
        {"CinderBarrow.Dungeons.DungeonDoorPoint", "DungeonDoorPoint"},
        {"DungeonRoomTrigger", "DungeonRoomTrigger"},
        {"DungeonChestView", "DungeonChestView"},
        {"DungeonStartRoomView", "DungeonStartRoomView"},
        {"DungeonExitRoomView", "DungeonExitRoomView"},
        {"DungeonCorridorBlocker", "DungeonCorridorBlocker"},
        {"DungeonDoorBlocker", "DungeonDoorBlocker"},
    };
    return scripts;
}

/// The registry of the floor whose assets are held, with what its indices resolve to.
struct HeldAssets {
    // Null while nothing is held; the reuse and release checks go by this.
    std::shared_ptr<const DungeonRoomAssets> _assets;
    // `LoadAssets` hands out a pointer to this vector, so its contents last for the caller until
    // another floor is loaded or the assets are released.
    std::vector<Resolved> _resolvedAssets;
    std::string _assetsFloor;
    /// The parsed floor whose every used index was found.
    std::shared_ptr<const Floor> _validatedAssetsFor;
};

HeldAssets& Held() {
    return Service<HeldAssets>();
}

// A component whose script data is applied after the last node is made. `data` points into the
// room, which therefore has to outlive the build.
struct Deferred {
    Component* component;
    const Comp* data;
    int node;
};

// The state of one build of one room, meant for a single `Run`. The room, the asset table and the
// registry are borrowed and must stay alive during it. The last two may be null: without the
// table, instances become empty objects and sprites stay unset; without the registry, decorations
// keep the look and scale from the file.
class RoomBuild {
public:
    RoomBuild(const Room& room, const std::vector<Resolved>* assets, const DungeonRoomAssets* registry)
        : _room(room), _assets(assets), _registry(registry), _objects(room.nodes.size()) {}

    Object* Run(std::optional<Vec3> position, std::optional<Quat> rotation);

private:
    Object& MakeEmpty(const Node& node, int index, Object* parent);
    void ApplyOverride(Object& instanceRoot, const Override& change, int node);
    Component* AddComponent(Object& object, const Comp& comp, const DungeonRoomAssets::DetachedDecor* decor,
                            int builtNodes);
    void ApplyScriptData(Component& component, const Comp& comp);
    const Resolved* AssetAt(int32_t index) const;
    /// What a reference names: an object, a component or a registry asset; `builtNodes` limits the nodes it sees.
    struct Target {
        Object* object = nullptr;
        Component* component = nullptr;
        const Resolved* asset = nullptr;
    };
    Target ResolveRef(const Ref& ref, int builtNodes) const;

    const Room& _room;
    const std::vector<Resolved>* _assets;
    const DungeonRoomAssets* _registry;
    // By node index, at full size from the start; an entry is null until `Run` has made its node.
    std::vector<Object*> _objects;
    std::vector<Deferred> _deferred;
};

// Follows child indices down from `start`: {1, 0} is the first child of its second child, and an
// empty path is `start` itself. Null as soon as an index has no child.
Object* Descend(Object* start, const std::vector<int32_t>& path) {
    Object* at = start;
    for (const int32_t index : path) {
        if (!at || index < 0 || index >= at->ChildCount()) return nullptr;
        at = &at->Child(index);
    }
    return at;
}

/// Renderers, colliders and scripts all have the flag.
void SetEnabled(Component* component, bool on) {
    if (component) component->SetEnabled(on);
}

// Null without a table or for an index outside it. A slot inside the range can still be empty, so
// callers also check for the kind of resource they need.
const Resolved* RoomBuild::AssetAt(int32_t index) const {
    if (!_assets || index < 0 || index >= static_cast<int32_t>(_assets->size())) return nullptr;
    return &(*_assets)[index];
}

// A node reference resolves below `builtNodes` only: with 3, nodes 0 to 2 can be found and node 3
// gives an empty target. From the node, `path` leads down to the object, and then a negative
// `comp` means the object itself, while 1 and up count its components. A `comp` of 0 gives an
// empty target, since `ComponentAt` has nothing at 0.
RoomBuild::Target RoomBuild::ResolveRef(const Ref& ref, int builtNodes) const {
    if (ref.kind == static_cast<uint8_t>(RefKind::Asset)) return {.asset = AssetAt(ref.asset)};
    if (ref.kind != static_cast<uint8_t>(RefKind::Node)) return {};
    if (ref.node < 0 || ref.node >= builtNodes || !_objects[ref.node]) return {};
    Object* object = Descend(_objects[ref.node], ref.path);
    if (!object) return {};
    if (ref.comp < 0) return {.object = object};
    Component* component = ComponentAt(object, ref.comp);
    // The owner is filled in along with the component because `ApplyScriptData` works from the
    // object alone.
    return {.object = component ? &component->Owner() : nullptr, .component = component};
}

void ApplyRenderer(Renderer& renderer, const Comp& comp) {
    renderer.SetEnabled(comp.enabled);
    renderer.SetSortingLayerId(comp.sortingLayerID);
    renderer.SetSortingOrder(comp.sortingOrder);
}

void ApplyCollider(Collider& collider, const Comp& comp) {
    collider.SetEnabled(comp.enabled);
    collider.SetTrigger(comp.isTrigger);
    collider.SetOffset(comp.offset);
}

// Adds one component and sets what the file says about it directly. A script gets just its enabled
// flag here; the caller has to queue it in `_deferred` for its fields and references. Null when
// the script is not in `RoomScripts`, cannot be added, or the type has no case here.
Component* RoomBuild::AddComponent(Object& object, const Comp& comp, const DungeonRoomAssets::DetachedDecor* decor,
                                   int builtNodes) {
    switch (comp.type) {
        case CompType::SpriteRenderer: {
            auto& renderer = object.Add<SpriteRenderer>();
            // `.asset` is filled for asset references alone, so a reference of another kind, like
            // a missing asset, leaves the renderer without a sprite.
            const Resolved* sprite = ResolveRef(comp.sprite, builtNodes).asset;
            renderer.SetSprite(sprite ? sprite->sprite : nullptr);
            renderer.SetColor(comp.color);
            renderer.SetFlipX(comp.flipX);
            renderer.SetFlipY(comp.flipY);
            renderer.SetDrawMode(static_cast<SpriteDrawMode>(comp.drawMode));
            if (comp.drawMode != 0) renderer.SetSize(comp.size);
            // The file's number is brought into the range before the cast: 7 becomes 2 and -1
            // becomes 0. The sort point below takes 1 as it is and treats any other number as 0.
            renderer.SetMaskInteraction(static_cast<MaskInteraction>(std::clamp(comp.maskInteraction, 0, 2)));
            renderer.SetSortPoint(static_cast<SpriteSortPoint>(comp.spriteSortPoint == 1 ? 1 : 0));
            // One material slot: the first that resolves to a material.
            for (const Ref& material : comp.materials) {
                if (const Resolved* found = ResolveRef(material, builtNodes).asset; found && found->material) {
                    renderer.SetMaterial(found->material);
                    break;
                }
            }
            ApplyRenderer(renderer, comp);
            // The registry's sprite replaces the one set above only in draw mode 0 and when its
            // key resolves; otherwise the file's sprite stays.
            if (decor && comp.drawMode == 0) {
                if (Asset<Sprite> look = Resources::Probe<Sprite>(decor->sprite)) renderer.SetSprite(std::move(look));
            }
            return &renderer;
        }
        case CompType::BoxCollider: {
            auto& box = object.Add<BoxCollider>();
            ApplyCollider(box, comp);
            box.SetSize(comp.boxSize);
            box.SetEdgeRadius(comp.edgeRadius);
            return &box;
        }
        case CompType::EdgeCollider: {
            auto& edge = object.Add<EdgeCollider>();
            ApplyCollider(edge, comp);
            edge.SetEdgeRadius(comp.edgeRadius);
            edge.SetPoints(comp.points);
            return &edge;
        }
        case CompType::CircleCollider: {
            auto& circle = object.Add<CircleCollider>();
            ApplyCollider(circle, comp);
            circle.SetRadius(comp.radius);
            return &circle;
        }
        case CompType::Script: {
            const auto script = RoomScripts().find(comp.typeName);
            Component* added = script == RoomScripts().end() ? nullptr : object.Add(script->second);
            if (!added) {
                Log::Error("[DungeonRoomData] Неизвестный скрипт {} на «{}»", comp.typeName, object.Name());
                return nullptr;
            }
            added->SetEnabled(comp.enabled);
            return added;
        }
    }
    return nullptr;
}

/// "a.Array.data[2].b" as "a[2].b", when every index is a decimal number.
std::optional<std::string> ShortPath(std::string_view path) {
    // "doors.Array.data[12].target" becomes "doors[12].target". The loop then checks each bracket,
    // so "doors[]", "doors[x]" and an unclosed "doors[1" give none.
    std::string text = Replace(path, ".Array.data[", "[");
    for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
        const size_t close = text.find(']', open);
        if (close == std::string::npos || close == open + 1) return std::nullopt;
        for (size_t i = open + 1; i < close; ++i) {
            // `std::isdigit` is undefined for negative values, which a plain `char` can hold for
            // non-ASCII text, hence the cast.
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        }
    }
    return text;
}

// Applies the JSON fields first, then the enabled flag, then the object references, so a reference
// wins over a JSON value for the same field. Broken JSON is logged and costs the fields alone; the
// flag and the references are still applied.
void RoomBuild::ApplyScriptData(Component& component, const Comp& comp) {
    if (!comp.json.empty()) {
        const auto json = Json::Parse(comp.json);
        if (!json || !json->IsObject()) {
            Log::Error("[DungeonRoomData] Некорректные данные скрипта {} на «{}»", comp.typeName,
                       component.Owner().Name());
        } else {
            for (const Json::Member& member : json->Members()) {
                // Fields that the component does not describe are passed over, as are values that it cannot take.
                try {
                    // This is the setter for JSON values, named in full to tell it from
                    // `DungeonRoomData::SetField`, which sets references to objects. The `try`
                    // sits inside the loop so that one refused value does not stop the members
                    // after it.
                    cinder::SetField(component, member.name, member.value);
                } catch (const FieldError&) {
                }
            }
        }
    }
    // For a component queued by `ApplyComp` this is where the flag gets set; scripts that
    // `AddComponent` made already have it.
    component.SetEnabled(comp.enabled);
    // References and paths pair up by position, and what the longer list has beyond the shorter is
    // ignored: 3 references with 2 paths set 2 fields.
    const size_t count = std::min(comp.refs.size(), comp.refPaths.size());
    for (size_t i = 0; i < count; ++i) {
        // The full node count lets a reference name any node of the room, later ones included. A
        // reference to an asset yields no object and ends in the error below.
        const Target target = ResolveRef(comp.refs[i], static_cast<int>(_objects.size()));
        Object* value = target.object;
        if (!value || !DungeonRoomData::SetField(component, comp.refPaths[i], *value)) {
            Log::Error("[DungeonRoomData] Не удалось выставить {}.{} на «{}»", component.Type().name, comp.refPaths[i],
                       component.Owner().Name());
        }
    }
}

// Applies one change to an object inside an instance, found by child indices from the instance's
// root. A path that leads nowhere is logged and the change dropped; a component index that finds
// nothing is passed over silently.
void RoomBuild::ApplyOverride(Object& instanceRoot, const Override& change, int node) {
    Object* target = Descend(&instanceRoot, change.path);
    if (!target) {
        Log::Error("[DungeonRoomData] Нет объекта по пути в «{}»", instanceRoot.Name());
        return;
    }
    switch (change.op) {
        case OverrideOp::SetActive: target->SetActive(change.b); break;
        case OverrideOp::SetName: target->SetName(change.s); break;
        case OverrideOp::SetLayer: target->SetLayer(std::clamp(change.i, 0, 31)); break;
        case OverrideOp::SetTag: target->SetTag(change.s); break;
        case OverrideOp::SetPosition: target->SetLocalPosition(change.v); break;
        case OverrideOp::SetRotation: target->SetLocalRotation(change.q); break;
        case OverrideOp::SetScale: target->SetLocalScale(change.v); break;
        case OverrideOp::EnableComp: SetEnabled(ComponentAt(target, change.comp), change.b); break;
        case OverrideOp::SetSortingLayer:
            // The cast also passes over a component that exists but is not a renderer.
            if (auto* renderer = dynamic_cast<Renderer*>(ComponentAt(target, change.comp)))
                renderer->SetSortingLayerId(change.i);
            break;
        case OverrideOp::SetSortingOrder:
            if (auto* renderer = dynamic_cast<Renderer*>(ComponentAt(target, change.comp)))
                renderer->SetSortingOrder(change.i);
            break;
        case OverrideOp::ApplyComp:
            // Queued, not applied, since the new data may refer to nodes that are not built yet.
            if (Component* component = ComponentAt(target, change.comp))
                _deferred.push_back({component, &change.data, node});
            break;
        case OverrideOp::AddComp:
            // `node + 1` counts this instance as built, which holds because `Run` stores the
            // object before it applies the overrides. Only a script still has data to come, so
            // other components are finished here.
            if (Component* added = AddComponent(*target, change.data, nullptr, node + 1);
                added && change.data.type == CompType::Script) {
                _deferred.push_back({added, &change.data, node});
            }
            break;
    }
}

// The object is set up while detached, so that the room's first node is already inactive when it
// is adopted.
Object& RoomBuild::MakeEmpty(const Node& node, int index, Object* parent) {
    std::unique_ptr<Object> made = Object::CreateDetached(node.name);
    if (index == 0) made->SetActive(false);
    made->SetLocalPosition(node.pos);
    return Object::Adopt(std::move(made), parent);
}

// Builds the nodes in order, then applies the queued script data, places the root and gives it the
// active flag from the file. Null for a room without nodes or with a parent that is not an earlier
// node.
Object* RoomBuild::Run(std::optional<Vec3> position, std::optional<Quat> rotation) {
    const std::vector<Node>& nodes = _room.nodes;
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        const Node& node = nodes[i];
        Object* parent = nullptr;
        if (node.parent >= 0) {
            // A parent must be an earlier node; a room that says otherwise is not built from the file.
            if (node.parent >= i || !_objects[node.parent]) {
                Log::Error("[DungeonRoomData] Узел «{}» ссылается на родителя #{}, которого нет раньше него", node.name,
                           node.parent);
                // If the first node is the faulty one, nothing has been made yet and there is no
                // root to destroy.
                if (_objects[0]) _objects[0]->DestroyNow();
                return nullptr;
            }
            parent = _objects[node.parent];
        }
        const std::string_view parentName = parent ? std::string_view(parent->Name()) : std::string_view();
        const DungeonRoomAssets::DetachedDecor* decor = nullptr;
        const Object* scaleSource = nullptr;
        std::optional<Vec2> decorScale;
        // Only a plain node directly under one of the two dressing parents can take a registry
        // look; an instance already has its template's. The match goes by the node's name.
        if (!node.instance && _registry && (parentName == kForestDressing || parentName == kDungeonDressing)) {
            decor = _registry->FindDetachedDecor(node.name);
            if (decor) decorScale = Vec2(decor->scaleX, decor->scaleY);
        }

        Object* object = nullptr;
        if (node.instance) {
            // Without its template the node still becomes an empty object, so that its children
            // find their parent and later node indices keep their meaning.
            const Resolved* asset = AssetAt(node.asset);
            const Template* prefab = asset && asset->prefab ? asset->prefab.get() : nullptr;
            if (!prefab) {
                Log::Error("[DungeonRoomData] Нет префаба #{} для «{}»", node.asset, node.name);
                object = &MakeEmpty(node, i, parent);
            } else {
                std::unique_ptr<Object> copy = prefab->Root().CloneDetached();
                // A template's root may be active, so a copy that will be the root is switched off
                // before it is adopted, as `MakeEmpty` does for the first node.
                if (!parent) copy->SetActive(false);
                object = &Object::Adopt(std::move(copy), parent);
                // A listed world prop is scaled against its template under any parent; under the
                // forest dressing every instance is, listed or not. Under the dungeon dressing the
                // list alone decides.
                if ((_registry && _registry->IsWorldProp(node.asset)) || parentName == kForestDressing) {
                    scaleSource = &prefab->Root();
                }
            }
        } else {
            object = &MakeEmpty(node, i, parent);
        }

        // From here on the node's own values replace those that a copy brought from its template.
        object->SetName(node.name);
        object->SetLayer(std::clamp(node.layer, 0, 31));
        if (node.tag != object->Tag()) object->SetTag(node.tag);
        object->SetLocalPosition(node.pos);
        object->SetLocalRotation(node.rot);
        object->SetLocalScale(node.scale);
        // The first node is left out: its flag waits until the end of the build.
        if (i > 0) object->SetActive(node.active);
        _objects[i] = object;

        if (node.instance) {
            // The overrides run before the node's own components are added, so a component index
            // in them counts those of the template and of earlier overrides, not those of
            // `node.comps`.
            for (const Override& change : node.overrides) ApplyOverride(*object, change, i);
        }
        for (const Comp& comp : node.comps) {
            Component* added = AddComponent(*object, comp, decor, i);
            if (added && comp.type == CompType::Script) _deferred.push_back({added, &comp, i});
        }
        // Read back after the overrides, since one with an empty path can have replaced the scale
        // from the node.
        const Vec3 scale = object->LocalScale();
        if (scaleSource) {
            object->SetLocalScale(WorldPropAppearanceBindings::PrefabScale(*object, *scaleSource, scale));
        } else if (decorScale) {
            // The registry gives a world scale, so it is divided by the parent's to get the local
            // one, and the sign comes from the node to keep mirroring. A world scale of 2 under a
            // parent scaled 4, on a node with scale -1, gives -0.5. A parent scale of 0 gives 0
            // instead of a division by zero. The depth scale stays as it was.
            const Vec3 parentScale = parent ? parent->WorldScale() : Vec3(1);
            const auto magnitude = [](float world, float under) { return under == 0 ? 0 : std::abs(world / under); };
            object->SetLocalScale(Vec3(std::copysign(magnitude(decorScale->x, parentScale.x), node.scale.x),
                                       std::copysign(magnitude(decorScale->y, parentScale.y), node.scale.y), scale.z));
        }
    }
    // Every node exists by now, so references may point forwards as well as back.
    for (const Deferred& entry : _deferred) ApplyScriptData(*entry.component, *entry.data);
    if (nodes.empty()) return nullptr;
    Object& root = *_objects[0];
    if (position) root.SetPosition(*position);
    if (rotation) root.SetRotation(*rotation);
    // Comes last, so that the flag from the file takes effect with the root in place and the
    // script data applied.
    root.SetActive(nodes[0].active);
    return &root;
}

}  // namespace

// Counts from 1 in the object's component order: with two components, 1 and 2 find them and 3
// gives null.
Component* ComponentAt(Object* object, int32_t index) {
    // Index 0 is the object's placement, which is no component here.
    if (!object || index < 1) return nullptr;
    int32_t at = 1;
    for (Component& component : object->Components()) {
        if (at++ == index) return &component;
    }
    return nullptr;
}

// Points the field at `path` to `value`, after shortening the array notation of the file. A
// malformed path, a refused field and an index out of range all come back as false, so the caller
// can log them and carry on with the build.
bool SetField(Component& target, std::string_view path, Object& value) {
    const auto shortPath = ShortPath(path);
    if (!shortPath) return false;
    try {
        SetReference(target, *shortPath, value);
        return true;
    } catch (const FieldError&) {
        return false;
    } catch (const std::out_of_range&) {
        return false;
    }
}

// Returns whether a registry was held. The parsed floor is dropped in either case, so the next
// `LoadFloor` reads the file again.
bool ReleaseCachedAssets() {
    HeldAssets& held = Held();
    const bool had = held._assets != nullptr;
    held = {};
    ForgetLoadedFloor();
    return had;
}

// Compares by the last folder, so "rooms/crypt/" counts as the held floor "crypt" and releases
// nothing. An empty key matches no held floor and releases what there is.
bool ReleaseAssetsForDifferentFloor(std::string_view floorKey) {
    const HeldAssets& held = Held();
    if (!held._assets || held._assetsFloor == LastSegment(floorKey).value_or(std::string())) return false;
    return ReleaseCachedAssets();
}

// Gives the resolved assets of `floor`, or null when its registry is absent, malformed or
// incomplete. The held ones are reused only for the same name and the very same parsed object, so
// a floor that was parsed again is checked again.
const std::vector<Resolved>* LoadAssets(std::string_view floorName, const std::shared_ptr<const Floor>& floor) {
    HeldAssets& held = Held();
    if (held._assets && held._assetsFloor == floorName && held._validatedAssetsFor == floor)
        return &held._resolvedAssets;
    // This also drops the parsed floor, which is why `KeepLoadedFloor` puts it back at the end. A
    // failure below leaves nothing held, and the next call starts afresh.
    ReleaseCachedAssets();
    const auto path = FloorAssetsResourcePath(floorName);
    if (!path) return nullptr;
    auto registry = DungeonRoomAssets::Probe(*path);
    if (!registry) {
        Log::Error("[DungeonRoomData] Нет реестра ассетов этажа Resources/{}", *path);
        return nullptr;
    }
    std::vector<Resolved> resolved;
    try {
        resolved = registry->ResolveIndices();
    } catch (const std::logic_error& error) {
        Log::Error("[DungeonRoomData] Этаж {}: {}", floorName, error.what());
        return nullptr;
    }
    // One index that resolves to nothing refuses the whole floor, whichever of its rooms uses it,
    // before any object is made.
    for (const int32_t index : ReferencedAssetIndices(*floor)) {
        if (index < 0 || index >= static_cast<int32_t>(resolved.size()) || !resolved[index]) {
            Log::Error("[DungeonRoomData] Этаж {}: ассет #{} отсутствует в клиентском реестре", floorName, index);
            return nullptr;
        }
    }
    held = {std::move(registry), std::move(resolved), std::string(floorName), floor};
    KeepLoadedFloor(floorName, floor);
    return &held._resolvedAssets;
}

// Without `position` or `rotation` the root keeps what the file gives it. The pointers are used
// during the call alone.
Object* Build(const Room& room, const std::vector<Resolved>* assets, std::optional<Vec3> position,
              std::optional<Quat> rotation, const DungeonRoomAssets* registry) {
    return RoomBuild(room, assets, registry).Run(position, rotation);
}

// Null when the key does not split, the floor cannot be loaded, it has no such room, its assets
// are refused or the build fails.
Object* Instantiate(std::string_view roomKey, Vec3 position) {
    const auto key = SplitKey(roomKey);
    if (!key) return nullptr;
    // This copy of the pointer keeps the floor, and the room found in it, alive while `LoadAssets`
    // drops the held one and puts it back.
    const std::shared_ptr<const Floor> floor = LoadFloor(key->floor);
    if (!floor) return nullptr;
    const auto room = floor->rooms.find(key->roomName);
    if (room == floor->rooms.end()) return nullptr;
    const std::vector<Resolved>* assets = LoadAssets(key->floor, floor);
    if (!assets) return nullptr;
    Object* root = Build(room->second, assets, position, Quat(), Held()._assets.get());
    // A root named "Crypt" ends up as "Crypt(Clone)", so code that looks a room up by object name
    // has to expect the suffix.
    if (root) root->SetName(root->Name() + "(Clone)");
    return root;
}

}  // namespace cinder::DungeonRoomData
