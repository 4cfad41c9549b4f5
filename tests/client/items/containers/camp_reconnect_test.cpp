/*
 * Cuts the connection of a player standing in the camp and checks that the chest and recycler
 * stand at their old places within a second of reconnecting, without his moving or the client
 * requesting a storage snapshot.
 */
#include "tests/client/items/containers/camp_test.h"

namespace cinder {
namespace {

TEST_F(InTheCamp, AfterAReconnectTheChestAndRecyclerStandThereWithoutAWalk) {
    ASSERT_TRUE(RunUntil([] { return Chest() && Recycler(); }));
    const Vec2 chestAt = Chest()->Owner().Position2D();
    const Vec2 recyclerAt = Recycler()->Owner().Position2D();
    const Vec2 standing = Here();

    ASSERT_TRUE(CutAndReconnect(3s));
    ASSERT_TRUE(RunUntil([] { return Chest() && Recycler(); }, 1s));
    EXPECT_EQ(Chest()->Owner().Position2D(), chestAt);
    EXPECT_EQ(Recycler()->Owner().Position2D(), recyclerAt);
    EXPECT_LT(Distance(Here(), standing), 0.1f);
    EXPECT_TRUE(server.Received(MessageId::StorageSnapshotRequestMsg).empty()) << "the client asked for nothing";
}

}  // namespace
}  // namespace cinder
