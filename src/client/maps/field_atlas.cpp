/*
 * Reads the location layout from the resources on first demand, keeps it in a service, and decodes
 * the pictures stored under the atlas folder. FindByKey goes through Data, so either call can
 * trigger the read. That read also hands the locations' bounds to MapSymbols.
 */
#include "client/maps/field_atlas.h"

#include <optional>

#include "base/json.h"
#include "base/log.h"
#include "client/maps/map_symbols.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/service.h"

namespace cinder::FieldAtlas {
namespace {

constexpr std::string_view kFolder = "FieldAtlas/";
constexpr std::string_view kPhotoShader = "UI/AppearancePreviewUnlit";

/// The layout, once it has been read.
struct ReadLayout {
    // Empty until the layout text has been found. The pointers that Data and FindByKey return lead
    // into it, so replacing it later would leave them dangling.
    std::optional<Layout> layout;
};

}  // namespace

const Layout* Data() {
    ReadLayout& read = Service<ReadLayout>();
    if (read.layout) return &*read.layout;
    const std::optional<std::string> text = Resources::ReadText(kLayoutKey);
    if (!text) return nullptr;
    Result<Layout> parsed = FromJson<Layout>(*text);
    if (!parsed) {
        Log::Warning("[FieldAtlas] {} cannot be read", kLayoutKey);
        // An empty layout counts as read: the warning comes once, later calls skip the parsing,
        // and FindByKey finds nothing.
        read.layout = Layout{};
    } else {
        read.layout = std::move(*parsed);
    }
    // The exits of the map's symbols are judged by the locations' bounds.
    std::vector<AtlasLocationBounds> bounds;
    for (const Location& each : read.layout->locations) {
        bounds.push_back({each.key, each.minX, each.minY, each.maxX, each.maxY});
    }
    MapSymbols::SetAtlasLocations(std::move(bounds));
    return &*read.layout;
}

const Location* FindByKey(std::string_view sceneName) {
    const Layout* layout = Data();
    if (!layout) return nullptr;
    for (const Location& each : layout->locations) {
        // The match is exact and case-sensitive; with duplicate keys the first entry wins.
        if (each.key == sceneName) return &each;
    }
    return nullptr;
}

Asset<Texture> LoadImage(std::string_view name, bool /*readable*/) {
    const std::string key = std::string(kFolder) + std::string(name);
    const std::optional<Entry> entry = Resources::Read(EntryKind::Binary, key);
    if (!entry) return nullptr;
    // The pixels stay readable in any case: a texture of this engine keeps them.
    return Texture::Decode(std::string(name), entry->bytes, {.filter = TextureFilter::Bilinear});
}

Asset<Material> PhotoMaterial() {
    return Material::Shared(kPhotoShader);
}

}  // namespace cinder::FieldAtlas
