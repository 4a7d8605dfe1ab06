/*
 * Checks the decoding of stored coordinates from raw 32-bit patterns. NaNs, infinities, tiny
 * values and the no-value patterns must come out as 0, and other floats unchanged.
 */
#include "analysis/coordinate.h"

#include <bit>

#include <gtest/gtest.h>

namespace kolvari {
namespace {

struct CoordinateCase {
    const char* what;
    std::uint32_t bits;
    float expected;
};

TEST(DecodeCoordinate, CleansNoValuesAndTinyValues) {
    // The limit for tiny values lies between two neighbouring floats: 0x358637BD becomes 0 and
    // 0x358637BE is kept, with either sign.
    const CoordinateCase cases[] = {
        {"no-value NaN 0xFFFFFFFF", 0xFFFFFFFFu, 0.0f},
        {"no-value subnormal 0x00FFFFFF", 0x00FFFFFFu, 0.0f},
        {"no-value NaN 0x7FCF003F", 0x7FCF003Fu, 0.0f},
        {"other quiet NaN", 0x7FC00000u, 0.0f},
        {"negative NaN", 0xFFC00001u, 0.0f},
        {"+infinity", 0x7F800000u, 0.0f},
        {"-infinity", 0xFF800000u, 0.0f},
        {"float nearest 0.000001, just below it", 0x358637BDu, 0.0f},
        {"negative of it", 0xB58637BDu, 0.0f},
        {"next float above", 0x358637BEu, std::bit_cast<float>(0x358637BEu)},
        {"negative next float", 0xB58637BEu, std::bit_cast<float>(0xB58637BEu)},
        {"negative zero", 0x80000000u, 0.0f},
        {"largest finite", 0x7F7FFFFFu, std::bit_cast<float>(0x7F7FFFFFu)},
        {"ordinary", std::bit_cast<std::uint32_t>(-1234.5f), -1234.5f},
    };
    for (const CoordinateCase& c : cases) {
        const float value = DecodeCoordinate(c.bits);
        // Compares bits, because as floats -0 equals 0, and a negative zero left in place would
        // pass unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(c.expected)) << c.what;
    }
}

TEST(LittleEndianWord, ReadsLowByteFirst) {
    // The first byte, 0x3F, becomes the lowest eight bits, and the last, 0x7F, the highest.
    const unsigned char bytes[] = {0x3F, 0x00, 0xCF, 0x7F};
    EXPECT_EQ(LittleEndianWord(bytes), 0x7FCF003Fu);
}

}  // namespace
}  // namespace kolvari
