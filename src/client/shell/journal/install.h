/*
 * Declares the journal's registration entry point, with `Application` only forward-declared.
 */
#pragma once

namespace cinder {

class Application;

void InstallJournal(Application& app);

}  // namespace cinder
