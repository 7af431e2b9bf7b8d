/*
 * Tests the text forms of single float, int and bool values, with no document around them. Tables
 * pair each text with its value, and the parsers report failure through their return value while
 * filling an out parameter. One test joins FormatFloat and ParseFloat over many random floats to
 * check that written values read back unchanged.
 */
#include "game/data/xml/XmlValue.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace Gorsefield::Xml {
namespace {

TEST(XmlFloat, ReadsEveryFormStoredFilesHold) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* text;
        float value;
    };
    // 1E+39 is past the largest float, about 3.4E+38, and 1E-50 is below the smallest subnormal;
    // both are accepted, giving infinity and zero instead of a failure.
    const Case cases[] = {
        {"0.5", 0.5f},
        {"1250", 1250.0f},
        {"1093.60986", 1093.60986f},
        {"0.3529412", 0.3529412f},
        {"0.352941185", 0.352941185f},
        {"1E-07", 1e-07f},
        {"1e-07", 1e-07f},
        {"-1.5E+15", -1.5e15f},
        {"3.40282347E+38", 3.40282347e38f},
        {"INF", inf},
        {"-INF", -inf},
        {" 2.5 ", 2.5f},
        {"\n\t7\r\n", 7.0f},
        {"+3", 3.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"-0", -0.0f},
        {"1E+39", inf},
        {"-1E+39", -inf},
        {"1E-50", 0.0f},
    };
    for (const Case& c : cases) {
        float value = 123.0f;
        ASSERT_TRUE(ParseFloat(c.text, value)) << c.text;
        // Bits are compared because == treats 0 and -0 as equal. NaN is checked apart, below,
        // since it has many bit patterns.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(c.value))
            << c.text;
    }
    float nan = 0.0f;
    ASSERT_TRUE(ParseFloat("NaN", nan));
    EXPECT_TRUE(std::isnan(nan));
}

TEST(XmlFloat, RejectsWhatIsNotANumber) {
    for (const char* text : {"", " ", "1,5", "abc", "1e", "1e+", "0x10", "inf", "nan", "INF5",
                             "--1", "+-1", "1.2.3", ".", "e5", "1 2"}) {
        float value = 9.0f;
        EXPECT_FALSE(ParseFloat(text, value)) << text;
        // A refused text must leave the caller's value as it was.
        EXPECT_EQ(value, 9.0f) << text;
    }
}

TEST(XmlFloat, WritesTheShortestRoundTripForm) {
    struct Case {
        float value;
        const char* text;
    };
    // Digits are the fewest that read back to the same float, so 1093.60986 becomes 1093.6099.
    // 0.0001 stays plain while 0.00001 turns to 1E-05, and ten million becomes 1E+07 although
    // 16777216 is written in full.
    const Case cases[] = {
        {0.5f, "0.5"},
        {1250.0f, "1250"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1e-07f, "1E-07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1e7f, "1E+07"},
        {1234567.0f, "1234567"},
        {16777216.0f, "16777216"},
        {123456789.0f, "1.2345679E+08"},
        {1093.60986f, "1093.6099"},
        {90.0f / 255.0f, "0.3529412"},
        {-2.75f, "-2.75"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::infinity(), "INF"},
        {-std::numeric_limits<float>::infinity(), "-INF"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(c.value), c.text);
}

TEST(XmlFloat, EveryFloatReadsBackBitForBit) {
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        const auto bits = static_cast<std::uint32_t>(random());
        const float value = std::bit_cast<float>(bits);
        // About one pattern in 256 is a NaN, and the text NaN cannot carry its sign or payload.
        if (std::isnan(value)) continue;
        float back = 0.0f;
        ASSERT_TRUE(ParseFloat(FormatFloat(value), back)) << FormatFloat(value);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), bits) << FormatFloat(value);
    }
}

TEST(XmlInt, ReadsDecimalTextWithinRange) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // 2147483647 is the largest int, and one more is refused, not wrapped. Refused rows carry 0 as
    // a filler that the loop does not compare.
    const Case cases[] = {
        {"42", true, 42},
        {"-7", true, -7},
        {"+5", true, 5},
        {" 9\n", true, 9},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"1.0", false, 0},
        {"", false, 0},
        {"+-1", false, 0},
        {"0x1F", false, 0},
        {"1 2", false, 0},
        {"1e3", false, 0},
    };
    for (const Case& c : cases) {
        int value = 0;
        EXPECT_EQ(ParseInt(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(XmlBool, ReadsTheSchemaForms) {
    struct Case {
        const char* text;
        bool ok;
        bool value;
    };
    for (const Case c :
         {Case{"true", true, true}, Case{"false", true, false}, Case{"1", true, true},
          Case{"0", true, false}, Case{" true ", true, true}, Case{"True", false, false},
          Case{"yes", false, false}, Case{"", false, false}}) {
        // Starts as the opposite of the expected value, so a parser that returned true without
        // storing anything would be caught.
        bool value = !c.value;
        EXPECT_EQ(ParseBool(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

}  // namespace
}  // namespace Gorsefield::Xml
