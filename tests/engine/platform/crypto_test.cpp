/*
 * Pins down hashing, Base64, sealing and RSA with known values, round trips and altered input.
 * Operations that can fail hand back an empty result, so value() marks the calls that must succeed
 * and EXPECT_FALSE those that must be refused. The generated RSA pair goes through its PEM form
 * and its public half through XML before use, so a loss in either conversion breaks the encryption
 * test too.
 */
#include "engine/platform/crypto/crypto.h"

#include <gtest/gtest.h>

#include "engine/platform/crypto/encoding.h"
#include "engine/platform/crypto/rsa.h"
#include "tests/engine/platform/rsa_samples.h"

namespace cinder {
namespace {

TEST(Crypto, Sha256MatchesTheStandardsExample) {
    EXPECT_EQ(ToHex(Sha256(AsBytes("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Crypto, Base64HandlesEveryPaddingAndRefusesMalformedText) {
    // FB FF splits into the six-bit values 62, 63 and 60, which are +, / and 8. The first two are
    // the signs that the URL form replaces with - and _, and it drops the padding as well.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xFB\xFF", "+/8="}};
    for (const auto& [data, text] : cases) {
        EXPECT_EQ(ToBase64(AsBytes(data)), text);
        EXPECT_EQ(AsText(FromBase64(text).value()), data);
    }
    EXPECT_EQ(ToBase64Url(AsBytes("\xFB\xFF")), "-_8");
    // Blanks and line breaks are skipped wherever they stand, even inside a group of four; the
    // samples in rsa_samples.h depend on this.
    EXPECT_EQ(AsText(FromBase64(" Zm\r\n9v\n").value()), "foo");
    for (const auto* text : {"Zg", "Z===", "Zg=a", "Zg==Zg==", "Zm9!", "===="}) EXPECT_FALSE(FromBase64(text)) << text;
}

TEST(Crypto, SealedDataOpensOnlyUnalteredAndWithItsKey) {
    const Bytes key = SecureRandomBytes(kSealKeySize);
    const Bytes sealed = Seal(AsBytes("token"), key);
    EXPECT_EQ(AsText(Unseal(sealed, key).value()), "token");
    // The same text and key must not give the same bytes twice, so equal secrets cannot be told by
    // their sealed form.
    EXPECT_NE(Seal(AsBytes("token"), key), sealed);
    EXPECT_EQ(Unseal(Seal({}, key), key), Bytes());
    EXPECT_FALSE(Unseal(sealed, SecureRandomBytes(kSealKeySize)));
    // Goes through the whole sealed text: one bit flipped at this place, and then the text cut off
    // just before it, from empty up to one byte short.
    for (size_t place = 0; place < sealed.size(); ++place) {
        Bytes altered = sealed;
        altered[place] ^= 1;
        EXPECT_FALSE(Unseal(altered, key));
        EXPECT_FALSE(Unseal(ByteView(sealed).first(place), key));
    }
}

TEST(Rsa, OnlyThePairReadsWhatItsPublishedKeyEncrypted) {
    const RsaKeyPair pair = RsaKeyPair::FromPem(RsaKeyPair::Generate().ToPem()).value();
    const RsaPublicKey published = RsaPublicKey::FromXml(pair.ToXml()).value();

    // The key's block is 256 bytes, which is 344 characters in Base64, and the padding takes 42 of
    // them, so 214 is the longest text that fits and 215 must be refused.
    const Bytes longest(214, 'x');
    Bytes encrypted = published.Encrypt(longest).value();
    EXPECT_EQ(ToBase64(encrypted).size(), 344u);
    EXPECT_EQ(pair.Decrypt(encrypted), longest);
    encrypted.back() ^= 1;
    EXPECT_FALSE(pair.Decrypt(encrypted));
    EXPECT_FALSE(published.Encrypt(Bytes(215, 'x')));
    EXPECT_TRUE(published.Verify(AsBytes("map"), pair.Sign(AsBytes("map"))));
}

TEST(Rsa, VerifiesASignatureMadeElsewhere) {
    const RsaPublicKey key = RsaPublicKey::FromXml(kSampleKeyXml).value();
    const Bytes signature = FromBase64(kSampleSignature).value();
    EXPECT_TRUE(key.Verify(AsBytes("signed text"), signature));
    EXPECT_FALSE(key.Verify(AsBytes("signed text."), signature));
    EXPECT_FALSE(key.Verify(AsBytes("signed text"), {}));
}

TEST(Rsa, RefusesMalformedKeys) {
    for (const auto* xml : {"", "<RSAKeyValue>", "<RSAKeyValue><Exponent>AQAB</Exponent></RSAKeyValue>",
                            "<RSAKeyValue><Modulus>?</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>"}) {
        EXPECT_FALSE(RsaPublicKey::FromXml(xml)) << xml;
    }
}

}  // namespace
}  // namespace cinder
