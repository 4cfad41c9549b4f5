#include "tools/bake/pipeline.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <thread>

#include <fmt/format.h>

#include "base/json.h"
#include "base/text.h"
#include "engine/assets/pack/pack.h"
#include "engine/assets/pack/sprite_record.h"
#include "tools/bake/atlas/atlas.h"
#include "tools/bake/bakers.h"
#include "tools/bake/documents/texts.h"
#include "tools/bake/locations/world_tiles.h"
#include "tools/bake/pack_catalog.h"
#include "tools/bake/recipe/recipe_book.h"

namespace cinder::bake {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMainPack = "main";
constexpr std::string_view kPacksFolder = "assets/packs/";
constexpr std::string_view kHostedPacksFolder = "assets/remote/";

void ThrowIfAny(std::vector<std::string> faults) {
    std::erase(faults, "");
    if (!faults.empty()) throw std::runtime_error(Join(faults, "\n"));
}

/// Does the work for every item on all cores, and reports the failures together, in the items' order.
void ForEachInParallel(std::vector<BakedSource>& items, const std::function<void(BakedSource&)>& work) {
    std::vector<std::string> faults(items.size());
    std::atomic<size_t> next = 0;
    std::vector<std::jthread> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (std::jthread& worker : workers) {
        worker = std::jthread([&] {
            for (size_t index = next++; index < items.size(); index = next++) {
                try {
                    work(items[index]);
                } catch (const std::exception& error) {
                    faults[index] = error.what();
                }
            }
        });
    }
    workers.clear();
    ThrowIfAny(std::move(faults));
}

/// The paths, from the project's root and sorted, of the files below one of its folders.
std::vector<std::string> FilesBelow(const fs::path& project, std::string_view folder) {
    std::vector<std::string> paths;
    if (!fs::is_directory(project / folder)) return paths;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(project / folder)) {
        const bool hidden = file.path().filename().string().starts_with('.');
        if (file.is_regular_file() && !hidden)
            paths.push_back(file.path().lexically_relative(project).generic_string());
    }
    std::ranges::sort(paths);
    return paths;
}

/// The folder of the pack that a path belongs to; empty for the main pack.
std::string PackOf(std::string_view path) {
    for (const std::string_view folder : {kPacksFolder, kHostedPacksFolder}) {
        if (path.starts_with(folder)) return std::string(path.substr(0, path.find('/', folder.size())));
    }
    return {};
}

/// The packs by their paths in the data folder, without the extension. The main one gets the catalogue of the others.
std::map<std::string, std::string> Assemble(std::map<std::string, std::vector<Entry>> entriesByFolder) {
    std::vector<Entry> main = std::move(entriesByFolder.extract("").mapped());
    std::map<std::string, std::string> packs;
    ContentCatalog catalog;
    for (auto& [folder, entries] : entriesByFolder) {
        std::string bytes = Pack::Build(std::move(entries));
        const CatalogedPack& row = catalog.packs.emplace_back(DescribePack(std::string(KeyName(folder)), bytes));
        const fs::path hosted = fs::path(ContentCatalog::kHostedFolder) / fs::path(row.FileName()).stem();
        packs[folder.starts_with(kHostedPacksFolder) ? hosted.generic_string() : row.label] = std::move(bytes);
    }
    if (!catalog.packs.empty())
        main.push_back({EntryKind::Text, std::string(ContentCatalog::kKey), "", ToJson(catalog)});
    packs[std::string(kMainPack)] = Pack::Build(std::move(main));
    return packs;
}

void Append(std::vector<Entry>& to, std::vector<Entry> entries) {
    std::ranges::move(entries, std::back_inserter(to));
}

/// The atlas of each sprite of `source`, which lies in `folder` of `pack`, by the sprite's key. A named atlas serves
/// one pack only: `packOfNamedAtlas` keeps which.
std::map<std::string, std::string> AtlasOfSprites(const BakedSource& source, const std::string& folder,
                                                  const std::string& pack,
                                                  std::map<std::string, std::string>& packOfNamedAtlas) {
    std::map<std::string, std::string> atlasOfKey;
    for (const Entry& entry : source.entries) {
        if (entry.kind != EntryKind::Sprite) continue;
        std::string atlas = AtlasOf(SpriteRecord::Decode(entry.bytes), folder);
        if (atlas != folder && packOfNamedAtlas.try_emplace(atlas, pack).first->second != pack) {
            throw std::runtime_error(
                fmt::format("{}: the atlas \"{}\" is already made for another pack", entry.origin, atlas));
        }
        atlasOfKey[entry.key] = std::move(atlas);
    }
    return atlasOfKey;
}

}  // namespace

std::vector<BakedSource> Pipeline::BakeSources() const {
    std::vector<BakedSource> sources;
    for (std::string& path : FilesBelow(_project, "assets")) sources.push_back({std::move(path)});
    ForEachInParallel(sources, [this](BakedSource& source) { source.entries = BakeSource(source.path); });
    return sources;
}

