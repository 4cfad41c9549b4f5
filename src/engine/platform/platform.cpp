/*
 * Gathers the language, device, system and memory of the running machine into a Platform. Facts
 * that cannot be read become empty text or a fallback, and `applicationVersion` is left for others
 * to set.
 */
#include "engine/platform/platform.h"

#include <utility>

#include <SDL.h>
#include <fmt/format.h>
#include <sys/utsname.h>

#include "base/pattern.h"
#include "base/text.h"
#include "engine/platform/c_handle.h"
#include "engine/platform/storage/files.h"

namespace cinder {
namespace {

/// The language, or why there is none.
std::pair<std::string, std::string> SystemLanguage() {
    const CHandle<SDL_Locale, SDL_free> preferred(SDL_GetPreferredLocales());
    if (!preferred) return {"", SDL_GetError()};
    const std::string language = preferred->language ? ToLower(preferred->language) : "";
    // "C" and "POSIX" are locales without a language, so they give an empty code but no error.
    return {language == "c" || language == "posix" ? "" : language, ""};
}

std::string DeviceModel() {
    const std::string model = Trim(ReadFileText("/sys/devices/virtual/dmi/id/product_name").value_or(""));
    return model.empty() ? "PC" : model;
}

std::string OperatingSystem() {
    utsname kernel{};
    uname(&kernel);
    // Multiline lets ^ match at any line of the file. The quotes are optional and left out:
    // PRETTY_NAME="Example 1" yields Example 1.
    const auto release = Pattern(R"re(^PRETTY_NAME="?([^"\n]+))re", {.multiline = true})
                             .Find(ReadFileText("/etc/os-release").value_or(""));
    return Trim(fmt::format("{} {} {} {}", kernel.sysname, kernel.release, kernel.machine,
                            release ? release->Group(1).value_or("") : ""));
}

}  // namespace

Platform Platform::OfThisMachine() {
    auto [language, languageError] = SystemLanguage();
    return {
#ifndef NDEBUG
        .isDevelopmentBuild = true,
#endif
        .language = std::move(language),
        .languageError = std::move(languageError),
        .deviceModel = DeviceModel(),
        .operatingSystem = OperatingSystem(),
        .memoryMegabytes = SDL_GetSystemRAM(),
    };
}

}  // namespace cinder
