/*
 * Turns data into plain values and reports a misfit through `ThrowExpected`. Vectors, rectangles
 * and colours share `ReadAxes`, which hands text on to `ReadAxesFromText`. `ReadItems` walks a
 * list for the codecs of vectors and arrays, which own the storage and reach it through the two
 * callbacks.
 */
#include "engine/scene/types/field_codec.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <fmt/format.h>

#include "base/parse.h"
#include "base/text.h"

namespace cinder::detail {
namespace {

/// Bounds a list that partial data grows by naming an index.
constexpr int kLongestIndexedList = 4096;

template <class T>
T Expect(std::optional<T> value, std::string_view expected, const Json& data) {
    if (!value) ThrowExpected(expected, data);
    return *std::move(value);
}

using Axes = std::initializer_list<std::pair<std::string_view, float*>>;

/// Reads the words of `text`, which are parted by spaces, one number for each of `axes`; a single one serves for all.
void ReadAxesFromText(std::string_view text, const Json& data, Axes axes) {
    // No type here has more than four axes, so four words are enough to keep.
    std::array<std::string_view, 4> words;
    size_t count = 0;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(' ', start), text.size());
        // Repeated spaces give empty words, which are skipped. A fifth word is counted but not
        // stored, so "1 2 3 4 5" fails the check of the count instead of passing as four numbers.
        if (end > start && count++ < words.size()) words[count - 1] = text.substr(start, end - start);
        start = end + 1;
    }
    // A single word is copied for each axis: "2" read into three axes gives 2, 2, 2. Text without
    // words keeps a count of 0 and throws below.
    if (count == 1) std::fill_n(words.begin(), axes.size(), words.front());
    if ((count == 1 ? axes.size() : count) != axes.size()) {
        ThrowExpected(fmt::format("{} numbers", axes.size()), data);
    }
    for (size_t i = 0; const auto& axis : axes) {
        const std::string_view word = words[i++];
        const auto number = ParseDouble(word);
        if (!number) ThrowExpected("a number", Json(word));
        *axis.second = static_cast<float>(*number);
    }
}

/// Reads one number for each letter of `axes`: from text, from a list, or from a record with those letters as names.
void ReadAxes(const Json& data, Axes axes) {
    if (data.IsObject()) {
        for (const auto& [name, axis] : axes) {
            // An axis that the record leaves out keeps its value, so {"x": 5} changes x alone.
            // Setting a path such as "position.x" relies on this.
            if (const Json* member = data.Find(name)) ReadPlain(*member, *axis);
        }
        return;
    }
    if (const auto text = data.AsString()) return ReadAxesFromText(*text, data, axes);

    const Json::Array& numbers = data.Items();
    if (numbers.size() == 1) {
        for (const auto& axis : axes) ReadPlain(numbers.front(), *axis.second);
        return;
    }
    if (numbers.size() != axes.size()) ThrowExpected(fmt::format("{} numbers", axes.size()), data);
    for (size_t i = 0; const auto& axis : axes) ReadPlain(numbers[i++], *axis.second);
}

}  // namespace

void ThrowExpected(std::string_view expected, const Json& data) {
    throw FieldError(fmt::format("expected {}, not {}", expected, data.ToString()));
}

void ReadPlain(const Json& data, bool& value) {
    const auto word = ParseBool(data.AsString().value_or(""));
    value = Expect(word ? word : data.AsBool(), "true or false", data);
}

void ReadPlain(const Json& data, int64_t& value) {
    value = Expect(data.AsInt64(), "a whole number", data);
}

void ReadPlain(const Json& data, double& value) {
    value = Expect(data.AsDouble(), "a number", data);
}

void ReadPlain(const Json& data, float& value) {
    value = static_cast<float>(Expect(data.AsDouble(), "a number", data));
}

void ReadPlain(const Json& data, std::string& value) {
    // Null counts as empty text, so a null reference reaches `ReadTarget` as an empty path and
    // clears the reference.
    value = data.IsNull() ? "" : Expect(data.AsString(), "text", data);
}

