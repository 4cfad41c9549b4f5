#pragma once

#include <cstdint>
#include <span>
#include <string_view>

/// Which creatures live in a location. Keys are compared exactly; a camp or an unknown key has none.
namespace cinder::LocationMobs {

struct Entry {
    int32_t kind = 0;
    int32_t maxAlive = 0;

    bool operator==(const Entry&) const = default;
};

std::span<const Entry> For(std::string_view locationKey);
std::span<const int32_t> BossesFor(std::string_view locationKey);

}  // namespace cinder::LocationMobs
