/*
 * Decodes PNG bytes through libpng into premultiplied RGBA and encodes such images back. decode
 * owns the libpng structures and the buffers, lets decodeStraightRgba do the work that may jump
 * out, destroys the structures on either outcome and only then premultiplies. encode has the same
 * shape around encodeRows, with convertRow preparing one row at a time. readFile and writeFile add
 * the disk on either side, while readSize parses the header bytes itself.
 */
#include "engine/render/PngCodec.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/render/BlendKernels.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// A corrupt header must not make us allocate gigabytes.
constexpr png_uint_32 kLargestSide = 16384;

// libpng reports errors by calling back; the callback records the message and
// jumps back to the setjmp in the function that started the work. Those
// functions keep every C++ object they use outside their own frame, so the jump
// skips no destructor.
struct ErrorRecord {
    // Lives in the frame of decode or encode, so the text is still there after the jump; longer
    // messages are cut at 255 characters.
    char message[256] = "";
};

// libpng requires its error handler not to return, hence the jump, which makes setjmp return 1 in
// decodeStraightRgba or encodeRows.
void recordErrorAndJump(png_structp png, png_const_charp message) {
    auto* record = static_cast<ErrorRecord*>(png_get_error_ptr(png));
    std::snprintf(record->message, sizeof record->message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// offset never exceeds size, which keeps the subtraction in readFromMemory from wrapping.
struct MemoryReader {
    const std::uint8_t* bytes;
    std::size_t size;
    std::size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (reader->size - reader->offset < length) png_error(png, "file is truncated");
    std::memcpy(out, reader->bytes + reader->offset, length);
    reader->offset += length;
}

void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

struct DecodeTarget {
    Image image;
    std::vector<png_bytep> rows;
};

// Fills target with straight RGBA 8-bit pixels; false after a libpng error.
bool decodeStraightRgba(png_structp png, png_infop info, MemoryReader& reader, DecodeTarget& target) {
    // Must come before the first libpng call below that can fail; a jump lands here with a nonzero
    // value.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &reader, readFromMemory);
    // Set before the header is read, so an oversized image is refused before its pixels are
    // allocated.
    png_set_user_limits(png, kLargestSide, kLargestSide);
    png_read_info(png, info);

    int colourType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    bool hasTransparencyChunk = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png);  // palette to RGB, small grey to 8 bits, tRNS to alpha
    // The conversions up to png_read_update_info bring each colour type to four 8-bit channels;
    // this one scales 16-bit samples instead of dropping their low byte.
    if (bitDepth == 16) png_set_scale_16(png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    // With a tRNS chunk the expansion above already yields alpha; otherwise an opaque 255 fills
    // the fourth byte.
    if ((colourType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparencyChunk) {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    // Image holds four bytes per pixel, so a 10-pixel row must be exactly 40 bytes, or libpng
    // would write past it or leave gaps.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) png_error(png, "unexpected row layout");

    target.image = Image(static_cast<int>(width), static_cast<int>(height));
    target.rows.resize(height);
    // These pointers go straight into the image's buffer, which must not be reallocated until
    // png_read_image is done.
    for (png_uint_32 row = 0; row < height; ++row) target.rows[row] = target.image.pixel(0, static_cast<int>(row));
    png_read_image(png, target.rows.data());
    // Reads on to the end chunk, so a file cut off after its pixels still fails.
    png_read_end(png, nullptr);
    return true;
}

void premultiplyInPlace(Image& image) {
    std::uint8_t* pixel = image.pixels.data();
    std::uint8_t* end = pixel + image.pixels.size();
    for (; pixel != end; pixel += 4) {
        std::uint32_t alpha = pixel[3];
        if (alpha == 255) continue;
        for (int channel = 0; channel < 3; ++channel) {
            pixel[channel] = static_cast<std::uint8_t>(blend::divideBy255(pixel[channel] * alpha));
        }
    }
}

// Rounded, so that premultiplying the result again gives back every valid pixel.
std::uint8_t unpremultiplied(std::uint8_t colour, std::uint8_t alpha) {
    // A fully transparent premultiplied pixel has no colour left to recover, and the division
    // needs a nonzero alpha.
    if (alpha == 0) return 0;
    // Adding alpha / 2 rounds to nearest: colour 100 at alpha 128 gives 25564 / 128 = 199, and 199
    // * 128 / 255 rounds back to 100.
    std::uint32_t value = (static_cast<std::uint32_t>(colour) * 255 + alpha / 2) / alpha;
    // Only a colour above its alpha, which valid premultiplied data does not hold, reaches this
    // cap: 200 at alpha 100 would give 510.
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(value, 255));
}

void convertRow(const std::uint8_t* source, int width, PngCodec::Channels channels, std::uint8_t* out) {
    for (int x = 0; x < width; ++x, source += 4) {
        if (channels == PngCodec::Channels::Rgb) {
            std::memcpy(out, source, 3);
            out += 3;
        } else {
            for (int channel = 0; channel < 3; ++channel) out[channel] = unpremultiplied(source[channel], source[3]);
            out[3] = source[3];
            out += 4;
        }
    }
}

struct EncodeState {
    std::vector<std::uint8_t> output;
    std::vector<std::uint8_t> row;
};

bool encodeRows(png_structp png, png_infop info, const Image& image, PngCodec::Channels channels,
                EncodeState& state) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &state.output, appendToVector, flushNothing);
    int colourType = channels == PngCodec::Channels::Rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        // One buffer serves all rows because png_write_row has consumed it by the time it returns.
        convertRow(image.pixel(0, y), image.width, channels, state.row.data());
        png_write_row(png, state.row.data());
    }
    png_write_end(png, nullptr);
    return true;
}

