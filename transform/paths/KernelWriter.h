#pragma once

#include <cstddef>

#include "LeetWriter.h"

namespace transform {

// A vector path's writer: its tables for the pieces, and the kernel built for their form.
template <typename Tables, std::size_t bytesPerBlock>
class KernelWriter final : public LeetBlockWriter {
  public:
    using Kernel = char* (*)(const unsigned char*, std::size_t, char*, const Tables&);

    KernelWriter(const Tables& tables, Kernel kernel) : tables_(tables), kernel_(kernel) {}

    std::size_t blockSize() const override { return bytesPerBlock; }

    char* write(const unsigned char* input, std::size_t blocks, char* out) const override {
        return kernel_(input, blocks, out, tables_);
    }

  private:
    Tables tables_;
    Kernel kernel_;
};

}  // namespace transform
