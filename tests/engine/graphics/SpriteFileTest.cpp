/*
 * Builds sprite and collection files byte by byte, loads them and compares the resulting tree of
 * sprites, actions, layers and pictures with what was written. The small builders nest like the
 * format: a layer goes into an action, actions into a sprite, and sprites into a collection behind
 * a magic string and version. ExpectHero() is the shared check for that one sprite, whichever
 * reader produced it. The failure tests then cut or damage the same records and tell two outcomes
 * apart: a refused header keeps the old content, while damage after the header leaves the object
 * empty. The image cache's count shows whether pictures were released.
 */
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteCollection.h"
#include "engine/graphics/SpriteLayer.h"
#include "engine/graphics/SpritePicture.h"
#include "engine/graphics/Surface.h"

#include "tests/support/MediaTestUtil.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using mediatest::Bytes;
using mediatest::LogContains;
using mediatest::WriteFile;

// The largest value that is still positive as a signed 32-bit number. With the top bit set a count
// would be negative and simply mean none, see CountsBelowOneMeanNone.
const uint32_t NO_COUNT = 0x7FFFFFFF; // a damaged count: far more than any file holds

// A string is stored as a 4-byte length and its characters, so the collection header takes 4 + 24
// + 4 = 32 bytes and the sprite header 4 + 14 + 4 = 22. The truncation test relies on both sizes.
Bytes Header(const std::string& strMagic, uint32_t nVersion)
{
    Bytes b;
    b.Str(strMagic).U32(nVersion);
    return b;
}

// Picture record: image, key colour, keyed, has-rectangle (and the edges when 1).
Bytes PictureRecord(const std::string& strImage, uint32_t nKey, uint32_t bKeyed, uint32_t nHasRect)
{
    // The edges are written as left 1, top 0, right 2, bottom 1, the values ExpectHero() looks
    // for.
    Bytes b;
    b.Str(strImage).U32(nKey).U32(bKeyed).U32(nHasRect);
    if (nHasRect == 1)
        b.I32(1).I32(0).I32(2).I32(1);
    return b;
}

// A time list carries its own count, separate from the count of the keys before it, so the two can
// disagree as they do in IdleLayer(). An empty list is just a zero count.
Bytes Times(const std::vector<float>& times)
{
    Bytes b;
    b.U32(static_cast<uint32_t>(times.size()));
    for (float t : times)
        b.F32(t);
    return b;
}

// The walking body: a keyed picture with a sub-rectangle, an absent picture
// key, two offsets, one opacity key.
Bytes BodyLayer()
{
    // Each key starts with a presence flag: 1 is followed by the record, 0 by nothing. Pictures,
    // offsets and opacities follow each other, every group closed by its time list. Five flags end
    // the layer; the first and third are set, which ExpectHero() sees as looping pictures and
    // interpolated offsets.
    Bytes b;
    b.Str("body");
    b.U32(2).U32(1).Append(PictureRecord("red.bmp", 0x000000, 1, 1)).U32(0);
    b.Append(Times({0.0f, 0.5f}));
    b.U32(2).U32(1).F32(1.5f).F32(-2.0f).U32(1).F32(10.0f).F32(0.0f);
    b.Append(Times({0.0f, 1.0f}));
    b.U32(1).U32(1).F32(0.5f);
    b.Append(Times({0.0f}));
    b.U32(1).U32(0).U32(1).U32(0).U32(0);
    return b;
}

// has-rectangle 2 announces no edges; three times for one picture key.
Bytes IdleLayer()
{
    // The key colour is written although keying is off, to show that the reader keeps it anyway.
    // The opacity group is empty: no keys and no times.
    Bytes b;
    b.Str("still");
    b.U32(1).U32(1).Append(PictureRecord("green.bmp", 0xFF00FF, 0, 2));
    b.Append(Times({0.0f, 1.0f, 2.0f}));
    b.U32(1).U32(1).F32(3.0f).F32(4.0f);
    b.Append(Times({0.0f}));
    b.U32(0).Append(Times({}));
    b.U32(0).U32(0).U32(0).U32(0).U32(0);
    return b;
}

