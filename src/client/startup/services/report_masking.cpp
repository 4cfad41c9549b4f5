#include "client/startup/services/report_masking.h"

#include <vector>

#include "base/pattern.h"
#include "base/text.h"

namespace cinder::ReportMasking {
namespace {

constexpr int kLineLength = 300;
constexpr std::string_view kNoLog = "нет лога";
/// A time stamp "[12:30:45] " ends this early in a line.
constexpr size_t kLatestStampEnd = 11;

struct Masks {
    Pattern SecretPairs{
        R"((\b(?:auth_?token|token|password|passw|pass|pwd|secret|code|session))("?\s*[:=]\s*"?)[^"\s&,;}\]]+)",
        {.ignoreCase = true}};
    /// Letters of any script: a player may well have an address such as one under ".рф".
    Pattern Emails{R"([\p{L}0-9._%+\-]+@[\p{L}0-9.\-]+\.\p{L}{2,})"};
    Pattern LongSecrets{R"(\b[A-Za-z0-9+/_\-]{32,}={0,2})"};
};

const Masks& TheMasks() {
    static const Masks masks;  // Compiled once; a pattern may be used from any thread.
    return masks;
}

}  // namespace

std::string Sanitize(std::string_view text) {
    if (text.empty()) return {};
    const Masks& masks = TheMasks();
    std::string masked = masks.SecretPairs.Replace(text, "$1$2***");
    masked = masks.Emails.Replace(masked, "***@***");
    return masks.LongSecrets.Replace(masked, "***");
}

std::string Cut(std::string_view text, int max) {
    return Utf16Length(text) > max ? Utf16Left(text, max) : std::string(text);
}

std::string LastMeaningfulLine(std::string_view log) {
    if (log.empty()) return std::string(kNoLog);
    std::vector<std::string_view> lines;
    for (size_t start = 0; start <= log.size();) {
        const size_t end = std::min(log.find('\n', start), log.size());
        lines.push_back(log.substr(start, end - start));
        start = end + 1;
    }
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        std::string_view text = *line;
        if (IsBlank(text) || TrimView(text).starts_with('#')) continue;
        if (const size_t stamp = text.find("] "); stamp != std::string_view::npos && stamp <= kLatestStampEnd)
            text.remove_prefix(stamp + 2);
        if (const size_t stack = text.find(" | "); stack != std::string_view::npos && stack > 0)
            text = TrimView(text.substr(0, stack));
        return Cut(text, kLineLength);
    }
    return std::string(kNoLog);
}

}  // namespace cinder::ReportMasking
