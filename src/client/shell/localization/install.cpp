#include "client/shell/localization/install.h"

#include <utility>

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
    CatalogNames& names = Service<CatalogNames>();
    names.AddSource(AddCreatureAndLocationNames);
    // The server's own sentences that name an item: "Выдано: Бинт.", "Варя передаёт вам: Бинт".
    for (const auto& [key, number] :
         {std::pair{"srv.item_given", "0"}, {"srv.item_given_upgraded", "0"}, {"srv.received_from", "1"}}) {
        names.ValueNames(key, number);
    }
}

}  // namespace cinder
