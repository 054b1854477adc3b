// The document's raster images (ISO 32000-1, 8.9): loading, placing, masks and compression.
#pragma once

#include <map>
#include <optional>
#include <unordered_map>

#include "inkwell/graphics/color_spaces.h"
#include "inkwell/graphics/image_record.h"
#include "inkwell/security/conformance.h"

namespace inkwell {

/// The failure of the image library, with the name of its file if it has one.
WriteError rasterImageError(PL_ERROR code, const qlgs::RasterFailure& failure,
                            const std::string& fileName);

/// The document's settings for images.
struct ImageOptions {
    PL_ImageCompModeE comparison = PL_IMGCOMP_DIGEST;
    struct Conversion {
        bool on = false;
        int source = 0;  ///< A raster colour-space code, or qlgs::kCsAll.
        int destination = 0;
    } conversion;
    /// Bits of PL_GSTypeE: the caller's, and those of every PDF version the document has had.
    int noPassThrough = 0;
    PL_ImgProcModeE transparentImages = PL_IMGPROC_REFUSE_ALPHA_BEFORE_1_4;
    bool keepOneBitKeys = false;
    PL_ImgDownSampleTD downsampling{};
    struct Profile {
        PL_CPActionE action = PL_CP_IMAGE_PROFILE;
        unsigned handle = 0;
        bool strict = false;  ///< A profile that does not fit is an error.
    } profile;
};

class Images {
public:
    Images(DocumentCore& core, const Conformance& conformance, ColorProfiles& profiles,
           ColorSpaces& colorSpaces)
        : core_(core), conformance_(conformance), profiles_(profiles), colorSpaces_(colorSpaces) {
        UpdateNoPassOpt();
    }
    ~Images();

    ImageOptions options;

    /// Adds the bits that the current PDF version implies, and never takes one away: a document
    /// once set to a version that cannot hold a format keeps re-encoding it.
    void UpdateNoPassOpt();
    /// Replaces the caller's bits, then adds those of the current version.
    void SetNoPassOpt(int flags);
    int NoPassThroughFlags() const { return options.noPassThrough; }

    // Records that the caller holds

    void OpenImageStream(std::istream& stream, C_Image& image);
    void OpenImageWithMaskStream(std::istream& imageStream, std::istream& maskStream,
                                 C_Image& image);
    void SetImageFrameNo(C_Image& image, unsigned imageFrame, unsigned maskFrame);
    void ColorizeImage(C_Image& image, int colorSpace);
    /// Selects frames 0 and 0 if none was, and draws the image or stencil mask, in the current
    /// content's coordinates.
    void placeImage(C_Image& image, float x, float y, float width, float height);

    /// Width and height of a frame, which keeps nothing.
    std::pair<float, float> GetImageWH(std::istream& stream, unsigned frame,
                                       const std::string& name);

    // Records that the document holds

    unsigned LoadImageStream(std::istream& stream, const char* name);
    unsigned LoadImageMaskStream(std::istream& stream, const char* name);
    unsigned LoadImageWithMaskStream(std::istream& imageStream, std::istream& maskStream,
                                     const char* imageName, const char* maskName);
    /// PL_ERR_IMAGE_HANDLE for a handle that names no image.
    C_Image& ImageByHandle(unsigned handle);
    void PutImageByHandle(unsigned handle, float x, float y, float width, float height);
    void RemoveImageByHandle(unsigned handle);

    // Checks

    void CheckImage(std::istream& stream, unsigned frame) const;
    void CheckImageMask(std::istream& stream, unsigned frame) const;

private:
    struct PlacedSize {
        int width = 0;
        int height = 0;
        bool downsampled = false;
        int samplingType = 0;
    };

    /// What makes two XObjects the same.
    struct WrittenKey {
        ImageSourceKey image;
        ImageSourceKey mask;
        int colorant = 0;
        C_Image::ColorKey colorKey;
        int kind = 0;  ///< The state of a stencil or of an image with mask; 0 for the others.
        PL_MaskValueE decodeMode = PL_MASK_ZERO_PAINTS;
        int width = 0;
        int height = 0;
        auto operator<=>(const WrittenKey&) const = default;
    };

