/*
 * Tests the parts of the platform layer: secrets and preferences, opening links, taking addresses
 * apart, and loading shared libraries. Where services are needed, the life of an Application
 * stands for one run of the game, so a scope that ends means a game that was closed. What the
 * system's opener answers comes back over later frames, which is why that test has a fixture able
 * to run them.
 */
#include <cstdlib>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/log.h"
#include "engine/platform/desktop.h"
#include "engine/platform/install.h"
#include "engine/platform/shared_library.h"
#include "engine/platform/storage/folders.h"
#include "engine/platform/storage/preferences.h"
#include "engine/platform/storage/secret_store.h"
#include "engine/platform/web/url.h"
#include "engine/scene/application.h"
#include "tests/support/common/temporary_folder.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

TEST(Platform, UninstalledItLeavesNothingBehind) {
    std::filesystem::path data;
    {
        // InstallPlatform is not called, so the services are those an application has by itself.
        // The path must be asked for while it lives, and looked for after its end.
        const Application app;
        data = Service<Folders>().Data();
        ASSERT_TRUE(Service<SecretStore>().Protect("token"));
    }
    EXPECT_FALSE(std::filesystem::exists(data));
}

TEST(Platform, AProtectedTokenOutlivesARestart) {
    const TemporaryFolder folder;
    {
        // The inner scope closes the first run before the second begins, so the token passes
        // between them through the folder alone. That folder does not exist yet and has to be made
        // by the first installation.
        const Application app;
        InstallPlatform("game", folder.Path() / "new");
        Service<Preferences>().SetString("Token", Service<SecretStore>().Protect("token").value());
    }
    const Application app;
    InstallPlatform("game", folder.Path() / "new");
    EXPECT_EQ(Service<SecretStore>().Unprotect(Service<Preferences>().GetString("Token")), "token");
}

TEST(Desktop, OpensOnlyWebAndFileAddresses) {
    const Application app;
    Desktop desktop;
    // Refused are an empty text, one that a program would take for an option, a bare path, schemes
    // other than web and file, and a web address with a line break in it.
    for (const auto* address : {"", "--help", "/bin/sh", "javascript:alert(1)", "ssh://host", "http://a/\nb"}) {
        EXPECT_FALSE(desktop.OpenUrl(address)) << address;
    }
    desktop.OpenUrl("https://game.example/магазин?id=1;x");
    // In a path # is an ordinary character but in an address it starts the fragment, so it is
    // escaped as %23 and the space as %20. The web address above is passed on as it stands.
    desktop.OpenPath("/logs/a b#1");
    EXPECT_THAT(desktop.OpenedUrls(),
                testing::ElementsAre("https://game.example/магазин?id=1;x", "file:///logs/a%20b%231"));
}

class DesktopOpener : public EngineTest {};

// The desktop's opener is asked and its answer waited for: SDL left it to run alone and told of every link as opened,
// where the computer had no opener or the opener found no browser.
TEST_F(DesktopOpener, ALinkThatTheOpenerCannotShowIsToldOf) {
    const TemporaryFolder folder;
    // Copied into a string, as the pointer that getenv returns need not survive the setenv below.
    const std::string path = std::getenv("PATH");
    // With the temporary folder as the whole PATH, the only xdg-open to be found is the one this
    // test writes. Its script still runs, because /bin/sh is named by its full path and exit is
    // built into the shell.
    setenv("PATH", folder.Path().c_str(), 1);
    struct Case {
        const char* opener;  ///< Its script, or none.
        bool failed;
    };
    for (const Case& each : {Case{nullptr, true}, Case{"exit 3", true}, Case{"exit 0", false}}) {
        const std::filesystem::path opener = folder.Path() / "xdg-open";
        std::filesystem::remove(opener);
        if (each.opener) {
            std::ofstream(opener) << "#!/bin/sh\n" << each.opener << "\n";
            std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        }
        SystemDesktop desktop;
        bool failed = false;
        // The result is true in all three cases, since it says that the address was accepted. That
        // the opener is absent or ended with an error is told through the callback, once frames
        // have run.
        EXPECT_TRUE(desktop.OpenUrl("https://game.example/shop", [&] { failed = true; }));
        RunFrames(3);
        EXPECT_EQ(failed, each.failed) << (each.opener ? each.opener : "no opener");
    }
    setenv("PATH", path.c_str(), 1);
}

