/*
 * Reads, writes and uses up the layers of a mixed magazine. The top layer's count is never stored:
 * it is the total minus the layers in the text, so total, top and text must be changed together.
 */
#include "shared/catalogs/items/magazine_layers.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/parse.h"
#include "base/text.h"

namespace cinder::MagazineLayers {
namespace {

// Summed in 64 bits because several large 32-bit counts could overflow.
int64_t CartridgesIn(std::span<const Layer> layers) {
    int64_t sum = 0;
    for (const auto& layer : layers) sum += layer.count;
    return sum;
}

}  // namespace

std::vector<Layer> Parse(std::string_view text) {
    std::vector<Layer> layers;
    for (const auto& piece : Split(text, '|')) {
        // The last tilde divides name from count, so a name may itself contain one.
        const size_t tilde = piece.rfind('~');
        if (tilde == std::string::npos || tilde == 0) continue;
        const int32_t count = ParseInt(piece.substr(tilde + 1)).value_or(0);
        if (count > 0) layers.push_back({piece.substr(0, tilde), count});
    }
    return layers;
}

std::string Format(std::span<const Layer> layers) {
    std::string text;
    for (const auto& [name, count] : layers) {
        // Testing the text rather than the position avoids a leading bar when the first layer is
        // skipped.
        if (count > 0 && !name.empty()) text += fmt::format("{}{}~{}", text.empty() ? "" : "|", name, count);
    }
    return text;
}

int64_t Sum(std::string_view text) {
    return CartridgesIn(Parse(text));
}

int32_t TopCount(int32_t total, std::string_view text) {
    // A total of 20 over layers of 12 and 5 leaves 3; a text that exceeds the total gives 0.
    return static_cast<int32_t>(std::max<int64_t>(0, total - Sum(text)));
}

std::vector<Layer> TopFirst(int32_t total, std::string_view top, std::string_view text) {
    auto layers = Parse(text);
    if (const int32_t count = TopCount(total, text); count > 0 && !top.empty()) {
        layers.push_back({std::string(top), count});
    }
    std::ranges::reverse(layers);
    return layers;
}

bool Normalize(int32_t total, std::string& top, std::string& text) {
    auto layers = Parse(text);
    int64_t under = CartridgesIn(layers);
    bool changed = false;
    // Equality means the top is spent: with 17 left over 12 and 5, the layer of 5 becomes the top
    // and 12 remain under it. A much lower total drops several layers in one call.
    while (!layers.empty() && total <= under) {
        top = std::move(layers.back().name);
        under -= layers.back().count;
        layers.pop_back();
        changed = true;
    }
    // The text is rewritten even when the top stays, which drops malformed pieces.
    text = Format(layers);
    return changed;
}

bool ConsumeOne(int32_t& total, std::string& top, std::string& text) {
    if (total < 1) return false;
    --total;
    return Normalize(total, top, text);
}

}  // namespace cinder::MagazineLayers
