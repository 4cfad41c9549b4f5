/*
 * Checks the text functions behind the sign-in: reading a server's reply, wording a network
 * failure, recognising and masking tokens, and filtering typed characters. They are called
 * directly with literal input, without a scene or a server.
 */
#include "client/startup/signin/sign_in_replies.h"

#include <gtest/gtest.h>

#include "client/startup/signin/input_validator.h"
#include "engine/platform/web/http_message.h"

namespace cinder {
namespace {

using namespace SignInReplies;

TEST(SignInReplies, OnlyAnObjectWithAStatusIsAnApiResponse) {
    struct Case {
        std::string text;
        bool accepted;
        bool read;
    };
    // The return value and the optional answer different questions. An object without a status
    // fills `response` yet returns false, so a caller has to test the result, not only the
    // optional. An array is refused although it is valid JSON.
    for (const auto& [text, accepted, read] : {
             Case{R"( {"status":"success","token":"ab"} )", true, true},
             {R"({"message":"нет статуса"})", false, true},
             {R"([{"status":"success"}])", false, false},
             {"Service Unavailable", false, false},
             {"   ", false, false},
             {R"({"status": )", false, false},
         }) {
        std::optional<VerifyResponse> response;
        EXPECT_EQ(TryParseApiResponse(text, response), accepted) << text;
        EXPECT_EQ(response.has_value(), read) << text;
    }
}

TEST(SignInReplies, NetworkErrorsNameTheStatusAndWhatCameBack) {
    const HttpResponse silent{.outcome = HttpOutcome::ErrorStatus, .status = 500};
    EXPECT_EQ(BuildNetworkError(&silent, "Сбой"), "Сбой (HTTP 500)");

    const HttpResponse withBody{.outcome = HttpOutcome::ErrorStatus, .status = 503, .body = "занято"};
    EXPECT_EQ(BuildNetworkError(&withBody, "Сбой"), "Сбой (HTTP 503): занято");

    // Without an answer the status stays 0 and the error text takes the body's place. A null
    // response leaves just the given prefix.
    const HttpResponse withoutAnswer{.errorText = "Connection refused"};
    EXPECT_EQ(BuildNetworkError(&withoutAnswer, "Сбой"), "Сбой (HTTP 0): Connection refused");
    EXPECT_EQ(BuildNetworkError(nullptr, "Сбой"), "Сбой");
}

TEST(SignInReplies, TokensAreThirtyTwoOrSixtyFourHexDigits) {
    // Exactly two lengths pass: 48 digits lie between them and fail. Capital digits count, and
    // outer spaces and line breaks are ignored.
    const std::string hex32(32, 'a');
    const std::string hex64 = std::string(32, 'F') + std::string(32, '0');
    EXPECT_TRUE(LooksLikeToken(hex32));
    EXPECT_TRUE(LooksLikeToken("  " + hex64 + "\n"));
    EXPECT_FALSE(LooksLikeToken(std::string(31, 'a')));
    EXPECT_FALSE(LooksLikeToken(std::string(48, 'a')));
    EXPECT_FALSE(LooksLikeToken(std::string(31, 'a') + "g"));
    EXPECT_FALSE(LooksLikeToken(""));
}

TEST(SignInReplies, MaskingHidesEveryTokenValueAndKeepsTheRest) {
    EXPECT_EQ(MaskTokens(R"({"status":"error","token":"0123abcd","message":"Код \"истёк\""})"),
              R"({"status":"error","token":"***","message":"Код \"истёк\""})");
    // The masked value holds an escaped quote; stopping there would leave the "b" visible. In the
    // form-style text the value ends at "&", and the bare word without "=" stays.
    EXPECT_EQ(MaskTokens(R"({"session_token": "a\"b", "n": 1})"), R"({"session_token": "***", "n": 1})");
    EXPECT_EQ(MaskTokens("token=abc&status=ok"), "token=***&status=ok");
    EXPECT_EQ(MaskTokens("Ошибка: token не найден"), "Ошибка: token не найден");
}

TEST(InputChecks, OnlyTheAlphabetSurvivesTheValidator) {
    struct Case {
        std::string typed, kept;
    };
    // Қ, қ and Ї are outside the alphabet, so "Қазақ Їжак" shrinks to "аза жак". Ordinary spaces
    // stay, but tabs and line breaks go.
    for (const auto& [typed, kept] : {
             Case{"Ёжик Wolf-7!", "Ёжик Wolf-7!"},
             {"Вол@к #1", "Волк 1"},
             {"a\tb\nc", "abc"},
             {"Қазақ Їжак", "аза жак"},
             {"", ""},
         }) {
        EXPECT_EQ(InputValidator::Filter(typed), kept) << typed;
    }
}

TEST(InputChecks, OnlyATypedSpaceIsRefused) {
    // A returned U'\0' means that the character is not entered. A tab passes this check, unlike
    // the filter above.
    EXPECT_EQ(NoSpaceInputField::ValidateInput("ab", 1, U' '), U'\0');
    EXPECT_EQ(NoSpaceInputField::ValidateInput("ab", 1, U'\t'), U'\t');
    EXPECT_EQ(NoSpaceInputField::ValidateInput("ab", 2, U'ж'), U'ж');
}

}  // namespace
}  // namespace cinder
