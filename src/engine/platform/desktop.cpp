#include "engine/platform/desktop.h"

#include <SDL.h>

#include "base/log.h"
#include "base/text.h"
#include "engine/platform/c_handle.h"
#include "engine/platform/web/url.h"

namespace cinder {

bool Desktop::OpenUrl(std::string_view address) {
    const auto url = Url::Parse(address);
    if (!url || (url->scheme != "http" && url->scheme != "https" && url->scheme != "file")) {
        Log::Warning("[Desktop] Refused to open a link that is not an http, https or file address.");
        return false;
    }
    return Launch(std::string(address));
}

bool Desktop::OpenPath(const std::filesystem::path& path) {
    const std::string absolute = std::filesystem::absolute(path).generic_string();
    return OpenUrl("file:///" + Replace(EscapeUrl(TrimStart(absolute, "/")), "%2F", "/"));
}

bool Desktop::Launch(const std::string& address) {
    _openedUrls.push_back(address);
    return true;
}

std::string SystemDesktop::Clipboard() const {
    const CHandle<char, SDL_free> text(SDL_GetClipboardText());
    return text ? RepairUtf8(text.get()) : "";
}

void SystemDesktop::SetClipboard(std::string_view text) {
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        Log::Warning("[Desktop] Could not copy to the clipboard: {}", SDL_GetError());
    }
}

bool SystemDesktop::Launch(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    Log::Warning("[Desktop] Could not open a link: {}", SDL_GetError());
    return false;
}

}  // namespace cinder
