// Turns the icon, drawn as an XPM picture of at most 16 colours, into a Windows .ico of the same
// size at 4 bits per pixel with its transparency mask. A build tool that runs on the build
// machine; written out here, since no library at hand writes 4-bit icons.
// Usage: MakeIcon SOURCE.xpm TARGET.ico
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

// ICONDIR, one ICONDIRENTRY, then the image: BITMAPINFOHEADER (of twice the height, colour and
// mask), 16 palette entries, the colour rows and the mask rows, both bottom-up, each row padded
// to four bytes.
std::string icoOf(const Picture& picture) {
    const int colourRow = ((picture.width * 4 + 31) / 32) * 4;
    const int maskRow = ((picture.width + 31) / 32) * 4;
    const std::uint32_t imageSize =
        40 + 16 * 4 + std::uint32_t((colourRow + maskRow) * picture.height);
    std::string out;
    put16(out, 0);
    put16(out, 1);  // an icon
    put16(out, 1);  // one image
    out += char(picture.width);
    out += char(picture.height);
    out += char(16);  // colours
    out += char(0);
    put16(out, 1);  // planes
    put16(out, 4);  // bits per pixel
    put32(out, imageSize);
    put32(out, 6 + 16);
    put32(out, 40);
    put32(out, std::uint32_t(picture.width));
    put32(out, std::uint32_t(picture.height * 2));
    put16(out, 1);
    put16(out, 4);
    put32(out, 0);  // no compression
    put32(out, std::uint32_t((colourRow + maskRow) * picture.height));
    put32(out, 0);
    put32(out, 0);
    put32(out, 16);
    put32(out, 0);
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
    for (int row = picture.height - 1; row >= 0; --row) {
        std::string bytes(std::size_t(maskRow), '\0');
        for (int column = 0; column < picture.width; ++column) {
            if (picture.pixels[std::size_t(row * picture.width + column)] < 0) {
                bytes[std::size_t(column / 8)] |= char(0x80 >> (column % 8));
            }
        }
        out += bytes;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: MakeIcon SOURCE.xpm TARGET.ico\n", stderr);
        return 2;
    }
    std::ifstream source(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(source)),
                           std::istreambuf_iterator<char>());
    Picture picture;
    std::string error;
    if (!source || !readXpm(text, picture, error)) {
        std::fprintf(stderr, "MakeIcon: %s: %s\n", argv[1],
                     error.empty() ? "cannot read" : error.c_str());
        return 1;
    }
    const std::string ico = icoOf(picture);
    std::ofstream target(argv[2], std::ios::binary);
    target.write(ico.data(), std::streamsize(ico.size()));
    return target ? 0 : 1;
}
