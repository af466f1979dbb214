#pragma once

#include "engine/core/String.h"
#include "engine/graphics/LoadProgressListener.h"

class ShareData;

// One screen of the game, registered once by name and kept for the whole run.
// A scene asks for another by writing its name into m_strNextScene; the scene
// manager switches on its next update (Leave of this one, Enter of the next).
class Scene : public LoadProgressListener
{
public:
    Scene();
    virtual ~Scene();

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    virtual int Reset();
    virtual int Release();
    // Results of Enter and Leave are ignored.
    virtual int Enter() = 0;
    virtual int Leave() = 0;
    // 0 from either ends the main loop.
    virtual int Update(float fElapsedTime, int bPaused) = 0;
    virtual int Render() = 0;
    virtual int Hook() { return 1; }
    // After Render, before the frame is shown.
    virtual void PostRender() {}
    // Progress of a collection preloaded through the image cache, 0..1.
    int OnLoadProgress(float fLevel) override;

    String GetName() const { return m_strName; }
    String GetNextSceneName() const { return m_strNextScene; }
    ShareData* GetShareData() const { return m_pShareData; }

    String m_strName;
    int m_bConstructed;
    String m_strNextScene;
    float m_fSceneTime;
    ShareData* m_pShareData;
};

// "Scene NAME entered" and "Scene NAME left" in the daily log, so that a
// run's log shows the way the player went through every screen.
void LogSceneEntered(const Scene* pScene);
void LogSceneLeft(const Scene* pScene);
