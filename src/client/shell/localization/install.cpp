#include "client/shell/localization/install.h"

#include "client/shell/localization/catalog_names.h"
#include "client/shell/localization/language_tables.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"

namespace cinder {

void InstallLocalization(Application& app) {
    // The base language is always loaded, and its table is the largest text of the start.
    LanguageTables::ParseAhead(LocalizationManager::BaseLanguage);
    app.AddStartupStep(StartupPhase::BeforeFirstScene, LocalizationManager::Bootstrap);
    Service<CatalogNames>().AddSource(AddCreatureAndLocationNames);
}

}  // namespace cinder
