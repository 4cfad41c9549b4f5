/*
 * Makes one sample for each type in AllMessages by running a filler through the type's Layout, as
 * a reader would visit its fields, and handing the filled record to SampleOf. One counter feeds
 * numbers and texts in layout order. Each record gets a new filler, so its values do not depend on
 * the other messages.
 */
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "shared/protocol/messages/all.h"
#include "shared/protocol/wire/traits.h"
#include "tests/shared/protocol/samples.h"

namespace cinder {
namespace {

/// Follows a layout as a reader would, but makes the values up.
class Filler {
public:
    void operator()(auto&&... fields) { (Fill(fields), ...); }
    void Trailing(auto& field, auto... /*fallback*/) { Fill(field); }
    void TrailingIfAny(auto&& field, auto... /*fallback*/) { Fill(field); }
    void TrailingGroup(auto&... fields) { (Fill(fields), ...); }
    // Tails are reported as present, so a layout goes on to the fields that a shorter payload
    // would lack.
    bool HasTail(size_t /*size*/, bool /*written*/ = true) const { return true; }
    void CappedList(auto& list, auto... /*cap*/) { Fill(list); }
    void Rows(size_t /*count*/, auto&... columns) { (Fill(columns), ...); }

private:
    template <class T>
    void Fill(T& value) {
        if constexpr (PacketBinary::Scalar<T>) {
            // Counting starts at 1. The cast narrows, so 256 becomes 0 in a one-byte unsigned
            // field.
            value = static_cast<T>(++_last);
        } else if constexpr (PacketBinary::LaysOut<T, Filler, T>) {
            T::Layout(*this, value);
        }
    }

    void Fill(Vec2& value) { (*this)(value.x, value.y); }
    // The letter takes two bytes, so byte length and character count differ: "я7" is two
    // characters but three bytes.
    void Fill(std::string& text) { text = "я" + std::to_string(++_last); }

    template <class T>
    void Fill(std::optional<T>& value) {
        Fill(value.emplace());
    }

    template <class T>
    void Fill(std::vector<T>& list) {
        // Two elements make the element's layout repeat, with later counter values the second
        // time.
        list.resize(2);
        for (T& element : list) Fill(element);
    }

    /// A form that takes the whole record is left to the literal samples.
    template <class Form, class Field>
    void Fill(Sent<Form, Field>& sent) {
        if constexpr (!PacketBinary::LaysOut<Field, Filler, Field>) Fill(sent.field);
    }

    int _last = 0;
};

template <class Record>
Sample FilledSample() {
    Record record;
    Filler()(record);
    return SampleOf(record);
}

template <class... Records>
std::vector<Sample> FilledSamplesOf(MessageList<Records...>) {
    std::vector<Sample> samples;
    for (const auto make : {FilledSample<Records>...}) samples.push_back(make());
    return samples;
}

}  // namespace

std::vector<Sample> FilledSamples() {
    return FilledSamplesOf(AllMessages());
}

}  // namespace cinder
