// The signature on a downloaded shared map: which records verify under the service's key, and what a verified one
// leaves in the stored document.

#include "editor/maps/signing/map_protection.h"

#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "client/net/connection_settings.h"
#include "client/startup/loading/token_store.h"
#include "editor/core/document/map_editor_map.h"
#include "engine/platform/crypto/crypto.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/platform/crypto/rsa.h"
#include "engine/scene/service.h"
#include "tests/support/editor/editor_play.h"
#include "tools/standin/features/shared_web.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

// The signature covers these exact bytes, so spacing and the order of keys matter although the
// text is JSON.
constexpr std::string_view kMap = R"({"name":"Лес","sizeX":40,"sizeY":30})";

/// A signing key of the tests' own, standing in for the service's.
const RsaKeyPair& ServiceKey() {
    // Static, so that signing and checking use the same pair. A new pair on each call would make
    // every record fail, and generating one is slow.
    static const RsaKeyPair key = RsaKeyPair::Generate();
    return key;
}

/// A record as the service makes it, signed over `signedDigest`.
SharedMapsApi::Response Signed(std::string_view map, int32_t account = 12, int32_t character = 34,
                               std::optional<std::string> signedDigest = std::nullopt) {
    // The id, account, character and creation stamp must be set before the signing below, because
    // `SignedText` reads them from this record.
    SharedMapsApi::Response r;
    r.protectionVersion = 1;
    r.protectionId = 7;
    r.protectionAccountId = account;
    r.protectionPlayerId = character;
    r.protectionCreated = 1700000000;
    r.protectedAuthor = "Путник";
    const std::string digest = MapProtection::ToHex(Sha256(AsBytes(map)));
    // The record carries the true digest even when the signature is made over another one, so a
    // test can make the two disagree.
    r.protectionHash = digest;
    r.protectionSignature =
        ToBase64(ServiceKey().Sign(AsBytes(MapProtection::SignedText(r, signedDigest.value_or(digest)))));
    return r;
}

// Passes the tests' key explicitly. The form without key arguments takes the key from the
// connection settings.
bool Verify(std::string_view map, const SharedMapsApi::Response& r) {
    return MapProtection::Verify(map, r, ServiceKey().ModulusBase64(), ServiceKey().ExponentBase64());
}

TEST(MapProtection, TheSignedTextHasSixLinesAndNegativeIdsKeepTheirSign) {
    SharedMapsApi::Response r;
    r.protectionId = 5;
    r.protectionAccountId = -12;
    r.protectionPlayerId = -3;
    r.protectionCreated = 0;
    // The lines are a fixed heading, the record's id, account, character, creation stamp and
    // digest, with no line break after the last. Signer and checker must build the same bytes, so
    // any change of this layout invalidates the signatures made before it.
    EXPECT_EQ(MapProtection::SignedText(r, "ab"), "CINDERBARROW_MAP_V1\n5\n-12\n-3\n0\nab");
    // Two lower-case digits for each byte, with leading zeros kept: 0x0f becomes "0f".
    EXPECT_EQ(MapProtection::ToHex(std::vector<uint8_t>{0x00, 0x0f, 0xa0, 0xff}), "000fa0ff");
    EXPECT_TRUE(Verify(kMap, Signed(kMap, -12, -3)));
}

TEST(MapProtection, OnlyAWellFormedRecordOverTheTextAsReceivedVerifies) {
    const SharedMapsApi::Response genuine = Signed(kMap);
    // The unchanged record has to pass first. Otherwise each refusal below could have a cause
    // other than the change it names.
    ASSERT_TRUE(Verify(kMap, genuine));

    struct Case {
        const char* what;
        std::string map;
        std::function<void(SharedMapsApi::Response&)> change;
    };
    // Each case changes one thing, either the text or the record. Reordered keys mean the same
    // JSON but give another digest, which is why the text must be checked as received and not
    // after parsing and writing it again. The short signature is valid Base64, but its 16 bytes do
    // not fit the key.
    const std::vector<Case> forged = {
        {"no record", std::string(kMap), [](auto& r) { r = {}; }},
        {"version 0", std::string(kMap), [](auto& r) { r.protectionVersion = 0; }},
        {"version 2", std::string(kMap), [](auto& r) { r.protectionVersion = 2; }},
        {"id 0", std::string(kMap), [](auto& r) { r.protectionId = 0; }},
        {"an empty map", "", [](auto&) {}},
        {"a space added", std::string(kMap) + " ", [](auto&) {}},
        {"keys reordered", R"({"sizeX":40,"name":"Лес","sizeY":30})", [](auto&) {}},
        {"another account", std::string(kMap), [](auto& r) { r.protectionAccountId = 13; }},
        {"another creation stamp", std::string(kMap), [](auto& r) { r.protectionCreated += 1; }},
        {"no digest", std::string(kMap), [](auto& r) { r.protectionHash.reset(); }},
        {"no signature", std::string(kMap), [](auto& r) { r.protectionSignature.reset(); }},
        {"an empty signature", std::string(kMap), [](auto& r) { r.protectionSignature = ""; }},
        {"a signature not in Base64", std::string(kMap), [](auto& r) { r.protectionSignature = "не base64!"; }},
        {"a short signature", std::string(kMap), [](auto& r) { r.protectionSignature = ToBase64(Bytes(16, 1)); }},
    };
    for (const Case& c : forged) {
        // A new copy for each case, so the changes do not add up.
        SharedMapsApi::Response r = genuine;
        c.change(r);
        EXPECT_FALSE(Verify(c.map, r)) << c.what;
    }
}

