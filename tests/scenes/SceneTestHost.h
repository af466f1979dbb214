#pragma once

#include "engine/core/Point.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/frame/InputState.h"
#include "engine/frame/Scene.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteLayer.h"
#include "game/GameShareData.h"
#include "gui/Dialog.h"
#include "gui/WindowContainerVZ.h"
#include "scenes/FadeTransition.h"
#include "tools/screens/GameDataLinks.h"
#include "tests/support/FindControl.h"
#include "tests/support/MediaTestUtil.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// A scratch run folder that sees the generated data (LinkGameData), and the
// game's shared data with a back buffer, hosting the scenes under test by
// their registered names.
class SceneTestHost : public ::testing::Test
{
protected:
    SceneTestHost()
        : m_Scratch("scenes_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                    "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name())
    {
        mediatest::EnableLog();
        LinkGameData(VZ_RUN_DIR, ".");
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

    // A mouse event of the frame at pt.
    static MouseEvent SetEvent(const Point& pt)
    {
        MouseEvent e;
        e.bSet = 1;
        e.pt = pt;
        return e;
    }

    // The middle of the control on the screen.
    static Point Centre(Window* pControl)
    {
        Vector2 corner;
        pControl->LocalToScreen(corner, Vector2(0.0f, 0.0f));
        return Point(static_cast<int>(corner.x) + pControl->m_nWidth / 2,
                     static_cast<int>(corner.y) + pControl->m_nHeight / 2);
    }

    // The pointer moves to pt, presses and releases there, a frame of fStep each.
    void PointerClick(Scene* pScene, const Point& pt, float fStep)
    {
        InputState& input = m_pData->m_InputState;
        input.m_aMouse[MOUSE_MOVE] = SetEvent(pt);
        pScene->Update(fStep, 0);
        input.m_aMouse[MOUSE_LBUTTON_DOWN] = SetEvent(pt);
        pScene->Update(fStep, 0);
        input.m_aMouse[MOUSE_LBUTTON_UP] = SetEvent(pt);
        pScene->Update(fStep, 0);
    }

    // Frames of fStep until the fade-in has played, at most 200; then the scene runs.
    static void RunFadeIn(Scene* pScene, const FadeTransition& fade, float fStep)
    {
        for (int i = 0; i < 200 && fade.m_nState == FadeTransition::STATE_FADE_IN; ++i)
            pScene->Update(fStep, 0);
        ASSERT_EQ(fade.m_nState, FadeTransition::STATE_RUNNING);
    }

    // Frames of fStep until the scene names its next scene, at most
    // nMostFrames; "" when it never does.
    static std::string RunUntilNextScene(Scene* pScene, float fStep, int nMostFrames)
    {
        for (int i = 0; i < nMostFrames && pScene->m_strNextScene.IsEmpty(); ++i)
            pScene->Update(fStep, 0);
        return pScene->m_strNextScene.GetBuffer();
    }

    // The generated data taken away: "Data" is an empty folder.
    static void RemoveGameData()
    {
        std::filesystem::remove_all("Data");
        std::filesystem::create_directory("Data");
    }

    // nFrames frames of fStep, each updated and drawn; every call returns 1.
    static void ExpectFramesRun(Scene* pScene, float fStep, int nFrames)
    {
        for (int i = 0; i < nFrames; ++i)
        {
            EXPECT_EQ(pScene->Update(fStep, 0), 1);
            EXPECT_EQ(pScene->Render(), 1);
        }
    }

    // Every control under the container has a size from its image and lies
    // inside its parent and on the screen: the screen's data placed it.
    static void ExpectEveryControlPlaced(WindowContainerVZ* pContainer, int nParentWidth = 640, int nParentHeight = 480)
    {
        for (int i = 0; i < pContainer->GetChildCount(); ++i)
        {
            Window* p = pContainer->GetChild(i);
            // A veiled dialog's picture spans the screen around it: its card
            // is what is placed.
            int nWidth = p->m_nWidth, nHeight = p->m_nHeight;
            Rect card;
            if (GetVeiledCard(p, &card))
            {
                nWidth = card.Width();
                nHeight = card.Height();
            }
            SCOPED_TRACE(testing::Message() << "control 0x" << std::hex << p->m_nID << std::dec << " at " << p->m_nX
                                            << "," << p->m_nY << " size " << nWidth << "x" << nHeight);
            EXPECT_GT(nWidth, 0);
            EXPECT_GT(nHeight, 0);
            EXPECT_GE(p->m_nX, 0);
            EXPECT_GE(p->m_nY, 0);
            EXPECT_LE(p->m_nX + nWidth, nParentWidth);
            EXPECT_LE(p->m_nY + nHeight, nParentHeight);
            Vector2 corner;
            p->LocalToScreen(corner, Vector2(static_cast<float>(nWidth), static_cast<float>(nHeight)));
            EXPECT_LE(corner.x, 640.0f);
            EXPECT_LE(corner.y, 480.0f);
            if (p->IsContainer())
                ExpectEveryControlPlaced(static_cast<WindowContainerVZ*>(p), nWidth, nHeight);
        }
    }

    // The card, the first layer at time 0, of a dialog whose picture carries a
    // veil (its "VEIL" layers); 0 for any other control.
    static int GetVeiledCard(Window* pWindow, Rect* pCard)
    {
        Dialog* pDialog = dynamic_cast<Dialog*>(pWindow);
        const Sprite* pSkin = pDialog ? pDialog->GetSkin() : nullptr;
        const SpriteAction* pImage = pSkin ? pSkin->GetAction(0) : nullptr;
        if (!pImage || pImage->GetLayerCount() < 2)
            return 0;
        const SpriteLayer* pLast = pImage->GetLayer(pImage->GetLayerCount() - 1);
        return pLast && pLast->GetName() == "VEIL" && pImage->GetLayer(0)->GetBounds(pCard, 0.0f);
    }

    // Where a dialog's card, the first layer of its picture, stands on the
    // screen now; empty without a picture.
    static Rect CardOnScreen(Dialog* pDialog)
    {
        const Sprite* pSkin = pDialog->GetSkin();
        const SpriteAction* pImage = pSkin ? pSkin->GetAction(0) : nullptr;
        const SpriteLayer* pCard = pImage ? pImage->GetLayer(0) : nullptr;
        Rect rc;
        if (!pCard || !pCard->GetBounds(&rc, pDialog->m_fAnimTime))
            return Rect();
        Vector2 v;
        pDialog->LocalToScreen(v, Vector2(static_cast<float>(rc.left), static_cast<float>(rc.top)));
        rc.SetXYWH(static_cast<int>(v.x), static_cast<int>(v.y), rc.right - rc.left, rc.bottom - rc.top);
        return rc;
    }

    // 1 when the generated data is there to run the screens on.
    static int HaveGameData() { return std::filesystem::exists(std::filesystem::path(VZ_RUN_DIR) / "Data" / "Title.spr"); }

    ScratchFolder m_Scratch;
    std::unique_ptr<GameShareData> m_pData;
};
