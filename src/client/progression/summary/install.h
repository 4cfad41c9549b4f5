#pragma once

namespace cinder {

class Application;

/// The journal's summary, with its bestiary and item catalogue.
void InstallSummary(Application& app);

}  // namespace cinder