TEST(MapProtection, TheDigestIsComparedInAnyCaseButTheSignatureCoversTheLowerCaseOne) {
    SharedMapsApi::Response upperHash = Signed(kMap);
    // The signature was made before this change and still covers the lower-case digest, so the
    // record stays valid.
    upperHash.protectionHash = ToUpper(*upperHash.protectionHash);
    EXPECT_TRUE(Verify(kMap, upperHash));

    const std::string upperDigest = ToUpper(MapProtection::ToHex(Sha256(AsBytes(kMap))));
    // The digest in the record matches here, but the signed text contains its upper-case form. The
    // check builds that text with the lower-case one, so the signature does not fit.
    EXPECT_FALSE(Verify(kMap, Signed(kMap, 12, 34, upperDigest)));
}

TEST(MapProtection, WithoutTheServicesKeyNothingVerifies) {
    const SharedMapsApi::Response genuine = Signed(kMap);
    EXPECT_FALSE(MapProtection::Verify(kMap, genuine, "", ""));
    // An unreadable modulus must lead to a refusal and not to an error that escapes to the caller.
    EXPECT_FALSE(MapProtection::Verify(kMap, genuine, "***", ServiceKey().ExponentBase64()));
    // A well-formed key that did not make the signature, as opposed to the missing and malformed
    // ones above.
    const RsaKeyPair other = RsaKeyPair::Generate();
    EXPECT_FALSE(MapProtection::Verify(kMap, genuine, other.ModulusBase64(), other.ExponentBase64()));
}

TEST(MapProtection, ApplyCopiesTheRecordAndMarksTheDocumentVerified) {
    MapEditorMap map;
    SharedMapsApi::Response r = Signed(kMap);
    r.protectedAuthor.reset();
    // Sets the verified mark although `Verify` was not called here, so callers have to verify the
    // record before they apply it.
    MapProtection::Apply(map, r);
    EXPECT_EQ(map.protectionId, 7);
    // A record without an author leaves an empty name in the document.
    EXPECT_EQ(map.protectedAuthor, "");
    EXPECT_EQ(map.protectionHash, *r.protectionHash);
    EXPECT_EQ(map.protectionSignature, *r.protectionSignature);
    EXPECT_EQ(map.protectionCreated, 1700000000);
    EXPECT_TRUE(map.protectionVerified);
}

class SignedDownloads : public EditorPlay {
protected:
    void SetUp() override {
        // This state belongs to no object of the fixture, so it is set anew before each test.
        SharedMapsApi::SetPending(0);
        // A fatal failure here keeps the test body from running without an editor.
        ASSERT_TRUE(OpenEditor());
        // Saved before the first request, so that the list of the player's own maps has an owner
        // to go by.
        TokenStore::Save(server.TokenFor("Путник"));
    }

    SharedMapsApi::Response Send(SharedMapsApi::Fields fields) {
        // One of the two is filled by the callbacks. The wait below ends on either, so a refused
        // request does not use up the whole 40 seconds.
        std::optional<SharedMapsApi::Response> reply;
        std::optional<std::string> error;
        Editor().StartRoutine(SharedMapsApi::Post(
            Editor().Ui(), std::move(fields), std::nullopt,
            [&](SharedMapsApi::Response answer) { reply = std::move(answer); },
            [&](std::string text) { error = std::move(text); }));
        // The fatal ASSERT macros need a function that returns void, so failures are recorded here
        // and the function goes on.
        EXPECT_TRUE(RunUntil([&] { return reply || error; }, 40s));
        EXPECT_TRUE(reply) << error.value_or("");
        // After a failure the caller gets an empty response and stops at its own check for the
        // field it needs.
        return reply.value_or(SharedMapsApi::Response{});
    }
};

TEST_F(SignedDownloads, WhatTheStandInServesVerifiesUnderTheDeploymentsKeyUntilItIsTamperedWith) {
    Send({{"action", "upload"},
          {"title", "Лес"},
          {"map", std::string(kMap)},
          {"character_name", "Путник"},
          {"replace_id", "0"},
          {"preview", ""}});
    // The reply to the upload is not used: the map's id is taken from the list of the player's own
    // maps, which must hold exactly this one.
    const SharedMapsApi::Response mine = Send({{"action", "list"}, {"sort", "mine"}, {"mine", "1"}, {"page", "0"}});
    ASSERT_TRUE(mine.maps && mine.maps->size() == 1);
    const std::string id = std::to_string(mine.maps->at(0).id);

    const SharedMapsApi::Response download = Send({{"action", "get"}, {"id", id}});
    ASSERT_TRUE(download.map);
    // Checks the text exactly as downloaded, with the key from the connection settings.
    EXPECT_TRUE(MapProtection::Verify(*download.map, download));

    // Without the service's key in the deployment nothing verifies.
    ConnectionSettings& settings = Service<ConnectionSettings>();
    // Empties the key and keeps the old value in one step. The settings are shared, so the key is
    // put back right after the check, which is not fatal and cannot skip that line.
    const std::string modulus = std::exchange(settings.mapSigningModulus, "");
    EXPECT_FALSE(MapProtection::Verify(*download.map, download));
    settings.mapSigningModulus = modulus;

    // Set only after the good download, so the same map id verifies first and fails once the
    // server alters what it sends.
    server.State<standin::SharedWebFaults>().tamper = true;
    const SharedMapsApi::Response tampered = Send({{"action", "get"}, {"id", id}});
    // The map must still arrive. Otherwise the refusal below would only show that there was no
    // text.
    ASSERT_TRUE(tampered.map);
    EXPECT_FALSE(MapProtection::Verify(*tampered.map, tampered));
}

}  // namespace
}  // namespace cinder
