/*
 * Chooses the form of a noun by its count and turns it into the ending of a text key.
 */
#include "client/shell/localization/plural.h"

#include <cstdlib>

#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"

namespace cinder {

PluralForm PluralFormOf(int64_t count) {
    if (LocalizationManager::IsEnglish()) return count == 1 ? PluralForm::One : PluralForm::Few;

    // The remainder is taken before the absolute value, as the lowest int64_t has no positive
    // counterpart.
    const int64_t lastTwoDigits = std::abs(count % 100);
    const int64_t lastDigit = lastTwoDigits % 10;
    // The teens come before the last digit is looked at: 11 and 112 give Many, while 21 gives One
    // and 22 Few.
    if (lastTwoDigits / 10 == 1) return PluralForm::Many;
    if (lastDigit == 1) return PluralForm::One;
    return lastDigit >= 2 && lastDigit <= 4 ? PluralForm::Few : PluralForm::Many;
}

std::string CountedWord(int64_t count, std::string_view stem) {
    // In the order of PluralForm, whose value is the index.
    constexpr std::string_view kEndings[] = {"_form1", "_form24", "_form5"};
    return L::T(std::string(stem).append(kEndings[static_cast<int>(PluralFormOf(count))]));
}

}  // namespace cinder
