// Puts the icon's images, in the order given, into one Windows .ico: a picture drawn as an XPM
// of at most 16 colours at 4 bits per pixel with its transparency mask, a PNG of 256 pixels as
// it is (Windows reads that size as PNG), and a smaller PNG at 32 bits per pixel with its alpha
// and a mask. A build tool that runs on the build machine; the .ico is written out here, since
// no library at hand writes 4-bit icons, and libpng reads the PNGs.
// Usage: MakeIcon TARGET.ico IMAGE.xpm|IMAGE.png...
#include <png.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::array<std::uint8_t, 3>> palette;  // red, green, blue
    std::vector<int> pixels;                           // palette index, or -1 where transparent
};

// The quoted strings of an XPM file, in order.
std::vector<std::string> quotedStrings(const std::string& text) {
    std::vector<std::string> strings;
    for (std::size_t start = text.find('"'); start != std::string::npos;) {
        const std::size_t end = text.find('"', start + 1);
        if (end == std::string::npos) break;
        strings.push_back(text.substr(start + 1, end - start - 1));
        start = text.find('"', end + 1);
    }
    return strings;
}

bool readXpm(const std::string& text, Picture& picture, std::string& error) {
    const std::vector<std::string> strings = quotedStrings(text);
    int colours = 0;
    int charactersPerPixel = 0;
    if (strings.empty() ||
        !(std::istringstream(strings[0]) >> picture.width >> picture.height >> colours >>
          charactersPerPixel) ||
        charactersPerPixel != 1 || strings.size() < std::size_t(1 + colours + picture.height)) {
        error = "not a one-character-per-pixel XPM";
        return false;
    }
    std::map<char, int> indexOf;
    for (int colour = 0; colour < colours; ++colour) {
        const std::string& line = strings[std::size_t(1 + colour)];
        const std::size_t value = line.rfind(' ');
        const std::string name = line.substr(value + 1);
        if (name == "None") {
            indexOf[line[0]] = -1;
            continue;
        }
        if (name.size() != 7 || name[0] != '#') {
            error = "a colour that is not #RRGGBB: " + name;
            return false;
        }
        const unsigned long rgb = std::stoul(name.substr(1), nullptr, 16);
        indexOf[line[0]] = static_cast<int>(picture.palette.size());
        picture.palette.push_back(
            {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)});
    }
    if (picture.palette.size() > 16) {
        error = "more than 16 colours";
        return false;
    }
    for (int row = 0; row < picture.height; ++row) {
        const std::string& line = strings[std::size_t(1 + colours + row)];
        for (int column = 0; column < picture.width; ++column) {
            const auto found =
                indexOf.find(column < int(line.size()) ? line[std::size_t(column)] : ' ');
            if (found == indexOf.end()) {
                error = "a pixel of no colour in row " + std::to_string(row);
                return false;
            }
            picture.pixels.push_back(found->second);
        }
    }
    return true;
}

