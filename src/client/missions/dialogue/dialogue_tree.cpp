/*
 * Turns XML entries into dialogue trees, finds a tree's nodes by id, and reads mission and scene
 * ids out of the calls authored on an option's actions. The id readers build on one lookup by
 * method name, and an empty result means that no usable call was found. The caption helpers bring
 * text to one form before comparing it.
 */
#include "client/missions/dialogue/dialogue_tree.h"

#include <algorithm>

#include "base/text.h"
#include "client/shell/localization/localized.h"
#include "engine/assets/resources.h"
#include "engine/templates/data.h"

namespace cinder {

std::string DialogueOption::LocalizedText() const {
    return Localized::PickFromJson(Text, TextTranslations);
}

std::string DialogueNode::LocalizedText() const {
    return Localized::PickFromJson(Text, TextTranslations);
}

Asset<DialogueTree> DialogueTree::FromEntry(Entry entry) {
    auto tree = std::make_shared<DialogueTree>();
    ReadElement(ParseDocument(entry), *tree);
    return tree;
}

Asset<DialogueTree> DialogueTree::Probe(std::string_view key) {
    return Resources::Probe<DialogueTree>(key);
}

const DialogueNode* DialogueTree::GetNodeByID(int32_t id) const {
    // The start node is stored apart from `Nodes`, so it is tested first and wins over a listed
    // node with the same id. Among listed duplicates the first one is found.
    if (StartNode && StartNode->NodeID == id) return &*StartNode;
    const auto found = std::ranges::find(Nodes, id, &DialogueNode::NodeID);
    // The pointer leads into this tree's own storage, so it holds only while the tree lives and
    // `Nodes` is not changed.
    return found == Nodes.end() ? nullptr : &*found;
}

std::optional<int32_t> TryGetPersistentIntCall(const ActionEvent& event, std::string_view method) {
    const auto found = std::ranges::find(event.calls, method, &PersistentCall::method);
    // An empty result means no call of that name; a call authored with 0 still returns 0. When the
    // name occurs twice, the first call counts.
    if (found == event.calls.end()) return std::nullopt;
    return found->intArgument;
}

std::optional<int32_t> TryGetMissionTakeId(const ActionEvent& event) {
    const std::optional<int32_t> id = TryGetPersistentIntCall(event, "Mission_take");
    // Zero is the argument's default, so 0 and negative ids read as no mission: 12 comes back as
    // 12, while 0 gives an empty result.
    if (!id || *id <= 0) return std::nullopt;
    return id;
}

std::optional<int32_t> TryGetTransferSceneFromActions(const std::vector<ActionEvent>& actions) {
    for (const ActionEvent& event : actions) {
        // The first event with the call decides. Unlike a mission id, the scene id is not
        // range-checked, so 0 is returned as a scene.
        if (const std::optional<int32_t> scene = TryGetPersistentIntCall(event, "Perehod_scens")) return scene;
    }
    return std::nullopt;
}

std::string NormalizeOptionText(std::string_view value) {
    if (IsBlank(value)) return {};
    return Replace(ToLower(Trim(value)), "ё", "е");
}

bool LooksLikeSideMissionEntryOption(std::string_view optionText) {
    const std::string text = NormalizeOptionText(optionText);
    if (text.empty()) return false;
    // The phrases must be written as NormalizeOptionText leaves a caption, in small letters and
    // without "ё", or they would not match. A phrase may stand anywhere in the caption: "вам нужна
    // помощь?" matches through "нужна помощь".
    static constexpr std::string_view kPhrases[] = {"нужна ли помощь", "нужна помощь",       "чем помочь",
                                                    "могу помочь",     "какая помощь нужна", "есть работа"};
    return std::ranges::any_of(kPhrases,
                               [&](std::string_view phrase) { return text.find(phrase) != std::string::npos; });
}

}  // namespace cinder
