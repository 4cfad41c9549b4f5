#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "client/outlets/notice_text.h"
#include "engine/scene/component.h"

namespace cinder {

class Label;
class Light;
class Scene;
class Slider;
enum class LoadMode;

/// The one persistent screen that every long step shows itself through: the loading panel with its tips, the small
/// busy panel, the information panel, the version panel and the light of the menu scenes. It also holds the token
/// store. Created once per process by the start menu from `kTemplate`.
class SceneLoader final : public Component {
public:
    static constexpr std::string_view kTemplate = "Prefabs/LoadingScreen";
    static constexpr int LoadingTipCount = 50;
    /// What the information panel shows of a longer text, as a server may send, so that its box stays on the screen.
    static constexpr int InformationMaxLength = 600;

    static inline Ref<SceneLoader> Instatnce;

    static void Describe(TypeBuilder<SceneLoader>& type);

    // The loading panel.

    /// Shows it with `description`, made again at each change of language, and a bar at `proges` (0 to 1). A panel
    /// that was hidden gets a new tip.
    void LoadSceneEn(const NoticeText& description, float proges);
    /// The same, for a text of ours that is more than one key's.
    void LoadSceneEn(std::function<std::string()> make, float proges);
    /// Hides it at the end of the next frame; a panel shown again before then goes too.
    void LoadSceneEx();
    /// `LoadSceneEx` of the loader in use; nothing without one.
    static void HideLoading();
    bool IsLoadingShown() const;

    // The information and version panels.

    /// Shows it with `information`, which is said again when the player changes the language.
    void InformationPanel(const NoticeText& information);
    /// The information panel of the loader in use; nothing without one.
    static void Inform(const NoticeText& information);
    void InformationPanelEx();
    void InformationPanelNewVersionEn();
    void InformationPanelNewVersionEx();
    void OpenUpGameVersion();
    void OpenUpGameVersionRustor();

    // The busy panel, while a web form is sent. Its bar runs over the range that the template gives it.

    /// Shows it with `description`, which is said again when the player changes the language.
    void StartLoadingInfo(const NoticeText& description, float proges);
    void StopLoadingInfo();
    /// The busy panel of the loader in use, and its end; nothing without one.
    static void StartBusy(const NoticeText& description, float progress);
    static void StopBusy();

    // Loading tips.

    void PreviousLoadingTip();
    void NextLoadingTip();
    void ChangeLoadingTip(int step);
    void RefreshLoadingTip();
    /// -1 until one was picked.
    int LoadingTipIndex() const { return _loadingTipIndex; }

    // The download of a scene's content.

    void BeginSceneContentLoading();
    void ShowSceneDownload(int64_t downloadedBytes, int64_t totalBytes, int retry, int maxRetries);
    void ShowSceneOpening();
    void ShowLocalSceneOpening();

    void OpenTelegramPage();
    void OpenVkPage();

    // The light of the menu scenes.

    void ApplyGlobalLightIntensity(float target);
    /// The 2D light over the whole scene that the loader keeps across scenes; null without one.
    Light* GlobalLight2D() const;
    void DeduplicateGlobalLightsImmediate();
    void DeduplicateGlobalLightsNextFrame();

    // The token store.

    void SaveToken(std::string_view token);
    /// Empty when there is none.
    std::string LoadToken();
    /// `LoadToken` of the loader in use; empty without one.
    static std::string SavedToken();
    void DeleteToken();

    // Read and shown by others.
    Ref<Object> loadingPanel;
    Ref<Slider> progressBar;
    Ref<Label> textDiscription;
    Ref<Object> lightObj;

private:
    void RaiseLoadingPanel(float proges);
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void OnSceneLoaded(const Ref<Scene>& scene, LoadMode mode);
    /// What a raising of the panel after the hide was asked for does to it.
    enum class Overtaken { KeepsItUp, HidesItAnyway };
    Routine HideLoadingSoon(Overtaken overtaken);
    Routine SpinWhileBusy();
    Routine FadeLight(float target);
    Routine DeduplicateLightsAfterAFrame();
    struct Deduplicated {
        int switchedOff = 0;
        /// The light left on; none when there was no global light to keep.
        Light* keeper = nullptr;
    };
    /// Switches off the global lights beside the keeper, and says how many.
    Deduplicated DeduplicateGlobalLights(bool onlyRunning);

    Ref<Label> _loadingTipText;
    Ref<Label> _loadingTipCounter;
    int _loadingTipIndex = -1;
    /// Counts the raisings of the loading panel, so that a hide asked for before the last one leaves it up.
    int _loadingRaises = 0;

    float _menuLightIntensity = 0.4f;
    float _lightFadeDuration = 1.2f;
    Ref<Light> _globalLight2D;
    RoutineHandle _lightFadeCoroutine;

    /// The megabytes of the last download, done and in all.
    std::optional<std::pair<double, double>> _sceneDownloadSummary;

    Ref<Object> _loadingPanelInformation;
    Ref<Label> _loadingText;
    Ref<Object> _loadingCircle;
    float _rotationSpeed = 300;
    Ref<Slider> _progressBarInformation;
    RoutineHandle loadingCoroutine;

    Ref<Object> _panelInformation;
    Ref<Label> _textInformation;
    Ref<Object> _panelInformationVersion;
    /// Offered only when the deployment names the store page.
    Ref<Object> _storeButton;
    Ref<Object> _telegramButton;
    Ref<Object> _vkButton;
};

}  // namespace cinder
