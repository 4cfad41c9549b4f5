/*
 * Checks JSON in two layers: typed conversion through `ToJson` and `FromJson`, and the untyped
 * `Json` value beneath. `Crate` is the sample record for most typed cases; it nests itself and
 * mixes the kinds of member that need their own rules. Its texts are compared exactly, then read
 * back and compared as records. The later tests cover errors, limits and lookups in values of an
 * unexpected shape.
 */
#include "base/json.h"

#include <array>
#include <limits>
#include <map>
#include <unordered_map>

#include <gtest/gtest.h>

#include "base/color.h"
#include "base/math.h"
#include "base/ordered_map.h"
#include "base/text.h"

namespace cinder {
namespace {

enum class Kind : uint8_t { Box, Barrel };

struct Crate {
    // Most defaults differ from zero or empty, so a member that was skipped can be told from one
    // that was read as zero.
    int64_t id = -1;
    Kind kind = Kind::Box;
    bool locked = true;
    float weight = 1;
    std::string owner = "nobody";
    std::optional<std::string> label = "new";
    std::vector<Crate> inner;
    OrderedMap<int, uint8_t> counts;

    // One list serves reading and writing, and its order is the order of the members in the text.
    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("kind", self.kind);
        field("locked", self.locked);
        field("weight", self.weight);
        field("owner", self.owner);
        field("label", self.label);
        field("inner", self.inner);
        field("counts", self.counts);
    }

    bool operator==(const Crate&) const = default;
};

TEST(Json, WritesARecordCompactlyInDeclarationOrderAndReadsItBack) {
    // The null label must replace the default "new" on the way back, and the inner crate's empty
    // label must stay distinct from null. `counts` keeps its insertion order, 9 before 2.
    const Crate crate{INT64_MAX,    Kind::Barrel, false,           0.1f,
                      "Ёж \"1\"\n", std::nullopt, {{.label = ""}}, {{9, 1}, {2, 3}}};
    const std::string text = ToJson(crate);
    EXPECT_EQ(text,
              R"({"id":9223372036854775807,"kind":1,"locked":false,"weight":0.1,"owner":"Ёж \"1\"\n","label":null,)"
              R"("inner":[{"id":-1,"kind":0,"locked":true,"weight":1.0,"owner":"nobody","label":"","inner":[],)"
              R"("counts":{}}],"counts":{"9":1,"2":3}})");
    EXPECT_EQ(FromJson<Crate>(text).value(), crate);
}

TEST(Json, WritesVectorsColoursAndTables) {
    EXPECT_EQ(ToJson(std::array{Vec2(1, -2.5f)}), R"([{"x":1.0,"y":-2.5}])");
    // Absent channels keep their defaults: red and blue 0, alpha 1.
    EXPECT_EQ(FromJson<Color>(R"({"g":0.5})").value(), (Color{0, 0.5f, 0, 1}));
    // Keys of an unordered map are written sorted, so the text does not depend on hashing.
    EXPECT_EQ(ToJson(std::unordered_map<std::string, bool>{{"a", true}, {"c", true}, {"b", false}}),
              R"({"a":true,"b":false,"c":true})");
    EXPECT_EQ(ToJson(std::map<std::string, std::vector<int>>{{"a", {1}}, {"b", {}}}, JsonLayout::Indented),
              "{\n    \"a\": [\n        1\n    ],\n    \"b\": []\n}");
}

TEST(Json, AbsentMembersKeepDefaultsAndLooseTypesConvert) {
    // Null leaves `owner` and `id` at their defaults, and an empty array is accepted as an empty
    // table.
    EXPECT_EQ(FromJson<Crate>(R"({"other":[1,{}],"owner":null,"id":null,"counts":[]})").value(), Crate());
    // A leading byte order mark is skipped. Numbers are read from texts, a text from a number, and
    // 0 as false.
    EXPECT_EQ(FromJson<Crate>("\uFEFF"
                              R"({"id":"12","kind":1.0,"locked":0,"weight":"2.5","owner":7})")
                  .value(),
              (Crate{12, Kind::Barrel, false, 2.5f, "7"}));
}

TEST(Json, SaysWhatDoesNotFit) {
    // An error starts with the path to the value, with array indices from 0; at the root there is
    // no path. The two long ids lie just one beyond either end of `int64_t`.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"inner":[{},{"id":1.5}]})", "inner[1].id: expected an integer in range"},
        {R"({"id":9223372036854775808})", "id: expected an integer in range"},
        {R"({"id":-9223372036854775809})", "id: expected an integer in range"},
        {R"({"counts":{"1":256}})", "counts.1: expected an integer in range"},
        {R"({"owner":{}})", "owner: expected a text"},
        {R"({"inner":3})", "inner: expected an array"},
        {"[1]", "expected an object"},
        {"null", "expected a value, found null"},
    };
    for (const auto& [text, error] : cases) EXPECT_EQ(FromJson<Crate>(text).error(), error);
}

TEST(Json, ANumberBeyondAFloatReadsAsItsLargestAndWritesBackAsItReads) {
    constexpr float kLargest = std::numeric_limits<float>::max();
    // The last number is the largest float written with the digits of a double; it must not count
    // as out of range.
    const std::pair<std::string_view, float> cases[] = {
        {R"({"weight":6.7e62})", kLargest},
        {R"({"weight":-1e39})", -kLargest},
        {R"({"weight":3.4028234663852886e38})", kLargest},
    };
    for (const auto& [text, weight] : cases) {
        const Crate crate = FromJson<Crate>(text).value();
        EXPECT_EQ(crate.weight, weight) << text;
        EXPECT_EQ(FromJson<Crate>(ToJson(crate)).value(), crate) << text;
    }
}

TEST(Json, RefusesMalformedAndBottomlessText) {
    for (const std::string_view text : {"", "{", "{} x", "<html>", "\"\xFF\"", "1e999"}) {
        EXPECT_FALSE(Json::Parse(text)) << text;
    }
    // Exactly `kMaxDepth` levels are still accepted; far deeper text must come back as an error.
    EXPECT_TRUE(Json::Parse(Repeat("[", Json::kMaxDepth) + Repeat("]", Json::kMaxDepth)));
    EXPECT_FALSE(Json::Parse(Repeat("[", 100'000) + Repeat("]", 100'000)));
    // The text breaks off inside a value, and the message must not quote that value, since
    // messages may end up in a log.
    EXPECT_FALSE(Contains(Json::Parse(R"({"token":"secret)").error(), "secret"));
}

TEST(Json, AValueOfAnyShapeIsSafeToLookInto) {
    Json json = Json::Parse(R"({"b":1,"a":{"c":null},"b":18446744073709551615})").value();
    // With a repeated key the last value wins, though the key keeps its first place, as the final
    // text shows.
    EXPECT_EQ(json["b"].AsUInt64(), UINT64_MAX);
    // Indexing into a number is allowed and leads to a value that converts to nothing.
    EXPECT_EQ(json["b"]["x"]["y"].AsInt(), std::nullopt);
    // `Find` returns a pointer even for a null member, which tells it from an absent one.
    EXPECT_NE(json["a"].Find("c"), nullptr);
    // JSON has no infinity, so it is written as null.
    json.Set("b", Json().Append("x").Append(kInfinity)).Set("d", true);
    EXPECT_EQ(json.ToString(), R"({"b":["x",null],"a":{"c":null},"d":true})");
}

}  // namespace
}  // namespace cinder
