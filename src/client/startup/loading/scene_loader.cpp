/*
 * Drives the screens of the startup path: the loading panel, the small busy panel, the information
 * and version panels, and the fading light of the menu scenes. Callers reach it through the static
 * Instatnce, which the first loader claims and later copies give up by destroying themselves.
 * Raising the loading, information or version panel stops the busy spinner first. Hiding the
 * loading panel is deferred by a routine and checked against a counter of raises, so a newer raise
 * can outlive an older hide. Scene downloads feed the same panel with byte counts, and the token
 * calls pass straight through to TokenStore.
 */
#include "client/startup/loading/scene_loader.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/log.h"
#include "base/math.h"
#include "base/random.h"
#include "base/text.h"
#include "client/net/connection_settings.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/kit/community_links.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localized.h"
#include "client/startup/loading/token_store.h"
#include "client/startup/menu/external_link.h"
#include "client/startup/startup_links.h"
#include "engine/render/renderers/light.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr std::string_view kMenuScenes[] = {"Menu_Online", "Menu_Online_1", "Menu_Offline"};
// The bar is shared out by stage: a download starts at 0.3 and fills to 0.3 + 0.5 = 0.8, and
// opening the scene then stands at 0.85. Keep the three in step, or the bar runs backwards between
// stages.
constexpr float kDownloadStart = 0.3f;
constexpr float kDownloadSpan = 0.5f;
constexpr float kOpeningProgress = 0.85f;
constexpr double kBytesInMegabyte = 1'000'000;

const Translations kProbingSize{{"en", "Checking map download size…"}, {"kk", "Карта көлемін анықтау…"}};
const Translations kLocalOpening{{"en", "Opening a local map · no download needed"},
                                 {"kk", "Жергілікті картаны ашу · жүктеу қажет емес"}};

}  // namespace

// The registered strings are separate from the C++ names, as with loadingTipText for
// _loadingTipText, so a member can be renamed without changing the name it is registered under.
void SceneLoader::Describe(TypeBuilder<SceneLoader>& type) {
    type.Order(-10000);
    type.Field("loadingPanel", &SceneLoader::loadingPanel);
    type.Field("progressBar", &SceneLoader::progressBar);
    type.Field("textDiscription", &SceneLoader::textDiscription);
    type.Field("loadingTipText", &SceneLoader::_loadingTipText);
    type.Field("loadingTipCounter", &SceneLoader::_loadingTipCounter);
    type.Field("lightObj", &SceneLoader::lightObj);
    type.Field("loadingPanelInformation", &SceneLoader::_loadingPanelInformation);
    type.Field("loadingText", &SceneLoader::_loadingText);
    type.Field("loadingCircle", &SceneLoader::_loadingCircle);
    type.Field("rotationSpeed", &SceneLoader::_rotationSpeed);
    type.Field("progressBarInformation", &SceneLoader::_progressBarInformation);
    type.Field("panelInformation", &SceneLoader::_panelInformation);
    type.Field("textInformation", &SceneLoader::_textInformation);
    type.Field("panelInformationVersion", &SceneLoader::_panelInformationVersion);
    type.Field("storeButton", &SceneLoader::_storeButton);
    type.Field("telegramButton", &SceneLoader::_telegramButton);
    type.Field("vkButton", &SceneLoader::_vkButton);
    type.Method("InformationPanelEx", &SceneLoader::InformationPanelEx);
    type.Method("InformationPanelNewVersionEx", &SceneLoader::InformationPanelNewVersionEx);
    type.Method("OpenUpGameVersion", &SceneLoader::OpenUpGameVersion);
    type.Method("OpenUpGameVersionRustor", &SceneLoader::OpenUpGameVersionRustor);
    type.Method("PreviousLoadingTip", &SceneLoader::PreviousLoadingTip);
    type.Method("NextLoadingTip", &SceneLoader::NextLoadingTip);
    type.Method("ChangeLoadingTip", &SceneLoader::ChangeLoadingTip);
    type.Method("OpenTelegramPage", &SceneLoader::OpenTelegramPage);
    type.Method("OpenVkPage", &SceneLoader::OpenVkPage);
}

