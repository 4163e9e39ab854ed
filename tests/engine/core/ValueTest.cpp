/*
 * Pins down how a loosely typed value behaves when it is read as another type. Unsuitable reads
 * give a zero or an empty container, numbers too wide for the target saturate, and mutable
 * container access changes the value's kind. Tables of inputs drive several tests, with
 * SCOPED_TRACE naming the row that failed. The last test holds the C library number routines to
 * the results of from_chars and to_chars.
 */
#include "engine/core/Value.h"

#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using engine::Value;
using engine::ValueArray;
using engine::ValueMap;
using engine::Vec2;
namespace numbers = engine::numbers;

TEST(ValueTest, AbsentKeysReadAsTheZeroOfTheirType) {
    const Value record(ValueMap{{"Name", "lipstick"}});
    EXPECT_TRUE(record["Item Code"].isNull());
    EXPECT_EQ(record["Item Code"].asInt(), 0);
    EXPECT_EQ(record["Mask Image Rotation"].asFloat(), 0.0f);
    EXPECT_FALSE(record["Maskable"].asBool());
    EXPECT_EQ(record["Shadow Name"].asString(), "");
    EXPECT_EQ(record["Position"].asPoint(), Vec2(0, 0));
    // One absent key reads as an empty array and as an empty map alike. The record is const, so
    // neither read can change its kind.
    EXPECT_TRUE(record["Maks Shape Array"].asArray().empty());
    EXPECT_TRUE(record["Maks Shape Array"].asMap().empty());
    EXPECT_FALSE(record.has("Item Code"));
    EXPECT_TRUE(record.has("Name"));
    // Look-ups through a value that is not a map are just as safe.
    EXPECT_TRUE(Value(5)["x"].isNull());
    // Looking into a string gives null, and looking into null gives null again, so a chain of keys
    // needs no check at each step.
    EXPECT_TRUE(record["Name"]["deeper"]["still"].isNull());
}

TEST(ValueTest, PointsAreReadOnlyFromCurlyBraces) {
    struct Case {
        const char* text;
        bool parses;
        Vec2 point;
    };
    // Rows that do not parse leave the point at its default, which is also what asPoint must
    // return for them.
    const Case cases[] = {
        {"{12,40}", true, {12, 40}},
        {"{ -3.5 , 0.25 }", true, {-3.5f, 0.25f}},
        {"  {+7,8}  ", true, {7, 8}},
        {"10,20", false, {}},
        {"{10,20", false, {}},
        {"10,20}", false, {}},
        {"{10}", false, {}},
        {"{1,2,3}", false, {}},
        {"{a,b}", false, {}},
        {"{12px,40}", false, {}},
        {"{,}", false, {}},
        {"{}", false, {}},
        {"{{1,2},{3,4}}", false, {}},
        {"{inf,1}", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No row holds (99, 99), so a parse that reports success without writing the point is
        // caught. What a failed parse leaves here is not checked.
        Vec2 out(99, 99);
        EXPECT_EQ(engine::parsePoint(c.text, out), c.parses);
        if (c.parses) {
            EXPECT_EQ(out, c.point);
        }
        EXPECT_EQ(Value(c.text).asPoint(), c.point);
    }
    EXPECT_EQ(Value(12).asPoint(), Vec2(0, 0));
}

TEST(ValueTest, NumbersConvertBetweenEachOther) {
    // Fractions are cut toward zero: rounding down would turn -2.9 into -3.
    EXPECT_EQ(Value(2.9).asInt(), 2);
    EXPECT_EQ(Value(-2.9).asInt(), -2);
    EXPECT_FLOAT_EQ(Value(7).asFloat(), 7.0f);
    EXPECT_EQ(Value(true).asInt(), 1);
    EXPECT_EQ(Value(int64_t{1} << 40).asInt64(), int64_t{1} << 40);
    // Too wide for an int saturates instead of wrapping.
    EXPECT_EQ(Value(int64_t{1} << 40).asInt(), std::numeric_limits<int>::max());
    // A plain cast of a double outside the integer's range, or of NaN, is undefined behaviour in
    // C++, so both need a defined result: the nearest limit and 0.
    EXPECT_EQ(Value(1e300).asInt64(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Value(std::nan("")).asInt(), 0);

    struct Case {
        const char* text;
        int64_t asInt;
        double asDouble;
    };
    // The number at the start of the text counts and the rest is ignored, so "12px" gives 12 and
    // "abc" gives 0. Exponents and fractions count for integers too: "1e3" is 1000 and "2.5" is 2.
    // As a double the last row rounds to 2^63, one above INT64_MAX, yet its integer reading must
    // stay INT64_MAX.
    const Case strings[] = {
        {"12px", 12, 12}, {"  42 ", 42, 42},
        {"-7", -7, -7},   {"+5", 5, 5},
        {"2.5", 2, 2.5},  {"1e3", 1000, 1000},
        {".5", 0, 0.5},   {"abc", 0, 0},
        {"", 0, 0},       {"9223372036854775807", INT64_MAX, 9.223372036854775807e18},
    };
    for (const Case& c : strings) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Value(c.text).asInt64(), c.asInt);
        EXPECT_DOUBLE_EQ(Value(c.text).asDouble(), c.asDouble);
    }
    EXPECT_EQ(Value(ValueArray{1, 2}).asInt(), 0);
}

