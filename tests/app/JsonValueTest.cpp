// Host replies and script values in JSON: bounded depth, and records that survive bytes that are
// not UTF-8.
#include "app/JsonValue.h"

#include <gtest/gtest.h>

TEST(JsonValueTest, RepliesNestedBeyondTheBoundAreRefusedWithOneReason) {
    auto nested = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
    engine::Value value;
    std::string error;
    EXPECT_FALSE(app::parseJsonValue(nested(10000), value, error));
    EXPECT_EQ(error, "JSON nested deeper than 64 levels");
    EXPECT_TRUE(value.isNull());
    // The conversion itself refuses a deep tree built by someone else's parser.
    EXPECT_TRUE(app::valueFromJson(nlohmann::json::parse(nested(10000)), error).isNull());
    EXPECT_EQ(error, "JSON nested deeper than 64 levels");

    ASSERT_TRUE(app::parseJsonValue(nested(64), value, error)) << error;
    EXPECT_TRUE(value.isArray());
    ASSERT_TRUE(app::parseJsonValue("{\"Value\": true, \"n\": [1, 2.5, \"x\"]}", value, error)) << error;
    EXPECT_TRUE(value["Value"].asBool());
    EXPECT_FALSE(app::parseJsonValue("{\"Value\": ", value, error));
    EXPECT_EQ(error, "not JSON");
    EXPECT_FALSE(app::parseJsonValue(std::string(app::kMaxJsonBytes + 1, ' '), value, error));
}

TEST(JsonValueTest, TextThatIsNotUtf8IsReplacedInRecordsAndRecognised) {
    const nlohmann::json line = {{"key\xC3\x28", "value\xFF"}};
    EXPECT_EQ(app::jsonText(line), "{\"key\xEF\xBF\xBD(\":\"value\xEF\xBF\xBD\"}");
    EXPECT_TRUE(app::isUtf8("plain, \xC3\xA9t\xC3\xA9"));
    EXPECT_FALSE(app::isUtf8("\xC3\x28"));
    EXPECT_FALSE(app::isUtf8("\xED\xA0\x80")); // a lone surrogate
}
