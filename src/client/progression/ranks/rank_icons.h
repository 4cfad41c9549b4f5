#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace cinder {

/// An authored insignia of one rank.
struct RankIconEntry {
    int32_t rankId = 0;
    std::string rankName;  ///< A label for the authors.
    std::string icon;      ///< A sprite key; empty for none.

    static void Fields(auto& field, auto& self) {
        field("rankId", self.rankId);
        field("rankName", self.rankName);
        field("icon", self.icon);
    }
};

/// A list of authored insignia: the packed asset "Ranks/RankIcons", or a scene's `RankIconsBinder`.
struct RankIconsAsset {
    static constexpr std::string_view kKey = "Ranks/RankIcons";

    std::vector<RankIconEntry> icons;

    static void Fields(auto& field, auto& self) { field("icons", self.icons); }

    /// The icon of the first entry of the rank, skipping empty ones; empty when there is none.
    std::string Get(int32_t rankId) const;
    /// One entry for each rank of the catalog, in its order, keeping the icons already chosen.
    void SyncWithCatalog();
};

/// The entries of a list rebuilt from the rank catalog.
std::vector<RankIconEntry> SyncEntries(const std::vector<RankIconEntry>& old);

/// A scene's own insignia, which take the place of the packed ones while it exists.
class RankIconsBinder final : public Component {
public:
    static void Describe(TypeBuilder<RankIconsBinder>& type);

    std::string Get(int32_t rankId) const;
    /// Rebuilds the list from the catalog.
    void FillFromCatalog();

    std::vector<RankIconEntry> icons;

private:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace cinder
