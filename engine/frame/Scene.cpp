#include "engine/frame/Scene.h"

#include "engine/core/Log.h"

Scene::Scene() : m_bConstructed(1), m_fSceneTime(0.0f), m_pShareData(nullptr) { Scene::Reset(); }

// Release is called as this class's own version: a derived part is already gone here.
Scene::~Scene() { Scene::Release(); }

int Scene::Reset()
{
    m_strNextScene.Empty();
    m_pShareData = nullptr;
    return 1;
}

int Scene::Release() { return 1; }

int Scene::OnLoadProgress(float) { return 1; }

void LogSceneEntered(const Scene* pScene) { LogF("Scene %s entered", pScene->m_strName.GetBuffer()); }

void LogSceneLeft(const Scene* pScene) { LogF("Scene %s left", pScene->m_strName.GetBuffer()); }
