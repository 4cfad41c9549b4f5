#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <zlib.h>

#include "engine/assets/pack/pack.h"
#include "engine/assets/pack/record_io.h"
#include "engine/assets/pack/sprite_record.h"
#include "tests/fuzz/support/seed_corpus.h"

namespace cinder {
namespace {

constexpr int kMaxSide = 256;

/// The only failure allowed is a `PackError`.
void Try(auto&& read) {
    try {
        read();
    } catch (const PackError&) {
        return;
    }
}

void ReadAll(std::string bytes) {
    const Pack pack = Pack::FromBytes(std::move(bytes));
    for (int index = 0; index < kEntryKindCount; ++index) {
        const auto kind = static_cast<EntryKind>(index);
        for (const std::string& key : pack.List(kind)) Try([&] { pack.Read(kind, key).value(); });
    }
}

/// A pack with this index and a true checksum, which the fuzzer would never hit upon.
std::string PackWithIndex(std::string_view index) {
    constexpr size_t kMagicAndVersion = 8;
    const auto checksum = crc32_z(0, reinterpret_cast<const Bytef*>(index.data()), index.size());
    RecordWriter sizes;
    sizes(static_cast<uint32_t>(index.size()), static_cast<uint32_t>(checksum));
    return Pack::Build({}).substr(0, kMagicAndVersion).append(sizes.Take()).append(index).append(64, '\0');
}

/// The file with the input's bytes laid over it after its signature.
std::string Mangled(std::string file, std::string_view input) {
    constexpr size_t kSignature = 4;
    for (size_t at = 0; at < input.size() && at + kSignature < file.size(); ++at) file[at + kSignature] ^= input[at];
    return file;
}

Bytes Seed(std::string_view bytes) {
    const ByteView view = AsBytes(bytes);
    return {view.begin(), view.end()};
}

/// A pack of entries of several kinds and the records inside it, as the baker writes them, so that the fuzzer begins
/// past the index's checksum and inside each record.
std::vector<Bytes> Seeds() {
    Bitmap pixels(3, 2);
    pixels.At(1, 1)[0] = 200;
    pixels.At(1, 1)[3] = 255;
    const PageRecord page{.bitmap = pixels, .repeats = true};
    const SpriteRecord sprite{.page = "Tiles",
                              .width = 3,
                              .height = 2,
                              .pivot = {1.5f, 0.0f},
                              .border = {.left = 1, .top = 1},
                              .footprint = {{-1, 0}, {1, 0}, {0, 1}},
                              .footLine = {{-1, 0}, {1, 0}},
                              .colliders = {{{-1, 0}, {1, 0}, {0, 1}}},
                              .shadow = "Tiles/Shadow"};
    const std::string pack = Pack::Build({{.kind = EntryKind::Page, .key = "Tiles", .bytes = page.Encode()},
                                          {.kind = EntryKind::Sprite, .key = "Tiles/Grass", .bytes = sprite.Encode()},
                                          {.kind = EntryKind::Xml, .key = "UI/Window", .bytes = "<Window/>"},
                                          {.kind = EntryKind::Text, .key = "texts/ru", .bytes = "Привет"}});
    return {Seed(pack), Seed(page.Encode()), Seed(sprite.Encode())};
}

}  // namespace
}  // namespace cinder

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    cinder::SeedEmptyCorpus(*argc, *argv, cinder::Seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace cinder;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Try([&] { ReadAll(std::string(input)); });
    Try([&] { ReadAll(PackWithIndex(input)); });
    Try([&] { SpriteRecord::Decode(input); });
    Try([&] { PageRecord::Decode(input); });
    Try([&] {
        // As a texture reads a page: its size first, then its pixels into a buffer of that size.
        const BitmapSize page = PageRecord::DecodeHeader(input).size;
        if (page.width > kMaxSide || page.height > kMaxSide) return;
        std::vector<uint8_t> rgba(static_cast<size_t>(page.width) * page.height * Bitmap::kChannels);
        PageRecord::DecodePixelsBottomUp(input, rgba);
    });
    std::vector<uint8_t> rgba(4 * 4 * Bitmap::kChannels);
    for (const std::string& file :
         {Mangled(EncodePng(Bitmap(4, 4)), input), Mangled(EncodeJpeg(Bitmap(4, 4)), input)}) {
        DecodeBitmap(file, kMaxSide);
        if (const auto size = ReadBitmapSize(file, kMaxSide); size && size->width == 4 && size->height == 4) {
            DecodeBitmapBottomUp(file, rgba);
        }
    }
    return 0;
}
