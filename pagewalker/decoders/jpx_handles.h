// Owners of OpenJPEG's objects.
#pragma once

#include <openjpeg.h>

#include <memory>

namespace VELLUM::jpx {

// Gives each kind of OpenJPEG object an owning pointer that calls its own destroy function, which
// is a template argument, so the deleter itself holds no state.
template <auto Destroy>
struct Destroyer {
    template <class T>
    void operator()(T* object) const {
        Destroy(object);
    }
};

using Codec = std::unique_ptr<opj_codec_t, Destroyer<opj_destroy_codec>>;
using Stream = std::unique_ptr<opj_stream_t, Destroyer<opj_stream_destroy>>;
using Image = std::unique_ptr<opj_image_t, Destroyer<opj_image_destroy>>;

inline constexpr std::size_t kStreamBufferSize = 1 << 16;

}  // namespace VELLUM::jpx
