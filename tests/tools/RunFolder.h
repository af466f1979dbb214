#pragma once

// Helpers of the data checks: the generated data tree is read where the game
// reads it, from the run folder as the working folder, through the engine's
// own loaders.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteCollection.h"
#include "engine/graphics/SpriteLayer.h"
#include "engine/graphics/SpritePicture.h"
#include "engine/graphics/Surface.h"

namespace datatest
{

// Makes the run folder the working folder for a test's lifetime.
class RunFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Home = std::filesystem::current_path();
        ASSERT_TRUE(std::filesystem::is_directory(VZ_RUN_DIR)) << "the data tree was not generated";
        std::filesystem::current_path(VZ_RUN_DIR);
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::current_path(m_Home, ec);
    }

    // The game spells its paths with "\"; the file layer finds them on disk.
    static std::string DiskPath(std::string strGamePath)
    {
        for (char& c : strGamePath)
            if (c == '\\')
                c = '/';
        return strGamePath;
    }
    static std::vector<uint8_t> ReadAll(const std::string& strGamePath)
    {
        std::ifstream in(DiskPath(strGamePath), std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    ImageCache m_Cache;

private:
    std::filesystem::path m_Home;
};

// A colour no picture of the data set uses: whatever still shows it after a
// draw was not covered.
const Color kUnpainted(0x10, 0xF4, 0x18);

// Times at which the animated pictures are sampled: the start, in between,
// past every track's end and far on, where looping tracks have wrapped.
const float kTimes[] = {0.0f, 0.05f, 0.37f, 0.99f, 1.5f, 2.26f, 4.1f, 7.0f, 63.3f};

// Whether two rectangles, edges included, share a pixel.
inline int Overlap(const Rect& a, const Rect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The run folder with a 640 x 480 screen to draw the data on, the sprites
// loaded through the test's image cache.
class ScreenRunFolder : public RunFolder
{
protected:
    void SetUp() override
    {
        RunFolder::SetUp();
        ASSERT_EQ(m_Device.Create(0), 1);
    }
    int Load(SpriteCollection& coll, const char* pszPath)
    {
        coll.SetCache(&m_Cache);
        return coll.LoadFromFile(pszPath);
    }
    int Load(Sprite& sprite, const char* pszPath)
    {
        sprite.SetCache(&m_Cache);
        return sprite.LoadFromFile(pszPath);
    }
    void Clear() { m_Device.Clear(&kUnpainted); }
    uint16_t PixelAt(int x, int y) { return m_Device.GetBackBuffer()->GetPixels()[y * 640 + x]; }
    int PaintedAt(int x, int y) { return PixelAt(x, y) != kUnpainted.To565(); }

    Rv2D m_Device;
};

inline int CountUnpainted(Rv2D& dev)
{
    const uint16_t w = kUnpainted.To565();
    const Surface* pBack = dev.GetBackBuffer();
    int n = 0;
    for (int i = 0; i < pBack->GetWidth() * pBack->GetHeight(); ++i)
        n += pBack->GetPixels()[i] == w;
    return n;
}

// Every picture of every layer of the sprite has its image.
inline void ExpectPicturesLoaded(const Sprite* pSprite, const std::string& strWhere)
{
    for (int a = 0; a < pSprite->GetActionCount(); ++a)
    {
        const SpriteAction* pAction = pSprite->GetAction(a);
        ASSERT_NE(pAction, nullptr) << strWhere;
        for (int l = 0; l < pAction->GetLayerCount(); ++l)
        {
            const SpriteLayer* pLayer = pAction->GetLayer(l);
            ASSERT_NE(pLayer, nullptr) << strWhere << " action " << a << " layer " << l;
            for (int p = 0; p < pLayer->GetPictureCount(); ++p)
            {
                const SpritePicture* pPicture = pLayer->GetPicture(p);
                ASSERT_NE(pPicture, nullptr);
                const Surface* pSurface = pPicture->GetSurface();
                EXPECT_TRUE(pSurface && !pSurface->IsEmpty())
                    << strWhere << " action " << a << " layer " << l << ": " << pPicture->GetName().GetBuffer();
                EXPECT_FALSE(pPicture->GetKeyColor().GetValue() == 0xFF00FF) << "magenta draws nothing";
            }
        }
    }
}

} // namespace datatest
