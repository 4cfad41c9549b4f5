#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "shared/protocol/messages/social/chat.h"

namespace cinder {

/// One stored line of a channel.
struct ChatLine {
    std::string Name;
    std::string Text;
    ChatChannel Channel = ChatChannel::Location;
    int64_t TimeMs = 0;  ///< Unix milliseconds; below 1 no time is shown.
};

/// One stored private message.
struct PmLine {
    std::string Name;  ///< The sender.
    std::string Text;
    int64_t TimeMs = 0;
};

/// How many lines a broadcast leaves in a channel or a conversation.
inline constexpr size_t kChatLinesKept = 100;
/// How much of a conversation's last message its contact shows, in UTF-16 units.
inline constexpr int kContactPreviewLength = 40;

/// Appends a line; when the list then holds more than `kChatLinesKept`, drops its oldest one and says so. A list that
/// a history filled beyond the cap keeps its length, since only one line goes for each that comes.
template <class Line>
bool AppendChatLine(std::vector<Line>& lines, Line line) {
    lines.push_back(std::move(line));
    if (lines.size() <= kChatLinesKept) return false;
    lines.erase(lines.begin());
    return true;
}

/// "[dd.MM HH:mm] " in local time, or empty for a time below 1. Any 64-bit value gives a date.
std::string ChatTimePrefix(int64_t timeMs);

/// The colours of a row's parts.
struct ChatRowColors {
    Color time;
    Color name;
    Color text;
};

/// A row as it shows: the time, the name, ": " and the text, each in its colour. The name and the text are the players'
/// own and are shown as they were written, never read as tags.
std::string ChatRowText(std::string_view timePrefix, std::string_view name, std::string_view text,
                        const ChatRowColors& colors);

/// The last message of a conversation as its contact shows it: at most 40 UTF-16 units, then "…", never cutting a
/// character in half.
std::string ContactPreview(std::string_view lastMessage);

/// A contact: the name, the unread count in parentheses when there is one, and the preview on a line of its own.
std::string ContactRowText(std::string_view name, int32_t unread, std::string_view preview);

/// The key of a channel's name, "chat.channel_location" for any value it does not know.
std::string_view ChannelNameKey(ChatChannel channel);

}  // namespace cinder
