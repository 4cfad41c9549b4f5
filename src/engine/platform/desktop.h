#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/routines/background_task.h"

namespace cinder {

/// The clipboard and the opening of links: `Service<Desktop>().OpenUrl(address)`.
/// This class keeps both to itself, which suits tests; the installed game gets a `SystemDesktop`.
class Desktop {
public:
    virtual ~Desktop() = default;

    /// Opens an http, https or file address in the player's own program for it. Anything else is refused with a
    /// warning, and false. Whether that program could show it is known only a moment later: when it could not (there
    /// is none, or it failed), `failed` runs on the main thread.
    bool OpenUrl(std::string_view address, std::function<void()> failed = {});
    /// Opens a file or folder likewise.
    bool OpenPath(const std::filesystem::path& path, std::function<void()> failed = {});

    virtual std::string Clipboard() const { return _clipboard; }
    virtual void SetClipboard(std::string_view text) { _clipboard = text; }

    /// The addresses that would have been opened, oldest first.
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }
    /// From now on no address opens, as on a computer without a browser.
    void FailLaunches() { _launchesFail = true; }

private:
    /// Hands the address over; the task tells whether it was shown.
    virtual BackgroundTask<bool> Launch(const std::string& address);

    std::string _clipboard;
    std::vector<std::string> _openedUrls;
    bool _launchesFail = false;
};

/// The player's real desktop. Its clipboard works while the game has a window.
class SystemDesktop final : public Desktop {
public:
    std::string Clipboard() const override;
    void SetClipboard(std::string_view text) override;

private:
    BackgroundTask<bool> Launch(const std::string& address) override;
};

}  // namespace cinder
