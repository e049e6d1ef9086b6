/*
 * Checks that a `Value` read as a narrower number ends at the nearest limit instead of wrapping,
 * whether it holds a number, text or an entry from a property list. In C++ a plain cast of an
 * out-of-range double to int is undefined, so the limits must be tested before converting.
 */
#include "base/Value.h"
#include "platform/PlistReader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace engine;

TEST(Value, NumbersBeyondTheIntRangeSaturate)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        Value value;
        int expected;
    } cases[] = {
        {Value(1e30), INT_MAX},
        {Value(-1e30), INT_MIN},
        {Value(inf), INT_MAX},
        {Value(-inf), INT_MIN},
        {Value(std::nan("")), 0},
        {Value(2147483648.0), INT_MAX},
        {Value(-2147483649.0), INT_MIN},
        {Value(3e38f), INT_MAX},
        {Value(-7.9), -7},
        {Value(2147483647.0), INT_MAX},
        {Value("99999999999999999999"), INT_MAX},
        {Value("-99999999999999999999"), INT_MIN},
        {Value("12.7"), 12},
        {Value(" -5 kittens"), -5},
    };
    // The fraction is cut towards zero, so -7.9 gives -7. Text is read up to the first character
    // that does not fit, so " -5 kittens" gives -5.
    for (const auto& c : cases)
        EXPECT_EQ(c.value.asInt(), c.expected) << c.value.asString();
}

TEST(Value, DoublesBeyondTheFloatRangeGiveTheLargestFloat)
{
    EXPECT_EQ(Value(1e39).asFloat(), std::numeric_limits<float>::max());
    EXPECT_EQ(Value(-1e300).asFloat(), -std::numeric_limits<float>::max());
    // This text is beyond even a double and reads as infinity, unlike the finite 1e39, which is
    // held at the largest float.
    EXPECT_EQ(Value("1e400").asFloat(), std::numeric_limits<float>::infinity()) << "an infinity stays one";
    EXPECT_EQ(Value(2.5).asFloat(), 2.5f);
}

TEST(Value, APropertyListRealReadAsAnIntSaturates)
{
    // The low 32 bits of both -9223372036854775808 and 4294967296 are 0, so simply cutting them
    // down would give 0 and not a limit.
    const ValueMap map = PlistReader::readValueMap("<plist version=\"1.0\"><dict><key>huge</key><real>1e300</real>"
                                                   "<key>wide</key><integer>-9223372036854775808</integer>"
                                                   "<key>text</key><string>4294967296</string></dict></plist>",
                                                   "test");
    EXPECT_EQ(map.at("huge").asInt(), INT_MAX);
    EXPECT_EQ(map.at("wide").asInt(), INT_MIN);
    EXPECT_EQ(map.at("text").asInt(), INT_MAX);
}
