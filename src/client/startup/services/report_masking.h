#pragma once

#include <string>
#include <string_view>

namespace cinder::ReportMasking {

/// Hides what a report must not carry: the values of secret-looking keys, e-mail addresses and long tokens.
std::string Sanitize(std::string_view text);
/// The first `max` characters.
std::string Cut(std::string_view text, int max);
/// The last line of a session log that says something, without its time stamp and stack; "нет лога" without one.
std::string LastMeaningfulLine(std::string_view log);

}  // namespace cinder::ReportMasking
