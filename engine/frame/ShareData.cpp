#include "engine/frame/ShareData.h"

#include "engine/frame/Scene.h"

namespace
{
ShareData::GuiResourceFunc g_pLoadGuiResources = nullptr;
ShareData::GuiResourceFunc g_pReleaseGuiResources = nullptr;
}

ShareData::ShareData() : m_nSoundSetting(0), m_bSoundOn(0) {}

void ShareData::SetGuiResourceFuncs(GuiResourceFunc pLoad, GuiResourceFunc pRelease)
{
    g_pLoadGuiResources = pLoad;
    g_pReleaseGuiResources = pRelease;
}

int ShareData::InitGuiResources() { return g_pLoadGuiResources ? g_pLoadGuiResources() : 1; }

int ShareData::ReleaseGuiResources() { return g_pReleaseGuiResources ? g_pReleaseGuiResources() : 1; }

ShareData::~ShareData()
{
    // The media layer is released here before the input state, so that
    // nothing a scene still holds outlives its device; the scenes themselves
    // go with the scene-manager part.
    // The collections give their images back while the image cache still exists.
    m_PreloadCollection.Clear();
    for (SpriteCollection& collection : m_aSpriteCollections)
        collection.Clear();
    m_Device.Destroy();
    m_InputState.ClearAll();
    m_strPreloadCollection.Empty();
    ReleaseGuiResources();
    m_ImageCache.Clear();
    m_InputState.FreeCharQueue();
}

int ShareData::Render()
{
    // No scene, or a switch pending: nothing is drawn or shown this frame.
    if (!HasNoPendingSwitch())
        return 1;
    if (!SceneManager::Render())
        return 0;
    GetCurrent()->PostRender();
    // An unbalanced state stack makes Present fail, which ends the main loop.
    return m_Device.Present();
}
