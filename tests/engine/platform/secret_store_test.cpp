/*
 * Checks where the secret store keeps its key and what becomes of stored secrets when the keyring
 * or the key file changes. The pretend keyring's state lives in the fixture, so two stores from
 * NewStore share what the keyring and the disk hold but no memory, as two runs of the game do.
 */
#include "engine/platform/storage/secret_store.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "engine/platform/storage/files.h"
#include "engine/platform/storage/folders.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

class SecretStoreTest : public EngineTest {
protected:
    /// A store as a new run of the game would make it.
    SecretStore NewStore() { return SecretStore(std::make_unique<Keyring>(*this)); }

    bool hasKeyring = true;
    std::optional<std::string> keyInKeyring;
    std::filesystem::path keyFile = Service<Folders>().Data() / "secret.key";

private:
    struct Keyring final : KeyKeeper {
        explicit Keyring(SecretStoreTest& owner) : test(owner) {}
        // While hasKeyring is false the key is out of reach but not forgotten, and Store reports
        // failure, which sends the store to its key file.
        std::optional<std::string> Load() override { return test.hasKeyring ? test.keyInKeyring : std::nullopt; }
        bool Store(const std::string& key) override {
            if (test.hasKeyring) test.keyInKeyring = key;
            return test.hasKeyring;
        }
        SecretStoreTest& test;
    };
};

TEST_F(SecretStoreTest, WithAKeyringNothingOnDiskRevealsTheSecret) {
    const std::string text = NewStore().Protect("token").value();
    EXPECT_FALSE(Contains(text, "token"));
    EXPECT_FALSE(std::filesystem::exists(keyFile));
    EXPECT_EQ(NewStore().Unprotect(text), "token");

    hasKeyring = false;
    // The key was in the keyring alone, so a run without it gets no secret, and no exception
    // either.
    EXPECT_EQ(NewStore().Unprotect(text), std::nullopt);
}

TEST_F(SecretStoreTest, WithoutOneTheKeyIsInAnOwnerOnlyFileThatStaysValid) {
    hasKeyring = false;
    const std::string text = NewStore().Protect("token").value();
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(keyFile).permissions(), perms::owner_read | perms::owner_write);

    // A keyring that turns up later must not replace the key already in the file, or the earlier
    // text could no longer be opened.
    hasKeyring = true;
    EXPECT_TRUE(NewStore().Protect("another"));
    EXPECT_EQ(NewStore().Unprotect(text), "token");
}

TEST_F(SecretStoreTest, ADamagedKeyLosesOldSecretsButNotNewOnes) {
    const std::string old = SecretStore().Protect("old").value();
    ASSERT_TRUE(ReplaceFile(keyFile, "AAAA"));
    EXPECT_EQ(SecretStore().Unprotect(old), std::nullopt);
    EXPECT_EQ(SecretStore().Unprotect("plain"), std::nullopt);

    // The damaged key is replaced by a new one that is written down, as the next store opens what
    // this one protected.
    const std::string fresh = SecretStore().Protect("new").value();
    EXPECT_EQ(SecretStore().Unprotect(fresh), "new");
}

}  // namespace
}  // namespace cinder
