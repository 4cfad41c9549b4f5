/*
 * Keeps baked entries in files named by a digest of the inputs and of the fingerprint of the code.
 * A change to either leads to another name, so no file ever has to be marked as stale. `Fetch`
 * reads the file of that name, or else bakes and writes it.
 */
#include "tools/bake/cache.h"

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <openssl/evp.h>

#include "base/text.h"
#include "embedded/fingerprints.txt.h"
#include "engine/assets/pack/pack.h"
#include "tools/bake/source.h"

namespace cinder::bake {
namespace {

// Gives the whole line, name and all, as the fingerprint. The space after the name keeps "art"
// from matching a longer name that starts the same way.
std::string FingerprintOf(std::string_view codeFolder) {
    for (const std::string& line : Split(embedded::fingerprints_txt, '\n')) {
        if (line.starts_with(fmt::format("{} ", codeFolder))) return line;
    }
    throw std::logic_error(fmt::format("tools/bake has no folder \"{}\"", codeFolder));
}

std::string Digest(std::string_view fingerprint, std::span<const std::string_view> inputs) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_DigestInit(context.get(), EVP_sha256());
    EVP_DigestUpdate(context.get(), fingerprint.data(), fingerprint.size());
    for (const std::string_view input : inputs) {
        const uint64_t size = input.size();  // Keeps "ab", "c" apart from "a", "bc".
        EVP_DigestUpdate(context.get(), &size, sizeof size);
        EVP_DigestUpdate(context.get(), input.data(), input.size());
    }
    std::array<unsigned char, 32> digest{};
    EVP_DigestFinal(context.get(), digest.data(), nullptr);
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

/// Nothing for a file that is absent or damaged.
std::optional<std::vector<Entry>> ReadEntries(const std::filesystem::path& file) try {
    const Pack pack = Pack::Open(file);
    std::vector<Entry> entries;
    // The entries come back grouped by kind, so their order can differ from the one `bake` gave.
    for (int index = 0; index < kEntryKindCount; ++index) {
        const auto kind = static_cast<EntryKind>(index);
        for (const std::string& key : pack.List(kind)) entries.push_back(*pack.Read(kind, key));
    }
    return entries;
} catch (const PackError&) {
    return std::nullopt;
}

}  // namespace

std::vector<Entry> Cache::Fetch(std::string_view codeFolder, std::span<const std::string_view> inputs,
                                const std::function<std::vector<Entry>()>& bake) const {
    // This comes before the digest, so without a cache folder `codeFolder` is not even looked up.
    if (_folder.empty()) return bake();

    const std::filesystem::path file = _folder / Digest(FingerprintOf(codeFolder), inputs);
    if (auto kept = ReadEntries(file)) return std::move(*kept);

    // A damaged file counts as a miss and is replaced here. If `bake` throws, nothing is written.
    std::vector<Entry> entries = bake();
    ReplaceFile(file, Pack::Build(entries));
    return entries;
}

}  // namespace cinder::bake
