#pragma once

#include <string>
#include <string_view>

#include "base/color.h"
#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Image;
class Label;
struct CapturePointStateMsg;

/// The HUD side of capture points: the older capture window with its rules, game-mode and rating pages and its play
/// button, and the panel at the top of the screen with the state of the point that the local player stands in.
class CaptureModeUi final : public Component {
public:
    static void Describe(TypeBuilder<CaptureModeUi>& type);
    static inline Ref<CaptureModeUi> Instance;

    static constexpr Color NeutralPointColor{1, 1, 1, 1};
    static constexpr Color FriendlyPointColor{76 / 255.0f, 175 / 255.0f, 80 / 255.0f, 1};
    static constexpr Color EnemyPointColor{244 / 255.0f, 67 / 255.0f, 54 / 255.0f, 1};
    static constexpr Color ContestedPointColor{1, 193 / 255.0f, 7 / 255.0f, 1};
    /// The most currency a point stores.
    static constexpr int32_t kCurrencyCap = 1000;

    void PanelZahvatTochekEn();
    void PanelZahvatTochekEx();
    void PanelZahvatTochekPravilaEn();
    void PanelZahvatTochekGameEn();
    void PanelZahvatTochekReitingEn();
    void PanelAllEx();
    void Play();
    void OnCaptureStarted();

    void ShowPointInfo(const CapturePointStateMsg& state);
    void HidePointInfo();

    /// The local player's clan name; empty without one.
    static std::string MyClan();
    /// Both names are not blank and equal ignoring case.
    static bool IsMyClan(std::string_view clanName);
    static std::string BuildOwnerText(const CapturePointStateMsg& state);
    static Color ResolveOwnerColor(const CapturePointStateMsg& state);
    static std::string BuildStatusText(const CapturePointStateMsg& state);
    static Color ResolveStatusColor(const CapturePointStateMsg& state);

    Ref<Object> panelZahvatTochek;
    Ref<Object> panelZahvatTochekPravila;
    Ref<Object> panelZahvatTochekReiting;
    Ref<Object> panelZahvatTochekGameRegim;
    Ref<Object> panelPointInfoTop;
    Ref<Label> textPointTitle;
    Ref<Label> textPointOwner;
    Ref<Label> textPointStatus;
    Ref<Label> textPointCurrency;
    Ref<Object> panelCaptureProgress;
    Ref<Image> imageCaptureProgressFill;

private:
    void OnCreate() override;
    void OnDestroy() override;

    bool TryOpenPicker();
    void ShowOnly(const Ref<Object>& page);
};

}  // namespace cinder
