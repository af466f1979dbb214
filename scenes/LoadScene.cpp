/*
 * Draws the loading screen while a large image collection is read into the shared cache, then
 * moves on to the title scene. OnUpdate goes through it in steps: a short delay, one blocking
 * load, filling the bar, a hold, and the scene change. During the load the cache calls back
 * OnLoadProgress, which draws and presents frames itself; afterwards OnRender calls the same
 * method for normal frames. Without shared data the scene stays idle.
 */
#include "scenes/LoadScene.h"

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/frame/ShareData.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteLayer.h"
#include "engine/core/StreamValues.h"
#include "game/GameShareData.h"
#include "gui/GuiFontIndex.h"
#include "gui/TextAlign.h"
#include "scenes/FrontEnd.h"
#include "game/SceneNames.h"

namespace
{
const char* const LOAD_COLLECTION_FILE = "data\\Load.kvp";
const char* const GATE_PICTURE_FILE = "DATA\\MainMenu\\gate_preload.tga";
const char* const PRELOAD_COLLECTION_FILE = "Data\\AllFile.kvp";
const char* const SOUND_SETTING_FILE = "Sound.dat";
const int READ_BUFFER_SIZE = 0x100000;

// This build's version and date, as the label shows them.
const char* const VERSION_NUMBER = "1.200.101";
const char* const BUILD_DATE = "Mar 29 2006";
const char* const BUILD_TIME = "16:53:40";

// Layers of the first action of the first sprite in the load collection. The bar layer only
// supplies the rectangle for the gate picture and is not drawn itself.
const int LAYER_BAR = 0;
const int LAYER_ANIMATION = 1;

// Kept outside the scene so GetVersionLabel can serve it without an instance; it is empty until a
// LoadScene has been entered.
String g_strVersionLabel;

// Gives null when the sprite or its action is missing, so callers test the result and skip that
// part of the drawing.
SpriteLayer* GetLoadLayer(const SpriteCollection& collection, int nLayer)
{
    const Sprite* pSprite = collection.GetSprite(0);
    const SpriteAction* pAction = pSprite ? pSprite->GetAction(0) : nullptr;
    return pAction ? pAction->GetLayer(nLayer) : nullptr;
}
}

LoadScene::LoadScene() : m_fClock(0.0f), m_fProgress(0.0f), m_fHold(HOLD_TIME), m_bPreloaded(0) {}

LoadScene::~LoadScene() {}

const String& LoadScene::GetVersionLabel() { return g_strVersionLabel; }

// Joins the parts with dots and then turns spaces and colons into dots too. The time is cut to
// hours and minutes: "16:53:40" becomes "16:53" and ends up as "16.53".
void LoadScene::BuildVersionLabel()
{
    g_strVersionLabel = String("V.") + "F." + VERSION_NUMBER + "." + BUILD_DATE + "." + String(BUILD_TIME).Left(5);
    // Must come before the single-space replacement: a one-digit day is padded with a second
    // space, which would otherwise leave two dots in a row.
    g_strVersionLabel.Replace("  ", " ");
    g_strVersionLabel.Replace(" ", ".");
    g_strVersionLabel.Replace(":", ".");
}

int LoadScene::OnEnter()
{
    LogSceneEntered(this);
    BuildVersionLabel();
    m_fClock = 0.0f;
    m_fProgress = 0.0f;
    m_fHold = HOLD_TIME;
    m_bPreloaded = 0;
    if (m_pShareData)
    {
        m_collLoad.SetCache(&m_pShareData->m_ImageCache);
        m_collLoad.LoadFromFile(LOAD_COLLECTION_FILE);
        m_surfGate.LoadFromFile(GATE_PICTURE_FILE);
        m_pShareData->m_strPreloadCollection = PRELOAD_COLLECTION_FILE;
    }
    return 1;
}

int LoadScene::OnLeave()
{
    m_surfGate.Release();
    m_collLoad.Clear();
    // Puts the shared cursor at the bottom right corner of the 640 by 480 screen.
    if (GameShareData* pData = GetGameShareData(this))
        pData->m_vCursor = Vector2(640.0f, 480.0f);
    LogSceneLeft(this);
    return 1;
}

void LoadScene::ReadSoundSetting()
{
    // The options may have changed it since the start; missing means on.
    int32_t nValue = 1;
    FileReader reader;
    if (reader.Open(SOUND_SETTING_FILE, READ_BUFFER_SIZE))
    {
        // Read into a separate variable, so a file that is too short leaves the default of 1
        // untouched.
        int32_t nRead = 0;
        if (ReadInt32(reader, nRead))
            nValue = nRead;
        else
            Log("Error : Sound.dat is shorter than 4 bytes; sound stays on");
    }
    m_pShareData->m_nSoundSetting = nValue;
    m_pShareData->m_bSoundOn = nValue;
}

