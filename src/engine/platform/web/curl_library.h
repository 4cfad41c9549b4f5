#pragma once

#include <curl/curl.h>

namespace cinder {

/// The functions of libcurl that the game calls, from the library that is loaded the first time one of them is needed.
struct CurlLibrary {
    decltype(&::curl_easy_init) curl_easy_init;
    decltype(&::curl_easy_cleanup) curl_easy_cleanup;
    decltype(&::curl_easy_setopt) curl_easy_setopt;
    decltype(&::curl_easy_getinfo) curl_easy_getinfo;
    decltype(&::curl_easy_strerror) curl_easy_strerror;
    decltype(&::curl_multi_init) curl_multi_init;
    decltype(&::curl_multi_cleanup) curl_multi_cleanup;
    decltype(&::curl_multi_add_handle) curl_multi_add_handle;
    decltype(&::curl_multi_remove_handle) curl_multi_remove_handle;
    decltype(&::curl_multi_perform) curl_multi_perform;
    decltype(&::curl_multi_poll) curl_multi_poll;
    decltype(&::curl_multi_wakeup) curl_multi_wakeup;
    decltype(&::curl_multi_info_read) curl_multi_info_read;
    decltype(&::curl_slist_append) curl_slist_append;
    decltype(&::curl_slist_free_all) curl_slist_free_all;
    decltype(&::curl_url) curl_url;
    decltype(&::curl_url_cleanup) curl_url_cleanup;
    decltype(&::curl_url_set) curl_url_set;
    decltype(&::curl_url_get) curl_url_get;
    decltype(&::curl_free) curl_free;

    /// Null when the system has no libcurl, which is logged once: then nothing can be fetched from the web.
    static const CurlLibrary* Get();
};

}  // namespace cinder
