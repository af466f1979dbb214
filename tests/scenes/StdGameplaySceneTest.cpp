/*
 * Draws the standard gameplay scene into the device's back buffer and compares whole frames pixel
 * by pixel, counting differences inside and outside the field of eggs. Update clears the buffer
 * and advances the clock, and Render draws on top, so a frame is valid after the two calls in that
 * order. The tests cover the scene without its panel sprite, with one lent to it, and without the
 * data folder.
 */
#include "scenes/StdGameplayScene.h"

#include "tests/scenes/SceneTestHost.h"
#include "engine/core/Color.h"
#include "engine/graphics/Sprite.h"
#include "gui/GuiResources.h"

#include <vector>

namespace
{
namespace fs = std::filesystem;

class StdGameplaySceneTest : public SceneTestHost
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(fs::path(VZ_RUN_DIR) / "Data" / "Gems.kvp")) << "no generated eggs in " << VZ_RUN_DIR;
        m_pScene = AddScene<StdGameplayScene>("STD_GAMEPLAY");
    }

    // Returns a copy, because the next update overwrites the back buffer. It relies on 640 by 480
    // pixels stored without gaps between the rows.
    std::vector<uint16_t> Frame()
    {
        const Surface* pBack = m_pData->m_Device.GetBackBuffer();
        return std::vector<uint16_t>(pBack->GetPixels(), pBack->GetPixels() + 640 * 480);
    }
    // Pixels that differ between two frames, inside or outside the field.
    static int Differ(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int bInside)
    {
        int n = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
            {
                // The field covers x 30 to 512 and y 24 to 458, which is 483 by 435 pixels.
                // bInside has to be exactly 0 or 1, since it is compared with this result.
                const int bIn = x >= 30 && x < 513 && y >= 24 && y < 459;
                if (bIn == bInside && a[y * 640 + x] != b[y * 640 + x])
                    ++n;
            }
        return n;
    }

    StdGameplayScene* m_pScene = nullptr;
};
}

// Its panel sprite is never loaded: the field of eggs shows over the
// background all the same, and only inside the field.
TEST_F(StdGameplaySceneTest, DrawsItsEggsInTheFieldWithoutThePanelSprite)
{
    ASSERT_EQ(m_pScene->Enter(), 1);
    EXPECT_EQ(m_pScene->m_pPanel, nullptr);
    ASSERT_NE(m_pScene->m_pBackground, nullptr);
    for (int c = 0; c < StdGameplayScene::COLUMNS; ++c)
        for (int r = 0; r < StdGameplayScene::ROWS; ++r)
            ASSERT_NE(m_pScene->GetGemSprite(c, r), nullptr) << c << ", " << r;
    EXPECT_NE(m_pScene->GetGemSprite(0, 0), m_pScene->GetGemSprite(1, 0)) << "neighbours differ in colour";

    ASSERT_EQ(m_pScene->Update(0.5f, 0), 1);
    const Color black(0, 0, 0);
    // Checked between Update and Render, while nothing has been drawn yet.
    EXPECT_EQ(m_pData->m_Device.GetBackBuffer()->GetPixels()[0], black.To565()) << "the update clears the screen";
    ASSERT_EQ(m_pScene->Render(), 1);
    EXPECT_TRUE(m_pData->m_Device.IsStateStackEmpty());
    const std::vector<uint16_t> withEggs = Frame();
    m_pData->m_Device.Clear(&black);
    // Draws the background alone at the scene's current clock, so an animated background matches
    // and the eggs are the one difference left.
    m_pScene->m_pBackground->DrawAction(&m_pData->m_Device, 0, Vector2(0.0f, 0.0f), m_pScene->m_fClock);
    const std::vector<uint16_t> background = Frame();
    // About a tenth of the field's 210105 pixels, a loose bound that does not depend on the exact
    // shapes.
    EXPECT_GT(Differ(withEggs, background, 1), 20000) << "no eggs in the field";
    EXPECT_EQ(Differ(withEggs, background, 0), 0) << "drawn outside the field";

    // The eggs move with the clock.
    m_pScene->Update(0.3f, 0);
    m_pScene->Render();
    EXPECT_GT(Differ(Frame(), withEggs, 1), 0);
    m_pScene->Leave();
    EXPECT_EQ(m_pScene->m_pBackground, nullptr);
    EXPECT_EQ(m_pScene->GetGemSprite(0, 0), nullptr);
}

// Given a panel, the frame goes around the field.
TEST_F(StdGameplaySceneTest, APanelSpriteFramesTheField)
{
    ASSERT_EQ(GuiResources::Load(), 1);
    ASSERT_EQ(m_pScene->Enter(), 1);
    // A time step of 0 keeps the eggs where they are, so the two frames compared here differ by
    // the panel alone.
    m_pScene->Update(0.0f, 0);
    m_pScene->Render();
    const std::vector<uint16_t> plain = Frame();
    m_pScene->m_pPanel = GuiResources::GetSprites()->FindSprite("DIALOG_001");
    ASSERT_NE(m_pScene->m_pPanel, nullptr);
    m_pScene->Update(0.0f, 0);
    m_pScene->Render();
    EXPECT_GT(Differ(Frame(), plain, 0), 1000) << "no frame around the field";
    EXPECT_TRUE(m_pData->m_Device.IsStateStackEmpty());
    // The sprite is borrowed from GuiResources, so the scene lets go of it before Release.
    m_pScene->m_pPanel = nullptr;
    m_pScene->Leave();
    GuiResources::Release();
}

// Without its data it draws nothing and runs on.
TEST_F(StdGameplaySceneTest, RunsWithoutItsData)
{
    // The host's data folder holds links: they go, never what they point to.
    fs::remove_all("Data");
    ASSERT_EQ(m_pScene->Enter(), 1);
    EXPECT_EQ(m_pScene->m_pBackground, nullptr);
    // Several frames, so that a state left on the device's stack would add up and show in the
    // check below.
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_EQ(m_pScene->Update(0.05f, 0), 1);
        ASSERT_EQ(m_pScene->Render(), 1);
    }
    EXPECT_TRUE(m_pData->m_Device.IsStateStackEmpty());
    m_pScene->Leave();
}
