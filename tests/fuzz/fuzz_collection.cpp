// Any bytes as the record of a ".kvp" sprite collection: reading ends
// cleanly (a damaged record leaves the collection empty), each sprite stored
// under an upper-case name is found by it, the first action of every sprite
// can be drawn, measured and hit-tested, and deleting the collection releases
// every image it took from the cache.

#include "engine/graphics/ImageCache.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteCollection.h"
#include "tests/fuzz/FuzzMedia.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzmedia::SetupSpriteRig(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    using fuzzmedia::Require;
    {
        mediatest::MemoryIn in(std::vector<unsigned char>(pData, pData + nSize));
        SpriteCollection collection;
        collection.SetCache(fuzzmedia::Rig().pCache);
        if (!collection.ReadFromStream(&in))
            Require(collection.GetSpriteCount() == 0);
        for (int i = 0; i < collection.GetSpriteCount(); ++i)
        {
            const Sprite* pSprite = collection.GetSprite(i);
            if (!pSprite)
                continue;
            const String strName = pSprite->GetName();
            if (strName == strName.GetUpper())
            {
                const int nFound = collection.IndexOf(strName);
                Require(nFound >= 0 && nFound <= i && collection.GetSprite(nFound)->GetName() == strName);
            }
            if (pSprite->GetAction(0))
                fuzzmedia::ExerciseAction(fuzzmedia::Rig().pDevice, *pSprite->GetAction(0));
        }
    }
    Require(fuzzmedia::Rig().pCache->GetCount() == 0);
    return 0;
}
