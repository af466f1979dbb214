#pragma once

#include <cstdint>

#include "engine/core/Array.h"
#include "engine/frame/SceneEntry.h"
#include "engine/core/String.h"

class Scene;

// Owns every scene in a table sorted by name and runs the current one.
class SceneManager
{
public:
    // A chain of switches longer than this inside one update is a fault
    // (scenes asking for each other from Enter forever): the loop ends.
    static constexpr int MAX_SWITCHES_PER_UPDATE = 64;

    SceneManager();
    virtual ~SceneManager();

    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    virtual void ResetTimer();
    virtual int Clear();
    // Switches pending scenes, then updates the current one; 0 ends the main loop.
    virtual int Update(float fElapsedTime, int bPaused);
    virtual int Render();

    // Takes ownership of pScene in every case: a duplicate name is deleted; 0 then.
    int AddScene(Scene* pScene);
    // Exact, case-sensitive name; null when absent.
    Scene* FindScene(const String& strName) const;
    void SetCurrent(Scene* pScene);
    void SetCurrentByName(const String& strName);
    Scene* GetCurrent() const { return m_pCurrent; }
    // 0 without a current scene or while it asks for a switch.
    int HasNoPendingSwitch() const;
    int GetSceneCount() const { return m_aScenes.GetCount(); }
    float GetFps() const { return m_fFps; }
    float GetTotalTime() const { return m_fTotalTime; }

protected:
    void DeleteScenes();
    // Index of the first entry whose name is not below strName.
    int LowerBound(const String& strName) const;

    Array<SceneEntry*> m_aScenes;
    Scene* m_pCurrent;
    int m_bEnterPending;
    float m_fTotalTime;
    float m_fFpsClock;
    float m_fFpsSample;
    int m_nFrames;
    float m_fFps;
    uint32_t m_dwStartTick;
};