void SceneLoader::OnCreate() {
    // A second loader removes itself and returns before it subscribes, so scene loads are handled
    // by the first one alone.
    if (Instatnce && Instatnce != this) {
        Owner().SetActive(false);
        Owner().Destroy();
        return;
    }
    Instatnce = *this;
    // The loader's own light is taken before the duplicates are switched off, because the clean-up
    // prefers _globalLight2D as the light to keep.
    if (lightObj) {
        if (Light* light = lightObj->Get<Light>()) _globalLight2D = *light;
    }
    DeduplicateGlobalLightsImmediate();
    Scenes::OnLoaded().Subscribe(*this, &SceneLoader::OnSceneLoaded);
    SetShown(_telegramButton, !IsBlank(Service<CommunityLinks>().telegramURL_1));
    SetShown(_vkButton, !IsBlank(Service<CommunityLinks>().VkURL_1));
}

void SceneLoader::OnStart() {
    // A copy that lost to an earlier loader in OnCreate may still get here and must not start
    // routines.
    if (Instatnce != this) return;
    DeduplicateGlobalLightsNextFrame();
    if (std::ranges::find(kMenuScenes, Scenes::Active().Name()) != std::end(kMenuScenes)) {
        ApplyGlobalLightIntensity(_menuLightIntensity);
    }
}

void SceneLoader::OnDestroy() {
    ReleaseInstance(Instatnce, *this);
}

// Each scene load can bring in another global light, so the clean-up runs for every scene, while
// the fade is for the menu scenes alone.
void SceneLoader::OnSceneLoaded(const Ref<Scene>& scene, LoadMode) {
    DeduplicateGlobalLightsNextFrame();
    if (scene && std::ranges::find(kMenuScenes, scene->Name()) != std::end(kMenuScenes)) {
        ApplyGlobalLightIntensity(_menuLightIntensity);
    }
}

// The loading panel

void SceneLoader::LoadSceneEn(const NoticeText& description, float proges) {
    LoadSceneEn([description] { return description.Make(); }, proges);
}

void SceneLoader::LoadSceneEn(std::function<std::string()> make, float proges) {
    RaiseLoadingPanel(proges);
    LocalizedText::Show(*textDiscription, std::move(make));
}

// Common path of both LoadSceneEn overloads. The tip is drawn when the panel was hidden or no tip
// was picked yet, so repeated progress updates leave the tip the player is reading in place.
void SceneLoader::RaiseLoadingPanel(float proges) {
    StopLoadingInfo();
    if (!loadingPanel->IsActiveSelf() || _loadingTipIndex < 0) {
        static Random random;
        _loadingTipIndex = random.Next(LoadingTipCount);
        RefreshLoadingTip();
    }
    // Progress updates count as raises too: any of them cancels a hide that LoadSceneEx asked for
    // but that has not happened yet.
    ++_loadingRaises;
    loadingPanel->SetActive(true);
    progressBar->SetValueSilently(proges);
}

void SceneLoader::LoadSceneEx() {
    StartRoutine(HideLoadingSoon(Overtaken::KeepsItUp));
}

void SceneLoader::HideLoading() {
    if (SceneLoader* loader = Instatnce.Get()) loader->LoadSceneEx();
}

bool SceneLoader::IsLoadingShown() const {
    return loadingPanel && loadingPanel->IsActiveSelf();
}

// Waits out the next frame to its end, then hides the panel, empties the bar and puts back a
// default text. Example for KeepsItUp: the hide starts at count 4, a reconnect raises the panel to
// 5, the numbers differ and the panel stays up. HidesItAnyway skips that comparison.
Routine SceneLoader::HideLoadingSoon(Overtaken overtaken) {
    const int raises = _loadingRaises;
    co_await NextFrame();
    co_await EndOfFrame();
    // Raised again meanwhile, the panel tells of something newer (a reconnect after a loss just as the location was
    // ready), and whatever raised it hides it when done. A message closes every panel raised after it.
    if (overtaken == Overtaken::KeepsItUp && _loadingRaises != raises) co_return;
    loadingPanel->SetActive(false);
    progressBar->SetValueSilently(0);
    LocalizedText::Bind(*textDiscription, "scene.unexpected_error");
}

