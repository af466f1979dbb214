/*
 * Keeps the registered scenes sorted by name and drives one of them per frame. A scene asks for a
 * switch through m_strNextScene; Update carries it out with Leave, a table lookup and Enter, then
 * updates the scene it ended on, and Render draws nothing while a request is open. A scene must be
 * made current before the first Update, which otherwise returns 0. The table owns the scenes,
 * while m_pCurrent merely points into it.
 */
#include "engine/frame/SceneManager.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/frame/Scene.h"
#include "engine/frame/ShareData.h"
#include "platform/Time.h"

SceneManager::SceneManager()
    : m_pCurrent(nullptr), m_bEnterPending(1), m_fTotalTime(0.0f), m_fFpsClock(0.0f), m_fFpsSample(0.0f),
      m_nFrames(0), m_fFps(0.0f), m_dwStartTick(Platform_GetTickCount())
{
    std::srand(m_dwStartTick);
    SceneManager::ResetTimer();
}

SceneManager::~SceneManager() { DeleteScenes(); }

// Besides the clocks, this forgets the current scene without calling its Leave and arms the Enter
// of the next one; the scene table stays as it is.
void SceneManager::ResetTimer()
{
    m_fTotalTime = 0.0f;
    m_fFpsClock = 0.0f;
    m_fFpsSample = 0.0f;
    m_nFrames = 0;
    m_fFps = 0.0f;
    m_pCurrent = nullptr;
    m_bEnterPending = 1;
}

int SceneManager::Clear()
{
    DeleteScenes();
    ResetTimer();
    return 1;
}

void SceneManager::DeleteScenes()
{
    for (int i = 0; i < m_aScenes.GetCount(); ++i)
    {
        // The scene goes before its entry, because the pointer to it is read from the entry.
        delete m_aScenes[i]->m_pScene;
        delete m_aScenes[i];
    }
    m_aScenes.Clear();
    m_pCurrent = nullptr;
}

// Binary search over the half-open range [nLow, nHigh). With B, D, F in the table, "E" tests D,
// then F, and yields 2, the place to insert it. The result may equal the count, so callers check
// that before they read the entry.
int SceneManager::LowerBound(const String& strName) const
{
    int nLow = 0;
    int nHigh = m_aScenes.GetCount();
    while (nLow < nHigh)
    {
        const int nMid = nLow + (nHigh - nLow) / 2;
        if (m_aScenes[nMid]->m_strName < strName)
            nLow = nMid + 1;
        else
            nHigh = nMid;
    }
    return nLow;
}

// After a 0 the caller must not delete pScene: it was null, already belongs to the table, or has
// been deleted here.
int SceneManager::AddScene(Scene* pScene)
{
    if (!pScene)
        return 0;
    // The same object twice would be deleted twice with the table.
    for (int i = 0; i < m_aScenes.GetCount(); ++i)
    {
        if (m_aScenes[i]->m_pScene == pScene)
            return 0;
    }
    // The entry is filed under the name the scene has now, so the name must be set before
    // registration.
    const String strName = pScene->GetName();
    const int nAt = LowerBound(strName);
    if (nAt < m_aScenes.GetCount() && m_aScenes[nAt]->m_strName == strName)
    {
        // Two scenes under one name: FindScene could reach only one of them.
        // The caller handed the scene over: it must not live on unregistered.
        LogF("Error : a scene named \"%s\" is already registered; the second one is dropped", strName.GetBuffer());
        delete pScene;
        return 0;
    }
    SceneEntry* pEntry = new SceneEntry;
    pEntry->m_strName = strName;
    pEntry->m_pScene = pScene;
    m_aScenes.InsertAt(nAt, pEntry);
    // Null for a bare scene manager (only the engine's own tests make one).
    pScene->m_pShareData = dynamic_cast<ShareData*>(this);
    return 1;
}

Scene* SceneManager::FindScene(const String& strName) const
{
    const int nAt = LowerBound(strName);
    if (nAt < m_aScenes.GetCount() && m_aScenes[nAt]->m_strName == strName)
        return m_aScenes[nAt]->m_pScene;
    return nullptr;
}

