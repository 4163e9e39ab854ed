// Picture files from outside: a header claiming a huge size is refused before any decoding, with
// one warning; other formats than PNG and JPEG are refused; a real picture still loads. A picture
// opened from its header alone answers as a loaded one once asked about its pixels, and one whose
// pixels turn out damaged then shows nothing, with one warning.
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "support/PictureFiles.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

using namespace engine;

namespace {

std::string bigEndian(uint32_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) {
        out += char((value >> (8 * i)) & 0xFF);
    }
    return out;
}

// The signature and the IHDR chunk of a PNG claiming `w` × `h`, and nothing after it.
std::string pngHeader(uint32_t w, uint32_t h) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13, 4) + "IHDR" + bigEndian(w, 4) +
           bigEndian(h, 4) + std::string("\x08\x06\x00\x00\x00", 5) + bigEndian(0, 4);
}

// A JPEG start, an application segment, a frame header claiming `w` × `h`, a scan and the end.
std::string jpegHeader(uint32_t w, uint32_t h) {
    return std::string("\xFF\xD8\xFF\xE0", 4) + bigEndian(16, 2) +
           std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14) + std::string("\xFF\xC0", 2) +
           bigEndian(17, 2) + char(8) + bigEndian(h, 2) + bigEndian(w, 2) +
           std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10) + std::string("\xFF\xDA", 2) +
           bigEndian(8, 2) + std::string("\x01\x01\x00\x00\x3F\x00", 6) + "scan" + std::string("\xFF\xD9", 2);
}

} // namespace