    /// Gives a handle to the record, which the document then holds, or the handle of an equal
    /// source loaded before as the same kind.
    unsigned keep(std::unique_ptr<C_Image> image);

    // Opening
    void OpenRasterImage(std::istream& stream, C_Image& image, bool mask);
    void BuildSourceKeys(C_Image& image);
    /// The keys of frame 0, by which a load finds an equal image.
    void buildFirstFrameKeys(C_Image& image);
    void BuildSourceKey(ImageSourceKey& key, const qlgs::GS_Graphic& graphic,
                        const std::string& name, unsigned frame, std::uint64_t serial) const;
    void RegisterImageProfile(C_Image& image);
    void checkConformance(const C_Image& image, const qlgs::GS_RasterImage& raster) const;

    // Placing
    void PutImage(C_Image& image, float x, float y, float width, float height);
    void PutImageMask(C_Image& image, float width, float height, float x, float y);
    std::pair<double, double> ScaleToDevice(float width, float height) const;
    PlacedSize ApplyDownsampling(const C_Image& image, double deviceWidth,
                                 double deviceHeight) const;
    void drawXObject(ObjectRef object, float x, float y, float width, float height);

    // Preparing
    bool MayPassThrough(const qlgs::GS_RasterImage& raster, bool downsampled) const;
    void setPreparationOptions(qlgs::GS_RasterImage& raster, bool downsampled) const;
    void runPreparation(qlgs::GS_RasterImage& raster, const std::string& name) const;
    void PrepareImage(C_Image& image, const PlacedSize& size);
    void PrepareMask(C_Image& image, qlgs::GS_Graphic& graphic, bool alpha, const PlacedSize& size);
    void storeColorSpace(C_Image& image, const qlgs::GS_RasterImage& raster);
    void storeTransparency(C_Image& image, const qlgs::GS_RasterImage& raster);
    void storeKeyBytes(C_Image& image, std::uint32_t low, std::uint32_t high);
    void storeSamples(C_Image& image, qlgs::GS_RasterImage& raster);
    /// Samples of a depth that PDF has not, such as 3 bits, become bytes.
    void widenToBytes(C_Image& image, int components);

    // Compressing
    void CompressImageData(C_Image& image);
    void encodeColorImage(C_Image& image, int method);

    // Writing
    /// An image dictionary with its size; `addEntries` adds the rest and writes the stream.
    template <class AddEntries>
    void writeImageObject(ObjectRef object, int width, int height, AddEntries&& addEntries);
    void WriteImageXObject(C_Image& image, ObjectRef object);
    void WriteSoftMaskXObject(C_Image& image, ObjectRef object);
    void WriteImageMaskXObject(C_Image& image, ObjectRef object);
    void writeMaskFor(C_Image& image);
    void selectMaskFrame(C_Image& mask, unsigned frame);
    void writeDecodeParameters(Dictionary& dictionary, const C_Image& image);
    void writeColorSpace(Dictionary& dictionary, C_Image& image);
    std::optional<unsigned> ChooseImageProfile(const C_Image& image) const;
    ObjectRef WriteImagePalette(const C_Image& image);

    DocumentCore& core_;
    const Conformance& conformance_;
    ColorProfiles& profiles_;
    ColorSpaces& colorSpaces_;

    std::map<WrittenKey, ObjectRef> written_;
    std::uint64_t recordCount_ = 0;

    std::map<unsigned, std::unique_ptr<C_Image>> byHandle_;
    /// For finding an equal image at load.
    using SourceOfHandle = std::tuple<ImageState, ImageSourceKey, ImageSourceKey, int>;
    std::map<SourceOfHandle, unsigned> handleOfSource_;
    unsigned lastHandle_ = 0;
};

}  // namespace inkwell