void put16(std::string& out, unsigned value) {
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// One image of an icon file: its directory entry's fields and its bytes.
struct IconImage {
    int width = 0;
    int height = 0;
    int colours = 0;  // 0 for more than 256
    int bitsPerPixel = 0;
    std::string bytes;
};

std::string bitmapHeader(int width, int height, int bitsPerPixel, int colours,
                         std::uint32_t pixelBytes) {
    std::string out;
    put32(out, 40);
    put32(out, std::uint32_t(width));
    put32(out, std::uint32_t(height * 2));  // the colour rows and the mask rows
    put16(out, 1);
    put16(out, unsigned(bitsPerPixel));
    put32(out, 0);  // no compression
    put32(out, pixelBytes);
    put32(out, 0);
    put32(out, 0);
    put32(out, std::uint32_t(colours));
    put32(out, 0);
    return out;
}

// The mask rows, bottom-up, each padded to four bytes: a set bit where the picture is
// transparent.
std::string maskRows(int width, int height, const std::vector<bool>& transparent) {
    const int maskRow = ((width + 31) / 32) * 4;
    std::string out;
    for (int row = height - 1; row >= 0; --row) {
        std::string bytes(std::size_t(maskRow), '\0');
        for (int column = 0; column < width; ++column) {
            if (transparent[std::size_t(row * width + column)]) {
                bytes[std::size_t(column / 8)] |= char(0x80 >> (column % 8));
            }
        }
        out += bytes;
    }
    return out;
}

// BITMAPINFOHEADER (of twice the height, colour and mask), 16 palette entries, the colour rows
// and the mask rows, both bottom-up, each row padded to four bytes.
IconImage imageOf(const Picture& picture) {
    const int colourRow = ((picture.width * 4 + 31) / 32) * 4;
    const int maskRow = ((picture.width + 31) / 32) * 4;
    IconImage image{picture.width, picture.height, 16, 4, {}};
    std::string& out = image.bytes;
    out = bitmapHeader(picture.width, picture.height, 4, 16,
                       std::uint32_t((colourRow + maskRow) * picture.height));
    for (std::size_t entry = 0; entry < 16; ++entry) {
        const std::array<std::uint8_t, 3> rgb =
            entry < picture.palette.size() ? picture.palette[entry] : std::array<std::uint8_t, 3>{};
        out += char(rgb[2]);
        out += char(rgb[1]);
        out += char(rgb[0]);
        out += char(0);
    }
    for (int row = picture.height - 1; row >= 0; --row) {
        std::string bytes(std::size_t(colourRow), '\0');
        for (int column = 0; column < picture.width; ++column) {
            const int index = picture.pixels[std::size_t(row * picture.width + column)];
            const int nibble = index < 0 ? 0 : index;
            bytes[std::size_t(column / 2)] |= char(column % 2 == 0 ? nibble << 4 : nibble);
        }
        out += bytes;
    }
    std::vector<bool> transparent;
    for (int index : picture.pixels) transparent.push_back(index < 0);
    out += maskRows(picture.width, picture.height, transparent);
    return image;
}

// A PNG of 256 pixels goes in as it is; a smaller one as a bitmap of 32 bits per pixel, blue,
// green, red and alpha, bottom-up, with a mask where it is fully transparent.
bool readPng(const std::string& bytes, IconImage& image, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        error = png.message;
        return false;
    }
    const int width = int(png.width);
    const int height = int(png.height);
    if (width != height || width > 256) {
        png_image_free(&png);
        error = "not a square of at most 256 pixels";
        return false;
    }
    if (width == 256) {
        png_image_free(&png);
        image = {width, height, 0, 32, bytes};
        return true;
    }
    png.format = PNG_FORMAT_BGRA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        error = png.message;
        return false;
    }
    image = {width, height, 0, 32, {}};
    image.bytes = bitmapHeader(width, height, 32, 0, std::uint32_t(width * height * 4));
    std::vector<bool> transparent;
    for (int row = height - 1; row >= 0; --row) {
        image.bytes.append(reinterpret_cast<const char*>(pixels.data()) + row * width * 4,
                           std::size_t(width * 4));
    }
    for (std::size_t pixel = 0; pixel < pixels.size() / 4; ++pixel) {
        transparent.push_back(pixels[pixel * 4 + 3] == 0);
    }
    image.bytes += maskRows(width, height, transparent);
    return true;
}

// ICONDIR, one ICONDIRENTRY for each image, then the images in the same order.
std::string icoOf(const std::vector<IconImage>& images) {
    std::string out;
    put16(out, 0);
    put16(out, 1);  // an icon
    put16(out, unsigned(images.size()));
    std::uint32_t offset = std::uint32_t(6 + 16 * images.size());
    for (const IconImage& image : images) {
        out += char(image.width & 0xFF);  // 256 is written as 0
        out += char(image.height & 0xFF);
        out += char(image.colours);
        out += char(0);
        put16(out, 1);  // planes
        put16(out, unsigned(image.bitsPerPixel));
        put32(out, std::uint32_t(image.bytes.size()));
        put32(out, offset);
        offset += std::uint32_t(image.bytes.size());
    }
    for (const IconImage& image : images) out += image.bytes;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: MakeIcon TARGET.ico IMAGE.xpm|IMAGE.png...\n", stderr);
        return 2;
    }
    std::vector<IconImage> images;
    for (int argument = 2; argument < argc; ++argument) {
        const std::string path = argv[argument];
        std::ifstream source(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(source)),
                                std::istreambuf_iterator<char>());
        IconImage image;
        std::string error;
        bool read = false;
        if (source && path.ends_with(".png")) {
            read = readPng(bytes, image, error);
        } else if (source) {
            Picture picture;
            read = readXpm(bytes, picture, error);
            if (read) image = imageOf(picture);
        }
        if (!read) {
            std::fprintf(stderr, "MakeIcon: %s: %s\n", path.c_str(),
                         error.empty() ? "cannot read" : error.c_str());
            return 1;
        }
        images.push_back(std::move(image));
    }
    const std::string ico = icoOf(images);
    std::ofstream target(argv[1], std::ios::binary);
    target.write(ico.data(), std::streamsize(ico.size()));
    return target ? 0 : 1;
}
