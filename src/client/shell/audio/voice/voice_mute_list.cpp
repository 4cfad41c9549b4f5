#include "client/shell/audio/voice/voice_mute_list.h"

#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

constexpr std::string_view kSeparator = "|";

}  // namespace

void VoiceMuteList::LoadMuted() {
    const auto names =
        Split(Service<Preferences>().GetString(kMutePrefsKey), kSeparator, {.dropEmpty = true, .trim = true});
    _muted = {names.begin(), names.end()};
}

bool VoiceMuteList::Set(std::string_view name, bool muted) {
    if (IsBlank(name) || Contains(name) == muted) return false;
    if (muted) {
        _muted.insert(Trim(name));
    } else {
        _muted.erase(Trim(name));
    }
    Service<Preferences>().SetString(kMutePrefsKey, Join(_muted, kSeparator));
    return true;
}

}  // namespace cinder
