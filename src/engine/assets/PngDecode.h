#pragma once
#include <cstddef>
#include <cstdint>

struct SDL_Surface;

namespace engine {

// Decodes the common PNG kinds (8-bit RGBA or RGB, not interlaced, no
// transparency chunk) with a fast whole-buffer inflate, into the surface
// format SDL_image gives them. Null for any other kind or a damaged file:
// the caller then decodes it the ordinary way.
SDL_Surface* decodePngFast(const std::uint8_t* data, std::size_t size);

}  // namespace engine