// The information and version panels

void SceneLoader::InformationPanel(const NoticeText& information) {
    StopLoadingInfo();
    loadingPanel->SetActive(false);
    _panelInformation->SetActive(true);
    // The text is made and cut anew on each call, since translations differ in length. Lengths
    // count UTF-16 units: 600 pass whole, while 601 are cut to 599, stripped of trailing blanks
    // and given an ellipsis, which keeps the result within 600.
    LocalizedText::Show(*_textInformation, [information] {
        std::string text = information.Make();
        if (Utf16Length(text) <= InformationMaxLength) return text;
        return TrimEnd(Utf16Left(text, InformationMaxLength - 1)) + "…";
    });
    // The panel is already hidden above; this second hide catches a raise that arrives before the
    // end of the next frame and would cover the message. It also resets the bar and the text.
    StartRoutine(HideLoadingSoon(Overtaken::HidesItAnyway));
}

void SceneLoader::Inform(const NoticeText& information) {
    if (SceneLoader* loader = Instatnce.Get()) loader->InformationPanel(information);
}

void SceneLoader::InformationPanelEx() {
    loadingPanel->SetActive(false);
    _panelInformation->SetActive(false);
}

void SceneLoader::InformationPanelNewVersionEn() {
    StopLoadingInfo();
    loadingPanel->SetActive(false);
    SetShown(_storeButton, !IsBlank(Service<StartupLinks>().ruStoreUrl));
    _panelInformationVersion->SetActive(true);
}

void SceneLoader::InformationPanelNewVersionEx() {
    loadingPanel->SetActive(false);
    _panelInformationVersion->SetActive(false);
}

void SceneLoader::OpenUpGameVersion() {
    // A live client serves as the settings itself; before one exists the shared settings service
    // answers.
    const ConnectionSettings& settings =
        TcpGameClient::Instatnce ? *TcpGameClient::Instatnce : Service<ConnectionSettings>();
    ExternalLink::Open(settings.SiteUrl());
}

void SceneLoader::OpenUpGameVersionRustor() {
    ExternalLink::Open(Service<StartupLinks>().ruStoreUrl);
}

// The busy panel

void SceneLoader::StartLoadingInfo(const NoticeText& description, float proges) {
    _progressBarInformation->SetValueSilently(proges);
    LocalizedText::Show(*_loadingText, [description] { return description.Make(); });
    // A second call while the spinner runs changes the text and the bar but starts no second
    // routine, so the circle turns on without a jump.
    if (!loadingCoroutine.IsRunning()) loadingCoroutine = StartRoutine(SpinWhileBusy());
}

// Runs until something deactivates the panel or StopLoadingInfo stops the routine. The angle
// follows frame time, not frame count: at speed 300 a frame of 0.02 seconds changes it by -6.
Routine SceneLoader::SpinWhileBusy() {
    _loadingPanelInformation->SetActive(true);
    float angle = 0;
    while (_loadingPanelInformation->IsActiveSelf()) {
        angle -= _rotationSpeed * Time::Delta();
        _loadingCircle->SetLocalRotation(RotationZ(angle));
        co_await NextFrame();
    }
    _loadingPanelInformation->SetActive(false);
}

// May be called with no spinner running, as each raise of the loading panel does. The handle is
// emptied so that the next StartLoadingInfo starts a fresh routine.
void SceneLoader::StopLoadingInfo() {
    loadingCoroutine.Stop();
    loadingCoroutine = {};
    _loadingPanelInformation->SetActive(false);
}

void SceneLoader::StartBusy(const NoticeText& description, float progress) {
    if (SceneLoader* loader = Instatnce.Get()) loader->StartLoadingInfo(description, progress);
}

void SceneLoader::StopBusy() {
    if (SceneLoader* loader = Instatnce.Get()) loader->StopLoadingInfo();
}

// Loading tips

