#pragma once

namespace cinder {

class Application;

/// Clans, chat, groups, friends, emotes, achievements and player reports.
void InstallSocial(Application& app);

}  // namespace cinder
