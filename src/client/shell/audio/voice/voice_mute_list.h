#pragma once

#include <set>
#include <string>
#include <string_view>

#include "base/text.h"

namespace cinder {

/// The players whose voice this device ignores, kept in the preferences. Case and surrounding blanks do not count.
class VoiceMuteList {
public:
    static constexpr std::string_view MutePrefsKey = "voice.muted_players";

    void LoadMuted();
    bool Contains(std::string_view name) const { return _muted.contains(TrimView(name)); }
    /// Returns whether that was a change.
    bool Set(std::string_view name, bool muted);

private:
    void SaveMuted() const;

    std::set<std::string, IgnoreCaseLess> _muted;
};

}  // namespace cinder
