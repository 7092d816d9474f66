/*
 * Feeds in-memory WAV images to decodeWav and checks the clip, or the refusal text, that comes
 * back. Each image comes from wav(), which writes the header fields and appends raw sample bytes;
 * pcm16() turns 16-bit values into such bytes. The cases cover sample formats, resampling to 48000
 * Hz, sizes left as 0xFFFFFFFF and broken headers. The last case goes through a real file on disk
 * and loadWav, which also takes the clip name from the path.
 */
#include "engine/sound/WavFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace eng;

namespace {

// Builds a WAV file image: `sampleBytes` is the raw data chunk.
std::vector<std::uint8_t> wav(int code, int channels, int rate, int bits, const std::vector<std::uint8_t>& sampleBytes,
                              bool patchSizes = true) {
    std::vector<std::uint8_t> b;
    // Low byte first, as RIFF requires: 16 becomes 10 00 00 00 in hex, whatever the byte order of
    // the host.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    put32(patchSizes ? static_cast<std::uint32_t>(36 + sampleBytes.size()) : 0xFFFFFFFFu);
    tag("WAVE");
    tag("LIST");  // a chunk the reader skips
    put32(2);
    put16(0);
    tag("fmt ");
    put32(16);
    put16(static_cast<std::uint16_t>(code));
    put16(static_cast<std::uint16_t>(channels));
    put32(static_cast<std::uint32_t>(rate));
    // Bytes per second: 48000 Hz, 2 channels and 16 bits give 192000. The next field is bytes per
    // frame, here 4.
    put32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(static_cast<std::uint16_t>(channels * bits / 8));
    put16(static_cast<std::uint16_t>(bits));
    tag("data");
    put32(patchSizes ? static_cast<std::uint32_t>(sampleBytes.size()) : 0xFFFFFFFFu);
    for (std::uint8_t v : sampleBytes) b.push_back(v);
    return b;
}

// Splits each value into low then high byte; the mask keeps the two's complement pattern of
// negatives, so -16384 (0xC000) becomes 00 C0.
std::vector<std::uint8_t> pcm16(const std::vector<std::int16_t>& values) {
    std::vector<std::uint8_t> out;
    for (std::int16_t v : values) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    return out;
}

}  // namespace

TEST(WavFile, DecodesSixteenBitStereoAtTheMixerRate) {
    std::string error;
    const ClipHandle c = decodeWav(wav(1, 2, 48000, 16, pcm16({16384, -16384, 32767, -32768})), "st", error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->channels, 2);
    // Samples are divided by 32768, so -32768 reaches exactly -1 while 32767 stays just under 1.
    // Division by a power of two is exact in float, which is why plain equality works here.
    EXPECT_EQ(c->samples(), (std::vector<float>{0.5f, -0.5f, 32767 / 32768.0f, -1.0f}));
}

TEST(WavFile, ResamplesOtherRatesLinearly) {
    std::string error;
    const ClipHandle c = decodeWav(wav(1, 1, 24000, 16, pcm16({0, 16384, 0})), "half", error);
    ASSERT_TRUE(c) << error;
    // Three frames at 24000 Hz become six at 48000 Hz. Output frame i reads input position i / 2,
    // so frame 1 falls at 0.5 and frame 2 exactly on the 16384 sample.
    ASSERT_EQ(c->frames(), 6);
    EXPECT_FLOAT_EQ(c->samples()[1], 0.25f);  // halfway between the first two input samples
    EXPECT_FLOAT_EQ(c->samples()[2], 0.5f);
}

TEST(WavFile, DecodesFloatEightBitAndTwentyFourBit) {
    std::string error;
    std::vector<std::uint8_t> f(8);
    const float values[2] = {0.25f, -2.0f};  // out of range clamps
    // Copies the floats in host byte order, which matches the file format only on a little-endian
    // machine.
    std::memcpy(f.data(), values, 8);
    const ClipHandle fl = decodeWav(wav(3, 1, 48000, 32, f), "f", error);
    ASSERT_TRUE(fl) << error;
    EXPECT_EQ(fl->samples(), (std::vector<float>{0.25f, -1.0f}));

    // Eight-bit samples are unsigned with silence at 128: (192 - 128) / 128 = 0.5 and (0 - 128) /
    // 128 = -1.
    const ClipHandle u8 = decodeWav(wav(1, 1, 48000, 8, {128, 192, 0}), "u8", error);
    ASSERT_TRUE(u8) << error;
    EXPECT_EQ(u8->samples(), (std::vector<float>{0.0f, 0.5f, -1.0f}));

    // Low byte first, these are 0x400000 and 0xC00000. Over 8388608 the first is 0.5; the second
    // gives -0.5 only if bit 23 is extended as the sign.
    const ClipHandle s24 = decodeWav(wav(1, 1, 48000, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}), "s24", error);
    ASSERT_TRUE(s24) << error;
    EXPECT_EQ(s24->samples(), (std::vector<float>{0.5f, -0.5f}));
}

TEST(WavFile, UnpatchedSizesPlayWhatIsThere) {
    std::string error;
    // Both size fields hold 0xFFFFFFFF, so the frame count has to come from the 6 bytes really
    // present.
    const ClipHandle c = decodeWav(wav(1, 1, 48000, 16, pcm16({100, 200, 300}), false), "stream", error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->frames(), 3);
}

TEST(WavFile, BrokenFilesAreRefusedWithAReason) {
    struct Row {
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    std::vector<std::uint8_t> noFormat = wav(1, 1, 48000, 16, pcm16({1}));
    // Offset 22 is the 12-byte RIFF/WAVE header plus the 10-byte LIST chunk. Any change to what
    // wav() writes before "fmt " must move this offset too.
    std::memcpy(noFormat.data() + 22, "xxxx", 4);  // rename the fmt chunk
    const Row rows[] = {
        {{'R', 'I', 'F', 'F'}, "not a RIFF/WAVE"},
        {wav(2, 1, 48000, 4, {1, 2}), "unsupported sample format (code 2"},
        {wav(1, 0, 48000, 16, pcm16({1})), "implausible header"},
        {noFormat, "no format chunk"},
    };
    for (const Row& r : rows) {
        // Fresh for each row, so a reason left by an earlier row can't satisfy the checks. The
        // message must also quote the clip name passed in.
        std::string error;
        EXPECT_FALSE(decodeWav(r.bytes, "bad", error));
        EXPECT_NE(error.find(r.reason), std::string::npos) << error;
        EXPECT_NE(error.find("'bad'"), std::string::npos) << error;
    }
}

TEST(WavFile, LoadNamesTheClipAfterTheFileAndReportsMissingFiles) {
    const std::filesystem::path dir = std::filesystem::path(SUGARLINE_TEST_BIN_DIR) / "wav_test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "coin.wav";
    const std::vector<std::uint8_t> bytes = wav(1, 1, 48000, 16, pcm16({1000, -1000}));
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // loadWav opens the file.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    std::string error;
    const ClipHandle c = loadWav(file.string(), error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->name, "coin");
    EXPECT_FALSE(loadWav((dir / "absent.wav").string(), error));
    EXPECT_NE(error.find("absent.wav"), std::string::npos);
}
