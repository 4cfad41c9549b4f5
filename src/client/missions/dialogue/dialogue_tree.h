#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/pack/entry.h"
#include "shared/catalogs/missions/character_id.h"

namespace cinder {

/// The kind of a dialogue option: the label and colour of its button.
enum class DialogueOptionTag : int32_t {
    None = 0,
    Story = 1,
    SideQuest = 2,
    End = 3,
    Shop = 4,
    Barter = 5,
    Modes = 6,
    Transfer = 7,
    Talk = 8,
    Back = 9,
    Upgrade = 10,
    Storage = 11,
};

/// A display condition of an option.
struct Condition {
    /// `Null` always passes (the macro of that name takes the enumerator's own).
    enum class EnemyType : int32_t {
        Null = 0,
        Level = 1,
        Mission = 2,
        KillAll = 3,
        Scene = 4,
        Item = 5,
        MissionDone = 6,
        MissionNotDone = 7,
    };

    EnemyType Enemy_type = EnemyType::Null;
    std::string name;  ///< The item key of an `Item` condition.
    int32_t value = 0;

    static void Fields(auto& field, auto& self) {
        field("Enemy_type", self.Enemy_type);
        field("name", self.name);
        field("value", self.value);
    }
};

/// One authored call of an action event: an operation by name with one argument.
struct PersistentCall {
    std::string method;
    int32_t intArgument = 0;
    std::string stringArgument;

    static void Fields(auto& field, auto& self) {
        field("method", self.method);
        field("int", self.intArgument);
        field("string", self.stringArgument);
    }
};

/// Calls run in list order when an option is chosen.
struct ActionEvent {
    std::vector<PersistentCall> calls;

    static void Fields(auto& field, auto& self) { field("calls", self.calls); }
};

struct DialogueOption {
    std::string Text;
    std::string TextTranslations;
    int32_t NextNodeID = -1;
    std::vector<Condition> conditions;
    std::vector<ActionEvent> actions;
    int32_t Order = 0;
    DialogueOptionTag tag = DialogueOptionTag::None;
    int32_t missionTakeId = 0;
    int32_t missionEndId = 0;
    int32_t transferSceneId = 0;
    bool openSeasonalShop = false;
    bool openSeasonalStorage = false;
    /// Not authored: when set and false, choosing the option does nothing.
    std::function<bool()> Condition;

    std::string LocalizedText() const;

    static void Fields(auto& field, auto& self) {
        field("Text", self.Text);
        field("TextTranslations", self.TextTranslations);
        field("NextNodeID", self.NextNodeID);
        field("conditions", self.conditions);
        field("actions", self.actions);
        field("Order", self.Order);
        field("tag", self.tag);
        field("missionTakeId", self.missionTakeId);
        field("missionEndId", self.missionEndId);
        field("transferSceneId", self.transferSceneId);
        field("openSeasonalShop", self.openSeasonalShop);
        field("openSeasonalStorage", self.openSeasonalStorage);
    }
};

struct DialogueNode {
    std::string Text;
    std::string TextTranslations;
    int32_t NodeID = 0;
    cinder::CharacterID Speaker = cinder::CharacterID::Trader;
    std::vector<DialogueOption> Options;

    std::string LocalizedText() const;

    static void Fields(auto& field, auto& self) {
        field("Text", self.Text);
        field("TextTranslations", self.TextTranslations);
        field("NodeID", self.NodeID);
        field("Speaker", self.Speaker);
        field("Options", self.Options);
    }
};

/// A conversation: the node it starts on and the others, which options name by id. Authored as XML resources.
struct DialogueTree {
    static constexpr EntryKind kKind = EntryKind::Xml;
    static Asset<DialogueTree> FromEntry(Entry entry);
    /// A tree that the resources hold, or null without a log line.
    static Asset<DialogueTree> Probe(std::string_view key);

    std::optional<DialogueNode> StartNode;
    std::vector<DialogueNode> Nodes;

    const DialogueNode* GetNodeByID(int32_t id) const;

    static void Fields(auto& field, auto& self) {
        field("StartNode", self.StartNode);
        field("Nodes", self.Nodes);
    }
};

// What the controller reads of authored calls: method names and int arguments.
std::optional<int32_t> TryGetPersistentIntCall(const ActionEvent& event, std::string_view method);
std::optional<int32_t> TryGetMissionTakeId(const ActionEvent& event);
std::optional<int32_t> TryGetTransferSceneFromActions(const std::vector<ActionEvent>& actions);
/// The caption trimmed, lower-cased and with "ё" as "е".
std::string NormalizeOptionText(std::string_view value);
/// Whether a caption reads like an offer of help.
bool LooksLikeSideMissionEntryOption(std::string_view optionText);

}  // namespace cinder
