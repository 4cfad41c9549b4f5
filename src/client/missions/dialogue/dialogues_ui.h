#pragma once

#include <map>
#include <string>
#include <utility>

#include "base/ref.h"
#include "client/missions/dialogue/dialogue_tree.h"
#include "engine/scene/component.h"

namespace cinder {

class DialoguePortrait;
class NPC_Kvest;
class ScrollView;

/// The dialogue window: the talk button shown while an NPC is in reach, the window with its two scroll views and the
/// speaker's portrait, and the tree chosen for the NPC talked to.
class DialoguesUI final : public Component {
public:
    static inline Ref<DialoguesUI> Instance;

    static void Describe(TypeBuilder<DialoguesUI>& type);

    /// The talk button: the tree of the NPC in reach, its portrait, and the window on the tree's first node.
    void Dialogue_button();
    /// Chooses the tree for an NPC into `allDialogueTree`; opens nothing.
    void StartDialogueWithNPC(NPC_Kvest* npc);
    /// Hides the window and clears the portrait; the controller keeps its state.
    void Dialogue_ex();
    /// Ends the conversation, as the window's close button does.
    void CloseByPlayer();
    void SetPortraitSpeaking(bool speaking);
    /// The NPC the player may talk to now: the talk button shows exactly while there is one, and the window hides when
    /// there is none.
    void SetNpcInReach(NPC_Kvest* npc);
    bool IsOpen() const;
    void ScrollToTop() const;

    /// The story missions that a character gives or takes back, as options of its tree's first node: one that takes
    /// the next mission of the story it gives, and one that hands in each of its missions once it is done.
    static Asset<DialogueTree> WithMissionOptions(const Asset<DialogueTree>& tree, std::string_view npcKey);

    Ref<Object> Interaction_Button;
    Ref<Object> panel_window_original;
    Ref<ScrollView> scrollRect_0;
    Ref<ScrollView> scrollRect_1;
    Ref<DialoguePortrait> portrait;
    Ref<NPC_Kvest> npc_dialog;
    Asset<DialogueTree> allDialogueTree;

private:
    void OnCreate() override;
    void OnDestroy() override;
};

/// Starts a tree from its own map by character.
class CharacterDialogueManager final : public Component {
public:
    static void Describe(TypeBuilder<CharacterDialogueManager>& type);
    void StartDialogue(cinder::CharacterID characterID);

    std::map<cinder::CharacterID, Asset<DialogueTree>> dialogues;
};

}  // namespace cinder
