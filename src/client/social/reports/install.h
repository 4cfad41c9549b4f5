#pragma once

namespace cinder {

class Application;

/// The report of a player and the moderators' review of reports.
void InstallReports(Application& app);

}  // namespace cinder
