// The store of all pictures of a workbook.
#include "bookwright/save/picture_store.h"

#include "bookwright/base/checks.h"
#include "bookwright/save/office_art.h"
#include "common/deflate.h"

namespace Ledgerloom {
namespace {

constexpr std::size_t kEntryFieldsSize = 36;
constexpr std::size_t kEntrySize = art::kHeaderSize + kEntryFieldsSize;
constexpr std::uint8_t kExternalTag = 0xFF;

// The bounding rectangle in a metafile's header.
constexpr std::size_t kBoundsAt = 8;
constexpr std::size_t kBoundsSize = 16;

/// A metafile of much line art is large and repetitive; the best compression takes several times as
/// long for about one percent.
constexpr int kMetafileCompression = 6;
/// A metafile larger than this holds pictures, whose samples gain little from a long search for
/// repeats, which would take most of the time that the workbook takes.
constexpr std::size_t kPictureMetafileSize = std::size_t{4} << 20;
constexpr int kPictureMetafileCompression = 1;

Bytes compressBlip(ByteView source) {
    std::optional<Bytes> compressed =
        tabulon::deflated(source, source.size() > kPictureMetafileSize ? kPictureMetafileCompression
                                                                       : kMetafileCompression);
    if (!compressed) failSave("a metafile cannot be compressed");
    return std::move(*compressed);
}

/// Mixing in the shape's index keeps two placements of one image on a sheet apart.
tabulon::MD5Hash identifierOf(tabulon::MD5Context digest, int shapeIndex) {
    Bytes salt = tabulon::toBytes(std::to_string(shapeIndex));
    salt.resize(sizeof(tabulon::MD5Hash));
    tabulon::MD5Update(digest, salt);
    return tabulon::MD5Final(digest);
}

ByteView storedIdentifier(const ShapePicture& picture) {
    return {picture.get_MD5(), sizeof(ShapePicture::Identifier)};
}

void writeBSE(Fields out, const ShapePicture& picture, std::size_t blipSize) {
    constexpr int kReferenceCount = 1, kNoDelayOffset = 0, kNoName = 0;
    writeOfficeArtHeader(out, art::kPictureEntry, picture.get_blipTypeWin(),
                         kEntryFieldsSize + blipSize);
    out.u8(picture.get_blipTypeWin())
        .u8(picture.get_blipTypeMac())
        .bytes(storedIdentifier(picture));
    out.u16(kExternalTag).u32(blipSize).u32(kReferenceCount).u32(kNoDelayOffset).u32(kNoName);
}

}  // namespace

PictureStore::PictureStore(const Workbook& book) {
    for (int i = 0; i < book.get_WorksheetCount(); ++i) {
        const Worksheet& sheet = *book.getWorksheet(i);
        for (int index = sheet.findPicture(0); index >= 0; index = sheet.findPicture(index + 1))
            add(sheet.getPicture(index), index);
    }
    if (!entries_.empty()) size_ += art::kHeaderSize;
}

PictureStore::Image PictureStore::loadImage(const ShapePicture& picture) {
    if (picture.get_ImageType() < ShapePicture::itEmf ||
        picture.get_ImageType() > ShapePicture::itJpeg)
        failSave("a picture has an unknown image type");
    Image image{.data = picture.readImage()};
    const Bytes& source = *image.data;
    image.sourceSize = source.size();
    tabulon::MD5Init(image.digest);
    tabulon::MD5Update(image.digest, source);
    if (picture.get_ImageType() == ShapePicture::itEmf) {
        if (image.sourceSize < kBoundsAt + kBoundsSize) failSave("a metafile has no header");
        image.bounds = tabulon::toBytes(ByteView(source).subspan(kBoundsAt, kBoundsSize));
        image.data = std::make_shared<const Bytes>(compressBlip(source));
    }
    return image;
}

std::shared_ptr<const PictureStore::Image> PictureStore::imageOf(const ShapePicture& picture) {
    // Pictures that hold their image share it with those that hold the same; the others share
    // the file that they name.
    std::shared_ptr<const Image>& image =
        files_[{picture.get_Path(), picture.get_ImageType(), picture.heldImage().get()}];
    // Pictures made from streams have no path, and nothing in common.
    if (!image || picture.get_Path().empty()) image = std::make_shared<Image>(loadImage(picture));
    return image;
}

void PictureStore::add(ShapePicture& picture, int shapeIndex) {
    const Entry& entry = entries_.emplace_back(Entry{&picture, imageOf(picture)});
    const tabulon::MD5Hash identifier = identifierOf(entry.image->digest, shapeIndex);
    picture.set_MD5(identifier.data(), identifier.size());
    picture.set_BlipID(static_cast<int>(entries_.size()));
    picture.set_PictureSize(static_cast<int>(entry.image->data->size()));
    size_ += kEntrySize + blipHead(entry).size() + entry.image->data->size();
}

/// The blip record up to the image's bytes.
Bytes PictureStore::blipHead(const Entry& entry) {
    constexpr std::uint8_t kDeflated = 0, kNoFilter = 0xFE;
    const ShapePicture& picture = *entry.picture;
    const Image& image = *entry.image;

    Bytes prefix = tabulon::toBytes(storedIdentifier(picture));
    Fields fields(prefix);
    if (picture.get_ImageType() == ShapePicture::itEmf) {
        fields.u32(image.sourceSize).bytes(image.bounds);
        fields.u32(toEmu(picture.get_Width())).u32(toEmu(picture.get_Height()));
        fields.u32(image.data->size()).u8(kDeflated).u8(kNoFilter);
    } else {
        fields.u8(kExternalTag);
    }

    Bytes head;
    writeOfficeArtHeader(Fields(head), {picture.get_blipType(), 0}, picture.get_blipInst(),
                         prefix.size() + image.data->size())
        .bytes(prefix);
    return head;
}

void PictureStore::write(ContinuedRecord& out) const {
    if (entries_.empty()) return;
    out.keepTogether(art::kHeaderSize);
    writeOfficeArtHeader(out.fields(), art::kPictureStore, entries_.size(),
                         size_ - art::kHeaderSize);
    for (const Entry& entry : entries_) {
        const Bytes head = blipHead(entry);
        out.keepTogether(kEntrySize);
        writeBSE(out.fields(), *entry.picture, head.size() + entry.image->data->size());
        out.keepTogether(head.size() + 1);
        out.fields().bytes(head);
        out.spread(*entry.image->data);
    }
}

}  // namespace Ledgerloom