void SceneLoader::PreviousLoadingTip() {
    // Adding LoadingTipCount before the remainder keeps the value from going negative: from index
    // 0 it gives (0 + 50 - 1) % 50 = 49. An unpicked tip, -1, counts as index 0.
    _loadingTipIndex = (std::max(_loadingTipIndex, 0) + LoadingTipCount - 1) % LoadingTipCount;
    RefreshLoadingTip();
}

void SceneLoader::NextLoadingTip() {
    _loadingTipIndex = (std::max(_loadingTipIndex, 0) + LoadingTipCount + 1) % LoadingTipCount;
    RefreshLoadingTip();
}

// Takes steps of any size and sign. The remainder of a negative number is negative in C++, hence
// the second addition: index 2 with step -5 gives -3, then 47. With no tip picked yet the step
// itself is the target, so step 1 leads to index 1.
void SceneLoader::ChangeLoadingTip(int step) {
    const int moved = _loadingTipIndex < 0 ? step : _loadingTipIndex + step;
    _loadingTipIndex = ((moved % LoadingTipCount) + LoadingTipCount) % LoadingTipCount;
    RefreshLoadingTip();
}

void SceneLoader::RefreshLoadingTip() {
    // Indices start at 0 but keys and the counter start at 1: index 4 binds "loading.tip.05" and
    // counts 5 of 50. The two labels are optional.
    const int number = _loadingTipIndex + 1;
    if (_loadingTipText) LocalizedText::Bind(*_loadingTipText, fmt::format("loading.tip.{:02}", number));
    if (_loadingTipCounter)
        LocalizedText::Bind(*_loadingTipCounter, "loading.tip_counter").SetArgs(number, LoadingTipCount);
}

// The download of a scene's content

void SceneLoader::BeginSceneContentLoading() {
    // Without this reset, ShowSceneOpening would repeat the sizes of an earlier scene's download
    // for a scene that downloaded nothing.
    _sceneDownloadSummary.reset();
}

void SceneLoader::ShowSceneDownload(int64_t downloadedBytes, int64_t totalBytes, int retry, int maxRetries) {
    // A total below 1 means the size is not known yet. Returning here also keeps the division
    // below away from zero.
    if (totalBytes < 1) {
        LoadSceneEn(Localized::Pick("Определяем размер карты…", kProbingSize), kDownloadStart);
        return;
    }
    // Counts outside the range are pulled into it, so the text cannot show more done than there
    // is. Example: 25,000,000 of 100,000,000 bytes is stored as 25 and 100 megabytes, the fraction
    // is 0.25 and the bar stands at 0.3 + 0.5 * 0.25 = 0.425.
    const int64_t downloaded = std::clamp<int64_t>(downloadedBytes, 0, totalBytes);
    const double doneMb = static_cast<double>(downloaded) / kBytesInMegabyte;
    const double totalMb = static_cast<double>(totalBytes) / kBytesInMegabyte;
    _sceneDownloadSummary = std::pair{doneMb, totalMb};
    const double fraction = Clamp01(static_cast<double>(downloaded) / static_cast<double>(totalBytes));
    LoadSceneEn(
        [=] {
            // Any retry number other than 0 selects the text that also names the attempt and the
            // limit.
            return retry != 0 ? L::T("login.retrying_scene_download", retry, maxRetries, doneMb, totalMb)
                              : L::T("login.downloading_scene", doneMb, totalMb);
        },
        kDownloadStart + kDownloadSpan * static_cast<float>(fraction));
}

void SceneLoader::ShowSceneOpening() {
    LoadSceneEn(
        [summary = _sceneDownloadSummary] {
            std::string text = L::T("login.opening_scene");
            if (summary) text += "\n" + L::T("login.downloading_scene", summary->first, summary->second);
            return text;
        },
        kOpeningProgress);
}

void SceneLoader::ShowLocalSceneOpening() {
    LoadSceneEn(Localized::Pick("Открываем карту с устройства · скачивание не требуется", kLocalOpening),
                kOpeningProgress);
}

void SceneLoader::OpenTelegramPage() {
    ExternalLink::Open(Service<CommunityLinks>().telegramURL_1);
}

