#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/scene/types/described.h"
#include "tests/engine/scene/described_elsewhere.h"
#include "tests/support/engine/engine_test.h"

// This file must not include the builder: it adds components whose descriptions are made elsewhere, or nowhere.

namespace cinder {
namespace {

using Descriptions = EngineTest;

TEST_F(Descriptions, AreReachedFromFilesWithoutTheBuilderEvenWhenTheDescribeListsNothing) {
    Object& object = Object::Create("box");
    EXPECT_TRUE(object.Add<Quiet>().Type().fields.empty());
    EXPECT_EQ(TypeOf<Quiet>().name, "Quiet");

    Loud& loud = object.Add<Loud>();
    ASSERT_EQ(loud.Type().fields.size(), 1u);
    SetField(loud, "volume", Json(7.0));
    EXPECT_EQ(loud.volume, 7);
}

}  // namespace
}  // namespace cinder