Bytes HeroSprite()
{
    // The mixed case is deliberate: action names come back in upper case, and "walk" and "WALK"
    // count as the same name. The walk action announces two layers, the second one absent.
    Bytes b;
    b.Str("HERO").U32(3);
    b.Str("walk").U32(2).U32(1).Append(BodyLayer()).U32(0);
    b.Str("Idle").U32(1).U32(1).Append(IdleLayer());
    // A second action of the same name: read in full, then dropped.
    b.Str("WALK").U32(1).U32(1).Append(IdleLayer());
    return b;
}

Bytes CollectionFile()
{
    // Three slots: an absent sprite, HERO, and "Shy" without actions. The absent one keeps its
    // index, so HERO is sprite 1.
    Bytes b = Header("VASKORN_SPRITECOLLECTION", 1);
    b.U32(3).U32(0).U32(1).Append(HeroSprite());
    b.U32(1).Str("Shy").U32(0);
    return b;
}

Bytes SpriteFile()
{
    Bytes b = Header("VASKORN_SPRITE", 1);
    b.Append(HeroSprite());
    return b;
}

// The first n bytes; n must not exceed the size of b.
std::vector<unsigned char> Prefix(const Bytes& b, size_t n)
{
    return std::vector<unsigned char>(b.Data().begin(), b.Data().begin() + static_cast<long>(n));
}

// Gives each test a scratch folder named after it, with the two images the sprite records refer
// to. Collections and sprites are locals of the test body and so end before m_Cache, whose address
// they were given.
class SpriteFileTest : public ::testing::Test
{
protected:
    SpriteFileTest()
        : m_Scratch("spritefile_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        mediatest::EnableLog();
        // The images differ in width, 4 against 2, so a mixed-up picture shows in the size checks.
        WriteFile("red.bmp", mediatest::MakeBmp(4, 3, std::vector<uint32_t>(12, 0xFF0000)));
        WriteFile("green.bmp", mediatest::MakeBmp(2, 2, std::vector<uint32_t>(4, 0x00FF00)));
    }

    ScratchFolder m_Scratch;
    ImageCache m_Cache;
};

