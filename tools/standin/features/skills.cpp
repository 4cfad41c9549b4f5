// The manual skill tree: each character's node levels, raised one point at a time by the catalog's rules and given
// back all at once by a reset. A character has a few points to try it with from his first arrival in the world, so the
// HUD's badge shows them before the tree is first opened.

#include <string>

#include <fmt/format.h>

#include "shared/catalogs/progression/skill_catalog.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"
#include "tools/standin/features/progress.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int32_t kStartingSkillPoints = 10;

struct SkillTree {
    static constexpr std::string_view kSavedAs = "skills";

    bool given = false;
    std::string levels;  ///< "101:5;102:3", as the client is told.

    static void Fields(auto& field, auto& self) {
        field("given", self.given);
        field("levels", self.levels);
    }
};

SkillTree& TreeOf(Character& character) {
    auto& tree = character.State<SkillTree>();
    if (!tree.given) {
        tree.given = true;
        character.State<Progress>().skillPoints += kStartingSkillPoints;
    }
    return tree;
}

std::string Written(const SkillLevels& levels) {
    std::string text;
    for (const auto& [id, level] : levels) {
        if (!text.empty()) text += ';';
        text += fmt::format("{}:{}", id, level);
    }
    return text;
}

void SendTree(Peer& player) {
    SkillTree& tree = TreeOf(*player.character);
    player.Send(SkillTreeStateResponse{.skillPoints = player.character->State<Progress>().skillPoints,
                                       .skillNodes = tree.levels});
}

void Upgrade(Peer& player, int32_t nodeId) {
    SkillTree& tree = TreeOf(*player.character);
    Progress& progress = player.character->State<Progress>();
    SkillLevels levels = SkillCatalog::ParseLevels(tree.levels);
    std::string refusal;
    if (!SkillCatalog::CanUpgrade(levels, nodeId, progress.skillPoints, refusal)) {
        player.Send(UpgradeSkillNodeResponse{
            .success = false, .message = refusal, .skillPoints = progress.skillPoints, .nodeId = nodeId});
        return;
    }
    const int32_t level = ++levels[nodeId];
    --progress.skillPoints;
    tree.levels = Written(levels);
    player.Send(UpgradeSkillNodeResponse{
        .success = true, .skillPoints = progress.skillPoints, .nodeId = nodeId, .newLevel = level});
    SendTree(player);
}

void Reset(Peer& player) {
    SkillTree& tree = TreeOf(*player.character);
    player.character->State<Progress>().skillPoints += SkillCatalog::TotalSpent(SkillCatalog::ParseLevels(tree.levels));
    tree.levels.clear();
    SendTree(player);
}

}  // namespace

void InstallSkills(StandIn& server) {
    server.On<GetPlayerSkillsRequest>([](Peer& player, const auto&) { SendTree(player); });
    server.On<UpgradeSkillNodeRequest>([](Peer& player, const auto& request) { Upgrade(player, request.nodeId); });
    server.On(MessageId::ResetSkillsRequest, [](Peer& player) { Reset(player); });
    // Before he is told his skill points.
    server.OnArriving.Subscribe([](const Ref<Peer>& player) {
        if (player->character) TreeOf(*player->character);
    });
}

}  // namespace cinder::standin