TEST(ValueTest, BoolsComeFromNumbersAndAFewWords) {
    struct Case {
        Value value;
        bool expected;
    };
    // Numbers are true when they are not zero, even 0.5, which would be 0 as an int. Text is
    // compared with a few words instead of being converted: "1" is true but "2" is false. A
    // non-empty array is false as well.
    const Case cases[] = {
        {Value(true), true},  {Value(false), false}, {Value(1), true},
        {Value(-3), true},    {Value(0), false},     {Value(0.5), true},
        {Value(0.0), false},  {Value("true"), true}, {Value("yes"), true},
        {Value("1"), true},   {Value("TRUE"), true}, {Value("false"), false},
        {Value("no"), false}, {Value("0"), false},   {Value("2"), false},
        {Value(""), false},   {Value(), false},      {Value(ValueArray{Value(true)}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toJson());
        EXPECT_EQ(c.value.asBool(), c.expected);
    }
}

TEST(ValueTest, StringsOfOtherKinds) {
    EXPECT_EQ(Value(42).asString(), "42");
    EXPECT_EQ(Value(0.5).asString(), "0.5");
    // A whole double loses its fraction here, while toJson writes the same value as 2.0.
    EXPECT_EQ(Value(2.0).asString(), "2");
    EXPECT_EQ(Value(true).asString(), "true");
    EXPECT_EQ(Value().asString(), "");
    EXPECT_EQ(Value(ValueMap{{"a", 1}}).asString(), "");
}

TEST(ValueTest, CopiesDoNotShareChangesToTheirContainers) {
    Value original(ValueMap{{"list", ValueArray{1, 2}}});
    Value copy = original;
    copy.asMap()["added"] = Value("x");
    // The nested list must be separate too: a copy of the outer map alone would let this push
    // reach the original.
    copy.asMap()["list"].asArray().push_back(3);

    EXPECT_FALSE(original.has("added"));
    EXPECT_EQ(original["list"].size(), 2u);
    EXPECT_EQ(copy["list"].size(), 3u);
    EXPECT_EQ(copy["list"].at(2).asInt(), 3);
    EXPECT_TRUE(copy["list"].at(3).isNull());
    EXPECT_NE(original, copy);
}

TEST(ValueTest, MutableAccessTurnsTheValueIntoTheContainer) {
    Value v(5);
    // The 5 is dropped and an empty array takes its place, so the size is 1 after the push. The
    // asMap call below discards that array in the same way.
    v.asArray().push_back("a");
    EXPECT_TRUE(v.isArray());
    EXPECT_EQ(v.size(), 1u);
    v.asMap()["k"] = 1;
    EXPECT_TRUE(v.isMap());
    EXPECT_EQ(v.size(), 1u);
    EXPECT_EQ(v["k"].asInt(), 1);
}

TEST(ValueTest, EqualityComparesKindAndContent) {
    EXPECT_EQ(Value(ValueMap{{"a", ValueArray{1, "x"}}}), Value(ValueMap{{"a", ValueArray{1, "x"}}}));
    // The kind is compared as well, so equal numbers of different kinds differ, and so do an empty
    // array and an empty map.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value(true));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_EQ(Value(), Value());
    EXPECT_NE(Value(ValueArray{}), Value(ValueMap{}));
}

TEST(ValueTest, JsonKeepsIntegersAndBooleans) {
    const Value message(ValueMap{{"count", 3},
                                 {"ratio", 0.5},
                                 {"whole", 2.0},
                                 {"shown", true},
                                 {"name", "Final Ad"},
                                 {"nothing", Value()},
                                 {"list", ValueArray{1, false, "q\"uote"}}});
    // Keys come out sorted, not in the order given above, and 2.0 keeps its fraction so that it
    // stays distinct from the integer 2.
    EXPECT_EQ(message.toJson(), R"({"count":3,"list":[1,false,"q\"uote"],"name":"Final Ad","nothing":null,)"
                                R"("ratio":0.5,"shown":true,"whole":2.0})");
    EXPECT_EQ(Value(-12).toJson(), "-12");
    // Bytes that are not UTF-8 are replaced, never thrown on.
    EXPECT_NO_THROW(Value(std::string("\xff\xfe")).toJson());
}

