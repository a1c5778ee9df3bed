// The decoders hardened for untrusted files: libpng (simplified reader) and libjpeg-turbo.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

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

}  // namespace

Decoded decodePNG(const std::uint8_t* data, std::size_t size, int maxSide) {
    Decoded out;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        out.error = std::string("damaged: ") + image.message;
        png_image_free(&image);
        return out;
    }
    if (!fits(image.width, image.height, maxSide)) {
        out.error = tooLarge(image.width, image.height, maxSide);
        png_image_free(&image);
        return out;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        out.error = std::string("damaged: ") + image.message;
        png_image_free(&image);
        return out;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba = std::move(rgba);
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
