#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/pack/entry.h"

namespace cinder::bake {

/// Baked entries, kept under a digest of their inputs and of the code that made them. Any number of threads and
/// checkouts may share one folder, and it may be deleted at any time.
class Cache {
public:
    /// With an empty path nothing is kept.
    explicit Cache(std::filesystem::path folder) : _folder(std::move(folder)) {}

    /// What `bake` gives, which must depend only on `inputs` and on the code in that sub-folder of tools/bake.
    std::vector<Entry> Fetch(std::string_view codeFolder, std::span<const std::string_view> inputs,
                             const std::function<std::vector<Entry>()>& bake) const;

private:
    std::filesystem::path _folder;
};

}  // namespace cinder::bake
