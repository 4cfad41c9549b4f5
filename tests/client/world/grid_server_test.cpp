/*
 * Checks the server's grid store, which combines base grids, registered by location key with their
 * fixed blocked cells, with what each match has placed on them. Footprints are lists of offsets
 * added to an anchor cell, and are taken, reserved, updated and freed as a whole. The fixture
 * registers one ten by ten grid that the tests share.
 */
#include <gmock/gmock.h>

#include "client/world/grids/grid_server_editor.h"
#include "engine/scene/object.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

class GridServer : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        RunFrames();
        store = Object::Create("Грид сервера").Add<GridServerEditor>();
        BaseGrid camp{.locationKey = "Online S", .minG = {0, 0}, .maxG = {9, 9}, .blockedStatic = {{3, 3}}};
        store->RegisterBaseGrid(&camp);
    }

    Ref<GridServerEditor> store;
    // With anchor (1, 3) these offsets cover (1, 3), (2, 3) and (3, 3).
    const std::vector<GridCell> line{{0, 0}, {1, 0}, {2, 0}};
};

// The first try reaches the blocked cell (3, 3) only with its last offset, so the two free cells
// before it must not stay taken. One row up the fence fits, and a footprint from (3, 4) then
// collides with its end.
TEST_F(GridServer, AFootprintOnOneBlockedCellIsRefusedWhole) {
    EXPECT_FALSE(store->TryOccupyFootprint(1, "Online S", {1, 3}, line, 7, OccupantKind::Fence, 40));
    for (const GridCell& offset : line) EXPECT_FALSE(store->IsCellOccupied(1, "Online S", GridCell(1, 3) + offset));
    EXPECT_TRUE(store->TryOccupyFootprint(1, "Online S", {1, 4}, line, 7, OccupantKind::Fence, 40));
    EXPECT_FALSE(store->CanPlaceFootprint(1, "Online S", {3, 4}, line));
    EXPECT_FALSE(store->IsCellWalkable(1, "Online S", {2, 4}));
    EXPECT_EQ(GridServerEditor::Instance.Get(), store.Get());
}

// A reservation holds object id 0 until the object exists. Updating it must use the same anchor
// and offsets, and changes only the id.
TEST_F(GridServer, AReservationKeepsItsOwnerKindAndAnchorWhenItGetsItsObject) {
    ASSERT_TRUE(store->TryReserveFootprint(1, "Online S", {5, 5}, line, 9, OccupantKind::AllyTurret));
    CellOccupant occupant;
    ASSERT_TRUE(store->TryGetOccupant(1, "Online S", {6, 5}, occupant));
    EXPECT_EQ(occupant.objectId, 0);
    store->UpdateFootprintObjectId(1, "Online S", {5, 5}, line, 77);
    ASSERT_TRUE(store->TryGetOccupant(1, "Online S", {7, 5}, occupant));
    EXPECT_EQ(occupant, (CellOccupant{9, OccupantKind::AllyTurret, 77, {5, 5}}));
    EXPECT_FALSE(store->TryGetOccupant(1, "Online S", {8, 5}, occupant));
    // A failed lookup resets the output, which still held the turret found at (7, 5).
    EXPECT_EQ(occupant, CellOccupant{});
}

TEST_F(GridServer, MatchesKeepTheirOwnOverlays) {
    ASSERT_TRUE(store->TryOccupyFootprint(1, "Online S", {0, 7}, line, 1, OccupantKind::Radio, 5));
    ASSERT_TRUE(store->TryOccupyFootprint(2, "Online S", {0, 7}, line, 2, OccupantKind::Bonfire, 6));
    store->FreeFootprint(1, "Online S", {0, 7}, line);
    EXPECT_FALSE(store->IsCellOccupied(1, "Online S", {1, 7}));
    EXPECT_TRUE(store->IsCellOccupied(2, "Online S", {1, 7}));
    // Initializing a match again drops what it had placed.
    store->InitializeMatch(2);
    EXPECT_FALSE(store->IsCellOccupied(2, "Online S", {1, 7}));
}

TEST_F(GridServer, GridsAreReplacedByKeyAndComeFromTheServersData) {
    // Registering a key again replaces the whole blocked set rather than merging it: (0, 0)
    // becomes blocked and (3, 3) opens.
    BaseGrid again{.locationKey = "Online S", .blockedStatic = {{0, 0}}};
    store->RegisterBaseGrid(&again);
    EXPECT_TRUE(store->IsBlockedStaticByLocation("Online S", {0, 0}));
    EXPECT_FALSE(store->IsBlockedStaticByLocation("Online S", {3, 3}));

    store->RegisterBaseGrid(nullptr);
    EXPECT_TRUE(TakeError("RegisterBaseGrid failed: null or empty locationKey"));
    store->LoadFromDB(nullptr);
    EXPECT_TRUE(TakeError("[GridServer] DB is null"));

    BaseGridsDB db;
    db.grids.push_back({.locationKey = "Online", .minG = {0, 0}, .maxG = {4, 4}, .blockedStatic = {{1, 2}, {2, 2}}});
    store->LoadFromDB(&db);
    EXPECT_TRUE(store->IsBlockedStaticByLocation("Online", {2, 2}));
    EXPECT_EQ(GridServerEditor::ToRecord(*store->GetBaseGrid("Online")).blockedStatic.size(), 2u);
    // A location without a grid blocks nothing.
    EXPECT_FALSE(store->IsBlockedStaticByLocation("Online 9", {2, 2}));
}

TEST_F(GridServer, ItsCellsFollowTheClientsFrame) {
    store->gridOffset = Vec2(100, 20);
    // Converting to world and back must return the same cell, negative ones included, with the
    // offset applied both ways.
    for (const GridCell& cell : {GridCell(0, 0), GridCell(-4, 7), GridCell(31, 12)})
        EXPECT_EQ(store->WorldToGrid(store->GridToWorld(cell)), cell);
    // A quarter turn is counterclockwise, taking (1, 0) to (0, 1), within rounding.
    const Vec2 turned = GridServerEditor::Rotate({1, 0}, 90);
    EXPECT_NEAR(turned.x, 0, 1e-6f);
    EXPECT_NEAR(turned.y, 1, 1e-6f);
}

}  // namespace
}  // namespace cinder
