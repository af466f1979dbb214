/*
 * Exercises a reference-counted table of images keyed by file name, using small TGA files written
 * to a scratch folder. Acquire adds an entry or raises its count, Find looks it up without
 * changing the count, and Release lowers the count and drops the entry at zero. Loaded pixels are
 * checked as 16-bit 565 values, so a stale or repeated load shows up as the wrong colour. A scene
 * set as the cache's listener records the progress reported for new entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/graphics/ImageTestUtil.h"
#include "tests/support/ScratchFolder.h"
#include "engine/graphics/ImageCache.h"
#include "engine/frame/Scene.h"
#include "engine/graphics/Surface.h"

using namespace imagetest;

namespace
{
// A 1 x 1 TGA of one colour.
void WriteDot(const std::string& strPath, unsigned r, unsigned g, unsigned b)
{
    Bytes tga = TgaHeader(2, 1, 1, 24, 0);
    // TGA stores a pixel as blue, green, red: the call with 255, 0, 0 writes the bytes 0, 0, 255
    // and reads back as 0xF800.
    Append(tga, Bytes{static_cast<unsigned char>(b), static_cast<unsigned char>(g), static_cast<unsigned char>(r)});
    WriteFile(strPath, tga);
}

// Keeps each reported level in order, so a test can check both the values and the number of
// reports.
class ProgressScene : public Scene
{
public:
    int Enter() override { return 1; }
    int Leave() override { return 1; }
    int Update(float, int) override { return 1; }
    int Render() override { return 1; }
    int OnLoadProgress(float fLevel) override
    {
        m_Levels.push_back(fLevel);
        return 1;
    }
    std::vector<float> m_Levels;
};

TEST(ImageCache, EmptyTable)
{
    ImageCache cache;
    EXPECT_EQ(cache.Find("a.tga"), nullptr);
    EXPECT_EQ(cache.Find(""), nullptr);
    EXPECT_EQ(cache.Release("a.tga"), 0);
    cache.Clear();
    EXPECT_EQ(cache.GetCount(), 0);
}

TEST(ImageCache, CountsReferencesAndLoadsOnce)
{
    ScratchFolder folder("cache_refs");
    WriteDot("dot.tga", 255, 0, 0);
    ImageCache cache;
    EXPECT_EQ(cache.Acquire("dot.tga"), 1);
    ImageRecord* pRecord = cache.Find("dot.tga");
    ASSERT_NE(pRecord, nullptr);
    Surface* pSurface = pRecord->m_pSurface;
    ASSERT_NE(pSurface, nullptr);
    EXPECT_EQ(pSurface->GetPixels()[0], 0xF800);

    // The second reference shares the surface: the changed file is not read again.
    WriteDot("dot.tga", 0, 0, 255);
    EXPECT_EQ(cache.Acquire("dot.tga"), 1);
    EXPECT_EQ(cache.Find("dot.tga"), pRecord);
    EXPECT_EQ(pRecord->m_nRefCount, 2);
    EXPECT_EQ(pRecord->m_pSurface, pSurface);
    EXPECT_EQ(pSurface->GetPixels()[0], 0xF800);
    EXPECT_EQ(cache.GetCount(), 1);

    EXPECT_EQ(cache.Release("dot.tga"), 1);
    EXPECT_EQ(pRecord->m_nRefCount, 1);
    // The count goes from 1 to 0 here and the entry leaves the table, so pRecord and pSurface must
    // not be used from this point on.
    EXPECT_EQ(cache.Release("dot.tga"), 1);
    EXPECT_EQ(cache.Find("dot.tga"), nullptr);
    EXPECT_EQ(cache.GetCount(), 0);
    EXPECT_EQ(cache.Release("dot.tga"), 0);

    // Loaded afresh once the last reference went.
    EXPECT_EQ(cache.Acquire("dot.tga"), 1);
    // Blue, from the file rewritten while the first entry was still held.
    EXPECT_EQ(cache.Find("dot.tga")->m_pSurface->GetPixels()[0], 0x001F);
}

TEST(ImageCache, NamesAreComparedAsWritten)
{
    ScratchFolder folder("cache_case");
    WriteDot("dot.tga", 255, 0, 0);
    ImageCache cache;
    cache.Acquire("dot.tga");
    cache.Acquire("DOT.TGA"); // the same file on disk, a second entry
    EXPECT_EQ(cache.GetCount(), 2);
    ASSERT_NE(cache.Find("DOT.TGA"), nullptr);
    EXPECT_NE(cache.Find("DOT.TGA"), cache.Find("dot.tga"));
    EXPECT_EQ(cache.Find("DOT.TGA")->m_pSurface->GetPixels()[0], 0xF800);
    // A third spelling matches neither entry, and Find does not load it.
    EXPECT_EQ(cache.Find("Dot.tga"), nullptr);
}

TEST(ImageCache, SortedTableInAnyOrder)
{
    ScratchFolder folder("cache_sorted");
    EnableLog();
    PlatformLines lines;
    // Missing files: each entry still exists, with an empty surface, reported once.
    std::vector<std::string> names;
    // 17 and 41 share no factor, so i * 17 % 41 gives each number from 0 to 40 once, in jumps: 0,
    // 17, 34, 10, 27 and so on.
    for (int i = 0; i < 41; ++i)
        names.push_back("img" + std::to_string((i * 17) % 41) + ".tga");
    ImageCache cache;
    for (size_t i = 0; i < names.size(); ++i)
    {
        EXPECT_EQ(cache.Acquire(names[i].c_str()), 1);
        EXPECT_EQ(cache.GetCount(), static_cast<int>(i + 1));
        // Looking up every earlier name after each insertion catches a misplaced entry at the step
        // that caused it.
        for (size_t j = 0; j <= i; ++j)
            ASSERT_NE(cache.Find(names[j].c_str()), nullptr) << names[j];
    }
    for (const std::string& s : names)
    {
        // A second Acquire only raises the count, even for an empty surface. A retried load would
        // double the 41 missing-file reports counted below.
        cache.Acquire(s.c_str());
        ASSERT_TRUE(cache.Find(s.c_str())->m_pSurface->IsEmpty());
        EXPECT_EQ(cache.Find(s.c_str())->m_nRefCount, 2);
    }
    EXPECT_EQ(lines.Count("Some File are Missing"), names.size());
    EXPECT_EQ(CountInLog("Error : Create Bitmap failed at Surface::LoadFromBmp(img7.tga)"), 1u);
    // Near misses: one number past the last name, a bare prefix of every name, a name sorting
    // after them all and one sorting before.
    EXPECT_EQ(cache.Find("img41.tga"), nullptr);
    EXPECT_EQ(cache.Find("img"), nullptr);
    EXPECT_EQ(cache.Find("zzz"), nullptr);
    EXPECT_EQ(cache.Find(""), nullptr);

    // Released in yet another order, twice each.
    std::vector<std::string> order = names;
    std::sort(order.begin(), order.end());
    std::reverse(order.begin(), order.end());
    // Each name holds two references, so the first pass leaves every entry in place and the second
    // removes them. Steps of 5 modulo 41 reach each name once per pass.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(cache.Release(order[(i * 5) % order.size()].c_str()), 1);
    EXPECT_EQ(cache.GetCount(), 0);
}

TEST(ImageCache, ProgressForEveryNewImage)
{
    ScratchFolder folder("cache_progress");
    ProgressScene scene;
    ImageCache cache;
    // The scene is declared before the cache and so is destroyed after it, which keeps this
    // pointer valid for the cache's whole life.
    cache.m_pListener = &scene;
    for (int i = 0; i < 374; ++i)
        cache.Acquire(("p" + std::to_string(i)).c_str());
    cache.Acquire("p0"); // known: nothing reported
    ASSERT_EQ(scene.m_Levels.size(), 374u);
    // The levels match n / 373 for the nth new image: 1 / 373 is about 0.00268, the 373rd gives
    // exactly 1, and the 374th goes past 1 instead of being capped.
    EXPECT_EQ(scene.m_Levels[0], 0.0026809652f);
    EXPECT_EQ(scene.m_Levels[372], 1.0f);
    EXPECT_GT(scene.m_Levels[373], 1.0f);
    for (size_t i = 1; i < scene.m_Levels.size(); ++i)
        EXPECT_GT(scene.m_Levels[i], scene.m_Levels[i - 1]);
    // Without a listener, a new image is still acquired but nothing is reported.
    cache.m_pListener = nullptr;
    cache.Acquire("q");
    EXPECT_EQ(scene.m_Levels.size(), 374u);
}

TEST(ImageCache, ClearEmptiesTheTable)
{
    ScratchFolder folder("cache_clear");
    WriteDot("a.tga", 1, 2, 3);
    WriteDot("b.tga", 4, 5, 6);
    ImageCache cache;
    cache.Acquire("a.tga");
    cache.Acquire("a.tga");
    cache.Acquire("b.tga");
    // Clear drops entries whatever their count: a.tga, held twice, goes in one call, and later
    // releases find nothing.
    cache.Clear();
    EXPECT_EQ(cache.GetCount(), 0);
    EXPECT_EQ(cache.Find("a.tga"), nullptr);
    EXPECT_EQ(cache.Release("a.tga"), 0);
    EXPECT_EQ(cache.Release("b.tga"), 0);
    // The surfaces went with the entries (the leak checker would report them);
    // the cache is usable again afterwards.
    EXPECT_EQ(cache.Acquire("b.tga"), 1);
    // The count starts afresh at 1, with nothing carried over from before the Clear.
    EXPECT_EQ(cache.Find("b.tga")->m_nRefCount, 1);
    EXPECT_EQ(cache.GetCount(), 1);
}
} // namespace
