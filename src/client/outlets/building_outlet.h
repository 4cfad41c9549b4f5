#pragma once

namespace cinder {

class Object;

/// What the core game asks of building, world stations and the home shelter. The defaults are a game without that.
struct BuildingOutlet {
    virtual ~BuildingOutlet() = default;

    /// Whether the object is a workbench.
    virtual bool IsWorkbench(const Object& /*object*/) const { return false; }
    /// The relationship colours of fences and medical centres changed.
    virtual void RepaintHealthBars() {}
    /// The home window shows the defense tickets left today.
    virtual void RefreshDefenseTicketsText() {}
    /// The radio stations of the location, in a full snapshot.
    virtual void RequestRadioSnapshot() {}
    /// The scene's chunk culler, under which the build grid overlay hangs.
    virtual void BindGridOverlay(Object& /*sceneHost*/) {}
    /// The inventory changed: the build list and the crafting counts follow it.
    virtual void RefreshBuildInventoryIfOpen() {}
    virtual void MarkCraftCountsDirty() {}
};

}  // namespace cinder
