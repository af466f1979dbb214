#include <gtest/gtest.h>

#include "tests/engine/graphics/ImageTestUtil.h"
#include "tests/support/ScratchFolder.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/ImageRef.h"
#include "engine/graphics/Surface.h"

using namespace imagetest;

namespace
{
void WriteRedDot(const std::string& strPath)
{
    Bytes tga = TgaHeader(2, 1, 1, 24, 0);
    Append(tga, Bytes{0, 0, 255});
    WriteFile(strPath, tga);
}

int RefCount(const ImageCache& cache, const char* pszName)
{
    const ImageRecord* pRecord = cache.Find(pszName);
    return pRecord ? pRecord->m_nRefCount : 0;
}

// A reference taken before a Clear must not give back the reference that a
// new owner of the same name took after it, by Release or by its destructor.
TEST(ImageRef, ReferenceFromBeforeClearLeavesTheNewOwnersAlone)
{
    ScratchFolder folder("imageref_stale");
    WriteRedDot("a.tga");
    ImageCache cache;
    ImageRef stale(&cache);
    ImageRef* pStaleToo = new ImageRef(&cache);
    ASSERT_EQ(stale.Load("a.tga"), 1);
    ASSERT_EQ(pStaleToo->Load("a.tga"), 1);
    cache.Clear();

    ImageRef owner(&cache);
    ImageRef second(&cache);
    ASSERT_EQ(owner.Load("a.tga"), 1);
    ASSERT_EQ(second.Load("a.tga"), 1);
    ASSERT_EQ(RefCount(cache, "a.tga"), 2);

    // Nothing left to give back: the call fails and changes nothing.
    EXPECT_EQ(stale.Release(), 0);
    EXPECT_EQ(stale.IsLoaded(), 1);
    EXPECT_EQ(stale.GetSurface(), nullptr);
    delete pStaleToo;
    EXPECT_EQ(RefCount(cache, "a.tga"), 2);

    EXPECT_EQ(second.Release(), 1);
    EXPECT_EQ(RefCount(cache, "a.tga"), 1);
    ASSERT_NE(owner.GetSurface(), nullptr);
    EXPECT_EQ(owner.GetSurface(), cache.Find("a.tga")->m_pSurface);
    EXPECT_EQ(owner.GetSurface()->GetPixels()[0], 0xF800);

    EXPECT_EQ(stale.Release(), 0);
    EXPECT_EQ(RefCount(cache, "a.tga"), 1);

    // The last current reference frees the image.
    EXPECT_EQ(owner.Release(), 1);
    EXPECT_EQ(owner.IsLoaded(), 0);
    EXPECT_EQ(cache.Find("a.tga"), nullptr);
    EXPECT_EQ(cache.GetCount(), 0);
}

TEST(ImageRef, ReferencesAfterClearCountAsUsual)
{
    ScratchFolder folder("imageref_after_clear");
    WriteRedDot("a.tga");
    WriteRedDot("b.tga");
    ImageCache cache;
    cache.Clear();
    cache.Clear();
    ImageRef ref(&cache);
    ASSERT_EQ(ref.Load("a.tga"), 1);
    EXPECT_NE(ref.GetSurface(), nullptr);
    // Loading another name gives the first one back.
    ASSERT_EQ(ref.Load("b.tga"), 1);
    EXPECT_EQ(cache.Find("a.tga"), nullptr);
    EXPECT_EQ(RefCount(cache, "b.tga"), 1);
    EXPECT_EQ(ref.Release(), 1);
    EXPECT_EQ(cache.GetCount(), 0);
    EXPECT_EQ(ref.Release(), 1);
}
} // namespace
