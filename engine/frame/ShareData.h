#pragma once

#include "engine/graphics/FixedFont.h"
#include "engine/graphics/ImageCache.h"
#include "engine/frame/InputState.h"
#include "engine/core/Random.h"
#include "engine/graphics/Rv2D.h"
#include "engine/frame/SceneManager.h"
#include "engine/graphics/SpriteCollection.h"
#include "engine/core/String.h"
#include "engine/core/Vector2.h"

// The engine's context object, one per program: the scene manager plus the
// devices and state every scene reaches through Scene::GetShareData.
class ShareData : public SceneManager
{
public:
    ShareData();
    ~ShareData() override;

    // Draws the current scene and shows the frame; 0 ends the main loop.
    int Render() override;

    // The GUI framework's shared resources (fonts, default skins) sit above
    // the engine, so it hands its load and release functions over here; the
    // game loads them while it creates its shared data, the destructor
    // releases them. Without the functions both do nothing and return 1.
    typedef int (*GuiResourceFunc)();
    static void SetGuiResourceFuncs(GuiResourceFunc pLoad, GuiResourceFunc pRelease);
    int InitGuiResources();
    int ReleaseGuiResources();

    // Members of the media layer (sprite collections, the 2-D device, fonts,
    // the image cache) join here in their construction order.
    // Spare collections that stay empty in the game (every scene keeps its own).
    static const int SPRITE_COLLECTION_COUNT = 99;
    SpriteCollection m_aSpriteCollections[SPRITE_COLLECTION_COUNT];
    // The loading scene preloads the main collection into this one, so that
    // its images stay in the image cache for the whole run.
    SpriteCollection m_PreloadCollection;
    // The 2-D device every scene draws through; created by Application::Init.
    Rv2D m_Device;
    InputState m_InputState;
    Random m_Random;
    // Built-in layouts without sheets; kept for fonts of fixed width.
    FixedFont m_aFixedFonts[2];
    // The pointer position a GUI scene keeps between its Leave and Enter.
    Vector2 m_vGuiMouse;
    // A sprite-collection file the loading scene preloads through the image cache.
    String m_strPreloadCollection;
    // Shares the images of the engine's sprite collections.
    ImageCache m_ImageCache;
    // Set from "Sound.dat" by the game: the first is kept but not read;
    // m_bSoundOn is tested before every sound is played.
    int m_nSoundSetting;
    int m_bSoundOn;
};
