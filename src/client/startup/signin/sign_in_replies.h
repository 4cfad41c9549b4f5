#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cinder {

struct HttpResponse;

/// The small JSON replies of the account web API that the sign-in scene reads. Absent members stay empty.
namespace SignInReplies {

struct GuestResponse {
    std::string token;

    static void Fields(auto& field, auto& self) { field("token", self.token); }
};

struct SimpleServerResponse {
    std::string status;
    std::string code;
    std::string message;
    std::string token;
    std::string error;

    static void Fields(auto& field, auto& self) {
        field("status", self.status);
        field("code", self.code);
        field("message", self.message);
        field("token", self.token);
        field("error", self.error);
    }
};

struct RegistrationResponse {
    std::string status;
    int32_t pending_id = 0;
    std::string message;

    static void Fields(auto& field, auto& self) {
        field("status", self.status);
        field("pending_id", self.pending_id);
        field("message", self.message);
    }
};

struct VerifyResponse {
    std::string status;
    std::string token;
    std::string message;

    static void Fields(auto& field, auto& self) {
        field("status", self.status);
        field("token", self.token);
        field("message", self.message);
    }
};

/// True only for a JSON object with a status. `response` gets the record whenever one could be read.
bool TryParseApiResponse(std::string_view text, std::optional<VerifyResponse>& response);

/// The friendly text, with the HTTP status and what the server or the transport said, for a request that was made.
std::string BuildNetworkError(const HttpResponse* request, std::string_view friendly);

/// 32 or 64 hexadecimal digits, once trimmed.
bool LooksLikeToken(std::string_view text);

/// The text with the value after every "token" key hidden, so that it may be shown or logged.
std::string MaskTokens(std::string_view text);

}  // namespace SignInReplies
}  // namespace cinder
