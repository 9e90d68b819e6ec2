#include "model/SourceSerializer.h"

#include <gtest/gtest.h>

using namespace vantor;

TEST(SerializerDecode, Minimal)
{
    auto r = SourceSerializer::decode(R"({"name":"A","apps":[]})");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->mode, AppMode::Wend);
}
