#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "base/ref.h"
#include "client/outlets/notice_text.h"
#include "client/shell/kit/text/localized_text.h"
#include "engine/ui/graphics/label.h"

/// What the clan windows share of the journal, the HUD and the player registry.
namespace cinder::ClanParts {

void ShowLoading();
void HideLoading();
/// Hides the journal's profile, friends and group pages, over which the clan section opens.
void HideJournalNeighbours();
/// The journal's information box.
void ShowJournalInformation(const NoticeText& text);
/// The HUD's notice panel.
void HudNotice(const NoticeText& text);
/// The HUD's fading line.
void HudNotification(const NoticeText& text);
/// The player's clan as the registry knows it; empty without one.
std::string RegistryClanName();
void SetRegistryClanName(std::string_view name);
/// The name of the player whose profile is shown; empty without one.
std::string ProfileShownName();

/// A label that shows the key in the player's language, filled with the arguments.
template <class... Args>
void Say(const Ref<Label>& label, std::string_view key, Args&&... arguments) {
    if (!label) return;
    LocalizedText& text = LocalizedText::Bind(*label, key);
    if constexpr (sizeof...(Args) > 0) text.SetArgs(std::forward<Args>(arguments)...);
}
/// A label that shows a text as it stands, a server's or a player's.
inline void SetPlain(const Ref<Label>& label, std::string_view text) {
    if (!label) return;
    LocalizedText::Clear(*label);
    label->SetText(text);
}

}  // namespace cinder::ClanParts
