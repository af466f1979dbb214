// Any bytes as the sprite record of a ".spr" file: reading ends cleanly
// (a damaged record leaves the sprite empty), every action that was read can
// be found by its name, drawn, measured and hit-tested at any time, and
// deleting the sprite releases every image it took from the cache.

#include "engine/graphics/ImageCache.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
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
        Sprite sprite;
        sprite.SetCache(fuzzmedia::Rig().pCache);
        if (!sprite.ReadFromStream(&in))
            Require(sprite.GetActionCount() == 0);
        for (int i = 0; i < sprite.GetActionCount(); ++i)
        {
            const SpriteAction* pAction = sprite.GetAction(i);
            Require(pAction != nullptr);
            Require(sprite.FindAction(sprite.GetActionName(i)) == pAction);
            fuzzmedia::ExerciseAction(fuzzmedia::Rig().pDevice, *pAction);
        }
    }
    Require(fuzzmedia::Rig().pCache->GetCount() == 0);
    return 0;
}
