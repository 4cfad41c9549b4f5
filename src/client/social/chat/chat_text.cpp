/*
 * Builds the strings that chat rows and contacts show, without keeping any state. ChatTimePrefix
 * gives the plain prefix, which serves both ChatRowText and the measuring of the name's place.
 */
#include "client/social/chat/chat_text.h"

#include <fmt/format.h>

#include "base/date_time.h"
#include "base/text.h"
#include "engine/scene/time.h"
#include "engine/text/rich_text.h"

namespace cinder {

std::string ChatTimePrefix(int64_t timeMs) {
    if (timeMs < 1) return {};
    // The division drops the milliseconds, so 1999 counts as second 1.
    const DateTime local = DateTime::FromUnixSeconds(timeMs / 1000) + Time::LocalOffset();
    return "[" + local.ToString("dd.MM HH:mm") + "] ";
}

namespace {

std::string Coloured(const Color& color, std::string_view text) {
    return fmt::format("<color=#{}>{}</color>", color.ToHexRgba(), text);
}

}  // namespace

std::string ChatRowText(std::string_view timePrefix, std::string_view name, std::string_view text,
                        const ChatRowColors& colors) {
    std::string row;
    // The prefix goes in unescaped because it holds only a formatted date, unlike the name and the
    // text, whose tags must lose their meaning.
    if (!timePrefix.empty()) row += Coloured(colors.time, timePrefix);
    row += Coloured(colors.name, EscapeRichText(name));
    row += ": ";
    row += Coloured(colors.text, EscapeRichText(text));
    return row;
}

std::string ContactPreview(std::string_view lastMessage) {
    // A message of 40 units stays whole; one of 41 is cut to at most 40 and gains the ellipsis.
    if (Utf16Length(lastMessage) <= kContactPreviewLength) return std::string(lastMessage);
    return Utf16Left(lastMessage, kContactPreviewLength) + "…";
}

std::string ContactRowText(std::string_view name, int32_t unread, std::string_view preview) {
    // With 3 unread the first line reads "Ann (3)", with none just "Ann".
    if (unread < 1) return fmt::format("{}\n{}", name, preview);
    return fmt::format("{} ({})\n{}", name, unread, preview);
}

std::string_view ChannelNameKey(ChatChannel channel) {
    switch (channel) {
        case ChatChannel::Group: return "chat.channel_group";
        case ChatChannel::Clan: return "chat.channel_clan";
        case ChatChannel::Global: return "chat.channel_global";
        default: return "chat.channel_location";
    }
}

}  // namespace cinder