// What HeroSprite() holds, however it was read.
void ExpectHero(const Sprite* pHero)
{
    // A fatal failure leaves only this helper, not the calling test, which goes on with its next
    // line.
    ASSERT_NE(pHero, nullptr);
    EXPECT_EQ(pHero->GetName(), "HERO");
    ASSERT_EQ(pHero->GetActionCount(), 2) << "the second WALK is dropped";
    EXPECT_EQ(pHero->GetActionName(0), "WALK");
    EXPECT_EQ(pHero->GetActionName(1), "IDLE");

    const SpriteAction* pWalk = pHero->FindAction("Walk");
    ASSERT_NE(pWalk, nullptr);
    // The lookup ignores case and gives the first walk action, the one with two layers; the
    // dropped duplicate had only one.
    EXPECT_EQ(pWalk, pHero->GetAction(0));
    ASSERT_EQ(pWalk->GetLayerCount(), 2);
    EXPECT_EQ(pWalk->GetLayer(1), nullptr) << "an absent layer";
    const SpriteLayer* pBody = pWalk->GetLayer(0);
    ASSERT_NE(pBody, nullptr);
    EXPECT_EQ(pBody->GetName(), "body");
    EXPECT_EQ(pBody->GetLoopPictures(), 1);
    EXPECT_EQ(pBody->GetLoopOffsets(), 0);
    EXPECT_EQ(pBody->GetInterpolateOffsets(), 1);
    EXPECT_EQ(pBody->GetLoopValues(), 0);
    EXPECT_EQ(pBody->GetInterpolateValues(), 0);
    ASSERT_EQ(pBody->GetPictureCount(), 2);
    EXPECT_EQ(pBody->GetPicture(1), nullptr);
    const SpritePicture* pRed = pBody->GetPicture(0);
    ASSERT_NE(pRed, nullptr);
    EXPECT_EQ(pRed->GetName(), "red.bmp");
    EXPECT_EQ(pRed->IsKeyed(), 1);
    EXPECT_EQ(pRed->GetKeyColor().GetValue(), 0u);
    ASSERT_EQ(pRed->HasRect(), 1);
    EXPECT_EQ(pRed->GetRect()->left, 1);
    EXPECT_EQ(pRed->GetRect()->top, 0);
    EXPECT_EQ(pRed->GetRect()->right, 2);
    EXPECT_EQ(pRed->GetRect()->bottom, 1);
    ASSERT_NE(pRed->GetSurface(), nullptr);
    EXPECT_EQ(pRed->GetSurface()->GetWidth(), 4);
    EXPECT_EQ(pBody->GetPictureAt(0.25f), pRed);
    // The picture track ends at 0.5, so 0.75 wraps to 0.25 and lands on key 0 again. Key 1 is the
    // absent picture.
    EXPECT_EQ(pBody->GetPictureAt(0.75f), pRed) << "looping over 0.5";
    Vector2 v;
    ASSERT_EQ(pBody->GetOffsetAt(&v, 0.5f), 1);
    // Halfway between the keys at 0 and 1: (1.5 + 10) / 2 = 5.75 and (-2 + 0) / 2 = -1.
    EXPECT_FLOAT_EQ(v.x, 5.75f);
    EXPECT_FLOAT_EQ(v.y, -1.0f);
    float fValue = 0.0f;
    ASSERT_EQ(pBody->GetValueAt(&fValue, 3.0f), 1);
    // The only opacity key sits at time 0 and holds for later times.
    EXPECT_FLOAT_EQ(fValue, 0.5f);

    const SpriteAction* pIdle = pHero->FindAction("idle");
    ASSERT_NE(pIdle, nullptr);
    ASSERT_EQ(pIdle->GetLayerCount(), 1);
    const SpriteLayer* pStill = pIdle->GetLayer(0);
    ASSERT_NE(pStill, nullptr);
    const SpritePicture* pGreen = pStill->GetPicture(0);
    ASSERT_NE(pGreen, nullptr);
    EXPECT_EQ(pGreen->HasRect(), 0) << "only 1 announces a rectangle";
    EXPECT_EQ(pGreen->IsKeyed(), 0);
    EXPECT_EQ(pGreen->GetKeyColor().GetValue(), 0xFF00FFu);
    EXPECT_EQ(pGreen->GetWidth(), 2);
    // One picture key and three times: only index 0 exists in both.
    EXPECT_EQ(pStill->GetPictureKeyAt(5.0f), 0);
    // The unmatched times 1 and 2 do not lengthen the track, so it ends at the time of key 0.
    EXPECT_FLOAT_EQ(pStill->GetPictureEnd(), 0.0f);
    ASSERT_EQ(pStill->GetOffsetAt(&v, 0.0f), 1);
    EXPECT_FLOAT_EQ(v.x, 3.0f);
    EXPECT_FLOAT_EQ(v.y, 4.0f);
}

