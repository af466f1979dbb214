#pragma once

class BitmapFont;
class ImageCache;
class SpriteCollection;

// The framework's own shared resources, apart from the game's: four fonts
// (one glyph description, four coloured sheets) and the sprite collection
// "KTZ\Data\KTZ.kvp" with the controls' default skins, which loads its
// pictures through an image cache of its own. They live for the whole run.
class GuiResources
{
public:
    // Called once at start-up, before any scene exists. Missing files leave
    // empty fonts or skins (the loaders log them); always 1.
    static int Load();
    // Empties the sprite collection, then its image cache; the fonts stay.
    static int Release();
    // Null outside 0..3 (callers fall back to font 0).
    static BitmapFont* GetFont(int nIndex);
    static SpriteCollection* GetSprites();
    static ImageCache* GetImageCache();
};
