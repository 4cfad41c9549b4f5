// The data folder cannot be written, because it is read-only or the disk is full. The game says so in its log and goes
// on: the player signs in, enters the world and changes a setting, which holds for the session.

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "base/log.h"
#include "base/scope_exit.h"
#include "base/text.h"
#include "client/startup/loading/token_store.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

enum class Fault { ReadOnly, Full };

/// Collects the warnings that are logged, from any thread, while it exists.
class WarningCapture {
public:
    bool Has(std::string_view text) {
        const std::scoped_lock lock(_mutex);
        return std::ranges::any_of(_warnings, [&](const std::string& warning) { return Contains(warning, text); });
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _warnings;
    Log::Hook _hook{[this](LogLevel level, std::string_view message) {
        if (level != LogLevel::Warning) return;
        const std::scoped_lock lock(_mutex);
        _warnings.emplace_back(message);
    }};
};

/// Whether this thread, and those it starts, may write where the permissions forbid it, as the superuser may.
void OverrideFilePermissions(bool allowed) {
    __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0) return;
    const uint32_t bit = CAP_TO_MASK(CAP_DAC_OVERRIDE);
    if (!(data[0].permitted & bit)) return;
    data[0].effective = allowed ? data[0].effective | bit : data[0].effective & ~bit;
    syscall(SYS_capset, &header, data);
}

/// Makes the data folder unwritable while it exists, for the game that starts after it.
class Unwritable {
public:
    Unwritable(Fault fault, const std::filesystem::path& folder) : _fault(fault), _folder(folder) {
        if (fault == Fault::ReadOnly) {
            SetWritable(false);
            OverrideFilePermissions(false);
            return;
        }
        // A file may not grow at all: every write fails as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &_limit);
        const rlimit none{.rlim_cur = 0, .rlim_max = _limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;
    ~Unwritable() {
        if (_fault == Fault::ReadOnly) {
            OverrideFilePermissions(true);
            SetWritable(true);
            return;
        }
        setrlimit(RLIMIT_FSIZE, &_limit);
        signal(SIGXFSZ, SIG_DFL);
    }

private:
    /// The folder and everything in it.
    void SetWritable(bool writable) const {
        namespace fs = std::filesystem;
        const auto change = [&](const fs::path& path) {
            fs::permissions(path, fs::perms::owner_write, writable ? fs::perm_options::add : fs::perm_options::remove);
        };
        change(_folder);
        for (const auto& entry : fs::recursive_directory_iterator(_folder)) change(entry.path());
    }

    Fault _fault;
    std::filesystem::path _folder;
    rlimit _limit{};
};

class UnwritableDataFolder : public Play, public testing::WithParamInterface<Fault> {};

TEST_P(UnwritableDataFolder, IsLoggedAndTheGameGoesOn) {
    TokenStore::Save(server.TokenFor("Путник"));
    session.Quit();
    WarningCapture warnings;
    {
        const Unwritable broken(GetParam(), session.DataFolder());
        session.Restart();
        AcceptTerms();
        ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == "Menu_Online_1"; }, 30s));
        player.Click("Путник").Click("PlayButton");
        ASSERT_TRUE(RunUntil(HasLocalPlayer, 30s));
        Service<Preferences>().SetInt("sturdy.probe", 7);
        RunFor(3s);
        EXPECT_EQ(Service<Preferences>().GetInt("sturdy.probe"), 7);
        EXPECT_TRUE(warnings.Has("[Preferences]"));
        session.Quit();
    }
    session.Restart();  // For the fixture, which ends the game itself.
}

INSTANTIATE_TEST_SUITE_P(Faults, UnwritableDataFolder, testing::Values(Fault::ReadOnly, Fault::Full),
                         [](const testing::TestParamInfo<Fault>& info) {
                             return info.param == Fault::ReadOnly ? "ReadOnly" : "Full";
                         });

}  // namespace
}  // namespace cinder
