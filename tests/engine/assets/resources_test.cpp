/*
 * Checks how keyed resources come out of mounted packs: which calls hand back the same shared
 * asset, when one is freed, which pack wins for a key that two of them hold, and when a failure
 * reaches the error log. A small text asset does the work; since its text can name another key,
 * one load can start a second inside it. The tests mount packs, call the static loading functions
 * and compare shared pointers, where equal pointers mean the asset was kept and not read anew.
 */
#include "engine/assets/resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/asset_library.h"
#include "engine/scene/service.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// An asset whose text may name another: "->key".
struct Note {
    static constexpr EntryKind kKind = EntryKind::Text;

    static Asset<Note> FromEntry(Entry entry) {
        if (entry.bytes == "broken") throw std::runtime_error("unreadable");
        // Drops the two characters of the arrow and loads the rest as a key while this note is
        // itself still loading. For "->Loop" in Loop that asks for the very note in progress, and
        // the test expects null there, not endless recursion.
        const auto next = entry.bytes.starts_with("->") ? Resources::Load<Note>(entry.bytes.substr(2)) : nullptr;
        return std::make_shared<Note>(Note{entry.bytes, next});
    }

    std::string text;
    Asset<Note> next;
};

class ResourcesTest : public EngineTest {
protected:
    static void Mount(std::string name, const std::map<std::string, std::string>& notes) {
        std::vector<Entry> entries;
        for (const auto& [key, text] : notes) entries.push_back({EntryKind::Text, key, "", text});
        Service<AssetLibrary>().Mount(std::move(name), Pack::FromBytes(Pack::Build(entries)));
    }
};

TEST_F(ResourcesTest, OnlyRequiredOrBrokenResourcesLogAnError) {
    Mount("main", {{"Bad", "broken"}, {"Loop", "->Loop"}});

    EXPECT_FALSE(Resources::Probe<Note>("Absent"));
    EXPECT_FALSE(Resources::Load<Note>("Loop")->next);
    EXPECT_THAT(log.TakeErrors(), IsEmpty());

    EXPECT_FALSE(Resources::Load<Note>("Absent"));
    // A probe forgives a missing key but still reports an entry that is there and cannot be read.
    EXPECT_FALSE(Resources::Probe<Note>("Bad"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Absent"), HasSubstr("unreadable")));
}

TEST_F(ResourcesTest, ReleasesWhatNobodyHolds) {
    Mount("main", {{"Held", "a"}, {"Page", "b"}, {"Sprite", "->Page"}});
    const Asset<Note> held = Resources::Load<Note>("Held");
    // Nothing in the test holds Sprite or Page strongly after this statement, yet Sprite's own
    // pointer holds Page. The release below has to free the whole chain in one call, not just its
    // head.
    const std::weak_ptr<Note> page = Resources::Load<Note>("Sprite")->next;
    ASSERT_FALSE(page.expired());

    Resources::ReleaseUnused();
    EXPECT_TRUE(page.expired());
    EXPECT_EQ(Resources::Load<Note>("Held"), held);
    // What was freed loads afresh, each time the same.
    const Asset<Note> sprite = Resources::Load<Note>("Sprite");
    EXPECT_EQ(sprite->next->text, "b");
    EXPECT_EQ(Resources::Load<Note>("Sprite"), sprite);
}

TEST_F(ResourcesTest, ALaterPackCoversAnEarlierOneUntilItIsUnmounted) {
    Mount("main", {{"Trees/Oak", "green"}, {"Trees/Pine", "green"}});
    const Asset<Note> summerOak = Resources::Load<Note>("Trees/Oak");

    Mount("winter", {{"Trees/Oak", "white"}, {"Trees/Fir", "white"}});
    const Asset<Note> winterOak = Resources::Load<Note>("Trees/Oak");
    EXPECT_THAT(Resources::List<Note>("Trees"), ElementsAre("Trees/Fir", "Trees/Oak", "Trees/Pine"));

    Service<AssetLibrary>().Unmount("winter");
    EXPECT_EQ(winterOak->text, "white");
    // Holding summerOak kept the main pack's asset alive while it was covered, so the uncovered
    // key gives that same pointer back.
    EXPECT_EQ(Resources::Load<Note>("Trees/Oak"), summerOak);
    EXPECT_FALSE(Resources::Probe<Note>("Trees/Fir"));
}

TEST_F(ResourcesTest, APrefetchedResourceIsTheOneThatALoadGivesAndItsFaultIsLoggedThen) {
    Mount("main", {{"Music", "waltz"}, {"Bad", "broken"}});
    Resources::Prefetch<Note>("Music");
    Resources::Prefetch<Note>("Music");
    Resources::Prefetch<Note>("Bad");
    Resources::Prefetch<Note>("Absent");
    EXPECT_THAT(log.TakeErrors(), IsEmpty());

    const Asset<Note> music = Resources::Load<Note>("Music");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->text, "waltz");
    EXPECT_EQ(Resources::Load<Note>("Music"), music);
    // Prefetching what is already loaded must not put a second copy in its place.
    Resources::Prefetch<Note>("Music");
    EXPECT_EQ(Resources::Load<Note>("Music"), music);

    EXPECT_FALSE(Resources::Load<Note>("Bad"));
    EXPECT_FALSE(Resources::Load<Note>("Absent"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("unreadable"), HasSubstr("Absent")));

    // A prefetch that nobody took ends with its pack.
    Mount("winter", {{"Snow", "white"}});
    Resources::Prefetch<Note>("Snow");
    Service<AssetLibrary>().Unmount("winter");
    EXPECT_FALSE(Resources::Probe<Note>("Snow"));
}

TEST_F(ResourcesTest, MountsShippedPacksByNameAndNeverByPath) {
    EXPECT_FALSE(Service<AssetLibrary>().MountShipped("../data/main"));
    ASSERT_TRUE(Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack));
    EXPECT_TRUE(Resources::ReadText("Localization/ru"));
}

}  // namespace
}  // namespace cinder
