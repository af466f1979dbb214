#include "gui/GuiResources.h"

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/SpriteCollection.h"
#include "gui/GuiFontIndex.h"

namespace
{
const char* const kFontFile = "KTZ\\Data\\QT.zxn";
const char* const kSkinFile = "KTZ\\Data\\KTZ.kvp";
const char* const kFontSheets[GUI_FONT_COUNT] = {"KTZ\\Data\\Font_QT_B.gif", "KTZ\\Data\\Font_QT_W.gif",
                                                 "KTZ\\Data\\Font_QT_Br.gif", "KTZ\\Data\\Font_QT_Blue.gif"};

// The cache is declared before the collection so that it is destroyed after
// it: the collection's pictures hand their images back to the cache as they go.
struct GuiResourceSet
{
    BitmapFont aFonts[GUI_FONT_COUNT];
    ImageCache cache;
    SpriteCollection sprites;

    ~GuiResourceSet()
    {
        sprites.Clear();
        cache.Clear();
    }
};

GuiResourceSet& Resources()
{
    static GuiResourceSet s_resources;
    return s_resources;
}
} // namespace

int GuiResources::Load()
{
    GuiResourceSet& res = Resources();
    for (int i = 0; i < GUI_FONT_COUNT; ++i)
    {
        res.aFonts[i].LoadFromFile(kFontFile);
        res.aFonts[i].LoadImage(kFontSheets[i]);
    }
    res.sprites.SetCache(&res.cache);
    res.sprites.LoadFromFile(kSkinFile);
    return 1;
}

int GuiResources::Release()
{
    GuiResourceSet& res = Resources();
    // The sprites first: they still hold images of the cache.
    res.sprites.Clear();
    res.cache.Clear();
    return 1;
}

BitmapFont* GuiResources::GetFont(int nIndex)
{
    if (nIndex < 0 || nIndex >= GUI_FONT_COUNT)
        return nullptr;
    return &Resources().aFonts[nIndex];
}

SpriteCollection* GuiResources::GetSprites() { return &Resources().sprites; }

ImageCache* GuiResources::GetImageCache() { return &Resources().cache; }