void ReadPlain(const Json& data, Vec2& value) {
    ReadAxes(data, {{"x", &value.x}, {"y", &value.y}});
}

void ReadPlain(const Json& data, Vec3& value) {
    // Most of a flat world is written without z.
    if (data.IsString()) {
        const std::string text = *data.AsString();
        // Exactly one space after trimming means two words: "1 2" sets x and y and leaves z as it
        // was. A single word has no space and goes on to set all three.
        if (std::ranges::count(TrimView(text), ' ') == 1)
            return ReadAxesFromText(text, data, {{"x", &value.x}, {"y", &value.y}});
        return ReadAxesFromText(text, data, {{"x", &value.x}, {"y", &value.y}, {"z", &value.z}});
    }
    ReadAxes(data, {{"x", &value.x}, {"y", &value.y}, {"z", &value.z}});
}

void ReadPlain(const Json& data, Vec4& value) {
    ReadAxes(data, {{"x", &value.x}, {"y", &value.y}, {"z", &value.z}, {"w", &value.w}});
}

void ReadPlain(const Json& data, Vec2i& value) {
    // Starts from the present value, so that a record with only x leaves y alone. Fractions are
    // accepted and rounded: 2.6 becomes 3.
    Vec2 exact(value);
    ReadPlain(data, exact);
    value = {RoundToInt(exact.x), RoundToInt(exact.y)};
}

void ReadPlain(const Json& data, Rect& value) {
    ReadAxes(data, {{"x", &value.x}, {"y", &value.y}, {"width", &value.width}, {"height", &value.height}});
}

void ReadPlain(const Json& data, Color& value) {
    // Only text that starts with "#" is a colour code. Other text is read as numbers for r, g, b
    // and a, where a single number sets alpha too.
    if (const auto text = data.AsString(); text && text->starts_with('#')) {
        value = Expect(Color::Parse(*text), "a colour", data);
    } else {
        ReadAxes(data, {{"r", &value.r}, {"g", &value.g}, {"b", &value.b}, {"a", &value.a}});
    }
}

Object* ReadTarget(const Json& data, const FieldContext& context) {
    std::string path;
    ReadPlain(data, path);
    // Without a finder the reference becomes null instead of failing. The arguments of described
    // methods are read that way, with an empty context.
    return path.empty() || !context.findObject ? nullptr : context.findObject(path);
}

void ReadItems(const Json& data, size_t size, const std::function<void(size_t)>& resize,
               const std::function<void(size_t, const Json&)>& read) {
    if (data.IsObject()) {
        for (const Json::Member& member : data.Members()) {
            const auto index = ParseInt(member.name, IntegerSyntax::DigitsOnly);
            if (!index || *index >= kLongestIndexedList) ThrowExpected("a list", data);
            // `size` must follow the growth, or a later, smaller index would shrink the list
            // again. With 2 items, the names "4" and "2" resize once, to 5, and then write items 4
            // and 2. For an array, `resize` only checks the length, so an index past its end
            // throws.
            if (std::cmp_greater_equal(*index, size)) resize(size = *index + 1);
            read(*index, member.value);
        }
        return;
    }

    Json::Array items = data.Items();
    // Blank text adds no items, rather than one blank item. "a, b" gives "a" and "b".
    if (const auto text = data.AsString(); text && !Trim(*text).empty()) {
        for (const auto& item : Split(*text, ',')) items.emplace_back(Trim(item));
    }
    // A vector keeps its first items when resized, and each is read over its old value. An item
    // that is a record therefore keeps the members that its new data does not name.
    resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) read(i, items[i]);
}

bool IsSameName(std::string_view a, std::string_view b) {
    const auto plain = [](std::string_view name) {
        std::string letters;
        // `std::tolower` is undefined for negative values, which a plain `char` may hold.
        for (const unsigned char letter : name) {
            if (letter != '-') letters += static_cast<char>(std::tolower(letter));
        }
        return letters;
    };
    return plain(a) == plain(b);
}

}  // namespace cinder::detail
