#pragma once

#include <span>
#include <string>

namespace cinder {

struct CharacterData;
class Object;
class SpriteRenderer;

/// What the core game asks of the map editor and single-player maps. The defaults are a game without that.
struct EditorOutlet {
    virtual ~EditorOutlet() = default;

    /// Whether the start menu offers the editor.
    virtual bool IsAvailable() const { return false; }
    /// Leaves the start menu for the editor.
    virtual void Open() {}

    /// Whether the character menu offers the players' maps and single-player maps.
    virtual bool OffersMapBrowsers() const { return false; }
    /// Whether it offers the single-player maps, also without the players' maps.
    virtual bool OffersSingleplayer() const { return OffersMapBrowsers(); }
    /// The players' maps, for a walk as a copy of `hero`, which is null without a character. One window at a time.
    virtual void OpenSharedMaps(const std::string& /*characterName*/, const CharacterData* /*hero*/) {}
    /// The single-player map chooser, likewise.
    virtual void OpenSingleplayer(const CharacterData* /*hero*/) {}

    /// The container of the editor's windows, under which its modal panel is made; null without an editor.
    virtual Object* ModalRoot() const { return nullptr; }
    /// Closes the modal panel, if any, and makes `panel` the modal.
    virtual void AdoptModal(Object& /*panel*/) {}
    /// Destroys the modal panel, if any.
    virtual void CloseModal() {}

    /// Gives the laboratory wall panels among a dungeon room's sprites their thickness; without the editor's panels
    /// they stay flat.
    virtual void AttachRoomPanels(Object& /*room*/, std::span<SpriteRenderer* const> /*renderers*/) {}
};

}  // namespace cinder
