/*
 * Finds authored UI objects by key and copies them. Enabled libraries enter a shared list; Create
 * searches it, then the default library, then the native folder, and throws if none has the key.
 * Control and IsTemplate start instead from the library nearest above an object. CarryToFront
 * moves an object to the front layer of its root canvas and keeps its size and position.
 */
#include "client/shell/kit/ui_prefab_library.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"

namespace cinder {
namespace {

constexpr std::string_view kDefaultLibraryKey = "CanvasOnline";
constexpr std::string_view kNativeFolder = "UI/Native";
constexpr std::string_view kFrontLayer = "Front";

struct Libraries {
    std::vector<const UiPrefabLibrary*> enabled;  ///< The newest first.
    Asset<Template> defaultLibrary;
};

const Object* FindInLibraries(std::string_view key) {
    auto& libraries = Service<Libraries>();
    // With the same key in two enabled libraries, the one enabled last wins.
    for (const UiPrefabLibrary* library : libraries.enabled) {
        if (const Object* original = library->Find(key)) return original;
    }
    // Loaded on the first miss and then kept; while the probe finds nothing, each later miss tries
    // again.
    if (!libraries.defaultLibrary) libraries.defaultLibrary = Resources::Probe<Template>(kDefaultLibraryKey);
    const auto* fallback = libraries.defaultLibrary ? libraries.defaultLibrary->Root().Get<UiPrefabLibrary>() : nullptr;
    return fallback ? fallback->Find(key) : nullptr;
}

std::vector<const UiPrefabLibrary*> LibrariesNearestFirst(const Object& object) {
    // A copy, so that putting the nearest library in front leaves the shared order alone. An
    // enabled library can then appear twice, which only repeats a search that has already failed.
    std::vector<const UiPrefabLibrary*> libraries = Service<Libraries>().enabled;
    if (const auto* nearest = object.FindInParents<UiPrefabLibrary>(Include::Inactive))
        libraries.insert(libraries.begin(), nearest);
    return libraries;
}

}  // namespace

void UiPrefabLibrary::Describe(TypeBuilder<UiPrefabLibrary>& type) {
    type.Field("windows", &UiPrefabLibrary::_windows);
    type.Field("controls", &UiPrefabLibrary::_controls);
}

Object& UiPrefabLibrary::Create(std::string_view key, Object* parent) {
    if (const Object* original = FindInLibraries(key)) return original->Clone(parent);
    // The key "Shop" would be looked up as "UI/Native/Shop".
    if (const auto native = Resources::Probe<Template>(fmt::format("{}/{}", kNativeFolder, key)))
        return native->Instantiate(parent);
    throw MissingPart(fmt::format("Missing authored UI prefab: {}", key));
}

Object* UiPrefabLibrary::Control(std::string_view key, const Object& owner) {
    for (const UiPrefabLibrary* library : LibrariesNearestFirst(owner)) {
        // Hands out the library's own object, not a clone as Create does.
        if (const Entry* entry = FindEntry(library->_controls, key)) return entry->object.Get();
    }
    throw MissingPart(fmt::format("Missing authored canvas control: {}", key));
}

bool UiPrefabLibrary::IsTemplate(const Object& candidate) {
    // Only windows are compared; being inside an entry of `_controls` does not make an object a
    // template.
    const auto holdsCandidate = [&](const Entry& entry) { return entry.object && candidate.IsWithin(*entry.object); };
    return std::ranges::any_of(LibrariesNearestFirst(candidate), [&](const UiPrefabLibrary* library) {
        return std::ranges::any_of(library->_windows, holdsCandidate);
    });
}

Object* UiPrefabLibrary::FrontOf(const Object& inside) {
    const Canvas* canvas = inside.FindInParents<Canvas>(Include::Inactive);
    if (!canvas) return nullptr;
    Object& root = canvas->Root().Owner();
    Object* front = root.Find(kFrontLayer);
    // A root canvas without a front layer serves as the layer itself, so null means that no canvas
    // was found above.
    return front ? front : &root;
}

bool UiPrefabLibrary::CarryToFront(Object& carried) {
    Object* front = FrontOf(carried);
    if (!front) return false;
    UiRect* rect = carried.Get<UiRect>();
    // Size and position are read before the move, as the new parent and the new anchors can change
    // both.
    const Vec2 size = rect ? rect->Size() : Vec2{0};
    const Vec3 position = carried.Position();
    carried.SetParent(front, Keep::WorldPlacement);
    carried.SetAsLastSibling();
    // The rect is pinned only if the move took effect; under another parent its anchors stay as
    // they are.
    if (rect && carried.Parent() == front) {
        // Its anchors were measured in the slot; in the layer they would span the screen.
        rect->Pin(rect->Pivot());
        rect->SetSize(size);
        // Set last, since pinning and resizing can both shift the object.
        carried.SetPosition(position);
    }
    return true;
}

const Object* UiPrefabLibrary::Find(std::string_view key) const {
    const Entry* entry = FindEntry(_windows, key);
    return entry ? entry->object.Get() : nullptr;
}

void UiPrefabLibrary::Add(std::vector<Entry>& entries, std::string key, Object& object) {
    // Checked before the push, so a duplicate key throws and leaves the first entry in place.
    if (FindEntry(entries, key)) throw std::invalid_argument(fmt::format("the library has '{}' already", key));
    entries.push_back({std::move(key), object});
}

const UiPrefabLibrary::Entry* UiPrefabLibrary::FindEntry(const std::vector<Entry>& entries, std::string_view key) {
    const auto entry = std::ranges::find(entries, key, &Entry::key);
    // Points into the vector, so it holds only until entries are added or removed.
    return entry == entries.end() ? nullptr : &*entry;
}

void UiPrefabLibrary::OnEnable() {
    auto& enabled = Service<Libraries>().enabled;
    // Inserted at the front, which gives the newest library precedence in each search.
    enabled.insert(enabled.begin(), this);
}

void UiPrefabLibrary::OnDisable() {
    // The list holds plain pointers, so a library has to leave it here or later searches would
    // follow a dangling one.
    std::erase(Service<Libraries>().enabled, this);
}

}  // namespace cinder