void SceneManager::SetCurrent(Scene* pScene)
{
    // A failed lookup arrives here as null, so SetCurrentByName with an unknown name leaves the
    // current scene running.
    if (!pScene)
        return;
    m_pCurrent = pScene;
    m_bEnterPending = 1;
}

void SceneManager::SetCurrentByName(const String& strName) { SetCurrent(FindScene(strName)); }

int SceneManager::HasNoPendingSwitch() const
{
    if (!m_pCurrent)
        return 0;
    return m_pCurrent->m_strNextScene.IsEmpty() ? 1 : 0;
}

int SceneManager::Update(float fElapsedTime, int bPaused)
{
    m_fFpsClock += fElapsedTime;
    m_nFrames += 1;
    // The rate is averaged over at least one second, paused time included: 61 frames in 1.02 s
    // give about 59.8.
    if (m_fFpsClock - m_fFpsSample >= 1.0f)
    {
        m_fFps = static_cast<float>(m_nFrames) / (m_fFpsClock - m_fFpsSample);
        m_nFrames = 0;
        m_fFpsSample = m_fFpsClock;
    }
    if (!bPaused)
        m_fTotalTime += fElapsedTime;

    if (!m_pCurrent)
        return 0;

    // SetCurrent only arms the flag; the first Enter runs here, inside the frame loop.
    if (m_bEnterPending)
    {
        m_pCurrent->m_fSceneTime = 0.0f;
        m_pCurrent->Enter();
        m_bEnterPending = 0;
    }

    int nSwitches = 0;
    // Enter may itself ask for another scene, so the chain is followed until a scene stays.
    while (!m_pCurrent->m_strNextScene.IsEmpty())
    {
        if (nSwitches >= MAX_SWITCHES_PER_UPDATE)
        {
            // The current scene stays entered, so shut-down still leaves it once.
            LogF("Error : more than %d scene switches in one update, last asked for \"%s\"",
                 MAX_SWITCHES_PER_UPDATE, m_pCurrent->m_strNextScene.GetBuffer());
            return 0;
        }
        // The name is copied and then emptied, or the scene would switch away again as soon as it
        // is next entered.
        const String strNext = m_pCurrent->m_strNextScene;
        m_pCurrent->m_strNextScene.Empty();
        m_pCurrent->Leave();
        m_pCurrent->m_fSceneTime = 0.0f;
        ++nSwitches;

        Scene* pNext = FindScene(strNext);
        if (!pNext)
        {
            // "Exit" and "EXIT" end the game on purpose; any other name is a
            // screen that was never registered, and the game would just stop.
            // Either way the log says which screen ended it.
            if (strNext == "Exit")
                LogF("The game ends: %s asked for \"Exit\"", m_pCurrent->m_strName.GetBuffer());
            else if (strNext != "EXIT")
                LogF("Error : no scene is named \"%s\"; the game ends", strNext.GetBuffer());
            // This scene has already been left; clearing the pointer also makes later Update and
            // Render calls return 0.
            m_pCurrent = nullptr;
            return 0;
        }
        m_pCurrent = pNext;
        m_pCurrent->m_fSceneTime = 0.0f;
        m_pCurrent->Enter();
    }

    // The elapsed time passed in the scene that was left, so a newly entered one starts with a
    // step of 0.
    const float fStep = nSwitches > 0 ? 0.0f : fElapsedTime;
    if (!bPaused)
        m_pCurrent->m_fSceneTime += fStep;
    return m_pCurrent->Update(fStep, bPaused) ? 1 : 0;
}

int SceneManager::Render()
{
    if (!m_pCurrent)
        return 0;
    // The scene may have asked for a switch during its own Update. The frame is skipped, and 1
    // keeps the main loop alive until the next Update switches.
    if (!m_pCurrent->m_strNextScene.IsEmpty())
        return 1;
    return m_pCurrent->Render();
}