void SceneLoader::OpenVkPage() {
    ExternalLink::OpenVk(Service<CommunityLinks>().VkURL_1);
}

// The light of the menu scenes

Light* SceneLoader::GlobalLight2D() const {
    return _globalLight2D.Get();
}

// The running fade is stopped first, or two routines would write the same intensity each frame.
// The new fade starts from wherever the old one left the light.
void SceneLoader::ApplyGlobalLightIntensity(float target) {
    if (!_globalLight2D) return;
    _lightFadeCoroutine.Stop();
    _lightFadeCoroutine = StartRoutine(FadeLight(target));
}

Routine SceneLoader::FadeLight(float target) {
    const float start = _globalLight2D->intensity;
    float elapsed = 0;
    while (elapsed < _lightFadeDuration) {
        elapsed += Time::Delta();
        _globalLight2D->intensity = Lerp(start, target, elapsed / _lightFadeDuration);
        co_await NextFrame();
    }
    // The last step of the loop may land past the end of the duration, so the exact target is
    // written once more. With a duration of 0 the loop is skipped and the light jumps to the
    // target.
    _globalLight2D->intensity = target;
    _lightFadeCoroutine = {};
}

void SceneLoader::DeduplicateGlobalLightsImmediate() {
    DeduplicateGlobalLights(false);
}

void SceneLoader::DeduplicateGlobalLightsNextFrame() {
    StartRoutine(DeduplicateLightsAfterAFrame());
}

Routine SceneLoader::DeduplicateLightsAfterAFrame() {
    // One frame's wait lets lights that are switched on or off during the current frame settle
    // before they are compared.
    co_await NextFrame();
    // A count above 0 implies a keeper, which makes the dereference in the log line valid; the
    // empty result carries a null keeper and a count of 0.
    if (const auto [switchedOff, keeper] = DeduplicateGlobalLights(true); switchedOff > 0) {
        Log::Info("[SceneLoader] Disabled {} duplicate Global Light 2D object(s); active='{}'.", switchedOff,
                  keeper->Owner().Name());
    }
}

// Picks one global light to keep and disables the others that share its blend style. With
// onlyRunning, lights that are inactive or disabled neither count nor qualify as keeper.
SceneLoader::Deduplicated SceneLoader::DeduplicateGlobalLights(bool onlyRunning) {
    std::vector<Light*> lights = Scenes::FindComponents<Light>();
    if (onlyRunning) std::erase_if(lights, [](const Light* light) { return !light->IsActiveAndEnabled(); });

    Light* keeper = nullptr;
    // The loader's own light wins over whatever the scene brought; the first global light found
    // stands in when there is none, or when it is not running and only running ones count.
    if (_globalLight2D && (!onlyRunning || _globalLight2D->IsActiveAndEnabled())) keeper = &*_globalLight2D;
    if (!keeper) {
        const auto first =
            std::ranges::find_if(lights, [](const Light* light) { return light->kind == LightKind::Global; });
        if (first == lights.end()) return {};
        keeper = *first;
    }
    int switchedOff = 0;
    for (Light* light : lights) {
        // Lights of another blend style stay on. With a keeper of style 0 and two more global
        // lights of styles 0 and 1, only the one of style 0 is switched off.
        if (light == keeper || light->kind != LightKind::Global || light->blendStyle != keeper->blendStyle) continue;
        if (!light->IsEnabled()) continue;
        light->SetEnabled(false);
        ++switchedOff;
    }
    return {switchedOff, keeper};
}

// The token store

void SceneLoader::SaveToken(std::string_view token) {
    TokenStore::Save(token);
}

std::string SceneLoader::LoadToken() {
    return TokenStore::Load().value_or("");
}

// Lets callers ask for the token without checking for a loader first; a missing loader and a
// missing token both come back as an empty string.
std::string SceneLoader::SavedToken() {
    return Instatnce ? Instatnce->LoadToken() : std::string();
}

void SceneLoader::DeleteToken() {
    TokenStore::Delete();
}

}  // namespace cinder
