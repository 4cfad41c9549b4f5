#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/lazy_asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Material;
class Sprite;
class SpriteFramesAnimator;
class SpriteRenderer;

/// The sprites and materials that the game's own locations name by a key, in one shared table.
class BuiltInLocationSpriteCatalog {
public:
    static constexpr std::string_view ResourcePath = "Settings/BuiltInLocationSpriteCatalog";

    struct Entry {
        static void Fields(auto& field, auto& self) {
            field("key", self.key);
            field("sprite", self.sprite);
        }
        std::string key;
        LazyAsset<Sprite> sprite;
    };
    struct MaterialEntry {
        static void Fields(auto& field, auto& self) {
            field("key", self.key);
            field("material", self.material);
        }
        std::string key;
        /// The shader whose shared material it is, made when first asked for.
        std::string material;
    };

    static void Fields(auto& field, auto& self) {
        field("entries", self.entries);
        field("materials", self.materials);
    }

    /// The one in the resources, read once; null without it.
    static const BuiltInLocationSpriteCatalog* Load();

    /// Null for a key it does not have.
    Asset<Sprite> Get(std::string_view key) const;
    Asset<Material> GetMaterial(std::string_view key) const;

    std::vector<Entry> entries;
    std::vector<MaterialEntry> materials;

private:
    mutable std::unordered_map<std::string, const LazyAsset<Sprite>*> _byKey;
    mutable std::unordered_map<std::string, const MaterialEntry*> materialsByKey;
    mutable bool _indexed = false;
    mutable bool _materialsIndexed = false;
};

/// Fills the empty sprite, material and frame slots of a location scene from the catalog, by key, as the scene is
/// created and before its other components start. Slots that hold something keep it.
class BuiltInLocationSprites final : public Component {
public:
    struct Binding {
        static void Fields(auto& field, auto& self) {
            field("key", self.key);
            field("targets", self.targets);
        }
        std::string key;
        std::vector<Ref<SpriteRenderer>> targets;
    };
    struct MaterialBinding {
        static void Fields(auto& field, auto& self) {
            field("target", self.target);
            field("slotKeys", self.slotKeys);
        }
        Ref<SpriteRenderer> target;
        /// One for each material slot; an empty one skips its slot.
        std::vector<std::string> slotKeys;
    };
    struct FrameBinding {
        static void Fields(auto& field, auto& self) {
            field("target", self.target);
            field("frameKeys", self.frameKeys);
        }
        Ref<SpriteFramesAnimator> target;
        std::vector<std::string> frameKeys;
    };

    static void Describe(TypeBuilder<BuiltInLocationSprites>& type);

    /// The catalog's sprite, or null with an error that names the key and the scene.
    Asset<Sprite> GetSprite(const BuiltInLocationSpriteCatalog& catalog, std::string_view key) const;
    /// Fills the slots; done when the component is created.
    void Fill(const BuiltInLocationSpriteCatalog* catalog);

    std::vector<Binding> bindings;
    std::vector<MaterialBinding> materialBindings;
    std::vector<FrameBinding> frameBindings;

private:
    void OnCreate() override { Fill(BuiltInLocationSpriteCatalog::Load()); }

    std::string SceneName() const;
    void FillSprites(const BuiltInLocationSpriteCatalog& catalog);
    void FillMaterials(const BuiltInLocationSpriteCatalog& catalog);
    void FillFrames(const BuiltInLocationSpriteCatalog& catalog);
};

}  // namespace cinder
