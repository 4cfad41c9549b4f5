// What strangers share, as the editor reads it: the shared-maps service's replies, a signed map under a key that the
// input gives, a custom item's file with its picture, and the pictures that the service sends as Base64 (a map's
// preview, a shared item's picture). The first byte of an input picks the reader, the rest is its text.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "editor/core/document/custom_item.h"
#include "editor/maps/shared_items/shared_items.h"
#include "editor/maps/signing/map_protection.h"
#include "editor/maps/web/shared_maps_api.h"
#include "engine/render/resources/texture.h"
#include "tests/fuzz/support/seed_corpus.h"

namespace cinder {
namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

/// A reply of any script: what the browser shows of it, and a downloaded map's signature, which without a key never
/// verifies.
void Reply(std::string_view text) {
    const auto reply = FromJson<SharedMapsApi::Response>(text);
    if (!reply) return;
    (void)SharedMapsApi::ErrorOf(*reply);
    if (reply->map) Require(!MapProtection::Verify(*reply->map, *reply, "", ""));
}

/// "modulus\nexponent\nreply": the signature of a download checked under a key of the input's own. Whatever the key,
/// a record whose digest is not that of the map's text never verifies.
void SignedDownload(std::string_view text) {
    const size_t first = text.find('\n');
    if (first == std::string_view::npos) return;
    const size_t second = text.find('\n', first + 1);
    if (second == std::string_view::npos) return;
    const auto reply = FromJson<SharedMapsApi::Response>(text.substr(second + 1));
    if (!reply) return;
    const std::string_view map = reply->map ? std::string_view(*reply->map) : std::string_view();
    const bool verified =
        MapProtection::Verify(map, *reply, text.substr(0, first), text.substr(first + 1, second - first - 1));
    if (verified) {
        const auto digest = reply->protectionHash.value_or("");
        Require(MapProtection::SignedText(*reply, digest).find(digest) != std::string::npos);
    }
}

/// A custom item's file: once normalised it is safe to store under its id, its sizes are within bounds, and its
/// picture decodes to as many pixels as it says.
void ItemFile(std::string_view text) {
    auto item = FromJson<CustomItem>(text);
    if (!item || !item->Normalize()) return;
    Require(CustomItem::IsValidId(item->id));
    Require(item->w >= 1 && item->w <= CustomItem::kLargestPicture && item->h >= 1 &&
            item->h <= CustomItem::kLargestPicture);
    if (const auto pixels = item->Decode()) {
        Require(pixels->width >= 1 && pixels->width <= CustomItem::kLargestPicture);
        Require(pixels->height >= 1 && pixels->height <= CustomItem::kLargestPicture);
        Require(pixels->rgba.size() == static_cast<size_t>(pixels->width) * pixels->height * 4);
    }
    auto again = FromJson<CustomItem>(ToJson(*item));
    Require(again && again->Normalize() && *again == *item);
}

/// A downloaded picture, read both as a map's preview and as a shared item's picture: either none, or a texture of at
/// least one pixel within the bounds of what it is.
void Picture(std::string_view text) {
    if (const Asset<Texture> preview = SharedMapsApi::DecodePreview(text, "preview")) {
        Require(preview->Width() >= 1 && preview->Width() <= SharedMapsApi::kPreviewWidth);
        Require(preview->Height() >= 1 && preview->Height() <= SharedMapsApi::kPreviewHeight);
    }
    if (const Asset<Texture> picture = SharedItems::DecodePng(text)) {
        Require(picture->Width() >= 1 && picture->Width() <= CustomItem::kLargestPicture);
        Require(picture->Height() >= 1 && picture->Height() <= CustomItem::kLargestPicture);
    }
}

using Reader = void (*)(std::string_view);

constexpr std::array<Reader, 4> kReaders = {Reply, SignedDownload, ItemFile, Picture};

Bytes Seed(uint8_t reader, std::string_view text) {
    Bytes seed = {reader};
    seed.insert(seed.end(), text.begin(), text.end());
    return seed;
}

std::vector<Bytes> Seeds() {
    // A PNG of one red pixel.
    constexpr std::string_view kPixel =
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGP4z8DwHwAFAAH/iZk9HQAAAABJRU5ErkJggg==";
    std::string item = R"({"id":"a1b2c3","name":"Фонарь","kind":1,"w":1,"h":1,"units":2,"png":")";
    item += kPixel;
    item += R"("})";
    return {
        Seed(0, R"({"ok":true,"maps":[{"id":7,"title":"Остров","author":"Путник","sizeX":80,"sizeY":60,)"
                R"("rating":4.5,"votes":2,"hasPreview":true}],"hasMore":false,"myCount":1,"limit":10})"),
        Seed(0, R"({"ok":false,"error":"Карта не найдена"})"),
        Seed(0, R"({"ok":true,"map":"{\"sizeX\":20,\"sizeY\":20}","protectionId":3,"protectionAccountId":1,)"
                R"("protectionPlayerId":2,"protectionCreated":1700000000,"protectionVersion":1,)"
                R"("protectionHash":"00","protectionSignature":"AAAA"})"),
        Seed(0, R"({"ok":true,"bases":[{"name":"Путник","clan":"Угли","leader":true,"home":false}]})"),
        Seed(0, R"({"ok":true,"name":"Путник","level":3,"coins":50,"inventory":[{"slot":1,"qty":2,"name":"bread"}]})"),
        Seed(1,
             "wQ==\nAQAB\n"
             R"({"ok":true,"map":"{}","protectionHash":"","protectionSignature":"AA=="})"),
        Seed(2, item),
        Seed(2, R"({"id":"../x","kind":0,"w":99,"h":-1,"cells":"0110","cw":2,"ch":2,"png":"AAAA"})"),
        Seed(3, kPixel),
        // A JPEG of two by two pixels, and a PNG one pixel wider than a preview may be.
        Seed(3,
             "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDABALDA4MChAODQ4SERATGCgaGBYWGDEjJR0oOjM9PDkzODdASFxOQERXRTc4UG1RV19iZ2hn"
             "Pk1xeXBkeFxlZ2P/2wBDARESEhgVGC8aGi9jQjhCY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2Nj"
             "Y2P/wAARCAACAAIDASIAAhEBAxEB/8QAFQABAQAAAAAAAAAAAAAAAAAAAAX/xAAUEAEAAAAAAAAAAAAAAAAAAAAA/8QAFQEBAQAAAAAA"
             "AAAAAAAAAAAABQb/xAAUEQEAAAAAAAAAAAAAAAAAAAAA/9oADAMBAAIRAxEAPwCKALXj/9k="),
        Seed(3,
             "iVBORw0KGgoAAAANSUhEUgAAAUEAAAABCAYAAABAIRzpAAAAF0lEQVQ4y2NkYPj/"
             "n2EUjIJRMApGKAAAA50CACxA0JAAAAAASUVORK5CYII="),
    };
}

}  // namespace
}  // namespace cinder

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    cinder::SeedEmptyCorpus(*argc, *argv, cinder::Seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    cinder::kReaders[data[0] % cinder::kReaders.size()](text);
    return 0;
}