TEST_F(SpriteFileTest, CollectionFileReadsBack)
{
    const Bytes file = CollectionFile();
    WriteFile("all.kvp", file.Data());
    SpriteCollection collection;
    ASSERT_EQ(collection.SetCache(&m_Cache), 1);
    ASSERT_EQ(collection.LoadFromFile("all.kvp"), 1);
    ASSERT_EQ(collection.GetSpriteCount(), 3);
    EXPECT_EQ(collection.GetSprite(0), nullptr) << "an absent sprite";
    ExpectHero(collection.FindSprite("hero"));
    EXPECT_EQ(collection.IndexOf("HERO"), 1);
    ASSERT_NE(collection.GetSprite(2), nullptr);
    EXPECT_EQ(collection.GetSprite(2)->GetName(), "Shy");
    // FindSprite() raises the name it is given to upper case, but sprite names are kept as stored,
    // so "Shy" can be reached by index only.
    EXPECT_EQ(collection.FindSprite("Shy"), nullptr) << "not stored in upper case";
    // The green image is named by two actions, one of them dropped, yet counts once.
    EXPECT_EQ(m_Cache.GetCount(), 2) << "each image loaded once";

    // Reading again replaces the content; clearing releases every image.
    ASSERT_EQ(collection.LoadFromFile("all.kvp"), 1);
    // Three again rather than six: loading does not append.
    EXPECT_EQ(collection.GetSpriteCount(), 3);
    collection.Clear();
    // Reaching 0 also shows that the dropped second WALK did not keep its hold on the green image.
    EXPECT_EQ(m_Cache.GetCount(), 0);
}

TEST_F(SpriteFileTest, SpriteFileReadsBack)
{
    WriteFile("hero.spr", SpriteFile().Data());
    Sprite sprite;
    ASSERT_EQ(sprite.SetCache(&m_Cache), 1);
    ASSERT_EQ(sprite.LoadFromFile("hero.spr"), 1);
    // The single-sprite file holds the same record behind another magic, so the same check
    // applies.
    ExpectHero(&sprite);
}

TEST_F(SpriteFileTest, HeaderFailuresLogOneLineAndChangeNothing)
{
    // Both objects are filled first, so that the checks at the end have content a refused file
    // could have destroyed.
    SpriteCollection collection;
    collection.SetCache(&m_Cache);
    WriteFile("good.kvp", CollectionFile().Data());
    ASSERT_EQ(collection.LoadFromFile("good.kvp"), 1);
    Sprite sprite;
    sprite.SetCache(&m_Cache);
    WriteFile("good.spr", SpriteFile().Data());
    ASSERT_EQ(sprite.LoadFromFile("good.spr"), 1);

    // A complete single-sprite file offered to the collection reader: its magic is only the
    // beginning of the expected one and must not pass.
    Bytes shortMagic;
    shortMagic.Str("VASKORN_SPRITE").U32(1).Append(HeroSprite());
    // Right length, last letter different, so a comparison that stops early would accept it.
    Bytes wrongMagic;
    wrongMagic.Str("VASKORN_SPRITECOLLECTIOM").U32(1).U32(0);
    Bytes wrongSpriteMagic;
    wrongSpriteMagic.Str("VASKORN_SPRITF").U32(1);
    // The length claims far more than the seven characters that follow; it has to be refused as a
    // bad header.
    Bytes hugeMagic;
    hugeMagic.U32(0xFFFFFFFF).Raw("VASKORN");
    struct Case
    {
        int bCollection;
        const char* pszFile;
        std::vector<unsigned char> data;
        const char* pszMessage;
    };
    // Each case has its own file name. The log gathers lines from all of them, so a shared name
    // would let an earlier line satisfy a later check. Version 1 is the accepted one, with 0 and 2
    // refused; cutting at 30 bytes leaves two of the version's four.
    const Case cases[] = {
        {1, "missing.kvp", {}, "Can't open file in SpriteCollection::LoadFromFile:missing.kvp"},
        {0, "missing.spr", {}, "Can't open file in Sprite::LoadFromFile:missing.spr"},
        {1, "short.kvp", shortMagic.Data(), "Error : Invalid file header in SpriteObj::LoadFromFile:short.kvp"},
        {1, "wrong.kvp", wrongMagic.Data(), "Error : Invalid file header in SpriteObj::LoadFromFile:wrong.kvp"},
        {0, "wrong.spr", wrongSpriteMagic.Data(), "Error : Invalid file header in SpriteObj::LoadFromFile:wrong.spr"},
        {1, "huge.kvp", hugeMagic.Data(), "Error : Invalid file header in SpriteObj::LoadFromFile:huge.kvp"},
        {1, "empty.kvp", std::vector<unsigned char>(), "Error : Invalid file header in SpriteObj::LoadFromFile:empty.kvp"},
        {1, "v2.kvp", Header("VASKORN_SPRITECOLLECTION", 2).Data(),
         "Error : Invalid version in SpriteCollection::LoadFromFile:v2.kvp"},
        {0, "v0.spr", Header("VASKORN_SPRITE", 0).Data(), "Error : Invalid version in Sprite::LoadFromFile:v0.spr"},
        {1, "noversion.kvp", Prefix(Header("VASKORN_SPRITECOLLECTION", 1), 30),
         "Error : Invalid version in SpriteCollection::LoadFromFile:noversion.kvp"},
    };
    for (const Case& c : cases)
    {
        // The "missing" names are left unwritten to make opening fail. empty.kvp is written with
        // no bytes, so it opens and fails at the header instead.
        if (std::string(c.pszFile).find("missing") == std::string::npos)
            WriteFile(c.pszFile, c.data);
        if (c.bCollection)
            EXPECT_EQ(collection.LoadFromFile(c.pszFile), 0) << c.pszFile;
        else
            EXPECT_EQ(sprite.LoadFromFile(c.pszFile), 0) << c.pszFile;
        EXPECT_TRUE(LogContains(c.pszMessage)) << c.pszMessage;
    }
    EXPECT_EQ(collection.GetSpriteCount(), 3) << "a refused header leaves the collection as it was";
    ExpectHero(collection.FindSprite("HERO"));
    ExpectHero(&sprite);
}

