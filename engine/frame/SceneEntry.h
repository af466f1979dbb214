#pragma once

#include "engine/core/String.h"

class Scene;

// One entry of the scene table; the table owns both the entry and the scene.
struct SceneEntry
{
    String m_strName;
    Scene* m_pScene;
};
