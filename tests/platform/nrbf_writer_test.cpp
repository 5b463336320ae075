/*
 * Pins down how a library record encodes its name length and what a reused output buffer holds
 * afterwards. Each check reads the buffer only after the writer has gone out of scope.
 */
#include "platform/nrbf_writer.h"

#include <gtest/gtest.h>

namespace {

// The library record's bytes for a name of the given length: code, id, then the name's length prefix.
std::vector<uint8_t> LengthPrefix(size_t newLength) {
    std::vector<uint8_t> out;
    {
        NrbfWriter w(out);
        w.Library(2, std::string(newLength, 'n'));
    }
    EXPECT_GT(out.size(), newLength + 5);
    return std::vector<uint8_t>(out.begin() + 5, out.end() - static_cast<std::ptrdiff_t>(newLength));
}

TEST(NrbfWriter, StringLengthsAreSevenBitGroupsLeastSignificantFirst) {
    struct Case {
        size_t length;
        std::vector<uint8_t> prefix;
    };
    // The lengths sit on both sides of each change in prefix size. For 20000, the low seven bits
    // are 32, sent as 0xa0 with the continue bit; the next seven are 28, sent as 0x9c; the last
    // group is 1.
    const Case cases[] = {{0, {0x00}},
                          {127, {0x7f}},
                          {128, {0x80, 0x01}},
                          {200, {0xc8, 0x01}},
                          {16383, {0xff, 0x7f}},
                          {16384, {0x80, 0x80, 0x01}},
                          {20000, {0xa0, 0x9c, 0x01}}};
    for (const Case& c : cases) EXPECT_EQ(LengthPrefix(c.length), c.prefix) << c.length;
}

TEST(NrbfWriter, ReusedBufferHoldsOnlyTheLatestStream) {
    std::vector<uint8_t> out;
    {
        NrbfWriter w(out);
        w.Library(2, std::string(3000, 'x'));
    }
    {
        NrbfWriter w(out);
        w.MessageEnd();
    }
    EXPECT_EQ(out, std::vector<uint8_t>{11});
    // The size shrinks to one byte while the earlier allocation stays.
    EXPECT_GE(out.capacity(), 3000u);
}

}  // namespace
