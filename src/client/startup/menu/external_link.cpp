/*
 * Hands addresses to the player's browser after checking the distribution platform. Open and
 * OpenVk may refuse and log the address instead, while legal pages and the shop go straight to
 * Launch.
 */
#include "client/startup/menu/external_link.h"

#include "base/log.h"
#include "base/text.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/menu/game_platform.h"
#include "engine/platform/desktop.h"
#include "engine/scene/service.h"

namespace cinder::ExternalLink {
namespace {

void Launch(std::string_view url) {
    if (IsBlank(url)) return;
    // Where the computer has no browser the press would show nothing: the player learns where the page is instead.
    const auto tell = [address = std::string(url)] {
        if (SceneLoader* loader = SceneLoader::Instatnce.Get()) {
            loader->InformationPanel(NoticeText::Of("menu.link_not_opened", address));
        }
    };
    // An immediate refusal is reported here; the callback is also handed over for OpenUrl to use.
    if (!Service<Desktop>().OpenUrl(url, tell)) tell();
}

}  // namespace

void Open(std::string_view url) {
    if (!GamePlatform::AllowsExternalLinks()) {
        Log::Info("[ExternalLink] Ссылка наружу на площадке отключена: {}", url);
        return;
    }
    Launch(url);
}

void OpenVk(std::string_view url) {
    // Unlike Open, this lets the VK portal through.
    if (GamePlatform::Current == GamePlatformKind::Yandex) {
        Log::Info("[ExternalLink] Ссылка на ВК на Яндекс Играх отключена: {}", url);
        return;
    }
    Launch(url);
}

void OpenLegal(std::string_view url) {
    Launch(url);
}

void OpenShop(std::string_view url) {
    Launch(url);
}

}  // namespace cinder::ExternalLink
