#pragma once

#include "engine/frame/Scene.h"
#include "game/GameShareData.h"
#include "gui/WindowContainerVZ.h"
#include "tests/support/MediaTestUtil.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// A scratch run folder whose "Data" and "KTZ" are links to the generated
// data, and the game's shared data with a back buffer, hosting the scenes
// under test by their registered names.
class SceneTestHost : public ::testing::Test
{
protected:
    SceneTestHost()
        : m_Scratch("scenes_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                    "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name())
    {
        mediatest::EnableLog();
        const std::filesystem::path run(VZ_RUN_DIR);
        for (const char* pszFolder : {"Data", "KTZ"})
        {
            std::error_code ec;
            std::filesystem::create_directory_symlink(run / pszFolder, pszFolder, ec);
        }
        m_pData = std::make_unique<GameShareData>();
        m_pData->m_Device.Create(0);
    }

    // Registered under its name; the shared data owns it.
    template <class T> T* AddScene(const char* pszName)
    {
        T* pScene = new T;
        pScene->m_strName = pszName;
        m_pData->AddScene(pScene);
        return pScene;
    }

    // A player with a folder of its own, made the current player: games
    // save only into a player's folder.
    void MakePlayer(const char* pszName)
    {
        std::filesystem::create_directories(std::filesystem::path("profile") / pszName);
        m_pData->m_strPlayerName = pszName;
    }

    // The control with that id, anywhere under the container.
    static Window* FindControl(WindowContainerVZ* pContainer, int nID)
    {
        for (int i = 0; i < pContainer->GetChildCount(); ++i)
        {
            Window* pChild = pContainer->GetChild(i);
            if (pChild->m_nID == nID)
                return pChild;
            if (pChild->IsContainer())
            {
                if (Window* pFound = FindControl(static_cast<WindowContainerVZ*>(pChild), nID))
                    return pFound;
            }
        }
        return nullptr;
    }

    // 1 when the generated data is there to run the screens on.
    static int HaveGameData() { return std::filesystem::exists(std::filesystem::path(VZ_RUN_DIR) / "Data" / "Title.spr"); }

    ScratchFolder m_Scratch;
    std::unique_ptr<GameShareData> m_pData;
};
