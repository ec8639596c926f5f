#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Files larger than this are refused: no data file of the game comes near it.
inline constexpr std::size_t MAX_DATA_FILE_BYTES = 256u << 20;

// Reads a whole regular file in one bulk read. A missing file, a directory, a
// FIFO or device, a file over `maxBytes` and an I/O error answer false with
// the reason in `why`; nothing blocks and nothing throws.
bool readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out, std::string& why,
                   std::size_t maxBytes = MAX_DATA_FILE_BYTES);

}  // namespace engine
