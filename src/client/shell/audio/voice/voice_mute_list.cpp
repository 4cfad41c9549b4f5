/*
 * Keeps the muted names as a set in memory and writes the whole set back to the preferences as one
 * joined string after each change.
 */
#include "client/shell/audio/voice/voice_mute_list.h"

#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

constexpr std::string_view kSeparator = "|";

}  // namespace

void VoiceMuteList::LoadMuted() {
    const auto names =
        Split(Service<Preferences>().GetString(MutePrefsKey), kSeparator, {.dropEmpty = true, .trim = true});
    _muted = {names.begin(), names.end()};
}

bool VoiceMuteList::Set(std::string_view name, bool muted) {
    // A blank name or an unchanged state returns early, so nothing is saved.
    if (IsBlank(name) || Contains(name) == muted) return false;
    if (muted) {
        // Trimmed to match the lookup in `Contains`.
        _muted.insert(Trim(name));
    } else {
        _muted.erase(Trim(name));
    }
    SaveMuted();
    return true;
}

void VoiceMuteList::SaveMuted() const {
    Service<Preferences>().SetString(MutePrefsKey, Join(_muted, kSeparator));
}

}  // namespace cinder
