// Sound objects (ISO 32000-1, 13.3), and the sampling format that one states for a sound file.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include <inkwell/annotations.h>

#include "inkwell/core/document_core.h"

namespace inkwell {

/// How the samples of a sound are stored.
struct SoundFormat {
    float rate = 0;    ///< Samples a second.
    int channels = 0;  ///< 0 leaves the default of one.
    int bits = 0;      ///< Of a sample, per channel; 0 leaves the default of eight.
    PL_SoundEncodingE encoding = PL_SOUND_RAW;
};

/// The format of the samples of a WAVE, AIFF, AIFF-C or AU file, read from its start; none for
/// other or damaged data. Samples coded in a way that a sound object has no name for, such as
/// floating point, keep the default encoding. Where the file states the defaults, the format
/// leaves them.
std::optional<SoundFormat> ParseSoundFormat(std::istream& file);

/// The format of the sound file at `path` (UTF-8): PL_ERR_FILE_OPEN if it cannot be opened,
/// PL_ERR_STREAM_READ if it holds no sound of those kinds.
SoundFormat ReadSoundFile(const std::string& path);

/// /R, and /C, /B and /E unless they are left at their defaults.
void WriteSoundFormat(Dictionary& sound, const SoundFormat& format);

/// A sound object whose samples are in the file at `path`, which is in the form of a file
/// specification string.
ObjectRef addSoundFileObject(DocumentCore& core, std::string_view path, const SoundFormat& format);

}  // namespace inkwell
