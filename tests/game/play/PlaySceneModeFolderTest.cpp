#include "tests/game/play/PlaySceneFixture.h"

// The mode folder is made when the stage is entered and when a record is
// saved, not on every frame: removed during play, it stays away until the
// stage's end makes it again for its record.
TEST_F(PlaySceneTest, TheModeFolderIsMadeForTheSaveNotEveryFrame)
{
    ProgressSetup setup;
    setup.nMode = GAME_MODE_RELAX;
    setup.nStage = 2;
    WriteProgress(setup);
    TestPlayScene scene;
    EnterScene(scene, GAME_MODE_RELAX);
    const std::string strFolder = DiskFolder(GAME_MODE_RELAX);
    ASSERT_TRUE(std::filesystem::is_directory(strFolder));
    RunUntil(scene, 6.0f);

    std::filesystem::remove_all(strFolder);
    for (int i = 0; i < 20; ++i)
        Frame(scene, 0.05f);
    EXPECT_FALSE(std::filesystem::exists(strFolder));

    RunUntil(scene, 311.0f, 0.1f);
    EXPECT_STREQ("SCENE_SHOW_RESULT", scene.m_strNextScene.GetBuffer());
    GameProgress saved;
    ASSERT_EQ(1, saved.LoadFromFile((Folder(GAME_MODE_RELAX) + "Current.Opt").c_str()));
    EXPECT_EQ(3, saved.GetStage());
    scene.Leave();
}
