/*
 * Writes and reads 8-bit RGBA images with libpng, turning its failures into a false or empty
 * result and a message in `error`. Both directions give libpng an array of row pointers into the
 * image's own pixels, so the image must keep its buffer until the call ends. onPngError stores the
 * message in the caller's string and jumps to the most recent setjmp, which therefore has to be in
 * place before the libpng calls that process the file.
 */
#include "tools/pack/PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace assets {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports through longjmp; the message is kept so the caller can log it.
void onPngError(png_structp png, png_const_charp message) {
    // This is the pngError string handed over when the struct was created. The text is copied
    // before the jump.
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error) *error = message;
    // libpng does not expect an error handler to return, so control must leave by the jump.
    png_longjmp(png, 1);
}

// Replaces libpng's default handler, which would print warnings to stderr.
void onPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool writePng(const std::filesystem::path& path, const RgbaImage& image, std::string& error, const std::string& note) {
    FileHandle file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    std::string pngError;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngError, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        // Also covers the case where only the info struct failed and `png` still has to be freed.
        png_destroy_write_struct(&png, nullptr);
        error = "libpng could not start writing " + path.string();
        return false;
    }
    // No time stamp: the same picture gives the same bytes.
    static const std::string kSoftware = "Tumbleford placeholder asset pack (generated, not art)";
    png_text texts[2] = {};
    texts[0].compression = PNG_TEXT_COMPRESSION_NONE;
    texts[0].key = const_cast<png_charp>("Software");
    texts[0].text = const_cast<png_charp>(kSoftware.c_str());
    texts[1].compression = PNG_TEXT_COMPRESSION_NONE;
    texts[1].key = const_cast<png_charp>("Comment");
    texts[1].text = const_cast<png_charp>(note.c_str());
    // The vector is built before setjmp, so a jump back cannot skip its construction or its
    // destructor.
    std::vector<png_const_bytep> rows(image.height);
    for (int y = 0; y < image.height; ++y) rows[y] = image.at(0, y);
    // setjmp returns 0 when called directly and nonzero after onPngError jumps, so this branch is
    // the failure path for all the calls below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = path.string() + ": " + pngError;
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // With an empty note only the first text is passed, so no blank "Comment" is stored.
    png_set_text(png, info, texts, note.empty() ? 1 : 2);
    png_write_info(png, info);
    png_write_rows(png, const_cast<png_bytepp>(rows.data()), image.height);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Each libpng step that may longjmp lives in its own function that changes no
// C++ object after setjmp, so the jump never skips a destructor it matters to.
bool readPngHeader(png_structp png, png_infop info, std::FILE* file, png_uint_32* width, png_uint_32* height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    // These conversions bring palette, grey, 16-bit and alpha-less files to four bytes per pixel,
    // with 255 as the added alpha. They must precede png_read_update_info, or the rows would not
    // match the image's layout.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    return true;
}

bool readPngRows(png_structp png, png_bytepp rows) {
    // A fresh setjmp is needed because the one in readPngHeader became invalid when that function
    // returned.
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

std::optional<RgbaImage> readPng(const std::filesystem::path& path, std::string& error) {
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    std::string pngError;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &pngError, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "libpng could not start reading " + path.string();
        return std::nullopt;
    }
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::optional<RgbaImage> image;
    // The sizes are tested before any pixels are allocated, and only if the header was read. At
    // the limit, 16384 by 16384 pixels of four bytes already take 1 GiB.
    if (readPngHeader(png, info, file.get(), &width, &height) && width <= 16384 && height <= 16384) {
        image.emplace(static_cast<int>(width), static_cast<int>(height));
        std::vector<png_bytep> rows(height);
        for (png_uint_32 y = 0; y < height; ++y) rows[y] = image->at(0, static_cast<int>(y));
        // A file that breaks off midway yields no image rather than a partly filled one.
        if (!readPngRows(png, rows.data())) image.reset();
    }
    png_destroy_read_struct(&png, &info, nullptr);
    // If libpng left no message, the size limit is what stopped the read.
    if (!image) error = path.string() + ": " + (pngError.empty() ? "image too large" : pngError);
    return image;
}

}  // namespace assets
