// SPDX-License-Identifier: MIT
#include <tambrix/str.h>

#include <gtest/gtest.h>

namespace {

// The build passes the project's version; the header must say the same.
TEST(Version, HeaderMatchesProject)
{
    EXPECT_EQ(TAMBRIX_VERSION_MAJOR, TAMBRIX_PROJECT_VERSION_MAJOR);
    EXPECT_EQ(TAMBRIX_VERSION_MINOR, TAMBRIX_PROJECT_VERSION_MINOR);
    EXPECT_EQ(TAMBRIX_VERSION_PATCH, TAMBRIX_PROJECT_VERSION_PATCH);
}

} // namespace