// Every cut of a good file after its header fails cleanly: result 0, one
// line in the log, nothing left behind (the sanitizers watch for leaks).
TEST_F(SpriteFileTest, EveryTruncationFailsCleanly)
{
    const Bytes collection = CollectionFile();
    const size_t nCollectionHeader = 32;
    SpriteCollection loaded;
    loaded.SetCache(&m_Cache);
    // Starts with a bare header, where even the sprite count is absent, and stops one byte short
    // of the whole file, which would load.
    for (size_t n = nCollectionHeader; n < collection.Size(); ++n)
    {
        WriteFile("cut.kvp", Prefix(collection, n));
        ASSERT_EQ(loaded.LoadFromFile("cut.kvp"), 0) << "cut at " << n;
        // Unlike a refused header, damage further in must not leave a partly read collection
        // behind.
        ASSERT_EQ(loaded.GetSpriteCount(), 0) << "cut at " << n;
    }
    EXPECT_TRUE(LogContains("Error : Damaged file in SpriteCollection::LoadFromFile:cut.kvp"));
    // The collection is still alive here, so the images were released by the failed load and not
    // by its destructor.
    EXPECT_EQ(m_Cache.GetCount(), 0) << "the pictures read before the cut were released";

    const Bytes sprite = SpriteFile();
    Sprite hero;
    hero.SetCache(&m_Cache);
    // 22 is the size of the sprite file's header.
    for (size_t n = 22; n < sprite.Size(); ++n)
    {
        WriteFile("cut.spr", Prefix(sprite, n));
        ASSERT_EQ(hero.LoadFromFile("cut.spr"), 0) << "cut at " << n;
        ASSERT_EQ(hero.GetActionCount(), 0) << "cut at " << n;
    }
    EXPECT_TRUE(LogContains("Error : Damaged file in Sprite::LoadFromFile:cut.spr"));
    EXPECT_EQ(m_Cache.GetCount(), 0);
}

