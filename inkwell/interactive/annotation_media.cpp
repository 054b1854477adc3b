// Embedded files (ISO 32000-1, 7.11.4), sounds (13.3) and movies (13.4) of annotations.
#include <pagewalker/filter_chain.h>

#include "inkwell/core/file_streams.h"
#include "inkwell/core/name_table.h"
#include "inkwell/interactive/annotations.h"
#include "inkwell/interactive/file_specs.h"

namespace inkwell {
namespace {

using VELLUM::FilterKind;

/// By the compression code of a sound.
constexpr FilterKind kSoundCompressions[] = {
    FilterKind::None, FilterKind::Flate,     FilterKind::AsciiHex, FilterKind::Ascii85,
    FilterKind::Lzw,  FilterKind::RunLength, FilterKind::CcittFax, FilterKind::Dct,
};
// Looked up by the movie's mode; the first name also stands in for a mode outside the table.
constexpr std::string_view kPlayModes[] = {"Once", "Open", "Repeat", "Palindrome"};

/// Empty for no compression and for a code outside the table.
std::string_view compressionName(int code) {
    // std::ssize is signed, so a negative code compares as expected. The table has eight entries:
    // code 1 gives the name for Flate, codes -1 and 8 give an empty name.
    if (code < 0 || code >= std::ssize(kSoundCompressions)) return {};
    return VELLUM::filterNameOf(kSoundCompressions[static_cast<std::size_t>(code)]);
}

}  // namespace

// Adds two objects, the stream with the file's bytes and the file specification that points to it,
// and puts a reference to the second in the annotation's open dictionary.
void Annotations::WriteEmbeddedFileSpec(Dictionary& dictionary, const FileAttachmentData& file) {
    // The file is read when its annotation is written.
    const std::string bytes = ReadStreamToString(*OpenInputFile(file.path));
    // Reading comes before the object is begun, so a file that fails to open leaves no
    // half-written object behind. The body captures the bytes by reference and has to run before
    // this method returns.
    const ObjectRef stream = core_.objects.add(ObjectKind::Direct, [&] {
        auto embedded = core_.tokens.dictionary();
        embedded.name("Type", "EmbeddedFile");
        core_.streams.WriteStream(embedded, bytes);
    });
    dictionary.reference("FS", core_.objects.add(ObjectKind::Annotation, [&] {
        auto spec = core_.tokens.dictionary();
        spec.string("F", fileNameOf(file.path));
        spec.name("Type", "Filespec");
        spec.dictionary("EF").reference("F", stream);
    }));
}

void Annotations::WriteSoundObject(Dictionary& dictionary, const SoundData& sound) {
    if (sound.fromFile) {
        // The format is the one that AnnotSetSound read from the file's header; the samples in the
        // record are not used on this path.
        dictionary.reference("Sound",
                             addSoundFileObject(core_, ToFileSpecPath(sound.path), sound.format));
        return;
    }
    dictionary.reference("Sound", core_.objects.add(ObjectKind::Direct, [&] {
        auto samples = core_.tokens.dictionary();
        samples.nameIfSet("CO", compressionName(sound.compression));
        samples.name("Type", "Sound");
        WriteSoundFormat(samples, sound.format);
        // Written last, since the entries of a stream's dictionary have to stand before its data.
        core_.streams.WriteStream(samples, sound.samples);
    }));
}

void Annotations::WriteMovieEntries(Dictionary& dictionary, const MovieData& movie) {
    const PL_AtMovieTD& settings = movie.settings;
    // Added before the Movie dictionary is opened, so that its reference is at hand for /F.
    const ObjectRef file = core_.objects.add(ObjectKind::Annotation, [&] {
        WriteFileSpecDictionary(core_.tokens, ToFileSpecPath(movie.path));
    });
    {
        // The surrounding braces end this dictionary before /A is begun in the same outer
        // dictionary.
        auto description = dictionary.dictionary("Movie");
        description.reference("F", file);
        description.reals("Aspect", std::array{settings.aspectWidth, settings.aspectHeight});
        // Just the low byte counts: 1 gives true, 256 gives false.
        description.boolean("Poster", (settings.poster & 0xFF) != 0);
        if (settings.rotation != 0) description.integer("Rotate", settings.rotation);
    }
    // /A may be a boolean or a dictionary. Without activation settings the boolean is enough, and
    // the scale, mode and times are not written.
    if (!settings.activation) {
        dictionary.boolean("A", settings.play);
        return;
    }
    auto activation = dictionary.dictionary("A");
    activation.reals("FWScale", std::array{settings.scaleNumerator, settings.scaleDenominator});
    activation.name("Mode", nameOr(kPlayModes, settings.mode, kPlayModes[0]));
    activation.flagIfSet("Synchronous", settings.synchronous != 0);
    const std::pair<std::string_view, float> times[] = {{"Start", settings.start},
                                                        {"Duration", settings.duration},
                                                        {"Rate", settings.rate},
                                                        {"Volume", settings.volume}};
    for (const auto& [key, value] : times) {
        // A value of 0 counts as not given and gets no entry. AnnotSetMovie has already refused
        // reals that cannot be written.
        if (value != 0) activation.real(key, value);
    }
    activation.flagIfSet("ShowControls", settings.showControls != 0);
}

}  // namespace inkwell
