#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/desktop.h"
#include "engine/platform/install.h"
#include "engine/platform/storage/folders.h"
#include "engine/platform/storage/preferences.h"
#include "engine/platform/storage/secret_store.h"
#include "engine/platform/web/url.h"
#include "engine/scene/application.h"
#include "tests/support/common/temporary_folder.h"

namespace cinder {
namespace {

TEST(Platform, UninstalledItLeavesNothingBehind) {
    std::filesystem::path data;
    {
        const Application app;
        data = Service<Folders>().Data();
        ASSERT_TRUE(Service<SecretStore>().Protect("token"));
    }
    EXPECT_FALSE(std::filesystem::exists(data));
}

TEST(Platform, AProtectedTokenOutlivesARestart) {
    const TemporaryFolder folder;
    {
        const Application app;
        InstallPlatform("game", folder.Path() / "new");
        Service<Preferences>().SetString("Token", Service<SecretStore>().Protect("token").value());
    }
    const Application app;
    InstallPlatform("game", folder.Path() / "new");
    EXPECT_EQ(Service<SecretStore>().Unprotect(Service<Preferences>().GetString("Token")), "token");
}

TEST(Desktop, OpensOnlyWebAndFileAddresses) {
    Desktop desktop;
    for (const auto* address : {"", "--help", "/bin/sh", "javascript:alert(1)", "ssh://host", "http://a/\nb"}) {
        EXPECT_FALSE(desktop.OpenUrl(address)) << address;
    }
    desktop.OpenUrl("https://game.example/магазин?id=1;x");
    desktop.OpenPath("/logs/a b#1");
    EXPECT_THAT(desktop.OpenedUrls(),
                testing::ElementsAre("https://game.example/магазин?id=1;x", "file:///logs/a%20b%231"));
}

TEST(Url, ComesApartAndTogetherInNormalForm) {
    const Url url = Url::Parse("HTTPS://me:pw@Game.Example:443/a/../b?q=1#top").value();
    EXPECT_EQ(url.Origin(), "https://game.example");
    EXPECT_EQ(url.PathAndQuery(), "/b?q=1");
    EXPECT_EQ(url.ToString(), "https://me:pw@game.example/b?q=1#top");
    EXPECT_EQ(Url::Parse("http://[::1]:8082").value().ToString(), "http://[::1]:8082/");
    for (const auto* text : {"", "game.example/a", "/a", "http://", "http://a:x/"})
        EXPECT_FALSE(Url::Parse(text)) << text;
}

TEST(Url, KnowsLoopbackHosts) {
    for (const auto* text : {"http://LocalHost", "http://127.9.0.1", "http://[::1]"}) {
        EXPECT_TRUE(Url::Parse(text).value().IsLoopback()) << text;
    }
    for (const auto* text : {"http://127.0.0.1.example", "http://localhost@example", "http://192.0.2.1"}) {
        EXPECT_FALSE(Url::Parse(text).value().IsLoopback()) << text;
    }
}

TEST(Url, EscapesAndUnescapes) {
    EXPECT_EQ(EscapeUrl("я a+b&~"), "%D1%8F%20a%2Bb%26~");
    EXPECT_EQ(UnescapeUrl("%D1%8F+%FF%"), "я+\uFFFD%");
}

}  // namespace
}  // namespace cinder
