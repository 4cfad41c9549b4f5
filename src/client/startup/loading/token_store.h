#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cinder {

/// The one account token that lets the next start sign in without a password. It is kept in the preferences under
/// "Token", encrypted by the platform's secret store; a value saved in the clear by an older build is still read.
namespace TokenStore {

inline constexpr std::string_view kKey = "Token";

/// When the token cannot be protected, nothing is kept and an earlier token is forgotten too.
void Save(std::string_view token);
/// Nothing when none is saved or it cannot be read; an unreadable or blank value is deleted.
std::optional<std::string> Load();
void Delete();

}  // namespace TokenStore
}  // namespace cinder
