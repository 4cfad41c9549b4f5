#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "client/shell/localization/l.h"

namespace cinder {

/// What a notice or a panel of information says, made again when the player changes the language while it shows.
class NoticeText {
public:
    NoticeText() = default;
    /// A text that is none of ours, as it stands, or translated as it is made where a "srv." key knows it.
    NoticeText(std::string_view text) : _text(text) {}
    NoticeText(const std::string& text) : _text(text) {}
    NoticeText(const char* text) : _text(text) {}

    /// The same for a text that a server sent, which is marked as the server's where it shows: it may have come in the
    /// player's language already, as the connection translates the notices that it passes on, and then nothing can
    /// say it again in another.
    static NoticeText FromServer(std::string_view text) {
        NoticeText notice(text);
        notice._fromServer = true;
        return notice;
    }

    /// The text of a key with its "{0}" filled in. An argument may be a function that gives a text, as a name of ours
    /// does, so that it too follows the language.
    template <class... Args>
    static NoticeText Of(std::string_view key, Args&&... arguments) {
        NoticeText notice;
        notice._make = [key = std::string(key), fill = L::Filling(std::forward<Args>(arguments)...)] {
            return fill(key);
        };
        return notice;
    }

    /// What `make` gives, for a text of ours that is more than one key's, made again at each change of language.
    static NoticeText Made(std::function<std::string()> make) {
        NoticeText notice;
        notice._make = std::move(make);
        return notice;
    }

    /// In the player's language now, with the names of the catalogs that a server's text fills in.
    std::string Make() const { return _make ? _make() : L::SrvWithNames(_text); }
    bool IsEmpty() const { return !_make && _text.empty(); }
    bool IsFromServer() const { return _fromServer; }

private:
    std::string _text;
    std::function<std::string()> _make;
    bool _fromServer = false;
};

}  // namespace cinder
