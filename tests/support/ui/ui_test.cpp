#include "tests/support/ui/ui_test.h"

#include <fmt/format.h>

#include "engine/assets/asset_library.h"
#include "engine/templates/template.h"
#include "engine/text/install.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/install.h"

namespace cinder {

UiTest::UiTest() {
    // Styles are read when the first template is built. Doing that before the pack is mounted keeps the game's out.
    const Template first("<object/>");
    Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack);
    InstallText(app);
    InstallUi(app);
}

Object& UiTest::Open(std::string_view markup) {
    root = Template(fmt::format(R"(<canvas CanvasScaler.enabled="false">{}</canvas>)", markup)).Instantiate();
    UpdateCanvases();
    return *root;
}

Rect UiTest::AreaOf(std::string_view path) const {
    UpdateCanvases();
    return Part(path).ScreenArea();
}

}  // namespace cinder
