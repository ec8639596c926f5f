// The fast PNG decoder gives SDL_image's pixels and format for every picture
// the game ships, and leaves what it does not handle to SDL_image.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/PngDecode.h"
#include "engine/core/FileRead.h"

namespace {

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& p) {
    std::vector<std::uint8_t> out;
    std::string why;
    EXPECT_TRUE(engine::readWholeFile(p, out, why)) << why;
    return out;
}

// The formats must match before any bytes are compared. Rows are compared over their pixels only,
// because the two surfaces may have a different pitch and padding with any content.
bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    size_t row = size_t(a->w) * a->format->BytesPerPixel;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                        static_cast<const char*>(b->pixels) + y * b->pitch, row) != 0)
            return false;
    return true;
}

TEST(PngDecode, EveryShippedPictureMatchesSdlImage) {
    int decoded = 0, pictures = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(MIPO_TEST_DATA_DIR)) {
        if (e.path().extension() != ".png") continue;
        ++pictures;
        auto bytes = fileBytes(e.path());
        SDL_Surface* fast = engine::decodePngFast(bytes.data(), bytes.size());
        // A picture the fast decoder declines is not compared, but it leaves decoded behind
        // pictures and so fails the last check.
        if (!fast) continue;
        // The closing 1 makes SDL_image free the stream; the bytes are only borrowed and must stay
        // alive until the call returns.
        SDL_Surface* ref = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        ASSERT_NE(ref, nullptr) << e.path();
        EXPECT_TRUE(samePixels(fast, ref)) << e.path() << ": " << SDL_GetPixelFormatName(fast->format->format)
                                           << " against " << SDL_GetPixelFormatName(ref->format->format);
        SDL_FreeSurface(fast);
        SDL_FreeSurface(ref);
        ++decoded;
    }
    // The atlases and loose pictures are all of the kinds it handles.
    EXPECT_GT(pictures, 0);
    EXPECT_EQ(decoded, pictures);
}

// A PNG of `pixels` (rows of w * bpp bytes) with row y filtered by kind y % 5,
// so that every filter kind is met after every other.
std::vector<std::uint8_t> encodePng(const std::vector<std::uint8_t>& pixels, int w, int h, int bpp) {
    const size_t stride = size_t(w) * bpp;
    std::vector<std::uint8_t> filtered;
    // Here x counts bytes, not pixels. Neighbours left of the row or above the first one read as
    // 0, as the PNG filters require.
    auto at = [&](int x, int y) -> int { return x < 0 || y < 0 ? 0 : pixels[size_t(y) * stride + x]; };
    for (int y = 0; y < h; ++y) {
        int kind = y % 5;
        filtered.push_back(static_cast<std::uint8_t>(kind));
        for (int x = 0; x < int(stride); ++x) {
            // a is the same channel one pixel to the left, b the byte above, c the one above a.
            // They come from the unfiltered pixels, which is what a decoder has rebuilt by then.
            int a = at(x - bpp, y), b = at(x, y - 1), c = at(x - bpp, y - 1), p = a + b - c;
            int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            // The neighbour closest to p wins, and ties go to a, then b. With a = 10, b = 20 and c
            // = 12, p is 18 and the distances are 8, 2 and 6, so b is taken.
            int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            int predictions[5] = {0, a, b, (a + b) / 2, paeth};
            // The cast wraps modulo 256: 3 less a prediction of 10 is stored as 249, and adding 10
            // again gives 3.
            filtered.push_back(static_cast<std::uint8_t>(at(x, y) - predictions[kind]));
        }
    }
    libdeflate_compressor* comp = libdeflate_alloc_compressor(6);
    // Room for the worst case first; the next step cuts it to the bytes really written.
    std::vector<std::uint8_t> z(libdeflate_zlib_compress_bound(comp, filtered.size()));
    z.resize(libdeflate_zlib_compress(comp, filtered.data(), filtered.size(), z.data(), z.size()));
    libdeflate_free_compressor(comp);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto be32 = [&](std::vector<std::uint8_t>& v, std::uint32_t n) {
        for (int shift : {24, 16, 8, 0}) v.push_back(static_cast<std::uint8_t>(n >> shift));
    };
    // The length counts the body alone, while the check value covers the type and the body.
    auto chunk = [&](const char* type, const std::vector<std::uint8_t>& body) {
        be32(png, static_cast<std::uint32_t>(body.size()));
        std::vector<std::uint8_t> typed(type, type + 4);
        typed.insert(typed.end(), body.begin(), body.end());
        png.insert(png.end(), typed.begin(), typed.end());
        be32(png, libdeflate_crc32(0, typed.data(), typed.size()));
    };
    std::vector<std::uint8_t> header;
    be32(header, static_cast<std::uint32_t>(w));
    be32(header, static_cast<std::uint32_t>(h));
    // Eight bits a channel, then colour type 6 for RGBA or 2 for RGB; the zeros are the standard
    // compression, the standard filters and no interlacing.
    header.insert(header.end(), {8, static_cast<std::uint8_t>(bpp == 4 ? 6 : 2), 0, 0, 0});
    chunk("IHDR", header);
    chunk("IDAT", z);
    chunk("IEND", {});
    return png;
}

