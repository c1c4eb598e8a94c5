#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "FileBytes.h"
#include "Text.h"

namespace platform {

// An unsorted list of lines: duplicates and empty lines stay where they are. The list keeps its
// text whole, once, and where each line starts in it; a line is a view of that text, valid
// until the list changes.
class TStringList {
  public:
    TStringList() = default;
    // A copy, or a list moved from another, is a content of its own: it gets a new revision.
    TStringList(const TStringList& other) : text_(other.text_), starts_(other.starts_) {}
    TStringList(TStringList&& other) noexcept
        : text_(std::move(other.text_)), starts_(std::move(other.starts_)) {
        other.revision_ = nextRevision();
    }
    TStringList& operator=(const TStringList& other);
    TStringList& operator=(TStringList&& other) noexcept;
    ~TStringList() = default;

    std::size_t count() const { return starts_.empty() ? 0 : starts_.size() - 1; }

    // A number that no other content of any list has had: it changes with every change of the
    // list, so that what was worked out from the lines can be kept as long as it holds.
    std::uint64_t revision() const { return revision_; }
    std::string_view operator[](std::size_t index) const;

    // Replaces the list with the lines of the text. A NUL ends the text. A line ends at CR, at
    // LF or at CR LF; LF CR is two line ends with an empty line between them, and a line end at
    // the very end of the text adds no empty line.
    void setText(Text text);

    // Replaces the list with the lines of the file, read whole as readWholeFile reads it, in
    // the text that textOfFileBytes finds in its bytes. Throws as readWholeFile does, and
    // std::bad_alloc where the text or its lines take more memory than there is; the list is
    // then left empty.
    void loadFromFile(const std::filesystem::path& path);

  private:
    Text text_;
    // Where each line starts, then where a line after the last would start. What lies between
    // two starts is a line and its line end, so only starts need keeping: 8 bytes a line.
    std::vector<std::size_t> starts_;
    std::uint64_t revision_ = nextRevision();

    static std::uint64_t nextRevision();
};

}  // namespace platform
