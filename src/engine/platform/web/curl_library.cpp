/*
 * Opens libcurl at run time and fills a table with the addresses of its functions. The table is
 * all or nothing, so a caller that gets one need not test single entries. Loading happens in the
 * first call of `Get`, and its result, failure included, holds for the rest of the run.
 */
#include "engine/platform/web/curl_library.h"

#include <optional>

#include "engine/platform/shared_library.h"

namespace cinder {
namespace {

std::optional<CurlLibrary> Load() {
    const auto library = SharedLibrary::Open("libcurl.so.4", "the game cannot reach the web");
    CurlLibrary curl{};
    // The chain stops at the first function that is missing, as `curl_multi_wakeup` is from an old
    // libcurl, and the half-filled table is then dropped.
    const bool found =
        library && library->Find(curl.curl_easy_init, "curl_easy_init") &&
        library->Find(curl.curl_easy_cleanup, "curl_easy_cleanup") &&
        library->Find(curl.curl_easy_setopt, "curl_easy_setopt") &&
        library->Find(curl.curl_easy_getinfo, "curl_easy_getinfo") &&
        library->Find(curl.curl_easy_strerror, "curl_easy_strerror") &&
        library->Find(curl.curl_multi_init, "curl_multi_init") &&
        library->Find(curl.curl_multi_cleanup, "curl_multi_cleanup") &&
        library->Find(curl.curl_multi_add_handle, "curl_multi_add_handle") &&
        library->Find(curl.curl_multi_remove_handle, "curl_multi_remove_handle") &&
        library->Find(curl.curl_multi_perform, "curl_multi_perform") &&
        library->Find(curl.curl_multi_poll, "curl_multi_poll") &&
        library->Find(curl.curl_multi_wakeup, "curl_multi_wakeup") &&
        library->Find(curl.curl_multi_info_read, "curl_multi_info_read") &&
        library->Find(curl.curl_slist_append, "curl_slist_append") &&
        library->Find(curl.curl_slist_free_all, "curl_slist_free_all") && library->Find(curl.curl_url, "curl_url") &&
        library->Find(curl.curl_url_cleanup, "curl_url_cleanup") && library->Find(curl.curl_url_set, "curl_url_set") &&
        library->Find(curl.curl_url_get, "curl_url_get") && library->Find(curl.curl_free, "curl_free");
    return found ? std::optional(curl) : std::nullopt;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    // Initialised once even when several threads arrive together: the others wait for the first.
    static const std::optional<CurlLibrary> loaded = Load();
    return loaded ? &*loaded : nullptr;
}

}  // namespace cinder