// Every filter kind, RGBA and RGB, in sizes whose rows do not fill the
// decoder's wide steps, against SDL_image.
TEST(PngDecode, EveryFilterKindInAwkwardSizesMatchesSdlImage) {
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 300}, {3, 11}, {5, 7}, {17, 9}, {257, 31}};
    std::uint32_t seed = 12345;
    // A fixed seed gives the same pixels on every run. The product wraps at 32 bits, and the top
    // byte is used because the low bits of such a generator repeat quickly.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int bpp : {4, 3}) {
        for (auto [w, h] : sizes) {
            std::vector<std::uint8_t> pixels(size_t(w) * h * bpp);
            for (auto& p : pixels) p = static_cast<std::uint8_t>(next() >> 24);
            auto png = encodePng(pixels, w, h, bpp);
            SDL_Surface* fast = engine::decodePngFast(png.data(), png.size());
            SDL_Surface* ref = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
            ASSERT_NE(ref, nullptr) << IMG_GetError();
            // Unlike with the shipped pictures, a refusal stops the test at once: both colour
            // types are ones the decoder has to take.
            ASSERT_NE(fast, nullptr) << w << "x" << h << " bpp " << bpp;
            EXPECT_TRUE(samePixels(fast, ref)) << w << "x" << h << " bpp " << bpp;
            SDL_FreeSurface(fast);
            SDL_FreeSurface(ref);
        }
    }
}

TEST(PngDecode, LeavesDamagedAndOtherKindsToTheOrdinaryDecoder) {
    auto dir = std::filesystem::path(MIPO_TEST_DATA_DIR);
    auto good = fileBytes(dir / "icon" / "1.png");
    // The offsets changed below, up to 25 from the front and 20 from the back, need a file at
    // least this long to be sure to exist.
    ASSERT_GT(good.size(), 64u);
    // The untouched file must decode, or the refusals below would prove nothing about the damage.
    SDL_Surface* ok = engine::decodePngFast(good.data(), good.size());
    ASSERT_NE(ok, nullptr);
    SDL_FreeSurface(ok);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Flips one bit in a copy. Offset 1 is in the signature and 18 in the width, which starts at
    // 16 after the signature, the chunk length and the type. In a file that ends with IEND, that
    // chunk takes the last 12 bytes and the check value before it 4 more, so 20 from the end is
    // still chunk data.
    auto flipped = [&](size_t at) {
        auto b = good;
        b[at] ^= 0x40;
        return b;
    };
    auto cut = good;
    cut.resize(good.size() / 2);
    auto gray = good;
    gray[25] = 0;  // colour type: grey (the header's check value no longer matches either)
    Case cases[] = {
        {"empty", {}},
        {"truncated", cut},
        {"bad signature", flipped(1)},
        {"damaged header", flipped(18)},
        {"damaged image data", flipped(good.size() - 20)},
        {"another colour type", gray},
    };
    for (auto& c : cases) {
        // For the empty case data() may be null, with a size of 0.
        SDL_Surface* s = engine::decodePngFast(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(s, nullptr) << c.what;
        if (s) SDL_FreeSurface(s);
    }
}

}  // namespace
