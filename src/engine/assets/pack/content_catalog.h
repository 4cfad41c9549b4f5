#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cinder {

/// One pack beside the main one.
struct CatalogedPack {
    /// The name of its folder among the sources.
    std::string label;
    int64_t size = 0;
    /// In lower-case hexadecimal digits.
    std::string sha256;
    /// The keys of its templates.
    std::vector<std::string> templates;
    /// The names of its scenes.
    std::vector<std::string> scenes;

    /// Its name on the content host and in the cache. It changes with the content, so that a host can serve several
    /// releases of the game at once.
    std::string FileName() const { return label + '-' + sha256 + ".pack"; }

    static void Fields(auto& field, auto& self) {
        field("label", self.label);
        field("size", self.size);
        field("sha256", self.sha256);
        field("templates", self.templates);
        field("scenes", self.scenes);
    }
};

/// Lists the further packs. The baker puts it into the main pack, so the client never takes a digest from the host
/// whose files it checks.
struct ContentCatalog {
    static constexpr std::string_view kKey = "Settings/ContentCatalog";
    /// Beside the shipped packs, the folder of those that are to be uploaded to the content host.
    static constexpr std::string_view kHostedFolder = "remote";

    std::vector<CatalogedPack> packs;

    static void Fields(auto& field, auto& self) { field("packs", self.packs); }
};

}  // namespace cinder