// The browser build reads and writes numbers with the C library: it must agree with from_chars
// and to_chars, which the desktop uses, on every kind of text a data file or setting may hold.
TEST(ValueTest, TheCLibrarysNumbersAgreeWithTheStandardsConversions) {
    // Several rows are texts on which strtod and from_chars differ. By itself strtod skips the
    // space in " 1", accepts the plus in "+1" and reads "0x10" as 16, whereas from_chars refuses
    // the first two and stops after the 0 of the third.
    for (const char* text : {"1.5",       "-2.25",
                             "0",         "-0",
                             "42",        "1e3",
                             "1E-3",      "2.5e+2",
                             ".5",        "5.",
                             "1e",        "1.5x",
                             "007",       "0x10",
                             "-0x1p3",    "inf",
                             "-Infinity", "nan",
                             "1e400",     "1e-400",
                             "4.9e-324",  "123456789012345678901234567890",
                             "abc",       "",
                             "-",         ".",
                             "e5",        "+1",
                             " 1"}) {
        SCOPED_TRACE(text);
        const std::string_view view(text);
        double expected = 7, actual = 7;
        const auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), expected);
        // Longer than any text in the table, so a length that was never written shows up.
        size_t length = 99;
        const bool read = numbers::parseDoubleWithC(view, actual, length);
        ASSERT_EQ(read, ec == std::errc());
        if (read) {
            EXPECT_EQ(length, size_t(end - view.data()));
            // NaN never equals itself and -0 equals 0, so both need a check beyond ==.
            EXPECT_TRUE(std::isnan(expected)
                            ? std::isnan(actual)
                            : actual == expected && std::signbit(actual) == std::signbit(expected));
        }
    }
    for (double d : {0.0, -0.0, 1.0, 0.1, 1.0 / 3, 2.5e-7, 1e21, 123456.0, 1e15, 5e-324,
                     1.7976931348623157e308, std::numeric_limits<double>::infinity(), -123.456}) {
        SCOPED_TRACE(d);
        char buffer[64];
        // Without a format, to_chars writes the shortest text that reads back as the same double.
        // It adds no terminating zero, so end marks where the text stops.
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
        ASSERT_EQ(ec, std::errc());
        EXPECT_EQ(numbers::shortestTextWithC(d), std::string(buffer, end));
    }
}
