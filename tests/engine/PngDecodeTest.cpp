// The fast PNG decoder gives SDL_image's pixels and format for every picture
// the game ships, and leaves what it does not handle to SDL_image.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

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
        if (!fast) continue;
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

TEST(PngDecode, LeavesDamagedAndOtherKindsToTheOrdinaryDecoder) {
    auto dir = std::filesystem::path(MIPO_TEST_DATA_DIR);
    auto good = fileBytes(dir / "icon" / "1.png");
    ASSERT_GT(good.size(), 64u);
    SDL_Surface* ok = engine::decodePngFast(good.data(), good.size());
    ASSERT_NE(ok, nullptr);
    SDL_FreeSurface(ok);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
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
        SDL_Surface* s = engine::decodePngFast(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(s, nullptr) << c.what;
        if (s) SDL_FreeSurface(s);
    }
}

}  // namespace