int LoadScene::OnUpdate(float fElapsedTime, int)
{
    if (!m_pShareData)
        return 1;
    m_fClock += fElapsedTime;
    if (!m_bPreloaded)
    {
        // Until the delay has passed the main loop keeps running and OnRender can show the
        // animation; the load below then blocks it.
        if (m_fClock <= PRELOAD_DELAY)
            return 1;
        // One long update: the cache calls OnLoadProgress for every new
        // image, which draws and shows the screen. The collection stays
        // loaded for the whole run, so its images stay in the cache.
        if (!m_pShareData->m_strPreloadCollection.IsEmpty())
        {
            ImageCache& cache = m_pShareData->m_ImageCache;
            m_pShareData->m_PreloadCollection.SetCache(&cache);
            // Set only around this load. The cache belongs to the shared data and outlives the
            // scene, so a pointer left behind would be called after the scene is gone.
            cache.m_pListener = this;
            m_pShareData->m_PreloadCollection.LoadFromFile(m_pShareData->m_strPreloadCollection);
            cache.m_pListener = nullptr;
        }
        // Set after the load, since OnLoadProgress uses the flag to know that it must present the
        // frame itself. It is also set when no collection is named, so the scene still goes on.
        m_bPreloaded = 1;
        return 1;
    }
    if (m_fProgress >= 1.0f && m_fHold < 0.0f)
    {
        ReadSoundSetting();
        m_strNextScene = SCENE_NAME_TITLE;
        return 1;
    }
    // The load leaves the level of its last callback here, or 0 if no new image was reported. The
    // rest is filled over time, and the hold starts counting in the update that reaches 1.
    if (m_fProgress < 1.0f)
    {
        m_fProgress += fElapsedTime * FILL_RATE;
        if (m_fProgress > 1.0f)
            m_fProgress = 1.0f;
    }
    if (m_fProgress >= 1.0f)
        m_fHold -= fElapsedTime;
    return 1;
}

// Serves both as the cache's callback and as the drawing step of OnRender, which passes
// m_fProgress back in and so leaves it unchanged.
int LoadScene::OnLoadProgress(float fLevel)
{
    m_fProgress = fLevel;
    if (!m_pShareData)
        return 1;
    Rv2D& device = m_pShareData->m_Device;
    const Color black(0, 0, 0);
    device.Clear(&black);
    // OnUpdate adds no time during the blocking load, so each call steps the clock to keep the
    // animation moving.
    m_fClock += 0.2f;

    Rect bar;
    const SpriteLayer* pBar = GetLoadLayer(m_collLoad, LAYER_BAR);
    const int bHasBar = pBar && pBar->GetBounds(&bar, 0.0f);
    if (const SpriteLayer* pAnimation = GetLoadLayer(m_collLoad, LAYER_ANIMATION))
        pAnimation->Draw(&device, Vector2(0.0f, 0.0f), m_fClock);
    // The gate is revealed from the left as the level rises; past full it
    // never reads beyond the picture.
    float fShown = fLevel < 0.0f ? 0.0f : fLevel;
    if (fShown > 1.0f)
        fShown = 1.0f;
    // A bar 400 pixels wide at level 0.25 shows 100 pixels of the gate. The result is rounded
    // down, and a width of 0 is not drawn.
    const int nWidth = static_cast<int>(static_cast<float>(bar.Width()) * fShown);
    if (bHasBar && nWidth > 0)
        device.DrawSurfaceRect(&m_surfGate, 0, 0, nWidth, bar.Height(), bar.left, bar.top, 0, nullptr, 0, 1.0f);

    // The label is aligned to the right and bottom of this window, so it must cover the whole
    // screen for the text to land in the corner.
    SetPosition(Vector2(0.0f, 0.0f));
    SetSize(Vector2(640.0f, 480.0f));
    const int nAlign = ALIGN_RIGHT | ALIGN_BOTTOM;
    DrawText(&device, g_strVersionLabel, GUI_FONT_BLACK, &nAlign, nullptr);
    DrawText(&device, g_strVersionLabel, GUI_FONT_WHITE, &nAlign, nullptr);

    // Mid-preload the main loop is not drawing: show the frame here.
    if (!m_bPreloaded)
        device.Present();
    return 1;
}

int LoadScene::OnRender()
{
    if (!m_pShareData)
        return 1;
    if (const SpriteLayer* pAnimation = GetLoadLayer(m_collLoad, LAYER_ANIMATION))
        pAnimation->Draw(&m_pShareData->m_Device, Vector2(0.0f, 0.0f), m_fClock);
    // Before the preload only the animation is shown. Afterwards this clears and redraws the full
    // screen, leaving the presenting to the main loop.
    if (m_bPreloaded)
        OnLoadProgress(m_fProgress);
    return 1;
}
