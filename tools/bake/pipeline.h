#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/pack/entry.h"
#include "tools/bake/cache.h"

namespace cinder::bake {

/// What one file of assets/ gave. Its sprites are not yet gathered into atlases.
struct BakedSource {
    std::string path;
    std::vector<Entry> entries;
};

/// Bakes a project's assets/ folder. Each step throws `std::runtime_error` with one line for each fault it found.
class Pipeline {
public:
    Pipeline(std::filesystem::path project, Cache cache) : _project(std::move(project)), _cache(std::move(cache)) {}

    /// Every source, in the order of their paths.
    std::vector<BakedSource> BakeSources() const;

    /// The bytes of each pack by its name: "main", one for each folder in assets/packs/, and one below "remote/" for
    /// each in assets/remote/.
    std::map<std::string, std::string> BuildPacks() const;

    /// Leaves `folder` holding exactly these packs, and does not touch those that are unchanged.
    void WritePacks(const std::filesystem::path& folder) const;

private:
    std::vector<Entry> BakeSource(const std::string& path) const;
    std::vector<Entry> MergeTexts(std::vector<BakedSource>& sources) const;
    /// The pictures of one atlas, whose name is the source's path.
    std::vector<Entry> GatherAtlas(const BakedSource& atlas) const;

    std::filesystem::path _project;
    Cache _cache;
};

}  // namespace cinder::bake