TEST(Url, ComesApartAndTogetherInNormalForm) {
    // Scheme and host become lower case, 443 is dropped as the usual port of https, and /a/../b
    // shrinks to /b. The origin leaves out the login, while the whole address keeps it.
    const Url url = Url::Parse("HTTPS://me:pw@Game.Example:443/a/../b?q=1#top").value();
    EXPECT_EQ(url.Origin(), "https://game.example");
    EXPECT_EQ(url.PathAndQuery(), "/b?q=1");
    EXPECT_EQ(url.ToString(), "https://me:pw@game.example/b?q=1#top");
    // Port 8082 is not the usual one for http and stays, the brackets of an IPv6 host stay too,
    // and an empty path becomes a slash.
    EXPECT_EQ(Url::Parse("http://[::1]:8082").value().ToString(), "http://[::1]:8082/");
    for (const auto* text : {"", "game.example/a", "/a", "http://", "http://a:x/"})
        EXPECT_FALSE(Url::Parse(text)) << text;
}

TEST(Url, KnowsLoopbackHosts) {
    for (const auto* text : {"http://LocalHost", "http://127.9.0.1", "http://[::1]"}) {
        EXPECT_TRUE(Url::Parse(text).value().IsLoopback()) << text;
    }
    // The first host merely begins like a loopback address, and in the second localhost is the
    // user name and example the host.
    for (const auto* text : {"http://127.0.0.1.example", "http://localhost@example", "http://192.0.2.1"}) {
        EXPECT_FALSE(Url::Parse(text).value().IsLoopback()) << text;
    }
}

TEST(Url, EscapesAndUnescapes) {
    EXPECT_EQ(EscapeUrl("я a+b&~"), "%D1%8F%20a%2Bb%26~");
    // The slash is escaped too, so this is meant for one piece of an address and not for a whole
    // one.
    EXPECT_EQ(EscapeUrl("Az09-._~/?#%\x7F"), "Az09-._~%2F%3F%23%25%7F");
    EXPECT_EQ(EscapeUrl(""), "");
    // A plus stays a plus, and a byte that is not valid UTF-8 becomes U+FFFD. A percent sign
    // without two hex digits after it is kept: in %%41 the first one stays and %41 is read as A.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"%D1%8F+%FF%", "я+\uFFFD%"},
        {"%d1%8f", "я"},
        {"%4", "%4"},
        {"%4G%41", "%4GA"},
        {"a%2", "a%2"},
        {"%%41", "%A"},
        {"", ""},
    };
    for (const auto& [text, plain] : cases) EXPECT_EQ(UnescapeUrl(text), plain) << text;
}

TEST(SharedLibrary, FindsTheFunctionsOfASystemLibrary) {
    const auto library = SharedLibrary::Open("libz.so.1", "nothing is packed");
    ASSERT_TRUE(library);
    const char* (*version)() = nullptr;
    // Find writes the address into the pointer it is given, so the pointer's type has to match the
    // function's real signature.
    ASSERT_TRUE(library->Find(version, "zlibVersion"));
    EXPECT_THAT(version(), testing::StartsWith("1."));
}

TEST(SharedLibrary, SaysWhatIsMissingAndWhatTheGameDoesWithoutIt) {
    std::vector<std::string> warnings;
    const Log::Hook hook([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Warning) warnings.emplace_back(message);
    });
    EXPECT_FALSE(SharedLibrary::Open("libcinder-absent.so.1", "the game does without"));
    // The second argument is remembered by the opened library and repeated when one of its
    // functions is missing, so both warnings tell what the game loses.
    const auto zlib = SharedLibrary::Open("libz.so.1", "nothing is packed");
    ASSERT_TRUE(zlib);
    void (*absent)() = nullptr;
    EXPECT_FALSE(zlib->Find(absent, "cinder_absent"));
    EXPECT_THAT(warnings, testing::ElementsAre(testing::AllOf(testing::HasSubstr("libcinder-absent.so.1"),
                                                              testing::HasSubstr("the game does without")),
                                               testing::AllOf(testing::HasSubstr("libz.so.1 has no cinder_absent"),
                                                              testing::HasSubstr("nothing is packed"))));
}

}  // namespace
}  // namespace cinder