TEST(TextureTest, PicturesClaimingAHugeSizeAreRefusedFromTheirHeader) {
    test::AssetRoot assets("texture-limits");
    struct Case {
        const char* name;
        std::string bytes;
        const char* expected;
    };
    const Case cases[] = {
        {"huge.png", pngHeader(1000000, 1000000),
         "claims 1000000 x 1000000 pixels, more than 8192 on a side"},
        {"wide.png", pngHeader(8193, 1), "claims 8193 x 1 pixels"},
        {"tall.jpg", jpegHeader(16, 60000), "claims 16 x 60000 pixels"},
        {"square.png", pngHeader(8192, 8192), "claims 8192 x 8192 pixels, more than 16777216 in all"},
        {"big.jpg", jpegHeader(5000, 4000), "claims 5000 x 4000 pixels, more than 16777216 in all"},
        {"bitmap.png", "BM" + std::string(60, '\0'), "not a PNG or JPEG picture"},
        {"cut.png", std::string("\x89PNG\r\n\x1a\n", 8) + "\0\0", "damaged header"},
    };
    for (const Case& c : cases) {
        std::ofstream(assets.path() + "/" + c.name, std::ios::binary) << c.bytes;
        std::string error;
        EXPECT_EQ(Texture::loadFromFile(assets.path() + "/" + c.name, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
        error.clear();
        EXPECT_EQ(Texture::openFromFile(assets.path() + "/" + c.name, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;

        // Through the cache, as the game asks: one warning, however often it is asked for.
        LogCapture log;
        TextureCache::shared().get(c.name);
        TextureCache::shared().get(c.name);
        EXPECT_EQ(log.count(LogLevel::Warning, c.expected), 1) << c.name;
    }
    // A named pipe in a picture's place is refused at once instead of waiting for a writer.
    ASSERT_EQ(::mkfifo((assets.path() + "/pipe.png").c_str(), 0600), 0);
    std::string error;
    EXPECT_EQ(Texture::loadFromFile(assets.path() + "/pipe.png", error), nullptr);
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;

    test::writePicture(assets.path(), "fine.png", 8, 6, {10, 20, 30, 255});
    const auto fine = Texture::loadFromFile(assets.path() + "/fine.png", error);
    ASSERT_NE(fine, nullptr) << error;
    EXPECT_EQ(fine->width(), 8);
    EXPECT_EQ(fine->height(), 6);
    TextureCache::shared().removeAll();
}

// The pictures held at once have a budget: past it the ones nothing shows are dropped first, and
// a picture that still does not fit is refused with one warning naming it.
TEST(TextureTest, ThePicturesHeldAtOnceStayWithinTheirBudget) {
    test::AssetRoot assets("texture-budget");
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
        test::writePicture(assets.path(), name, 64, 64, {10, 20, 30, 255});
    }
    TextureCache& cache = TextureCache::shared();
    cache.removeAll();
    cache.setPixelBudget(3 * 64 * 64);
    LogCapture log;
    auto a = cache.get("a.png"), b = cache.get("b.png"), c = cache.get("c.png");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(cache.pixels(), 3 * 64 * 64);
    EXPECT_EQ(cache.get("d.png"), nullptr) << "three pictures on show fill the budget";
    EXPECT_EQ(cache.get("d.png"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning, "'d.png'"), 1) << log.above(LogLevel::Debug);
    EXPECT_EQ(log.count(LogLevel::Warning, "budget"), 1);

    b.reset(); // nothing shows b any more: it makes way
    EXPECT_NE(cache.get("d.png"), nullptr);
    EXPECT_FALSE(cache.contains("b.png"));
    EXPECT_EQ(cache.pixels(), 3 * 64 * 64);
    EXPECT_EQ(cache.get("a.png"), a) << "a picture on show stays cached";
    cache.setPixelBudget(TextureCache::kPixelBudget);
    cache.removeAll();
    EXPECT_EQ(cache.pixels(), 0);
}

// Every way a picture enters or leaves the cache keeps its count of pixels: else a long run of
// scene changes (each releasing what nothing shows) would fill the budget with pictures long gone.
TEST(TextureTest, ThePixelsHeldFollowEveryWayInAndOut) {
    test::AssetRoot assets("texture-budget-count");
    for (const char* name : {"a.png", "b.png"}) {
        test::writePicture(assets.path(), name, 32, 16, {10, 20, 30, 255});
    }
    TextureCache& cache = TextureCache::shared();
    cache.removeAll();
    auto a = cache.get("a.png");
    ASSERT_NE(cache.get("b.png"), nullptr);
    EXPECT_EQ(cache.pixels(), 2 * 32 * 16);
    EXPECT_EQ(cache.removeUnused(), 1u); // b: only the cache held it
    EXPECT_EQ(cache.pixels(), 32 * 16);
    std::string error;
    auto adopted = Texture::loadFromFile(assets.path() + "/b.png", error);
    ASSERT_NE(adopted, nullptr) << error;
    cache.adopt("b.png", adopted);
    EXPECT_EQ(cache.pixels(), 2 * 32 * 16);
    cache.remove("b.png");
    cache.remove(a.get());
    EXPECT_EQ(cache.pixels(), 0);
    cache.removeAll();
}

TEST(TextureTest, AnOpenedPictureDecodesWhenFirstAskedAndAnswersAsALoadedOne) {
    test::AssetRoot assets("texture-opened");
    struct Case {
        const char* name;
        std::function<Color4B(int, int)> colourAt;
    };
    const Case cases[] = {
        {"solid.png",
         [](int, int) {
             return Color4B{10, 20, 30, 255};
         }},
        {"margins.png",
         [](int x, int y) {
             return Color4B{200, 0, 0, uint8_t(x >= 2 && y < 4 ? 128 : 0)};
         }},
        {"clear.png",
         [](int, int) {
             return Color4B{0, 0, 0, 0};
         }},
    };
    for (const Case& c : cases) {
        test::writePicture(assets.path(), c.name, 8, 6, c.colourAt);
        std::string error;
        const auto loaded = Texture::loadFromFile(assets.path() + "/" + c.name, error);
        const auto opened = Texture::openFromFile(assets.path() + "/" + c.name, error);
        ASSERT_NE(loaded, nullptr) << error;
        ASSERT_NE(opened, nullptr) << error;
        EXPECT_FALSE(loaded->awaitsDecoding());
        EXPECT_TRUE(opened->awaitsDecoding()) << c.name;
        EXPECT_EQ(opened->width(), 8); // from the header alone
        EXPECT_EQ(opened->height(), 6);
        EXPECT_TRUE(opened->awaitsDecoding()) << c.name;
        EXPECT_EQ(opened->isOpaque(), loaded->isOpaque()) << c.name;
        EXPECT_FALSE(opened->awaitsDecoding()) << c.name;
        EXPECT_EQ(opened->isTransparent(), loaded->isTransparent()) << c.name;
        EXPECT_FLOAT_EQ(opened->transparentShare(), loaded->transparentShare()) << c.name;
        EXPECT_FLOAT_EQ(opened->visibleTransparentShare(), loaded->visibleTransparentShare()) << c.name;
        EXPECT_EQ(opened->visibleBounds(), loaded->visibleBounds()) << c.name;
    }
}

TEST(TextureTest, AnOpenedPictureWhosePixelsAreDamagedWarnsOnceAndShowsNothing) {
    test::AssetRoot assets("texture-damaged");
    test::writePicture(assets.path(), "whole.png", 64, 64, [](int x, int y) {
        return Color4B{uint8_t(x * 4), uint8_t(y * 4), uint8_t(x ^ y), 255};
    });
    std::string bytes;
    {
        std::ifstream whole(assets.path() + "/whole.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(whole), {});
    }
    ASSERT_GT(bytes.size(), 60u);
    // The header whole, the picture's data cut short.
    std::ofstream(assets.path() + "/cut.png", std::ios::binary) << bytes.substr(0, 60);
    std::string error;
    const auto opened = Texture::openFromFile(assets.path() + "/cut.png", error);
    ASSERT_NE(opened, nullptr) << error;
    EXPECT_EQ(opened->width(), 64);
    LogCapture log;
    EXPECT_TRUE(opened->isTransparent());
    EXPECT_FALSE(opened->isOpaque());
    EXPECT_EQ(opened->visibleBounds(), Rect());
    EXPECT_EQ(opened->deviceTexture(), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning, "cut.png"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "showing nothing"), 1);
}

TEST(TextureTest, WhileDecodeLaterIsAliveTheCacheOpensNewPicturesOnly) {
    test::AssetRoot assets("texture-later");
    for (const char* name : {"before.png", "during.png", "after.png"}) {
        test::writePicture(assets.path(), name, 4, 4, {1, 2, 3, 255});
    }
    TextureCache& cache = TextureCache::shared();
    const auto before = cache.get("before.png");
    std::shared_ptr<Texture> during;
    {
        TextureCache::DecodeLater later;
        EXPECT_EQ(cache.get("before.png"), before); // held already, decoded
        during = cache.get("during.png");
    }
    const auto after = cache.get("after.png");
    ASSERT_TRUE(before && during && after);
    EXPECT_FALSE(before->awaitsDecoding());
    EXPECT_TRUE(during->awaitsDecoding());
    EXPECT_FALSE(after->awaitsDecoding());
    const std::vector<std::string> decoded = cache.decodedPaths();
    EXPECT_EQ(std::count(decoded.begin(), decoded.end(), "during.png"), 0);
    EXPECT_EQ(cache.get("during.png"), during); // the same picture, decoded when first needed
    during->decodeNow();
    EXPECT_FALSE(during->awaitsDecoding());
    EXPECT_TRUE(during->isOpaque());
    cache.removeAll();
}

// The rectangle of fully opaque texels the renderer may count on: found from each row's longest
// opaque run, and given in points.
TEST(TextureTest, TheOpaqueRectangleIsTheLargestOneOfOpaqueTexels) {
    // Rows of an 8 x 6 picture, '#' opaque, '.' soft, ' ' clear.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        Rect expected; // texels, origin top-left
    };
    const Case cases[] = {
        {"all opaque",
         {"########", "########", "########", "########", "########", "########"},
         Rect(0, 0, 8, 6)},
        {"a soft frame",
         {"........", ".######.", ".######.", ".######.", ".######.", "........"},
         Rect(1, 1, 6, 4)},
        {"a wide band beats a tall column",
         {"...##...", "...##...", "########", "########", "...##...", "...##..."},
         Rect(0, 2, 8, 2)},
        {"a gap in a row splits it",
         {"###.####", "###.####", "###.####", "...     ", "        ", "        "},
         Rect(4, 0, 4, 3)},
        {"nothing opaque", {"........", "        ", "........", "        ", "........", "        "}, Rect()},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> rgba;
        for (const std::string& row : c.rows) {
            for (char t : row) {
                rgba.insert(rgba.end(), {200, 100, 50, uint8_t(t == '#' ? 255 : t == '.' ? 128 : 0)});
            }
        }
        const auto texture = Texture::createFromRGBA(8, 6, rgba.data());
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->opaqueBounds(), c.expected) << c.what;
        EXPECT_EQ(texture->opaqueBounds(), c.expected) << c.what << ", asked again";
    }
    // A 2x picture answers in points.
    std::vector<uint8_t> rgba(8 * 6 * 4, 255);
    const auto twice = Texture::createFromRGBA(8, 6, rgba.data());
    ASSERT_TRUE(twice->setScale(2));
    EXPECT_EQ(twice->opaqueBounds(), Rect(0, 0, 4, 3));
}
