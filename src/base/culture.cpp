/*
 * Supplies the number separators of the invariant, the device's and the chosen culture. The choice
 * is one atomic pointer into a store that only grows, so readers take no lock while another thread
 * changes it. A null pointer stands for the device's culture.
 */
#include "base/culture.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

#include "base/text.h"

namespace cinder {
namespace {

const Culture& Device() {
    // Read once, on first use: a later change of ICU's default locale is not noticed.
    static const Culture device = Culture::Of(icu::Locale::getDefault().getName());
    return device;
}

/// Every culture that has been current, so that a reference to one stays valid while another replaces it.
struct Chosen {
    std::mutex lock;
    // A deque, because `emplace_back` leaves references to its elements valid, where a vector
    // would move them as it grows.
    std::deque<Culture> cultures;
    std::atomic<const Culture*> current = nullptr;
};

Chosen& TheChosen() {
    static Chosen chosen;
    return chosen;
}

}  // namespace

const Culture& Culture::Invariant() {
    static const Culture invariant;
    return invariant;
}

const Culture& Culture::Current() {
    // Pairs with the release in `SetCurrent`, so a reader that sees the pointer also sees the
    // finished strings behind it.
    const Culture* chosen = TheChosen().current.load(std::memory_order_acquire);
    return chosen ? *chosen : Device();
}

void Culture::SetCurrent(const std::optional<Culture>& culture) {
    Chosen& chosen = TheChosen();
    if (!culture) {
        chosen.current.store(nullptr, std::memory_order_release);
        return;
    }
    const std::scoped_lock guard(chosen.lock);
    // Reusing an equal entry keeps the store as small as the number of different cultures chosen,
    // however often the player switches back and forth.
    const auto known = std::ranges::find(chosen.cultures, *culture);
    const Culture& kept = known != chosen.cultures.end() ? *known : chosen.cultures.emplace_back(*culture);
    chosen.current.store(&kept, std::memory_order_release);
}

Culture Culture::Of(std::string_view locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icu::Locale(std::string(locale).c_str()), status);
    // Only errors count here: ICU reports the use of fallback data as a warning, and the symbols
    // are then still used.
    if (U_FAILURE(status)) {
        return Invariant();
    }
    const auto symbol = [&](icu::DecimalFormatSymbols::ENumberFormatSymbol which) {
        std::string text;
        symbols.getSymbol(which).toUTF8String(text);
        return Replace(text, "\u202F", "\u00A0");  // Few fonts have the narrow no-break space.
    };
    return {.decimalSeparator = symbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol),
            .groupSeparator = symbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol)};
}

}  // namespace cinder
