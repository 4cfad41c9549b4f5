/*
 * Feeds arbitrary bytes to the text, number, date and JSON helpers and aborts when a result breaks
 * a rule, chiefly that a value written out and read back is the same value.
 */
#include <cstdlib>

#include "base/bytes.h"
#include "base/date_time.h"
#include "base/format.h"
#include "base/json.h"
#include "base/parse.h"
#include "base/text.h"

namespace cinder {
namespace {

// Aborts in every build, whereas assert disappears under NDEBUG.
void Require(bool holds) {
    if (!holds) std::abort();
}

void CheckText(std::string_view bytes) {
    const std::string text = RepairUtf8(bytes);
    Require(IsValidUtf8(text) && ToUtf8(ToUtf32(text)) == text);
    Require(ToUtf16(text).size() == static_cast<size_t>(Utf16Length(text)));
    // The cut counts UTF-16 units, so it may fall inside a surrogate pair; the result must be
    // valid UTF-8 even then.
    Require(IsValidUtf8(Utf16Substring(text, 3, 7)));
    // Half a pair at the cut has to be dropped, since a replacement character would no longer be a
    // prefix of the text.
    Require(StartsWithIgnoreCase(text, Utf16Left(text, 4)));
    // Gets the raw bytes, so trimming must cope with broken UTF-8.
    Require(Trim(bytes).size() <= bytes.size());
}

void CheckFormats(std::string_view text) {
    // The input serves as the format string and the result is dropped; it only has to get through
    // extreme arguments.
    FormatInvariant(text, INT64_MIN, -0.995f, 1e300, "text", DateTime::Max());
    if (const auto moment = DateTime::Parse(text)) Require(DateTime::Parse(moment->ToString("o")) == moment);
    if (const auto number = ParseInt64(text)) Require(ParseInt64(FormatNumberInvariant(*number)) == number);
    // NaN is the one value unequal to itself, and it would fail the comparison below.
    if (const auto number = ParseDouble(text); number && *number == *number) {
        Require(ParseDouble(FormatNumberInvariant(*number)) == number);
    }
}

void CheckJson(std::string_view text) {
    // A second parse that fails makes value() throw, which ends the run like a failed check.
    if (const auto json = Json::Parse(text)) Require(Json::Parse(json->ToString()).value() == *json);
}

}  // namespace
}  // namespace cinder

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = cinder::AsText({data, size});
    cinder::CheckText(text);
    cinder::CheckFormats(text);
    cinder::CheckJson(text);
    return 0;
}
