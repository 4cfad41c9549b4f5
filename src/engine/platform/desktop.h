#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cinder {

/// The clipboard and the opening of links: `Service<Desktop>().OpenUrl(address)`.
/// This class keeps both to itself, which suits tests; the installed game gets a `SystemDesktop`.
class Desktop {
public:
    virtual ~Desktop() = default;

    /// Opens an http, https or file address in the player's own program for it. Anything else is refused with a
    /// warning.
    bool OpenUrl(std::string_view address);
    /// Opens a file or folder likewise.
    bool OpenPath(const std::filesystem::path& path);

    virtual std::string Clipboard() const { return _clipboard; }
    virtual void SetClipboard(std::string_view text) { _clipboard = text; }

    /// The addresses that would have been opened, oldest first.
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }

private:
    virtual bool Launch(const std::string& address);

    std::string _clipboard;
    std::vector<std::string> _openedUrls;
};

/// The player's real desktop. Its clipboard works while the game has a window.
class SystemDesktop final : public Desktop {
public:
    std::string Clipboard() const override;
    void SetClipboard(std::string_view text) override;

private:
    bool Launch(const std::string& address) override;
};

}  // namespace cinder
