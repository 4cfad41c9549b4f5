#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// A magazine loaded with several kinds of ammunition. A weapon slot holds the total, the name of the top layer (fired
/// next) and the layers under it as a text, bottom first: "9x19мм~12|9x19мм Б~5".
namespace cinder::MagazineLayers {

struct Layer {
    std::string name;
    int32_t count = 0;

    bool operator==(const Layer&) const = default;
};

/// Malformed and empty layers are skipped, here and in Format.
std::vector<Layer> Parse(std::string_view text);
std::string Format(std::span<const Layer> layers);

int64_t Sum(std::string_view text);
int32_t TopCount(int32_t total, std::string_view text);
std::vector<Layer> TopFirst(int32_t total, std::string_view top, std::string_view text);

/// Brings up the next layer when the top one is spent. Returns whether the top changed.
bool Normalize(int32_t total, std::string& top, std::string& text);
/// Fires one cartridge. Returns whether the top changed.
bool ConsumeOne(int32_t& total, std::string& top, std::string& text);

}  // namespace cinder::MagazineLayers
