#!/usr/bin/env python3
"""What the executable tells Windows about itself, read from its resources as Explorer reads them:
- the version record: file type application, OS 32-bit Windows, file and product version 1.0.0.0,
  and the strings of a Windows program, in one German block of code page 1252, filed under
  German;
- the icon MAINICON: the 32 x 32 picture of 16 colours as drawn, a 16 x 16 one of 16 colours,
  48 x 48 at 32 bits and 256 x 256 as PNG;
- the manifest: DPI-aware, the supported Windows versions from Vista to 10 and 11, and no
  dependency on the common controls' visual styles.
Usage: resources.py Letterjig.exe Letterjig.xpm"""
import struct
import sys
import xml.etree.ElementTree as ElementTree

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


class Executable:
    """The resource tree of a PE file: {type: {name: {language: bytes}}}."""

    def __init__(self, data):
        self.data = data
        header = struct.unpack_from("<I", data, 0x3C)[0]
        assert data[header : header + 4] == b"PE\0\0", "not a PE file"
        sections = struct.unpack_from("<H", data, header + 6)[0]
        optional_size = struct.unpack_from("<H", data, header + 20)[0]
        optional = header + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        directories = optional + (96 if magic == 0x10B else 112)
        self.resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
        self.sections = []
        table = optional + optional_size
        for index in range(sections):
            size, rva, raw_size, raw = struct.unpack_from("<IIII", data, table + 40 * index + 8)
            self.sections.append((rva, max(size, raw_size), raw))
        self.root = self.offset(self.resource_rva)
        self.tree = self.directory(self.root, 3)

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError(f"RVA {rva:#x} in no section")

    def name(self, entry_name):
        if entry_name & 0x80000000:
            at = self.root + (entry_name & 0x7FFFFFFF)
            length = struct.unpack_from("<H", self.data, at)[0]
            return self.data[at + 2 : at + 2 + 2 * length].decode("utf-16-le")
        return entry_name

    def directory(self, at, levels):
        named, numbered = struct.unpack_from("<HH", self.data, at + 12)
        result = {}
        for index in range(named + numbered):
            entry_name, target = struct.unpack_from("<II", self.data, at + 16 + 8 * index)
            if target & 0x80000000:
                result[self.name(entry_name)] = self.directory(
                    self.root + (target & 0x7FFFFFFF), levels - 1
                )
            else:
                rva, size = struct.unpack_from("<II", self.data, self.root + target)
                result[self.name(entry_name)] = self.data[self.offset(rva) : self.offset(rva) + size]
        return result

    def only(self, kind, name):
        languages = self.tree.get(kind, {}).get(name, {})
        return next(iter(languages.values())) if len(languages) == 1 else None


def version_blocks(data, at=0):
    """A version record's block at `at`: (key, value bytes, children, the block's end)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_end = at + 6
    while data[key_end : key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at + 6 : key_end].decode("utf-16-le")
    value_at = (key_end + 2 + 3) & ~3
    value_size = value_length * 2 if kind == 1 else value_length
    value = data[value_at : value_at + value_size]
    children = []
    child = (value_at + value_size + 3) & ~3
    while child < end:
        children.append(version_blocks(data, child))
        child = (children[-1][3] + 3) & ~3
    return key, value, children, end


def check_version(exe):
    languages = exe.tree.get(RT_VERSION, {}).get(1, {})
    if not check(list(languages) == [0x0407], f"the version record is filed under {list(languages)}"):
        return
    key, fixed, children, _ = version_blocks(languages[0x0407])
    check(key == "VS_VERSION_INFO", f"the version record is named {key}")
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    check(signature == 0xFEEF04BD, "no fixed file information")
    check((file_ms, file_ls, product_ms, product_ls) == (0x10000, 0, 0x10000, 0),
          "the file or product version is not 1.0.0.0")
    file_os, file_type = struct.unpack_from("<II", fixed, 32)
    check(file_os == 0x4, f"the file's OS is {file_os:#x}, not VOS__WINDOWS32")
    check(file_type == 0x1, f"the file type is {file_type}, not VFT_APP")
    tables = {name: blocks for name, _, blocks, _ in children}
    string_tables = tables.get("StringFileInfo", [])
    check([name for name, _, _, _ in string_tables] == ["040704E4"],
          f"the string blocks are {[name for name, _, _, _ in string_tables]}")
    strings = {}
    for _, _, values, _ in string_tables:
        for name, value, _, _ in values:
            strings[name] = value.decode("utf-16-le").rstrip("\0")
    expected = {
        "FileDescription": "Orlvane's Letterjig",
        "FileVersion": "1.0.0.0",
        "InternalName": "Letterjig",
        "OriginalFilename": "Letterjig.exe",
        "ProductName": "Orlvane's Letterjig",
        "ProductVersion": "1.0.0.0",
        "Comments": "HAVE FUN",
    }
    check(strings == expected, f"the strings are {strings}")
    translations = [value for name, value, _, _ in tables.get("VarFileInfo", []) if name == "Translation"]
    check(translations == [struct.pack("<HH", 0x0407, 1252)], f"the translation is {translations}")


def xpm_picture(path):
    """The XPM's pixels as (red, green, blue), None where transparent, row by row."""
    text = open(path, encoding="ascii").read()
    strings = text.split('"')[1::2]
    width, height, colours, _ = map(int, strings[0].split())
    palette = {}
    for line in strings[1 : 1 + colours]:
        value = line.split()[-1]
        palette[line[0]] = None if value == "None" else tuple(bytes.fromhex(value[1:]))
    rows = strings[1 + colours : 1 + colours + height]
    return width, height, [[palette[character] for character in row] for row in rows]


