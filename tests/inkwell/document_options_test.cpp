// Options that a document keeps for the images it will be given.
#include "inkwell/api/c_pdf.h"
#include "tests/inkwell/test_pdf.h"

namespace inkwell::test {
namespace {

// The first three members go into pl_PutCompressOpt, and the last two are what the document must
// hold afterwards.
struct CompressionCase {
    PL_Version version;
    PL_CompressMethodE method;
    int quality;
    PL_CompressMethodE storedMethod;
    int storedQuality;  ///< The default of 80 stays for the lossless methods.
};

// Before PDF 1.5 the JPEG 2000 methods fall back to their plain counterparts. Quality is clamped
// to 0 to 100, so 150 becomes 100 and -5 becomes 0. A method outside the enumeration, here 7,
// turns into PL_COMPRESS_AUTO and keeps its quality of 30.
TEST(DocumentOptions, ImageCompressionKeepsToWhatTheVersionHas) {
    const CompressionCase cases[] = {
        {PL_PDF_1_4, PL_COMPRESS_AUTO_JPEG2000, 60, PL_COMPRESS_AUTO, 60},
        {PL_PDF_1_5, PL_COMPRESS_AUTO_JPEG2000, 60, PL_COMPRESS_AUTO_JPEG2000, 60},
        {PL_PDF_1_4, PL_COMPRESS_JPEG2000, 60, PL_COMPRESS_JPEG, 60},
        {PL_PDF_1_5, PL_COMPRESS_JPEG2000, 60, PL_COMPRESS_JPEG2000, 60},
        {PL_PDF_1_4, PL_COMPRESS_JPEG, 150, PL_COMPRESS_JPEG, 100},
        {PL_PDF_1_4, PL_COMPRESS_JPEG, -5, PL_COMPRESS_JPEG, 0},
        {PL_PDF_1_4, PL_COMPRESS_FLATE, 30, PL_COMPRESS_FLATE, 80},
        {PL_PDF_1_4, PL_COMPRESS_NONE, 30, PL_COMPRESS_NONE, 80},
        {PL_PDF_1_4, static_cast<PL_CompressMethodE>(7), 30, PL_COMPRESS_AUTO, 30},
    };
    for (const CompressionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << ", method " << c.method
                                        << ", quality " << c.quality);
        TestPdf pdf(c.version);
        const PL_CompressOptionTD options{c.method, 1, c.quality};
        pl_PutCompressOpt(pdf, &options);
        const ImageCompressionOptions& stored = pdf->options.imageCompression;
        // The call takes a single method and quality, which must reach the colour and the gray
        // group alike.
        for (const ImageCompression& group : {stored.color, stored.gray}) {
            EXPECT_EQ(group.method, c.storedMethod);
            EXPECT_EQ(group.quality, c.storedQuality);
        }
        EXPECT_TRUE(pdf->options.StreamCompressionOption);
    }
}

// A known method is stored first, so the second call must replace it and cannot pass by leaving
// the field alone.
TEST(DocumentOptions, UnknownBilevelMethodsMeanGroup4) {
    TestPdf pdf;
    pl_PutCompressOpt2(pdf, {PL_COMPRESS_FLATE, 80, PL_COMPRESS_FLATE, 80, PL_MONO_RUN_LENGTH, 0});
    EXPECT_EQ(pdf->options.imageCompression.mono, PL_MONO_RUN_LENGTH);
    EXPECT_FALSE(pdf->options.StreamCompressionOption);
    pl_PutCompressOpt2(pdf, {PL_COMPRESS_FLATE, 80, PL_COMPRESS_FLATE, 80,
                             static_cast<PL_MonoCompressMethodE>(7), 0});
    EXPECT_EQ(pdf->options.imageCompression.mono, PL_MONO_CCITT_G4);
}

TEST(DocumentOptions, ColourConversionNamesTheRasterSpaces) {
    TestPdf pdf;
    // A reference, so each expectation below sees what the latest call stored.
    const ImageOptions::Conversion& conversion = pdf->images.options.conversion;
    // The destination cast from 4 is stored as 0, while the source is kept and the conversion is
    // on.
    pl_SetCSConvOpt(pdf, PL_IMGCS_SRC_YCCK, static_cast<PL_ImgCSDstE>(4));
    EXPECT_TRUE(conversion.on);
    EXPECT_EQ(conversion.source, 11);
    EXPECT_EQ(conversion.destination, 0);
    pl_SetCSConvOpt(pdf, PL_IMGCS_SRC_ALL, PL_IMGCS_DST_YCBCR);
    EXPECT_EQ(conversion.source, 111);
    EXPECT_EQ(conversion.destination, 6);
    // Switching off also clears both numbers, which held 111 and 6 after the call before.
    pl_SetCSConvOpt(pdf, PL_IMGCS_SRC_OFF, PL_IMGCS_DST_RGB);
    EXPECT_FALSE(conversion.on);
    EXPECT_EQ(conversion.source, 0);
    EXPECT_EQ(conversion.destination, 0);
}

}  // namespace
}  // namespace inkwell::test
