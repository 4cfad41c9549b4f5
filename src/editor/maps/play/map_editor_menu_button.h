#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routines/routine.h"

namespace cinder {

class Scene;
enum class LoadMode;

/// The start menu's side of the editor's road. A screen of the online game parks a map for the editor and goes back
/// to the start menu; once the online world is gone, the menu opens the editor. Leaving a walk asks the menu to start
/// the online game again in the same way.
namespace MapEditorMenuButton {

inline constexpr std::string_view MenuScene = "Menu_Offline";
inline constexpr std::string_view OpenerName = "Открыть карту в редакторе";
inline constexpr std::string_view ReturnerName = "Вернуться в онлайн после прогулки";
/// How long each waits for the online world to go, in real seconds.
inline constexpr double OpenerWait = 15;
inline constexpr double ReturnerWait = 10;

/// Hears every scene load from now on, once however often it is called, and looks at the scene already loaded.
void Init();
void OnSceneLoaded(Scene& scene, LoadMode mode);
/// No online client is left, and the start menu is the one scene.
bool WorldSettled();

/// Opens the editor with the parked request once the world has settled, or after 15 s.
class PendingOpener final : public Component {
private:
    void OnStart() override;
    Routine Run();
};

/// Starts the online game as the start button does, once the world has settled, or after 10 s.
class OnlineReturner final : public Component {
private:
    void OnStart() override;
    Routine Run();
};

}  // namespace MapEditorMenuButton

}  // namespace cinder
