/*
 * Decodes a WAV image in memory to float samples in -1..1. decodeWav walks the chunks to find the
 * format and the data, checks the header before any sample is read, converts the kept channels
 * frame by frame and resamples the result before building the clip. loadWav only reads the file
 * and hands its bytes over. Failures return null and fill the error text; on success decodeWav
 * leaves that text as it was.
 */
#include "engine/sound/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace eng {

namespace {

// Built byte by byte, so host byte order and alignment do not matter. The top byte is widened to
// unsigned first, as from 0x80 up its shift would reach the sign bit of an int.
std::uint32_t u32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24; }
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

struct Format {
    int code = 0, channels = 0, rate = 0, bits = 0, blockAlign = 0;
};

float sampleAt(const std::uint8_t* p, const Format& f) {
    switch (f.bits) {
        // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
        case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16: return static_cast<std::int16_t>(u16(p)) / 32768.0f;
        case 24: {
            std::int32_t v = p[0] | p[1] << 8 | p[2] << 16;
            // Extends the sign of a 24-bit value: 0xFFFFFF is 16777215, less 16777216 gives -1.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.0f;
        }
        case 32:
            if (f.code == 3) {
                float v;
                std::memcpy(&v, p, 4);
                // Float data may hold anything: infinities and NaN become silence, and the rest is
                // clamped to full scale.
                return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
            }
            return static_cast<float>(static_cast<std::int32_t>(u32(p)) / 2147483648.0);
    }
    return 0;
}

// Each output frame blends the two input frames around its position. From 24000 Hz, 100 frames
// become 200 with a step of 0.5, so output frame 3 sits at 1.5, halfway between input frames 1 and
// 2.
std::vector<float> resample(const std::vector<float>& in, int channels, int fromRate) {
    if (fromRate == AudioClip::kSampleRate || in.empty()) return in;
    const std::size_t inFrames = in.size() / channels;
    const std::size_t outFrames =
        static_cast<std::size_t>(std::llround(static_cast<double>(inFrames) * AudioClip::kSampleRate / fromRate));
    std::vector<float> out(outFrames * channels);
    const double step = static_cast<double>(fromRate) / AudioClip::kSampleRate;
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double pos = i * step;
        // Positions past the last input frame hold it, as neither index may leave the input: in
        // that example output 199 sits at 99.5 and reads frame 99 twice.
        const std::size_t a = std::min(static_cast<std::size_t>(pos), inFrames - 1);
        const std::size_t b = std::min(a + 1, inFrames - 1);
        const float frac = static_cast<float>(pos - static_cast<double>(a));
        for (int c = 0; c < channels; ++c)
            out[i * channels + c] = in[a * channels + c] + (in[b * channels + c] - in[a * channels + c]) * frac;
    }
    return out;
}

}  // namespace

ClipHandle decodeWav(std::span<const std::uint8_t> bytes, std::string name, std::string& error) {
    const std::string where = "sound '" + name + "': ";
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = where + "not a RIFF/WAVE file";
        return nullptr;
    }
    Format f;
    bool haveFormat = false;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = 12;
    // Chunks may come in any order and unknown ones are stepped over; if a kind repeats, the last
    // one counts.
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = u32(chunk + 4);
        const std::size_t available = bytes.size() - (at + 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Both the declared size and the bytes really left must cover the fields read below.
            if (size < 16 || available < 16) {
                error = where + "format chunk is shorter than 16 bytes";
                return nullptr;
            }
            f.code = u16(chunk + 8);
            f.channels = u16(chunk + 10);
            f.rate = static_cast<int>(u32(chunk + 12));
            f.blockAlign = u16(chunk + 20);
            f.bits = u16(chunk + 22);
            if (f.code == 0xFFFE) {  // extensible: the real code leads the sub-format id
                if (size < 40 || available < 40) {
                    error = where + "extensible format chunk is shorter than 40 bytes";
                    return nullptr;
                }
                f.code = u16(chunk + 32);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = std::min(size, available);  // a writer that never patched the size still plays
        }
        // Chunks are padded to an even length: a size of 5 advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
        if (size > bytes.size()) break;
    }
    if (!haveFormat) {
        error = where + "no format chunk";
        return nullptr;
    }
    if (!data) {
        error = where + "no data chunk";
        return nullptr;
    }
    const bool pcm = f.code == 1 && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool floats = f.code == 3 && f.bits == 32;
    if (!pcm && !floats) {
        error = where + "unsupported sample format (code " + std::to_string(f.code) + ", " + std::to_string(f.bits) +
                " bits); expected integer PCM of 8/16/24/32 bits or 32-bit float";
        return nullptr;
    }
    // The block check also rules out a zero divisor below and keeps each sample read inside its
    // own frame. A rate too big for int turns negative and fails the lower bound.
    if (f.channels < 1 || f.rate < 1000 || f.rate > 384000 || f.blockAlign < f.channels * (f.bits / 8)) {
        error = where + "implausible header (" + std::to_string(f.channels) + " channels, " + std::to_string(f.rate) +
                " Hz, block of " + std::to_string(f.blockAlign) + " bytes)";
        return nullptr;
    }
    const int keep = std::min(f.channels, 2);
    // An incomplete last frame is dropped: 10 bytes in blocks of 4 make 2 frames.
    const std::size_t frames = dataSize / f.blockAlign;
    std::vector<float> samples(frames * keep);
    // Stepping by blockAlign skips the channels not kept and any padding in the block.
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < keep; ++c) samples[i * keep + c] = sampleAt(data + i * f.blockAlign + c * (f.bits / 8), f);
    return AudioClip::fromSamples(std::move(name), keep, resample(samples, keep, f.rate));
}

ClipHandle loadWav(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "sound file '" + path + "' cannot be opened";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ClipHandle clip = decodeWav(bytes, std::filesystem::path(path).stem().string(), error);
    // The stem alone does not tell files apart, so the path goes in front, as in "sounds/coin.wav:
    // sound 'coin': no data chunk".
    if (!clip) error = path + ": " + error;
    return clip;
}

}  // namespace eng