// Counts and lengths that the file cannot hold end at the end of the file
// instead of being trusted.
TEST_F(SpriteFileTest, DamagedCountsAndLengthsFail)
{
    // These three wrap a damaged part in just enough valid data to reach it: one present sprite,
    // one action "A" in a sprite "S", one present layer "L". What is passed in therefore starts at
    // the sprite name, the layer count and the picture key count respectively.
    auto Sprite1 = [](const Bytes& record) {
        Bytes b = Header("VASKORN_SPRITECOLLECTION", 1);
        b.U32(1).U32(1).Append(record);
        return b;
    };
    auto Action1 = [](const Bytes& layers) {
        Bytes b;
        b.Str("S").U32(1).Str("A").Append(layers);
        return b;
    };
    auto Layer1 = [](const Bytes& fields) {
        Bytes b;
        b.U32(1).U32(1).Str("L").Append(fields);
        return b;
    };
    // A key count and a time count, both zero. The offset and opacity groups have the same shape
    // when empty, so it stands for them too.
    Bytes noPictures;
    noPictures.U32(0).Append(Times({}));
    struct Case
    {
        const char* pszWhat;
        Bytes file;
    };
    // Each file ends soon after its damaged number. In the first, two absent sprites can be read
    // before the data runs out, however many the count promises. "rectangle cut" supplies one edge
    // of four.
    const Case cases[] = {
        {"sprite count", Header("VASKORN_SPRITECOLLECTION", 1).U32(NO_COUNT).U32(0).U32(0)},
        {"sprite name length", Sprite1(Bytes().U32(NO_COUNT).Raw("HERO"))},
        {"negative name length", Sprite1(Bytes().U32(0x80000000u).U32(NO_COUNT))},
        {"action count", Sprite1(Bytes().Str("S").U32(NO_COUNT).Str("A").U32(0))},
        {"action name length", Sprite1(Bytes().Str("S").U32(1).U32(NO_COUNT))},
        {"layer count", Sprite1(Action1(Bytes().U32(NO_COUNT).U32(0).U32(0)))},
        {"layer name length", Sprite1(Action1(Bytes().U32(1).U32(1).U32(NO_COUNT)))},
        {"picture key count", Sprite1(Action1(Layer1(Bytes().U32(NO_COUNT).U32(0))))},
        {"image name length", Sprite1(Action1(Layer1(Bytes().U32(1).U32(1).U32(NO_COUNT).Raw("red"))))},
        {"picture time count", Sprite1(Action1(Layer1(Bytes().U32(0).U32(NO_COUNT).F32(0))))},
        {"offset key count", Sprite1(Action1(Layer1(Bytes().Append(noPictures).U32(NO_COUNT).U32(1).F32(1))))},
        {"value key count",
         Sprite1(Action1(Layer1(Bytes().Append(noPictures).Append(noPictures).U32(NO_COUNT).U32(0))))},
        {"flags missing", Sprite1(Action1(Layer1(Bytes().Append(noPictures).Append(noPictures).Append(noPictures))))},
        {"rectangle cut", Sprite1(Action1(Layer1(Bytes().U32(1).U32(1).Str("red.bmp").U32(0).U32(0).U32(1).I32(0))))},
    };
    SpriteCollection collection;
    collection.SetCache(&m_Cache);
    for (const Case& c : cases)
    {
        WriteFile("damaged.kvp", c.file.Data());
        EXPECT_EQ(collection.LoadFromFile("damaged.kvp"), 0) << c.pszWhat;
        EXPECT_EQ(collection.GetSpriteCount(), 0) << c.pszWhat;
    }
    // The cases share one file name, so this shows that the line was logged, not that each case
    // logged it.
    EXPECT_TRUE(LogContains("Error : Damaged file in SpriteCollection::LoadFromFile:damaged.kvp"));
    EXPECT_EQ(m_Cache.GetCount(), 0);
}

