#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"

namespace cinder {

class Sprite;

/// The portraits of the seasonal creatures by kind: the packed table "NpcPortraits/Seasonal".
struct SeasonalNpcPortraits {
    static constexpr std::string_view kResourcePath = "NpcPortraits/Seasonal";

    struct Portrait {
        int32_t kind = 0;
        /// The sprite's key.
        std::string sprite;

        static void Fields(auto& field, auto& self) {
            field("kind", self.kind);
            field("sprite", self.sprite);
        }
    };

    /// The first portrait of the kind; null when the table or the kind is missing. The table is read once; a table
    /// that could not be read is tried again on the next call.
    static Asset<Sprite> Find(int32_t kind);
    /// The key of that portrait's sprite; empty when there is none.
    static std::string FindKey(int32_t kind);

    std::vector<Portrait> portraits;

    static void Fields(auto& field, auto& self) { field("portraits", self.portraits); }
};

}  // namespace cinder
