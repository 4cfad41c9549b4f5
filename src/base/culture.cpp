#include "base/culture.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

#include "base/text.h"

namespace cinder {

const Culture& Culture::Invariant() {
    static const Culture invariant;
    return invariant;
}

const Culture& Culture::Current() {
    static const Culture current = Of(icu::Locale::getDefault().getName());
    return current;
}

Culture Culture::Of(std::string_view locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icu::Locale(std::string(locale).c_str()), status);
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
