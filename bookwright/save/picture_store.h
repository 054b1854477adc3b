// The store of all pictures of a workbook, inside its drawing group.
#pragma once

#include <bookwright/workbook.h>

#include <map>
#include <tuple>

#include "bookwright/biff/record_writer.h"
#include "common/md5.h"

namespace Ledgerloom {

class PictureStore {
public:
    /// Reads every picture, a file only once, and gives each its blip id, identifier and size.
    explicit PictureStore(const Workbook& book);

    /// Without the headers of the BIFF8 records that it is spread over.
    [[nodiscard]] std::size_t size() const { return size_; }
    void write(ContinuedRecord& out) const;

private:
    struct Image {
        ShapePicture::Image data;  ///< deflated if it is a metafile
        std::size_t sourceSize;
        Bytes bounds;                ///< of a metafile
        tabulon::MD5Context digest;  ///< of the source, not yet finished
    };
    struct Entry {
        const ShapePicture* picture;
        std::shared_ptr<const Image> image;
    };

    static Image loadImage(const ShapePicture& picture);
    static Bytes blipHead(const Entry& entry);
    std::shared_ptr<const Image> imageOf(const ShapePicture& picture);
    void add(ShapePicture& picture, int shapeIndex);

    /// By path, image type and the image that the picture holds, if any.
    std::map<std::tuple<std::u16string, int, const void*>, std::shared_ptr<const Image>> files_;
    std::vector<Entry> entries_;
    std::size_t size_ = 0;
};

}  // namespace Ledgerloom
