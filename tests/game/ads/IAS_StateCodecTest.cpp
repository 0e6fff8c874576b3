// The saved advert state: what is written reads back (without the picture
// state of the run), and anything damaged, cut short, grown or of another
// version reads as nothing.
#include <gtest/gtest.h>

#include "engine/io/Base64.h"
#include "game/ads/IAS_StateCodec.h"

namespace {

// Sends one sample state through the codec and back, then damages its bytes in many ways and
// expects each result to be refused. The sample gives the fields that must not be saved values
// unlike their defaults, so that one kept by mistake shows up. EncodeState and DecodeState work on
// bytes, and the Text pair on their base64 form. A refusal is an empty result, with the reason in
// a string the caller may pass. The damage test counts on the sample's exact layout, so a change
// to either moves its offsets.
IAS_AdvertData sample() {
    IAS_AdvertData data(1);
    AdSlotData one(1);
    for (char16_t c : {u'a', u'c'}) {
        AdData ad(c);
        ad.fileName = std::string("1") + char(c) + ".png";
        // Cached is true for a only and self for c only, so flags mixed up between bits or adverts
        // would be noticed.
        ad.isTextureFileCached = c == u'a';
        ad.isActive = true;
        ad.isSelf = c == u'c';
        ad.isTextureReady = true;  // picture state of this run: not kept
        ad.isDownloading = true;
        ad.adTextureId = 3;
        ad.lastUpdated = 77;
        // Too large for 32 bits, so a narrower field in the saved form would change it.
        ad.newUpdateTime = 1700000000123;
        ad.imgUrl = "https://ads.example/uploads/adverts/x.png";
        ad.adUrl = "market://details?id=com.maker.game";
        ad.packageName = "com.maker.game";
        one.advert.push_back(ad);
    }
    // Must be a valid index: with two adverts only 0 and 1 are accepted on reading.
    one.lastSlotId = 1;
    data[0].slotInts.push_back(one);
    data[0].slotInts.emplace_back(2);  // an empty slot
    return data;
}

TEST(IasStateCodec, WrittenStateReadsBackWithoutThePictureState) {
    const auto decoded = ias::DecodeStateText(ias::EncodeStateText(sample()));
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), 1u);
    const auto& slots = (*decoded)[0].slotInts;
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].slotInt, 1);
    EXPECT_EQ(slots[0].lastSlotId, 1);
    ASSERT_EQ(slots[0].advert.size(), 2u);
    const AdData& a = slots[0].advert[0];
    EXPECT_EQ(a.slotChar, u'a');
    EXPECT_EQ(a.fileName, "1a.png");
    EXPECT_TRUE(a.isTextureFileCached);
    EXPECT_TRUE(a.isActive);
    EXPECT_FALSE(a.isSelf);
    EXPECT_TRUE(slots[0].advert[1].isSelf);
    EXPECT_EQ(a.newUpdateTime, 1700000000123);
    EXPECT_EQ(a.packageName, "com.maker.game");
    EXPECT_EQ(a.adUrl, "market://details?id=com.maker.game");
    EXPECT_EQ(a.imgUrl, "https://ads.example/uploads/adverts/x.png");
    EXPECT_FALSE(a.isTextureReady);
    EXPECT_FALSE(a.isDownloading);
    // No picture is -1, since 0 would be a real index into the textures.
    EXPECT_EQ(a.adTextureId, -1);
    EXPECT_EQ(a.lastUpdated, 0);
    EXPECT_TRUE(slots[1].advert.empty());
}

TEST(IasStateCodec, EveryCutAndEveryExtraByteIsRefused) {
    const auto bytes = ias::EncodeState(sample());
    // Stops one short of the full size, because the whole state is the one length that must be
    // accepted.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(ias::DecodeState(std::span(bytes).first(n))) << "cut at " << n;
    auto longer = bytes;
    longer.push_back(0);
    std::string reason;
    // All the real content reads well here, so only a check that nothing is left over can refuse
    // it.
    EXPECT_FALSE(ias::DecodeState(longer, &reason));
    EXPECT_EQ(reason, "trailing bytes");
}

TEST(IasStateCodec, DamagedValuesAreRefused) {
    const auto good = ias::EncodeState(sample());
    // Offsets into the layout: header 5, slot count 2, slot 4+4+1, then the first advert.
    const std::size_t firstSlot = 7, firstAdvert = firstSlot + 9;
    // firstAdvert is 7 + 9 = 16. The name's text begins 12 bytes later, at 28, after the letter,
    // the flag byte and another 8 + 2 bytes.
    const std::size_t fileNameText = firstAdvert + 2 + 8 + 2;
    const struct {
        const char* what;
        std::size_t at;
        // Written over one byte only. Putting '7' on the name turns "1a.png" into "7a.png", which
        // is well formed but does not belong to slot 1.
        std::uint8_t value;
    } cases[] = {
        {"other version", 3, 2},
        {"not our magic", 0, 'X'},
        {"too many feeds", 4, 200},
        {"rotation past the slot", firstSlot + 4, 5},
        {"letter out of range", firstAdvert, 'A'},
        {"unknown flag", firstAdvert + 1, 0x80},
        {"file name with a slash", fileNameText, '/'},
        {"file name of another slot", fileNameText, '7'},
    };
    for (const auto& c : cases) {
        // A new copy for each row, so that one damaged byte alone must cause the refusal.
        auto bytes = good;
        bytes[c.at] = c.value;
        EXPECT_FALSE(ias::DecodeState(bytes)) << c.what;
    }
    EXPECT_FALSE(ias::DecodeStateText("not base64!"));
    EXPECT_FALSE(ias::DecodeStateText(""));
}

TEST(IasStateCodec, SlotOrLetterTwiceIsRefused) {
    IAS_AdvertData twiceSlot(1);
    twiceSlot[0].slotInts = {AdSlotData(3), AdSlotData(3)};
    EXPECT_FALSE(ias::DecodeState(ias::EncodeState(twiceSlot)));

    IAS_AdvertData twiceLetter = sample();
    // Copies a over c, which leaves two adverts, so the saved index 1 still fits and the repeated
    // letter is what is wrong.
    twiceLetter[0].slotInts[0].advert[1] = twiceLetter[0].slotInts[0].advert[0];
    EXPECT_FALSE(ias::DecodeState(ias::EncodeState(twiceLetter)));
}

}  // namespace
