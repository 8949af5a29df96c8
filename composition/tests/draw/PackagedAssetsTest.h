#pragma once

#include <gtest/gtest.h>

#include <QtGlobal>

namespace Quorbel::Draw {

// Tests that read the program's packaged files from its own assets/ folder.
class PackagedAssetsTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS); }
    void TearDown() override { qunsetenv("QUORBEL_ASSETS"); }
};

} // namespace Quorbel::Draw
