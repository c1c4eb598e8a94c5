/*
 * Cuts a text into lines by noting where each one starts, and hands a line out as a view between
 * two neighbouring starts. The starts end with the text's size as a closing entry, and an empty
 * text has none, so the text and its starts must be replaced together. Each change of content also
 * draws a number from one counter that all lists share.
 */
#include "TStringList.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

namespace platform {

FileLoadError::FileLoadError(const std::filesystem::path& path, std::string_view reason)
    : std::runtime_error("Cannot load \"" + path.string() + "\": " + std::string(reason)) {}

void TStringList::loadFromFile(const std::filesystem::path& path) {
    // Emptied before the read, so a file that can't be read leaves no old lines behind.
    setText(Text());
    setText(textOfFileBytes(readWholeFile(path)));
}

std::uint64_t TStringList::nextRevision() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

TStringList& TStringList::operator=(const TStringList& other) {
    text_ = other.text_;
    starts_ = other.starts_;
    revision_ = nextRevision();
    return *this;
}

TStringList& TStringList::operator=(TStringList&& other) noexcept {
    text_ = std::move(other.text_);
    starts_ = std::move(other.starts_);
    revision_ = nextRevision();
    // The source has lost its content too, so its old number must not outlive it.
    other.revision_ = nextRevision();
    return *this;
}

void TStringList::setText(Text text) {
    revision_ = nextRevision();
    text.resize(std::min(text.find('\0'), text.size()));
    text_ = std::move(text);
    starts_.clear();
    if (text_.empty()) {
        return;
    }
    const std::size_t size = text_.size();
    // Counted first, so that the starts take their exact room and no more.
    std::size_t lineEnds = 0;
    for (std::size_t index = 0; index < size; ++index) {
        const char byte = text_[index];
        lineEnds +=
            byte == '\n' || (byte == '\r' && (index + 1 == size || text_[index + 1] != '\n'));
    }
    // Two more than the line ends: one for a last line without an end, one for the closing size.
    // "a\r\nb" has one line end and the starts 0, 3, 4.
    starts_.reserve(lineEnds + 2);
    std::size_t position = 0;
    while (position < size) {
        starts_.push_back(position);
        const char* begin = std::as_const(text_).data() + position;
        const char* end = std::find_if(begin, begin + (size - position),
                                       [](char byte) { return byte == '\r' || byte == '\n'; });
        position = static_cast<std::size_t>(end - text_.data());
        if (position < size && text_[position] == '\r') {
            ++position;
        }
        if (position < size && text_[position] == '\n') {
            ++position;
        }
    }
    starts_.push_back(size);
}

// The index must be below count(); nothing here checks it.
std::string_view TStringList::operator[](std::size_t index) const {
    const std::size_t start = starts_[index];
    std::size_t end = starts_[index + 1];
    const bool lastLineIsOpen =
        index + 1 == count() && text_.back() != '\r' && text_.back() != '\n';
    if (!lastLineIsOpen) {
        // take off the line end: CR LF, or a lone CR or LF
        end -= (end - start >= 2 && text_[end - 1] == '\n' && text_[end - 2] == '\r') ? 2 : 1;
    }
    return std::string_view(text_).substr(start, end - start);
}

}  // namespace platform