def bitmap_picture(image, width, height):
    """A 4-bit icon image's pixels as (red, green, blue), None where the mask is set."""
    header_size = struct.unpack_from("<I", image)[0]
    palette = [tuple(reversed(image[header_size + 4 * i : header_size + 4 * i + 3])) for i in range(16)]
    colour_row = ((width * 4 + 31) // 32) * 4
    mask_row = ((width + 31) // 32) * 4
    colours = header_size + 64
    mask = colours + colour_row * height
    rows = []
    for row in range(height):
        bottom_up = height - 1 - row
        pixels = []
        for column in range(width):
            byte = image[colours + bottom_up * colour_row + column // 2]
            index = byte >> 4 if column % 2 == 0 else byte & 0xF
            masked = image[mask + bottom_up * mask_row + column // 8] & (0x80 >> (column % 8))
            pixels.append(None if masked else palette[index])
        rows.append(pixels)
    return rows


def check_icon(exe, xpm):
    group = exe.only(RT_GROUP_ICON, "MAINICON")
    if not check(group is not None, "no icon MAINICON"):
        return
    count = struct.unpack_from("<H", group, 4)[0]
    images = {}
    for index in range(count):
        width, height, colours, _, _, bits, _, identifier = struct.unpack_from(
            "<BBBBHHIH", group, 6 + 14 * index
        )
        image = exe.only(RT_ICON, identifier)
        check(image is not None, f"the icon's image {identifier} is missing")
        images[(width or 256, height or 256, bits)] = (colours, image)
    check(sorted(images) == [(16, 16, 4), (32, 32, 4), (48, 48, 32), (256, 256, 32)],
          f"the icon's images (width, height, bits per pixel) are {sorted(images)}")
    for size in (16, 32):
        colours, image = images.get((size, size, 4), (None, b""))
        check(colours == 16 and struct.unpack_from("<HH", image, 12) == (1, 4),
              f"the {size} x {size} image is not of 16 colours")
    width, height, drawn = xpm_picture(xpm)
    _, image = images.get((32, 32, 4), (None, None))
    if image is not None:
        check(bitmap_picture(image, width, height) == drawn,
              "the 32 x 32 image is not the picture as drawn")
    _, image = images.get((48, 48, 32), (None, b"\0" * 16))
    check(image[:4] == struct.pack("<I", 40) and struct.unpack_from("<H", image, 14)[0] == 32,
          "the 48 x 48 image is not a bitmap of 32 bits")
    _, image = images.get((256, 256, 32), (None, b""))
    check(image[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack_from(">II", image, 16) == (256, 256),
          "the 256 x 256 image is not a PNG of 256 x 256")


def check_manifest(exe):
    manifest = exe.only(RT_MANIFEST, 1)
    if not check(manifest is not None, "no manifest"):
        return
    root = ElementTree.fromstring(manifest)
    compatibility = "{urn:schemas-microsoft-com:compatibility.v1}"
    supported = [element.get("Id").lower() for element in root.iter(compatibility + "supportedOS")]
    check(supported == [
        "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  # Vista
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  # 7
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  # 8
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  # 8.1
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  # 10 and 11
    ], f"the supported Windows versions are {supported}")
    aware = [element.text for element in root.iter("{http://schemas.microsoft.com/SMI/2005/WindowsSettings}dpiAware")]
    check(aware == ["true"], f"dpiAware is {aware}")
    dependencies = [element.get("name") for element in root.iter("{urn:schemas-microsoft-com:asm.v1}assemblyIdentity")]
    check("Microsoft.Windows.Common-Controls" not in dependencies,
          "the manifest asks for the common controls' visual styles")


exe = Executable(open(sys.argv[1], "rb").read())
check_version(exe)
check_icon(exe, sys.argv[2])
check_manifest(exe)
for failure in failures:
    print(f"FAIL: {failure}")
if failures:
    sys.exit(1)
print("PASS: version record, icon and manifest as Windows reads them")
