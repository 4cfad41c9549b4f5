/*
 * Puts sprites, materials and animation frames from one shared XML catalog into the empty slots of
 * a scene's renderers and animators. `Load` gives the catalog, or null without its resource, and
 * `Fill` takes it through three passes that resolve each binding's key against it. Slots that
 * already hold something are left alone, so a repeated fill touches just what is still empty. A
 * key that the catalog cannot resolve is logged with the scene's name, and the remaining bindings
 * are still handled.
 */
#include "client/world/scenery/built_in_location_sprites.h"

#include <memory>
#include <optional>

#include "base/log.h"
#include "client/player/look/sprite_frames_animator.h"
#include "engine/assets/resources.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/scenes.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/data.h"

namespace cinder {
namespace {

/// The first scene that asks keeps the catalog for the rest of the run.
const BuiltInLocationSpriteCatalog* Loaded() {
    // The initializer runs once, and a missing resource is remembered as well: later calls get
    // null without looking again.
    static const std::optional<BuiltInLocationSpriteCatalog> catalog =
        []() -> std::optional<BuiltInLocationSpriteCatalog> {
        const std::string path(BuiltInLocationSpriteCatalog::ResourcePath);
        if (!Resources::Contains(EntryKind::Xml, path)) return std::nullopt;
        BuiltInLocationSpriteCatalog read;
        ReadElement(ReadDocument(path), read);
        return read;
    }();
    // Points into the static, so callers share one catalog and must not delete it.
    return catalog ? &*catalog : nullptr;
}

}  // namespace

const BuiltInLocationSpriteCatalog* BuiltInLocationSpriteCatalog::Load() {
    return Loaded();
}

Asset<Sprite> BuiltInLocationSpriteCatalog::Get(std::string_view key) const {
    // The index is built at the first lookup and holds pointers into `entries`; growing or
    // reordering that vector afterwards would leave them dangling or at the wrong sprite.
    if (!_indexed) {
        _indexed = true;
        _byKey.reserve(entries.size());
        for (const Entry& entry : entries) _byKey.try_emplace(entry.key, &entry.sprite);
    }
    const auto found = _byKey.find(std::string(key));
    return found == _byKey.end() ? nullptr : found->second->Get();
}

Asset<Material> BuiltInLocationSpriteCatalog::GetMaterial(std::string_view key) const {
    if (!_materialsIndexed) {
        _materialsIndexed = true;
        materialsByKey.reserve(materials.size());
        // `try_emplace` keeps the first of entries with the same key; later duplicates are
        // ignored.
        for (const MaterialEntry& entry : materials) materialsByKey.try_emplace(entry.key, &entry);
    }
    const auto found = materialsByKey.find(std::string(key));
    return found == materialsByKey.end() ? nullptr : Material::Shared(found->second->material);
}

void BuiltInLocationSprites::Describe(TypeBuilder<BuiltInLocationSprites>& type) {
    type.Order(-32000);
    type.Field("bindings", &BuiltInLocationSprites::bindings);
    type.Field("materialBindings", &BuiltInLocationSprites::materialBindings);
    type.Field("frameBindings", &BuiltInLocationSprites::frameBindings);
}

std::string BuiltInLocationSprites::SceneName() const {
    const Scene* scene = Owner().GetScene();
    return scene ? scene->Name() : std::string();
}

// Logs a miss but still returns null, so callers must cope with an empty sprite.
Asset<Sprite> BuiltInLocationSprites::GetSprite(const BuiltInLocationSpriteCatalog& catalog,
                                                std::string_view key) const {
    Asset<Sprite> sprite = catalog.Get(key);
    if (!sprite) Log::Error("Missing built-in sprite {} in {}.", key, SceneName());
    return sprite;
}

void BuiltInLocationSprites::Fill(const BuiltInLocationSpriteCatalog* catalog) {
    if (!catalog) {
        Log::Error("Missing built-in location catalog in {}.", SceneName());
        return;
    }
    FillSprites(*catalog);
    FillMaterials(*catalog);
    FillFrames(*catalog);
}

void BuiltInLocationSprites::FillSprites(const BuiltInLocationSpriteCatalog& catalog) {
    for (const Binding& binding : bindings) {
        // Looked up before the targets are, so a missing key is logged once per binding, however
        // many renderers share it.
        const Asset<Sprite> sprite = GetSprite(catalog, binding.key);
        if (!sprite) continue;
        for (const Ref<SpriteRenderer>& target : binding.targets) {
            if (!target || target->GetSprite()) continue;
            // Tiled and sliced renderers keep the size they were given.
            const Vec2 size = target->Size();
            target->SetSprite(sprite);
            if (target->DrawMode() != SpriteDrawMode::Simple) target->SetSize(size);
        }
    }
}

void BuiltInLocationSprites::FillMaterials(const BuiltInLocationSpriteCatalog& catalog) {
    for (const MaterialBinding& binding : materialBindings) {
        if (!binding.target) continue;
        // A sprite renderer has one material slot.
        if (binding.slotKeys.empty() || binding.slotKeys[0].empty() || binding.target->HasMaterial()) continue;
        const std::string& key = binding.slotKeys[0];
        if (Asset<Material> material = catalog.GetMaterial(key))
            binding.target->SetMaterial(std::move(material));
        else
            Log::Error("Missing built-in material {} in {}.", key, SceneName());
    }
}

void BuiltInLocationSprites::FillFrames(const BuiltInLocationSpriteCatalog& catalog) {
    for (const FrameBinding& binding : frameBindings) {
        if (!binding.target || binding.target->frames.empty()) continue;
        std::vector<Asset<Sprite>>& frames = binding.target->frames;
        // Stops at the shorter list: with 3 keys and 5 frames, indices 0 to 2 are visited and
        // frames 3 and 4 stay as they are.
        for (size_t index = 0; index < std::min(binding.frameKeys.size(), frames.size()); ++index) {
            // An empty key leaves its frame empty on purpose, without an error.
            if (frames[index] || binding.frameKeys[index].empty()) continue;
            frames[index] = GetSprite(catalog, binding.frameKeys[index]);
        }
    }
}

}  // namespace cinder
