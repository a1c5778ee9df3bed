// The decoders hardened for untrusted files: libpng and libjpeg-turbo.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/DecodeBuffer.h"
#include "engine/assets/ImageDecoder.h"

// libjpeg's header wants FILE and size_t declared before it.
#include <jpeglib.h>

namespace engine::image_decoder {

namespace {

bool fits(long long width, long long height, int maxSide) {
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide;
}

// libjpeg reports through a longjmp out of its error handler: the state the handler needs,
// and the message it formats.
struct JpegError {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void jpegFail(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// libjpeg carries on past corrupt data with a warning and grey pixels; a damaged file fails
// here instead. Trace messages (level > 0) are ignored.
void jpegMessage(j_common_ptr info, int level) {
    if (level < 0) jpegFail(info);
}

// Everything libjpeg touches lives in the caller's frame, so the longjmp skips no destructor.
bool decodeJpegInto(const std::uint8_t* data, std::size_t size, int maxSide, Decoded& out,
                    JpegError& error, jpeg_decompress_struct& info) {
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegMessage;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        out.rgba.clear();
        out.rgba.shrink_to_fit();
        if (out.error.empty()) out.error = std::string("damaged: ") + error.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!fits(info.image_width, info.image_height, maxSide)) {
        out.error = tooLarge(info.image_width, info.image_height, maxSide);
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
    out.rgba = takeDecodeBuffer(stride * info.output_height);
    out.rgba.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.rgba.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    jpeg_destroy_decompress(&info);
    return true;
}

// How many bytes libpng may still read once every row is whole, before it has found the end of
// the compressed data: a real file has a checksum and perhaps an empty block there.
constexpr std::size_t kBytesAfterTheRows = 4096;

// libpng reads from the file's bytes in memory; running out of them is a damaged file.
struct PngSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
    // While the rows are read: libpng inflates whatever compressed data follows the last row
    // before it looks for the end, so data made to inflate far past the rows is cut short.
    bool readingRows = false;
    bool interlaced = false;
    png_uint_32 height = 0;
    std::size_t afterTheRows = 0;
};

bool rowsAreWhole(png_structp png, const PngSource& source) {
    return source.interlaced ? png_get_current_pass_number(png) >= 7
                             : png_get_current_row_number(png) >= source.height;
}

void pngRead(png_structp png, png_bytep into, std::size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->size - source->at) png_error(png, "the file is cut off");
    if (source->readingRows && rowsAreWhole(png, *source) &&
        (source->afterTheRows += count) > kBytesAfterTheRows)
        png_error(png, "more image data than the rows take");
    std::memcpy(into, source->data + source->at, count);
    source->at += count;
}

// libpng reports through a longjmp out of its error handler, with the message kept here.
struct PngError {
    std::string message;
};

[[noreturn]] void pngFail(png_structp png, png_const_charp message) {
    static_cast<PngError*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// Everything libpng touches lives in the caller's frame, so the longjmp skips no destructor.
bool decodePngInto(png_structp png, png_infop info, PngSource& source, int maxSide, Decoded& out,
                   PngError& error, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) {
        out.error = "damaged: " + error.message;
        return false;
    }
    png_set_read_fn(png, &source, pngRead);
    // Every chunk's checksum was checked before the file came here, and the zlib stream's own
    // checksum only repeats that; inflate still bounds what it writes by the rows it was given.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!fits(width, height, maxSide)) {
        out.error = tooLarge(width, height, maxSide);
        return false;
    }
    // Whatever the file holds comes out as 8-bit RGBA.
    const int colour = png_get_color_type(png, info);
    png_set_expand(png);
    png_set_scale_16(png);
    if (!(colour & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t stride = std::size_t{width} * 4;
    if (png_get_rowbytes(png, info) != stride) png_error(png, "unexpected pixel layout");
    out.rgba = takeDecodeBuffer(stride * height);
    out.rgba.resize(stride * height);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.rgba.data() + stride * y;
    source.interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    source.height = height;
    source.readingRows = true;
    png_read_image(png, rows.data());
    source.readingRows = false;
    png_read_end(png, nullptr);
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return true;
}

}  // namespace

Decoded decodePNG(const std::uint8_t* data, std::size_t size, int maxSide) {
    Decoded out;
    PngSource source{data, size, 0};
    PngError error;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, pngFail, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        out.error = "damaged: out of memory";
        return out;
    }
    std::vector<png_bytep> rows;
    if (!decodePngInto(png, info, source, maxSide, out, error, rows)) {
        out.width = out.height = 0;
        out.rgba.clear();
        out.rgba.shrink_to_fit();
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

Decoded decodeJPEG(const std::uint8_t* data, std::size_t size, int maxSide) {
    Decoded out;
    JpegError error;
    jpeg_decompress_struct info{};
    if (!decodeJpegInto(data, size, maxSide, out, error, info)) {
        out.width = out.height = 0;
    }
    return out;
}

}  // namespace engine::image_decoder
