// Sounds from files: the format of their samples, as the file's header states it.
#include "inkwell/interactive/sound_files.h"

#include <sstream>

#include "common/bytes.h"
#include "common/unicode.h"
#include "tests/inkwell/test_pdf.h"

namespace inkwell::test {
namespace {

using tabulon::appendBig;
using tabulon::appendLittle;
using tabulon::asText;
using tabulon::Bytes;

// Builds tiny WAVE, AIFF and AU files in memory and checks the format read from their headers,
// then the sound objects that a PDF gets from such files or from raw samples. The WAVE and AIFF
// builders finish their chunks before they write the outer header, whose size field depends on
// them. Parsing tests read the result through a stream; the PDF tests write it to the test's
// folder and pass the path. In a parsed format, 0 channels or 0 bits leaves PDF's defaults in
// force, one channel and 8 bits.
void appendText(Bytes& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

/// A RIFF or IFF chunk, padded to an even size.
void appendChunk(Bytes& out, std::string_view id, const Bytes& body, tabulon::ByteOrder order) {
    appendText(out, id);
    // The size leaves out the pad byte: a body of 5 bytes states 5 and takes 14 bytes in all, with
    // id, size and padding.
    const auto size = static_cast<std::uint32_t>(body.size());
    order == tabulon::ByteOrder::Little ? appendLittle<std::uint32_t>(out, size)
                                        : appendBig<std::uint32_t>(out, size);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 != 0) out.push_back(0);
}

// Gives the 16-byte body only; appendChunk adds id and size. Byte rate and frame size are derived:
// 44100 Hz with 2 channels of 16 bits makes 176400 bytes a second and 4 a frame.
Bytes waveFormatChunk(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                      std::uint16_t bits) {
    Bytes body;
    appendLittle<std::uint16_t>(body, tag);
    appendLittle<std::uint16_t>(body, channels);
    appendLittle<std::uint32_t>(body, rate);
    appendLittle<std::uint32_t>(body, rate * channels * bits / 8);
    appendLittle<std::uint16_t>(body, channels * bits / 8);
    appendLittle<std::uint16_t>(body, bits);
    return body;
}

/// A WAVE file whose format chunk follows the chunks in `before`.
std::string wave(const Bytes& format, const Bytes& before = {}) {
    Bytes chunks = before;
    appendChunk(chunks, "fmt ", format, tabulon::ByteOrder::Little);
    appendChunk(chunks, "data", Bytes(4, 0x80), tabulon::ByteOrder::Little);
    Bytes file;
    appendText(file, "RIFF");
    // Counts the form type and the chunks but not the 8 bytes before them: a 16-byte format gives
    // 4 + 24 + 12 = 40 in a file of 48.
    appendLittle<std::uint32_t>(file, static_cast<std::uint32_t>(4 + chunks.size()));
    appendText(file, "WAVE");
    file.insert(file.end(), chunks.begin(), chunks.end());
    return std::string(asText(file));
}

/// WAVE's extensible format, whose sub-format GUID starts with the real format tag.
Bytes extensibleChunk(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                      std::uint16_t bits) {
    Bytes body = waveFormatChunk(0xFFFE, channels, rate, bits);
    // The length of what follows: 2 bytes of valid bits, 4 of channel mask and a 16-byte GUID,
    // made of the 2-byte tag and the 14 bytes below.
    appendLittle<std::uint16_t>(body, 22);
    appendLittle<std::uint16_t>(body, bits);
    appendLittle<std::uint32_t>(body, 3);
    appendLittle<std::uint16_t>(body, tag);
    const Bytes rest = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    body.insert(body.end(), rest.begin(), rest.end());
    return body;
}

/// An AIFF or, with a coding, an AIFF-C file. `rate` is the 80-bit extended real of the rate.
std::string aiff(std::uint16_t channels, std::uint16_t bits, const Bytes& rate,
                 std::string_view coding = {}) {
    // The rate must be 10 bytes long, which makes the plain body 2 + 4 + 2 + 10 = 18 bytes. A
    // four-letter coding and its empty name add 6.
    Bytes common;
    appendBig<std::uint16_t>(common, channels);
    appendBig<std::uint32_t>(common, 1);
    appendBig<std::uint16_t>(common, bits);
    common.insert(common.end(), rate.begin(), rate.end());
    if (!coding.empty()) {
        appendText(common, coding);
        // The length 2 is spelled out because a view made from the bare literal would end at its
        // first zero byte and add nothing.
        appendText(common, std::string_view("\0\0", 2));  // its name, empty
    }
    Bytes chunks;
    appendChunk(chunks, "COMM", common, tabulon::ByteOrder::Big);
    appendChunk(chunks, "SSND", Bytes(12, 0), tabulon::ByteOrder::Big);
    Bytes file;
    appendText(file, "FORM");
    appendBig<std::uint32_t>(file, static_cast<std::uint32_t>(4 + chunks.size()));
    appendText(file, coding.empty() ? "AIFF" : "AIFC");
    file.insert(file.end(), chunks.begin(), chunks.end());
    return std::string(asText(file));
}

// 80-bit extended reals: sign and exponent, then the mantissa with its integer bit.
const Bytes k8000 = {0x40, 0x0B, 0xFA, 0, 0, 0, 0, 0, 0, 0};
// 0x400E less the bias of 16383 is an exponent of 15, and 0xAC44 is 44100, so the rate is held
// exactly.
const Bytes k44100 = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};

std::string au(std::uint32_t encoding, std::uint32_t rate, std::uint32_t channels) {
    Bytes file;
    appendText(file, ".snd");
    // The magic and these five numbers fill 24 bytes, which the first number states as the start
    // of the samples; the second is their length.
    for (const std::uint32_t value : {24U, 4U, encoding, rate, channels})
        appendBig<std::uint32_t>(file, value);
    appendBig<std::uint32_t>(file, 0);
    return std::string(asText(file));
}

std::optional<SoundFormat> parse(const std::string& file) {
    std::istringstream stream(file);
    return ParseSoundFormat(stream);
}

MATCHER_P4(IsFormat, rate, channels, bits, encoding, "") {
    // Tests the optional first, so a file without a format fails the match instead of having an
    // empty optional read.
    return arg && arg->rate == rate && arg->channels == channels && arg->bits == bits &&
           arg->encoding == encoding;
}

TEST(SoundFiles, TakeTheFormatFromTheHeaderAndLeaveTheDefaults) {
    // Its pad byte matters: a reader that skips only the stated 5 bytes of body would look for the
    // format chunk one byte too early.
    Bytes list;  // an odd-sized chunk before the format
    appendChunk(list, "LIST", Bytes(5, 'x'), tabulon::ByteOrder::Little);
    // The last two of its 16 bytes are the sample size. The oldest form is cut to 14 and has to do
    // without it.
    const Bytes oldest = waveFormatChunk(7, 1, 8000, 8);
    // The coding decides as well as the numbers: 8-bit samples are raw in WAVE but signed in AIFF,
    // and the mu-law AIFF-C states 16 bits yet yields 0, as its coded samples have 8.
    const struct {
        const char* what;
        std::string file;
        float rate;
        int channels, bits;
        PL_SoundEncodingE encoding;
    } cases[] = {
        {"16-bit stereo WAVE", wave(waveFormatChunk(1, 2, 44100, 16)), 44100, 2, 16,
         PL_SOUND_SIGNED},
        {"8-bit mono WAVE", wave(waveFormatChunk(1, 1, 8000, 8)), 8000, 0, 0, PL_SOUND_RAW},
        {"mu-law WAVE after a chunk", wave(waveFormatChunk(7, 1, 8000, 8), list), 8000, 0, 0,
         PL_SOUND_MU_LAW},
        {"A-law WAVE", wave(waveFormatChunk(6, 2, 8000, 8)), 8000, 2, 0, PL_SOUND_A_LAW},
        {"extensible 24-bit WAVE", wave(extensibleChunk(1, 2, 48000, 24)), 48000, 2, 24,
         PL_SOUND_SIGNED},
        {"float WAVE", wave(waveFormatChunk(3, 1, 8000, 32)), 8000, 0, 32, PL_SOUND_RAW},
        {"WAVE of the oldest form", wave(Bytes(oldest.begin(), oldest.end() - 2)), 8000, 0, 0,
         PL_SOUND_MU_LAW},
        {"16-bit AIFF", aiff(1, 16, k44100), 44100, 0, 16, PL_SOUND_SIGNED},
        {"8-bit AIFF", aiff(2, 8, k8000), 8000, 2, 0, PL_SOUND_SIGNED},
        {"AIFF-C of mu-law", aiff(1, 16, k8000, "ulaw"), 8000, 0, 0, PL_SOUND_MU_LAW},
        {"AIFF-C of plain samples", aiff(1, 16, k8000, "NONE"), 8000, 0, 16, PL_SOUND_SIGNED},
        {"AIFF-C of floats", aiff(1, 32, k8000, "fl32"), 8000, 0, 32, PL_SOUND_RAW},
        {"16-bit AU", au(3, 22050, 2), 22050, 2, 16, PL_SOUND_SIGNED},
        {"A-law AU", au(27, 8000, 1), 8000, 0, 0, PL_SOUND_A_LAW},
    };
    for (const auto& test : cases) {
        EXPECT_THAT(parse(test.file), IsFormat(test.rate, test.channels, test.bits, test.encoding))
            << test.what;
    }
}

TEST(SoundFiles, FindNoSoundInOtherOrDamagedFiles) {
    const std::string whole = wave(waveFormatChunk(1, 2, 44100, 16));
    // Cut at 30 bytes, the file has 12 of RIFF header, 8 of chunk header and just 10 of the 16
    // format bytes. An AU file cut at 16 ends after the encoding, before rate and channels.
    const std::string cases[] = {
        "",
        "plain text, no sound",
        whole.substr(0, 30),                                // the format chunk cut short
        whole.substr(0, 12),                                // no chunk at all
        wave(waveFormatChunk(1, 0, 44100, 16)),             // no channel
        wave(waveFormatChunk(1, 1, 0, 16)),                 // no rate
        aiff(1, 16, {0x7F, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}),  // a rate that is not a number
        au(3, 22050, 2).substr(0, 16),
    };
    for (const std::string& file : cases) EXPECT_EQ(parse(file), std::nullopt) << file.size();
}

TEST(SoundFiles, StateTheFormatOfAFileInItsSoundObject) {
    TestPdf pdf;
    const std::string stereo =
        pdf.folder().write("stereo.wav", wave(waveFormatChunk(1, 2, 44100, 16)));
    const std::string mono = pdf.folder().write("mono.au", au(1, 8000, 1));
    pdf.openWithPage();
    for (const std::string& path : {stereo, mono}) {
        ASSERT_EQ(pl_Annot_Bgn(pdf, PL_ANNOT_SOUND, 0, 0), PL_OK);
        // Gives no rate, channels or bits, so the numbers queried below come from the file's
        // header. The mono file's one channel and 8 bits are defaults and stay out of the sound
        // object.
        const PL_AtSoundTD sound = {.fromFile = 1, .path = path.c_str()};
        ASSERT_EQ(pl_Annot_SetSound(pdf, &sound, nullptr), PL_OK);
    }
    unsigned handle = 0;
    const std::u16string action = tabulon::toUtf16(stereo);
    ASSERT_EQ(pl_Action_CreateSound(pdf, {action.c_str(), 1, false, false, false}, handle), PL_OK);
    pl_PutOpenActionByHandle(pdf, handle);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.query("[(s.R, s.C, s.B, s.E, s.F.split('/')[-1]) for s in "
                        "[a.Sound for a in pages[0].Annots] + [root.OpenAction.Sound]]"),
              "[(44100, 2, 16, '/Signed', 'stereo.wav'), (8000, None, None, '/muLaw', 'mono.au'), "
              "(44100, 2, 16, '/Signed', 'stereo.wav')]");
}

