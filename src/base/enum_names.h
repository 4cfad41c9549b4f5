#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace cinder {

template <class Enum>
struct EnumName {
    Enum value;
    std::string_view name;
};

namespace detail {

inline constexpr int kLowestNamedValue = -1;
inline constexpr int kNamedValueCount = 65;

/// Reads the name out of the compiler's text for this function, which ends in "[Value = cinder::Side::Left]".
/// A value without a name appears there as a cast, and gives an empty text.
template <auto Value>
constexpr std::string_view DeclaredName() {
    std::string_view text = __PRETTY_FUNCTION__;
    text.remove_suffix(1);
    const size_t start = text.find_last_of(":) ");
    return text[start] == ')' ? std::string_view() : text.substr(start + 1);
}

template <class Enum, int... Offsets>
constexpr auto DeclaredNames(std::integer_sequence<int, Offsets...>) {
    return std::array{EnumName<Enum>{static_cast<Enum>(kLowestNamedValue + Offsets),
                                     DeclaredName<static_cast<Enum>(kLowestNamedValue + Offsets)>()}...};
}

/// How many values from the lowest one may have a name: up to the enumeration's `LastNamedValue` if it declares one.
template <class Enum>
constexpr int NamedValueCount() {
    if constexpr (requires { LastNamedValue(Enum()); }) {
        return static_cast<int>(LastNamedValue(Enum())) - kLowestNamedValue + 1;
    } else {
        return kNamedValueCount;
    }
}

template <class Enum>
constexpr auto NameTable() {
    if constexpr (requires { NamesOf(Enum()); }) {
        return NamesOf(Enum());
    } else {
        constexpr auto kCandidates = DeclaredNames<Enum>(std::make_integer_sequence<int, NamedValueCount<Enum>()>());
        constexpr size_t kCount = [&] {
            size_t count = 0;
            for (const auto& candidate : kCandidates) count += !candidate.name.empty();
            return count;
        }();
        std::array<EnumName<Enum>, kCount> table{};
        size_t next = 0;
        for (const auto& candidate : kCandidates) {
            if (!candidate.name.empty()) table[next++] = candidate;
        }
        return table;
    }
}

template <class Enum>
inline constexpr auto kNameTable = NameTable<Enum>();

}  // namespace detail

/// The members of an `enum class` with their names, in the order of their values.
///
/// Members from -1 to 63 are found without any declaration. An enumeration whose members go further names its last one
/// in a function beside it: `constexpr Stage LastNamedValue(Stage) { return Stage::Final; }`. One with values below
/// -1, or with other names than its identifiers, lists them instead: `constexpr auto NamesOf(Side) { return std::array{
/// EnumName{Side::Left, "left"}, ...}; }`.
template <class Enum>
    requires std::is_enum_v<Enum>
constexpr std::span<const EnumName<Enum>> EnumNames() {
    return detail::kNameTable<Enum>;
}

/// Empty for a value that is not a member.
template <class Enum>
constexpr std::string_view NameOf(Enum value) {
    for (const auto& member : EnumNames<Enum>()) {
        if (member.value == value) return member.name;
    }
    return {};
}

/// The member with exactly this name.
template <class Enum>
constexpr std::optional<Enum> EnumFromName(std::string_view name) {
    for (const auto& member : EnumNames<Enum>()) {
        if (member.name == name) return member.value;
    }
    return std::nullopt;
}

}  // namespace cinder
