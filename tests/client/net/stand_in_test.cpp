#include "tools/standin/stand_in.h"

#include <gtest/gtest.h>

#include "tests/support/common/temporary_folder.h"

namespace cinder::standin {
namespace {

struct Crates {
    static constexpr std::string_view kSavedAs = "crates";
    int32_t opened = 0;

    static void Fields(auto& field, auto& self) { field("opened", self.opened); }
};

TEST(StandIn, KeepsItsKeyAccountsAndStateThroughRestartsThatDoNotTouchThem) {
    const TemporaryFolder folder;
    std::optional<StandIn> server;
    const auto restart = [&] {
        if (server) server->Save();
        server.emplace(Options{.dataFolder = folder.Path()});
    };

    restart();
    const std::string key = server->Key().ToXml();
    const std::string token = server->TokenFor("Путник");
    server->accounts.FindCharacter("Путник")->State<Crates>().opened = 3;
    restart();
    restart();

    EXPECT_EQ(server->Key().ToXml(), key);
    ASSERT_TRUE(server->accounts.FindByToken(token));
    EXPECT_EQ(server->accounts.CharactersOf(*server->accounts.FindByToken(token)).at(0)->State<Crates>().opened, 3);
}

}  // namespace
}  // namespace cinder::standin
