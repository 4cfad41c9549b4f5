// What the stand-in's map editor scripts keep over its restart, though it was killed without a last save: the
// shared maps and items with their votes and reports, and the ground cover of a shelter.

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>

#include "base/clock.h"
#include "base/json.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "tests/support/common/temporary_folder.h"
#include "tools/standin/stand_in.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

class SharedWebStandIn : public testing::Test {
protected:
    // Members are built before this body runs, so the application already exists when the asset
    // library is asked for.
    SharedWebStandIn() { Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack); }

    standin::StandIn& Start() {
        server.reset();
        return server.emplace(standin::Options{.clock = clock, .dataFolder = folder.Path()});
    }
    /// Posts the form to a script and answers it, as the stand-in's loop would.
    Json Post(const std::string& script, httplib::Params form) {
        form.emplace("authorizationToken", token);
        // The client call blocks until it is answered, and the server answers only while it is
        // polled. The request therefore runs on a thread of its own, with copies of all it uses,
        // while this thread polls every millisecond; done on one thread, the two would wait for
        // each other.
        auto answer = std::async(std::launch::async, [origin = server->web.Origin(), script, form] {
            httplib::Client client(origin);
            const auto result = client.Post("/php/maps/" + script, form);
            return result ? result->body : std::string();
        });
        while (answer.wait_for(1ms) != std::future_status::ready) server->Poll();
        // A failed connection gives an empty text, which does not parse. That case ends as a
        // default Json, and the caller's checks fail on it.
        const auto json = Json::Parse(answer.get());
        return json ? *json : Json();
    }

    Application app;
    // Moves only when a test advances it, so the delay before a write does not depend on how fast
    // the test runs.
    std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    const TemporaryFolder folder;
    std::optional<standin::StandIn> server;
    std::string token;
};

TEST_F(SharedWebStandIn, KeepsSharedMapsItemsAndGroundCoverThoughKilledRightAfter) {
    Start();
    token = server->TokenFor("Путник");
    const std::string map = R"({"name":"Лес","sizeX":20,"sizeY":20,"objects":[]})";
    EXPECT_TRUE(Post("shared_maps.php", {{"action", "upload"},
                                         {"title", "Лес"},
                                         {"map", map},
                                         {"character_name", "Путник"},
                                         {"replace_id", "0"},
                                         {"preview", ""}})["ok"]
                    .AsBool()
                    .value_or(false));
    const std::string item = R"({"id":"a1b2c3d4e5f6","name":"Бочка","kind":1,"png":"AAAA"})";
    EXPECT_TRUE(Post("shared_items.php", {{"action", "upload"},
                                          {"title", "Бочка"},
                                          {"item", item},
                                          {"character_name", "Путник"},
                                          {"replace_id", "0"}})["ok"]
                    .AsBool()
                    .value_or(false));
    // An id that is a path is refused with an error. The lists after the restart also show that
    // nothing of it was kept: one item, and an own count of 1.
    const Json hostile = Post("shared_items.php", {{"action", "upload"},
                                                   {"title", "Чужой"},
                                                   {"item", R"({"id":"../x","png":"AAAA"})"},
                                                   {"character_name", "Путник"},
                                                   {"replace_id", "0"}});
    EXPECT_EQ(hostile["error"].AsString().value_or(""), "Файл предмета повреждён");
    const Json cover = Post("base_terrain.php", {{"action", "install"},
                                                 {"target", "home"},
                                                 {"character_name", "Путник"},
                                                 {"terrain", R"({"terrains":["Трава"],"water":[0],"cells":[1,2,0]})"}});
    // The three numbers in "cells" count as one cell.
    EXPECT_EQ(cover["cells"].AsInt().value_or(0), 1);
    // A burst of changes is written a quarter of a second after the last write at most.
    clock->Advance(300ms);
    // The write happens while polling, so the poll must follow the advance: 300 ms is past the 250
    // ms that a change may wait.
    server->Poll();

    Start();
    const Json maps = Post("shared_maps.php", {{"action", "list"}, {"sort", "new"}, {"mine", "0"}, {"page", "0"}});
    ASSERT_EQ(maps["maps"].Items().size(), 1u);
    EXPECT_EQ(maps["maps"].Items()[0]["title"].AsString().value_or(""), "Лес");
    EXPECT_EQ(Post("shared_maps.php",
                   {{"action", "get"}, {"id", std::to_string(*maps["maps"].Items()[0]["id"].AsInt())}})["map"]
                  .AsString()
                  .value_or(""),
              map);
    const Json items =
        Post("shared_items.php", {{"action", "list"}, {"sort", "top"}, {"mine", "1"}, {"kind", "1"}, {"page", "0"}});
    ASSERT_EQ(items["items"].Items().size(), 1u);
    EXPECT_EQ(items["items"].Items()[0]["png"].AsString().value_or(""), "AAAA");
    EXPECT_EQ(items["myCount"].AsInt().value_or(-1), 1);
    const Json bases = Post("base_terrain.php", {{"action", "prepare"}});
    ASSERT_EQ(bases["bases"].Items().size(), 1u);
    EXPECT_TRUE(bases["bases"].Items()[0]["home"].AsBool().value_or(false));
}

// A title is as long as the prompt that asks for it takes: 30 characters for an item, 40 for a map. The stand-in took
// an item's of 40, which the editor's reader of downloaded items would have cut to 30.
TEST_F(SharedWebStandIn, ATitleIsAsLongAsItsPromptTakes) {
    Start();
    token = server->TokenFor("Путник");
    // Answers "ok" or the error text, so that one comparison covers both outcomes. The two scripts
    // want different content beside the title, and that content is valid here, which leaves the
    // title as the only reason for a refusal.
    const auto upload = [&](const std::string& script, const std::string& title) {
        httplib::Params form = {
            {"action", "upload"}, {"title", title}, {"character_name", "Путник"}, {"replace_id", "0"}};
        if (script == "shared_items.php") {
            form.emplace("item", R"({"id":"a1b2c3d4e5f6","name":"Бочка","kind":1,"png":"AAAA"})");
        } else {
            form.emplace("map", R"({"name":"Лес","sizeX":20,"sizeY":20,"objects":[]})");
            form.emplace("preview", "");
        }
        const Json reply = Post(script, form);
        return reply["ok"].AsBool().value_or(false) ? std::string("ok") : reply["error"].AsString().value_or("");
    };
    // The letter takes two bytes in UTF-8, so 30 of them are 60 bytes. That this title passes
    // shows that characters are counted.
    const auto letters = [](int count) {
        std::string title;
        for (int i = 0; i < count; ++i) title += "ё";
        return title;
    };
    // Both upper limits are tried on their two sides, 30 and 31, then 40 and 41. The lower limit
    // of 3 is tried with an item's title of 2.
    EXPECT_EQ(upload("shared_items.php", letters(30)), "ok");
    EXPECT_EQ(upload("shared_items.php", letters(31)), "Название — от 3 до 30 символов");
    EXPECT_EQ(upload("shared_maps.php", letters(40)), "ok");
    EXPECT_EQ(upload("shared_maps.php", letters(41)), "Название — от 3 до 40 символов");
    EXPECT_EQ(upload("shared_items.php", letters(2)), "Название — от 3 до 30 символов");
}

}  // namespace
}  // namespace cinder