std::map<std::string, std::string> Pipeline::BuildPacks() const {
    std::vector<BakedSource> sources = BakeSources();
    // The tiled world map and the world atlas are drawn from the atlas's layout and the locations' plans, once all are
    // baked.
    BakedSource tiles{"assets/client/maps/res/FieldAtlas/Layout.json"};
    const auto find = [&](std::string_view key) -> const Entry* {
        for (const BakedSource& source : sources) {
            for (const Entry& entry : source.entries) {
                if (entry.key == key && entry.kind != EntryKind::Sprite && entry.kind != EntryKind::Page) return &entry;
            }
        }
        return nullptr;
    };
    tiles.entries = BakeWorldTiles(find);
    std::vector<Entry> atlas = BakeWorldAtlas(find);
    tiles.entries.insert(tiles.entries.end(), std::make_move_iterator(atlas.begin()),
                         std::make_move_iterator(atlas.end()));
    sources.push_back(std::move(tiles));
    std::map<std::string, std::vector<Entry>> contents;
    contents[""] = MergeTexts(sources);

    // What lies in one folder is drawn together, and so shares an atlas, unless its recipe names another atlas of the
    // same pack: the sprite and its pixels wait for that one.
    std::map<std::pair<std::string, std::string>, std::vector<Entry>> picturesByAtlas;
    // The pages of a named atlas have the same keys in any pack, so it may serve only one.
    std::map<std::string, std::string> packOfNamedAtlas;
    for (BakedSource& source : sources) {
        const std::string folder = fs::path(source.path).parent_path().generic_string();
        const std::string pack = PackOf(folder);
        const std::map<std::string, std::string> atlasOfKey = AtlasOfSprites(source, folder, pack, packOfNamedAtlas);
        for (Entry& entry : source.entries) {
            const bool picture = entry.kind == EntryKind::Page || entry.kind == EntryKind::Sprite;
            const auto atlas = atlasOfKey.find(entry.key);
            if (!picture) {
                contents[pack].push_back(std::move(entry));
            } else {
                picturesByAtlas[{pack, atlas == atlasOfKey.end() ? folder : atlas->second}].push_back(std::move(entry));
            }
        }
    }
    std::vector<BakedSource> atlases;
    std::vector<std::string> packs;
    for (auto& [place, entries] : picturesByAtlas) {
        atlases.push_back({place.second, std::move(entries)});
        packs.push_back(place.first);
    }
    ForEachInParallel(atlases, [this](BakedSource& atlas) { atlas.entries = GatherAtlas(atlas); });
    for (size_t index = 0; index < atlases.size(); ++index) {
        Append(contents[packs[index]], std::move(atlases[index].entries));
    }
    return Assemble(std::move(contents));
}

void Pipeline::WritePacks(const fs::path& folder) const {
    const auto packs = BuildPacks();
    for (const auto& [name, bytes] : packs) {
        const fs::path file = folder / (name + std::string(kPackExtension));
        if (!fs::exists(file) || ReadWholeFile(file) != bytes) ReplaceFile(file, bytes);
    }
    for (const std::string& file : FilesBelow(folder, "")) {
        const bool isOutdated = file.ends_with(kPackExtension) && !packs.contains(fs::path(file).replace_extension());
        if (isOutdated) fs::remove(folder / file);
    }
}

std::vector<Entry> Pipeline::BakeSource(const std::string& path) const {
    if (IsAttachment(path)) return {};
    const Baker* baker = FindBaker(fs::path(path).extension().string());
    if (!baker) throw BakeError({path}, "no baker reads files with this extension");

    Source source{path, ReadWholeFile(_project / path)};
    if (baker->readsRecipes) LoadAttachments(source, _project);
    if (baker->codeFolder.empty()) return baker->bake(source);

    std::vector<std::string_view> inputs = {source.path, source.bytes};
    for (const auto& [name, bytes] : source.attachments) inputs.insert(inputs.end(), {name, bytes});
    return _cache.Fetch(baker->codeFolder, inputs, [&] { return baker->bake(source); });
}

/// Takes the areas' texts out of `sources`, and gives one table for each language.
std::vector<Entry> Pipeline::MergeTexts(std::vector<BakedSource>& sources) const {
    TextTables tables;
    for (BakedSource& source : sources) {
        if (source.path.ends_with(TextTables::kExtension)) tables.Add(std::exchange(source.entries, {}));
    }

    for (const BakedSource& source : sources) {
        for (const Entry& entry : source.entries) {
            if (entry.kind == EntryKind::Xml) tables.CheckTemplate(source.path, entry.bytes);
        }
    }
    for (const std::string& path : FilesBelow(_project, "src")) {
        if (path.ends_with(".cpp") || path.ends_with(".h")) tables.CheckCode(path, ReadWholeFile(_project / path));
    }
    ThrowIfAny(tables.Faults());
    return tables.ToEntries();
}

std::vector<Entry> Pipeline::GatherAtlas(const BakedSource& atlas) const {
    // The pack of the entries is the same whatever order they came in, so it makes a steady cache key.
    const std::string pictures = Pack::Build(atlas.entries);
    const std::string_view inputs[] = {atlas.path, pictures};
    return _cache.Fetch("atlas", inputs, [&] { return BuildAtlas(atlas.path, Pack::FromBytes(pictures)); });
}

}  // namespace cinder::bake
