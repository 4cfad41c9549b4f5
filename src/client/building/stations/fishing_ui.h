/*
 * Holds the state of one cast and the panel parts that show it. The two response handlers move the
 * cast along, and each panel reference is tested before use, so a panel may lack some of them.
 */
#pragma once

#include <string>

#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine.h"
#include "engine/scene/routines/routine_set.h"

namespace cinder {

class Button;
class Label;
class NoticeText;
class PlayerView;
struct FishingCatchResponseMsg;
struct FishingStartResponseMsg;

/// The local player's fishing: the cast, the wait for the bite, the catch, and the small panel that tells of it.
class FishingUI final : public Component {
public:
    static void Describe(TypeBuilder<FishingUI>& type);
    static inline Ref<FishingUI> Instance;

    Ref<Object> panel;
    Ref<Object> castingPanel;
    Ref<Label> statusText;
    Ref<Object> biteIndicator;
    Ref<Object> resultPanel;
    Ref<Button> closeButton;

    void Open();
    void Close();
    void SetStatus(const std::string& text);
    void StartFishing();
    void OnFishingStarted(const FishingStartResponseMsg& msg);
    void OnFishingCaught(const FishingCatchResponseMsg& msg);
    void CancelFishing(const NoticeText& reason);
    void StopCasting();
    bool IsBusy() const { return _busy; }
    bool IsFishing() const { return _fishing; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override;
    Routine WaitBite(float seconds);
    PlayerView* LocalView() const;
    Vec2 LocalPos() const;
    float CurrentHealth() const;
    void EndPose();

    // Set from the start request until the cast is refused, caught, cancelled or closed.
    bool _busy = false;
    // Set once the server has accepted the cast; OnFrame does nothing without it.
    bool _fishing = false;
    RoutineHandle _waitRoutine;
    // Health at the last check of the running cast, renewed each frame so that healing raises it.
    float _lastHealth = 0;
};

}  // namespace cinder