// Counts are signed, and a negative one reads as an empty list. A negative name length, by
// contrast, is damage, as the test above shows.
TEST_F(SpriteFileTest, CountsBelowOneMeanNone)
{
    Bytes file = Header("VASKORN_SPRITECOLLECTION", 1);
    file.U32(2).U32(1).Str("A").I32(-4);                                // no actions
    file.U32(1).Str("B").U32(1).Str("X").I32(-1);                       // an action with no layers
    WriteFile("negative.kvp", file.Data());
    SpriteCollection collection;
    collection.SetCache(&m_Cache);
    ASSERT_EQ(collection.LoadFromFile("negative.kvp"), 1);
    ASSERT_EQ(collection.GetSpriteCount(), 2);
    // Sprite B follows A directly in the file, so finding it also proves that nothing was consumed
    // for the count of -4.
    EXPECT_EQ(collection.FindSprite("A")->GetActionCount(), 0);
    ASSERT_NE(collection.FindSprite("B")->FindAction("x"), nullptr);
    EXPECT_EQ(collection.FindSprite("B")->FindAction("x")->GetLayerCount(), 0);

    Bytes none = Header("VASKORN_SPRITECOLLECTION", 1);
    none.I32(-7);
    WriteFile("none.kvp", none.Data());
    ASSERT_EQ(collection.LoadFromFile("none.kvp"), 1);
    // A successful load of nothing still replaces the two sprites from before.
    EXPECT_EQ(collection.GetSpriteCount(), 0);
}

// Without a cache a picture cannot take its image. The rest of its record is
// still read, so the stream stays in step and the next action is whole.
TEST_F(SpriteFileTest, FailedPictureKeepsTheStreamInStep)
{
    // A bare sprite record without magic or version, since ReadFromStream() begins at the sprite's
    // name.
    Bytes record;
    record.Str("NOCACHE").U32(2);
    record.Str("first").U32(1).Append(Bytes().U32(1).Append(BodyLayer()));
    record.Str("second").U32(1).Append(Bytes().U32(1).Append(IdleLayer()));
    mediatest::MemoryIn in(record.Data());
    Sprite sprite;
    // No cache was set, so both pictures fail, but a missing image is not damage and the sprite as
    // a whole still loads.
    ASSERT_EQ(sprite.ReadFromStream(&in), 1);
    EXPECT_EQ(in.GetPosition(), record.Size());
    EXPECT_TRUE(LogContains("Error : Can't load bmp in SpritePicture::ReadFromStream:red.bmp"));
    EXPECT_TRUE(LogContains("Error : Can't load bmp in SpritePicture::ReadFromStream:green.bmp"));
    ASSERT_EQ(sprite.GetActionCount(), 2);

    const SpriteLayer* pBody = sprite.FindAction("FIRST")->GetLayer(0);
    ASSERT_NE(pBody, nullptr);
    const SpritePicture* pEmptied = pBody->GetPicture(0);
    ASSERT_NE(pEmptied, nullptr) << "the layer keeps the picture";
    EXPECT_EQ(pEmptied->GetSurface(), nullptr);
    // The record did contain a rectangle and the keyed flag; the failed image makes the picture
    // drop them.
    EXPECT_EQ(pEmptied->HasRect(), 0) << "emptied";
    EXPECT_EQ(pEmptied->IsKeyed(), 0);
    // This flag lies at the very end of the layer. Had the rest of the picture record been left
    // unread, other bytes would have been taken for it.
    EXPECT_EQ(pBody->GetInterpolateOffsets(), 1) << "read in step after the picture";

    const SpriteLayer* pStill = sprite.FindAction("second")->GetLayer(0);
    ASSERT_NE(pStill, nullptr);
    EXPECT_EQ(pStill->GetName(), "still");
    Vector2 v;
    ASSERT_EQ(pStill->GetOffsetAt(&v, 0.0f), 1);
    EXPECT_FLOAT_EQ(v.x, 3.0f);
    EXPECT_FLOAT_EQ(v.y, 4.0f);

    // The picture reader alone: 0 for the failed image, yet the record is consumed.
    const Bytes picture = PictureRecord("red.bmp", 0, 1, 1);
    mediatest::MemoryIn pictureIn(picture.Data());
    SpritePicture alone;
    // The 0 returned here stands for the image alone. A caller that took it for the end of the
    // data would give up a stream that is still in step.
    EXPECT_EQ(alone.ReadFromStream(&pictureIn), 0);
    EXPECT_EQ(pictureIn.GetPosition(), picture.Size());
}

}
