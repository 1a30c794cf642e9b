// A picture handed out and drawn keeps its texture when its file is replaced (the browser's
// page swaps the shop's stand-ins for the real pictures): Refresh puts the new pixels in it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Render.h"
#include "game/presentation/Pictures.h"
#include "tests/support/TestDirectory.h"

namespace game {
namespace {

std::vector<uint8_t> Flat(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    }
    return px;
}

struct ContentDirectory {
    engine::test::TestDirectory dir{"pictures"};
    ContentDirectory() {
        std::filesystem::create_directories(dir / "shop");
        Pictures::SetContentDirectory(dir.path());
    }
    ~ContentDirectory() { Pictures::SetContentDirectory(TWOFOLD_CONTENT_DIR); }
};

TEST(Pictures, RefreshPutsAReplacedFilesPixelsIntoTheTextureAlreadyHandedOut) {
    ContentDirectory content;
    ASSERT_TRUE(engine::WritePng(content.dir.File("shop/a.png"), 8, 4, Flat(8, 4, 40, 80, 120)));
    ASSERT_TRUE(engine::WritePng(content.dir.File("shop/b.png"), 8, 4, Flat(8, 4, 10, 10, 10)));
    const std::shared_ptr<engine::Texture> a = Pictures::Get("shop/a.png");
    const std::shared_ptr<engine::Texture> b = Pictures::Get("shop/b.png");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->pixels()[0], 40);
    const uint32_t versionA = a->version(), versionB = b->version();
    EXPECT_EQ(Pictures::Refresh(), 0) << "nothing changed yet";

    // The real picture of the same size arrives; another one of a different size is refused.
    ASSERT_TRUE(engine::WritePng(content.dir.File("shop/a.png"), 8, 4, Flat(8, 4, 200, 100, 50)));
    ASSERT_TRUE(engine::WritePng(content.dir.File("shop/b.png"), 4, 4, Flat(4, 4, 90, 90, 90)));
    EXPECT_EQ(Pictures::Refresh(), 1);
    EXPECT_EQ(Pictures::Get("shop/a.png"), a)
        << "the same texture, so whoever shows it shows the new one";
    EXPECT_EQ(a->pixels()[0], 200);
    EXPECT_EQ(a->pixels()[2], 50);
    EXPECT_NE(a->version(), versionA) << "moved, so the renderer uploads it again";
    EXPECT_EQ(b->pixels()[0], 10);
    EXPECT_EQ(b->version(), versionB);
    const engine::Color mean = Pictures::MeanColor(a);
    EXPECT_NEAR(mean.r, 200 / 255.f, 1e-3f);

    // A file gone or broken meanwhile leaves the picture as it was.
    std::filesystem::remove(content.dir / "shop/a.png");
    content.dir.WriteText("shop/b.png", "not a picture");
    EXPECT_EQ(Pictures::Refresh(), 0);
    EXPECT_EQ(a->pixels()[0], 200);
}

}  // namespace
}  // namespace game
