/*
 * Describes a built pack for the catalogue: DescribePack hashes the raw bytes, then opens the same
 * bytes as a pack to list its template and scene keys.
 */
#include "tools/bake/pack_catalog.h"

#include <array>
#include <string_view>

#include <fmt/format.h>
#include <openssl/sha.h>
#include <pugixml.hpp>

#include "base/bytes.h"
#include "engine/assets/pack/pack.h"

namespace cinder::bake {
namespace {

constexpr std::string_view kScenesFolder = "Scenes";

// Only the root element's name decides. A document without a root has an empty name in pugixml,
// and so is no template.
bool IsTemplate(const std::string& xml) {
    pugi::xml_document document;
    document.load_buffer(xml.data(), xml.size());
    const std::string_view root = document.document_element().name();
    return root == "object" || root == "use" || root == "include";
}

}  // namespace

CatalogedPack DescribePack(std::string label, const std::string& bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(AsBytes(bytes).data(), bytes.size(), digest.data());
    CatalogedPack row{std::move(label), std::ssize(bytes), fmt::format("{:02x}", fmt::join(digest, ""))};

    const Pack pack = Pack::FromBytes(bytes);
    for (const std::string& key : pack.List(EntryKind::Xml)) {
        if (IsTemplate(pack.Read(EntryKind::Xml, key).value().bytes)) row.templates.push_back(key);
    }
    for (const EntryKind kind : {EntryKind::Xml, EntryKind::Text, EntryKind::Binary}) {
        // The extra 1 drops the slash: "Scenes/forest" is listed as "forest". An XML scene with a
        // template's root appears in both lists.
        for (const std::string& key : pack.List(kind, kScenesFolder))
            row.scenes.push_back(key.substr(kScenesFolder.size() + 1));
    }
    return row;
}

}  // namespace cinder::bake