TEST(SoundFiles, KeepTheSamplesOfEveryCallWhereNoFileIsNamed) {
    TestPdf pdf;
    pdf.openWithPage();
    ASSERT_EQ(pl_Annot_Bgn(pdf, PL_ANNOT_SOUND, 0, 0), PL_OK);
    for (const std::string_view samples : {"\1\2\3", "\4\5"}) {
        // The second call adds its 2 bytes after the 3 of the first. A frame of 2 channels at 16
        // bits takes 4, so the pieces need not be whole frames.
        const PL_AtSoundTD sound = {
            .rate = 11025,
            .channels = 2,
            .bits = 16,
            .samples = reinterpret_cast<const unsigned char*>(samples.data()),
            .sampleBytes = static_cast<int>(samples.size())};
        ASSERT_EQ(pl_Annot_SetSound(pdf, &sound, nullptr), PL_OK);
    }
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.stream("pages/1/Annots/1/Sound"), "\1\2\3\4\5");
    EXPECT_EQ(pdf.query("[(s.R, s.C, s.B, s.E) for s in [pages[0].Annots[0].Sound]]"),
              "[(11025, 2, 16, None)]");
}

TEST(SoundFiles, RefuseAFileThatIsMissingOrHoldsNoSound) {
    TestPdf pdf;
    const std::string missing = pdf.folder().file("missing.wav");
    // The name ends like a sound's, but the content decides: this file opens and then fails to
    // read, while the missing one does not open.
    const std::string text = pdf.folder().write("notes.wav", "no sound in here");
    pdf.openWithPage();
    ASSERT_EQ(pl_Annot_Bgn(pdf, PL_ANNOT_SOUND, 0, 0), PL_OK);
    for (const auto& [path, code] :
         {std::pair{missing, PL_ERR_FILE_OPEN}, std::pair{text, PL_ERR_STREAM_READ}}) {
        const PL_AtSoundTD sound = {.fromFile = 1, .path = path.c_str()};
        EXPECT_EQ(pl_Annot_SetSound(pdf, &sound, nullptr), code);
        // Checked before the action is tried, so this message comes from the annotation's call.
        EXPECT_THAT(pdf.errorMessage(), testing::HasSubstr(path));
        unsigned handle = 0;
        const std::u16string action = tabulon::toUtf16(path);
        EXPECT_EQ(pl_Action_CreateSound(pdf, {action.c_str(), 1, false, false, false}, handle),
                  code);
        EXPECT_EQ(handle, 0U);
    }
    // The annotation stays without a sound, which it then is written as.
    const PL_AtSoundTD samples = {.rate = 8000, .samples = nullptr, .sampleBytes = 0};
    ASSERT_EQ(pl_Annot_SetSound(pdf, &samples, nullptr), PL_OK);
    EXPECT_TRUE(pdf.closesSoundlyDespiteFailures());
}

}  // namespace
}  // namespace inkwell::test
