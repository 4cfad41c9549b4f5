// The HUD's notification lines: the line that fades after a while, the one of what was read, the sticky notice and
// the notice panel, each said again in a new language.

#include <algorithm>

#include "client/shell/hud/hud_layout_manager.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/text/server_text.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/time.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

enum class FadeClock { Real, Game };

/// Fades a graphic to transparent over `duration` seconds of that clock, keeping its colour.
Routine FadeOut(Ref<Graphic> graphic, float duration, FadeClock clock) {
    const Color start = graphic->GetColor();
    const Color target = start.WithAlpha(0);
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += clock == FadeClock::Real ? Time::UnscaledDelta() : Time::Delta();
        graphic->SetColor(Lerp(start, target, Clamp01(elapsed / duration)));
        co_await NextFrame();
    }
}

/// Writes a notice in the player's language, marked as the server's when it is one.
void Write(Label& line, const NoticeText& text) {
    if (text.IsFromServer()) {
        ServerText::Show(line, text.Make());
    } else {
        line.SetText(text.Make());
    }
}

void ShowText(Label& line, NoticeText& shown, const NoticeText& text) {
    shown = text;
    line.SetAlpha(1);
    Write(line, text);
    line.Owner().SetActive(true);
}

void Retell(Label* line, const NoticeText& shown) {
    if (line && line->Owner().IsActive()) Write(*line, shown);
}

}  // namespace

void MenuGameOnline::ShowNotification(const NoticeText& message) {
    if (SettingsMenuUi::ShouldHideNotifications() || HudLayoutManager::IsHidden(NotificationHudId)) return;
    // A HUD without its lines, as tests build one, stays silent.
    if (!VsplivTextYved) return;
    spawnProtectionCoroutine.Stop();
    spawnProtectionCoroutine = {};
    notificationCoroutine.Stop();
    ShowText(*VsplivTextYved, _lineText, message);
    _lineAnswers = PlayerJustActed();
    _lineShownInFrame = Time::FrameCount();
    ++_notificationsShown;
    notificationCoroutine = StartRoutine(HideAndFade());
}

Routine MenuGameOnline::HideAndFade() {
    co_await RealDelay(displayTime);
    co_await FadeOut(VsplivTextYved, fadeDuration, FadeClock::Real);
    notificationCoroutine = {};
    if (!RestoreStickyNotice()) HideLine();
}

void MenuGameOnline::ShowNotificationRead(const NoticeText& message) {
    if (SettingsMenuUi::ShouldHideNotifications() || !VsplivTextYved_1) return;
    notificationCoroutine_1.Stop();
    ShowText(*VsplivTextYved_1, _readLineText, message);
    _readLineAnswers = PlayerJustActed();
    _readLineShownInFrame = Time::FrameCount();
    ++_notificationsShown;
    notificationCoroutine_1 = StartRoutine(HideAndFadeRead());
}

Routine MenuGameOnline::HideAndFadeRead() {
    co_await Delay(displayTime_1);
    co_await FadeOut(VsplivTextYved_1, fadeDuration_1, FadeClock::Game);
    VsplivTextYved_1->Owner().SetActive(false);
    notificationCoroutine_1 = {};
}

void MenuGameOnline::ShowStickyNotice(const NoticeText& message) {
    if (message.IsEmpty() || !VsplivTextYved || (_stickyNotice && _stickyNotice->Make() == message.Make())) return;
    _stickyNotice = message;
    // The countdown and the rescue show it when they end.
    if (spawnProtectionCoroutine.IsRunning() || stuckRescueCoroutine.IsRunning()) return;
    notificationCoroutine.Stop();
    notificationCoroutine = {};
    RestoreStickyNotice();
}

void MenuGameOnline::HideStickyNotice() {
    if (!_stickyNotice) return;
    const bool wasShown = VsplivTextYved && VsplivTextYved->Text() == _stickyNotice->Make();
    _stickyNotice.reset();
    if (wasShown && !LineRoutineRuns()) HideLine();
}

bool MenuGameOnline::RestoreStickyNotice() {
    if (!_stickyNotice || !VsplivTextYved) return false;
    ShowText(*VsplivTextYved, _lineText, *_stickyNotice);
    _lineAnswers = false;
    return true;
}

void MenuGameOnline::CancelNotificationFade() {
    notificationCoroutine.Stop();
    notificationCoroutine = {};
    spawnProtectionCoroutine.Stop();
    spawnProtectionCoroutine = {};
    if (VsplivTextYved) VsplivTextYved->SetAlpha(1);
}

bool MenuGameOnline::LineRoutineRuns() const {
    return notificationCoroutine.IsRunning() || spawnProtectionCoroutine.IsRunning() ||
           stuckRescueCoroutine.IsRunning();
}

bool MenuGameOnline::AnswersThePlayer(const Label& line) const {
    if (&line == VsplivTextYved.Get()) return _lineAnswers;
    if (&line == VsplivTextYved_1.Get()) return _readLineAnswers;
    return true;
}

void MenuGameOnline::WindowOpened() {
    // What opened it in the frame of the notice, as the click that asks a chest for what it holds, is what the notice
    // answers.
    if (_actedInFrame > _lineShownInFrame) _lineAnswers = false;
    if (_actedInFrame > _readLineShownInFrame) _readLineAnswers = false;
    _windowOpenedInFrame = Time::FrameCount();
}

bool MenuGameOnline::PlayerJustActed() {
    const double now = Time::UnscaledNow();
    // A key, a button or a finger, on a window or in the world, as a click on a chest opens its window and the
    // server answers what it holds.
    const bool touched =
        std::ranges::any_of(Input::Touches(), [](const Touch& touch) { return touch.phase == TouchPhase::Began; });
    if (Input::AnyWentDown() || touched || Selection::TookKeystrokes()) {
        _actedAt = now;
        _actedInFrame = Time::FrameCount();
    }
    // The press that opened the window in front asked the server nothing that a later notice answers, as the server's
    // word on how it runs, which comes a moment after its greeting while the window that he opened then is still up.
    return now - _actedAt <= kAnswerWait && _actedInFrame > _windowOpenedInFrame;
}

void MenuGameOnline::ShowLineText(const NoticeText& text) {
    if (VsplivTextYved) ShowText(*VsplivTextYved, _lineText, text);
}

void MenuGameOnline::RetellNotices() {
    Retell(VsplivTextYved.Get(), _lineText);
    Retell(VsplivTextYved_1.Get(), _readLineText);
    if (panel_yved && panel_yved->IsActive()) Retell(text_yved.Get(), _panelText);
}

void MenuGameOnline::HideLine() {
    if (VsplivTextYved) VsplivTextYved->Owner().SetActive(false);
}

void MenuGameOnline::YvedCanvasPanelEn(const NoticeText& text) {
    if (SettingsMenuUi::ShouldHideNotifications() || !panel_yved || !text_yved) return;
    panel_yved->SetActive(true);
    _panelText = text;
    Write(*text_yved, text);
}

void MenuGameOnline::YvedCanvasPanelEx() {
    SetShown(panel_yved, false);
    _panelText = {};
    if (text_yved) text_yved->SetText("");
}

}  // namespace cinder