// write may take only part of the data, so this loops over the rest and retries after a signal; on
// failure errno stays set for the caller's log line.
bool writeWhole(int descriptor, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The casts come before the shifts because a byte of 128 or more shifted by 24 would not fit a
// signed int. Bytes 0, 0, 1, 0 give 256.
std::uint32_t readBigEndian(const std::uint8_t* bytes) {
    return (static_cast<std::uint32_t>(bytes[0]) << 24) | (static_cast<std::uint32_t>(bytes[1]) << 16) |
           (static_cast<std::uint32_t>(bytes[2]) << 8) | bytes[3];
}

}  // namespace

std::optional<Image> PngCodec::decode(const std::uint8_t* bytes, std::size_t size, const std::string& sourceName) {
    // The size test comes first, since png_sig_cmp reads eight bytes. It consumes nothing: the
    // reader below starts at offset 0 and libpng reads the signature again.
    if (bytes == nullptr || size < 8 || png_sig_cmp(bytes, 0, 8) != 0) {
        log("PngCodec: \"%s\" is not a PNG file", sourceName.c_str());
        return std::nullopt;
    }
    ErrorRecord error;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, recordErrorAndJump, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        log("PngCodec: out of memory decoding \"%s\"", sourceName.c_str());
        return std::nullopt;
    }
    MemoryReader reader{bytes, size, 0};
    DecodeTarget target;
    bool decoded = decodeStraightRgba(png, info, reader, target);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded) {
        log("PngCodec: cannot decode \"%s\": %s", sourceName.c_str(), error.message);
        return std::nullopt;
    }
    premultiplyInPlace(target.image);
    // target.image is a member, not a local variable, so without the move it would be copied.
    return std::move(target.image);
}

std::optional<Image> PngCodec::decode(const std::vector<std::uint8_t>& bytes, const std::string& sourceName) {
    return decode(bytes.data(), bytes.size(), sourceName);
}

std::optional<Image> PngCodec::readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        log("PngCodec: cannot open \"%s\"", path.c_str());
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return decode(bytes, path);
}

std::optional<Size> PngCodec::readSize(const std::string& path) {
    // Signature (8), then the IHDR chunk: length (4), type (4), width (4), height (4).
    std::uint8_t header[24];
    std::ifstream file(path, std::ios::binary);
    if (!file || !file.read(reinterpret_cast<char*>(header), sizeof header)) {
        log("PngCodec: cannot read the header of \"%s\"", path.c_str());
        return std::nullopt;
    }
    std::uint32_t width = readBigEndian(header + 16);
    std::uint32_t height = readBigEndian(header + 20);
    if (png_sig_cmp(header, 0, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0 || width == 0 || height == 0 ||
        width > kLargestSide || height > kLargestSide) {
        log("PngCodec: \"%s\" has no valid PNG header", path.c_str());
        return std::nullopt;
    }
    return Size(static_cast<float>(width), static_cast<float>(height));
}

std::optional<std::vector<std::uint8_t>> PngCodec::encode(const Image& image, Channels channels) {
    // Also catches a buffer shorter than its dimensions claim, which encodeRows would read past.
    if (image.empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        log("PngCodec: cannot encode an empty %d x %d image", image.width, image.height);
        return std::nullopt;
    }
    ErrorRecord error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, recordErrorAndJump, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        log("PngCodec: out of memory encoding a %d x %d image", image.width, image.height);
        return std::nullopt;
    }
    EncodeState state;
    state.row.resize(static_cast<std::size_t>(image.width) * (channels == Channels::Rgb ? 3 : 4));
    bool encoded = encodeRows(png, info, image, channels, state);
    png_destroy_write_struct(&png, &info);
    if (!encoded) {
        log("PngCodec: cannot encode a %d x %d image: %s", image.width, image.height, error.message);
        return std::nullopt;
    }
    return std::move(state.output);
}

bool PngCodec::writeFile(const Image& image, const std::string& path, Channels channels) {
    std::optional<std::vector<std::uint8_t>> bytes = encode(image, channels);
    if (!bytes) {
        log("PngCodec: nothing written to \"%s\"", path.c_str());
        return false;
    }
    std::string temporaryPath = path + ".tmp";
    int descriptor = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        log("PngCodec: cannot create \"%s\": %s", temporaryPath.c_str(), std::strerror(errno));
        return false;
    }
    // Data is forced to disk before the rename, so a crash cannot leave the new name on a file
    // whose contents never arrived.
    bool written = writeWhole(descriptor, bytes->data(), bytes->size()) && ::fsync(descriptor) == 0;
    // Kept now because close and unlink can overwrite errno.
    int savedError = errno;
    // close stands first so that it runs even when writing failed.
    written = (::close(descriptor) == 0) && written;
    if (written && ::rename(temporaryPath.c_str(), path.c_str()) == 0) return true;
    // With written still true it was the rename that failed, so its errno is the one to log.
    if (written) savedError = errno;
    ::unlink(temporaryPath.c_str());
    log("PngCodec: cannot write \"%s\": %s", path.c_str(), std::strerror(savedError));
    return false;
}

}  // namespace engine
