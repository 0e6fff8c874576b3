// Base64: the standard test vectors, round trips of every length, strict refusals.
#include <gtest/gtest.h>

#include "engine/io/Base64.h"

using namespace eng;

TEST(Base64, StandardVectors) {
    // RFC 4648, section 10.
    struct { const char* plain; const char* encoded; } cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(base64Encode(std::string_view(c.plain)), c.encoded);
        const auto back = base64Decode(c.encoded);
        ASSERT_TRUE(back) << c.encoded;
        EXPECT_EQ(std::string(back->begin(), back->end()), c.plain);
    }
}

TEST(Base64, EveryByteAndLengthRoundTrips) {
    std::vector<std::uint8_t> bytes;
    for (int n = 0; n < 300; ++n) {
        const auto text = base64Encode(bytes);
        EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
        const auto back = base64Decode(text);
        ASSERT_TRUE(back) << "length " << n;
        ASSERT_EQ(*back, bytes) << "length " << n;
        bytes.push_back(std::uint8_t(255 - n * 7));
    }
}

TEST(Base64, InvalidTextIsRefused) {
    for (const char* bad : {"Zg", "Zg=", "Zm9", "Zm9v!A==", "Zm 9v", "Zm9v\n", "Zg==Zg==", "=Zg=", "Z===", "Zm=v",
                            "Zh==",   // spare bits set: would decode like "Zg=="
                            "Zm9=",   // spare bits set: would decode like "Zm8="
                            "Zm9v-_==", "\xc3\xa9\xc3\xa9"}) {
        EXPECT_FALSE(base64Decode(bad)) << "'" << bad << "'";
    }
}
