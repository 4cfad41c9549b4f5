/*
 * Fuzzes the readers of short catalog texts: looks, magazine layers, paint, pins and skill levels.
 * Every input is repaired to valid UTF-8 and handed to each reader in turn. Looks and layers must
 * also survive being written and read again, or the run aborts; the other readers only have to
 * return. The seeds give the fuzzer well-formed texts to start from.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/text.h"
#include "shared/catalogs/characters/player_look_format.h"
#include "shared/catalogs/items/equipment_paint.h"
#include "shared/catalogs/items/magazine_layers.h"
#include "shared/catalogs/progression/profile_pins.h"
#include "shared/catalogs/progression/skill_catalog.h"
#include "tests/fuzz/support/seed_corpus.h"

namespace cinder {
namespace {

Bytes Seed(std::string_view text) {
    const ByteView bytes = AsBytes(text);
    return {bytes.begin(), bytes.end()};
}

/// Texts of every format as their own writers make them; the fuzzer would seldom find a look's twelve fields alone.
std::vector<Bytes> Seeds() {
    // The empty beard makes the writer produce a look with a blank part.
    const PlayerLookFormat::Parts look{.female = true,
                                       .head = "head_2",
                                       .face = "face_1",
                                       .hair = "hair_long",
                                       .beard = "",
                                       .skinColor = "E0B090",
                                       .hairColor = "302010",
                                       .eyes = 3,
                                       .brows = 15,
                                       .nose = 0,
                                       .mouth = 7};
    // The names hold letters outside ASCII, and one holds a space, so they test more than plain
    // words.
    const std::vector<MagazineLayers::Layer> layers = {{"9x19мм", 12}, {"9x19мм Б", 5}};
    std::string levels;
    for (const SkillNode& node : SkillCatalog::Nodes()) {
        // Checked before each entry is added, so the text ends with a whole entry slightly past 64
        // characters, or sooner if the nodes run out.
        if (levels.size() > 64) break;
        levels += std::to_string(node.Id) + ":2;";
    }
    // The second text is a look of only eight fields, written by hand, and the list of pins names
    // the same stat twice.
    return {Seed(PlayerLookFormat::Format(look)),
            Seed("1|0|head_1|face_1|hair_1|beard_1|FFFFFF|000000"),
            Seed(MagazineLayers::Format(layers)),
            Seed(EquipmentPaint::Metadata(3)),
            Seed(ProfilePins::Stat("wolf") + "," + ProfilePins::Achievement(101) + "," + ProfilePins::Stat("wolf")),
            Seed(levels)};
}

}  // namespace
}  // namespace cinder

// libFuzzer calls this once, before it runs any input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    cinder::SeedEmptyCorpus(*argc, *argv, cinder::Seeds());
    return 0;
}

/// Feeds one text to every reader of the small formats that arrive inside server messages.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace cinder;
    const auto text = RepairUtf8({reinterpret_cast<const char*>(data), size});

    if (const auto look = PlayerLookFormat::TryParse(text)) {
        // Both sides are optionals, so a written look that can't be read again compares unequal
        // and aborts too.
        if (PlayerLookFormat::TryParse(PlayerLookFormat::Format(*look)) != look) std::abort();
    }
    const auto layers = MagazineLayers::Parse(text);
    // Parsing layers has no failure result to test for, so whatever it makes of the input must
    // come back unchanged.
    if (MagazineLayers::Parse(MagazineLayers::Format(layers)) != layers) std::abort();

    // Starts from the largest count and an empty top, with the input as the layers under it. The
    // input is copied because text is const and is read again below.
    int32_t total = INT32_MAX;
    std::string top;
    std::string under = text;
    MagazineLayers::ConsumeOne(total, top, under);

    // From here on the results are dropped, and only a crash, a hang or a sanitizer's report can
    // fail the run.
    EquipmentPaint::GetId(text);
    EquipmentPaint::AppearanceColor(text, 2);
    ProfilePins::ParseList(text);
    SkillCatalog::TotalSpent(SkillCatalog::ParseLevels(text));
    return 0;
}
