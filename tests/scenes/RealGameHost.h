#pragma once

#include "game/GameApp.h"
#include "game/GameShareData.h"
#include "tests/scenes/SceneTestHost.h"

#include <string>

// The real game's application on the host's scratch run folder, made as the
// program makes it, with ALICE as its player.
class RealGameHost : public SceneTestHost
{
protected:
    void StartGame()
    {
        MakePlayer("ALICE");
        ASSERT_EQ(m_App.CreateShareData(), 1);
        m_App.Init(nullptr, 0);
        ASSERT_EQ(m_App.CreateScenes(0), 1);
        m_pGame = m_App.GetGameShareData();
        m_pGame->m_strPlayerName = "ALICE";
    }

    // The name of the screen the game is on.
    std::string Current() const { return m_pGame->GetCurrent()->GetName().GetBuffer(); }

    GameApp m_App;
    GameShareData* m_pGame = nullptr;
};
