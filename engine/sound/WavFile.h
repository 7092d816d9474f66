#pragma once
// Reads RIFF/WAVE files into clips: integer PCM of 8, 16, 24 or 32 bits and
// 32-bit float, plain or extensible headers. More than two channels keep the
// first two; other rates are resampled (linearly) to the mixer's 48 kHz.
#include <cstdint>
#include <span>
#include <string>

#include "engine/sound/AudioClip.h"

namespace eng {

// Null on failure, with `error` saying what is wrong and where.
ClipHandle decodeWav(std::span<const std::uint8_t> bytes, std::string name, std::string& error);
// The clip is named after the file's stem ("coin" for sounds/coin.wav).
ClipHandle loadWav(const std::string& path, std::string& error);

}  // namespace eng
