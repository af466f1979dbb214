// The walk through every screen of the game, one entry per picture. A new
// screen is one more entry: the inputs that lead there from the screen
// before it, and the name of its picture.
#include "tools/screens/ScreenSteps.h"

#include "engine/core/FileWriter.h"
#include "engine/core/PackedFileWriter.h"
#include "engine/core/StreamString.h"
#include "engine/core/StreamValues.h"
#include "engine/frame/Application.h"
#include "engine/frame/Scene.h"
#include "game/AchievementTable.h"
#include "game/Board.h"
#include "game/GameShareData.h"
#include "game/GameMode.h"
#include "game/GameProgress.h"
#include "game/HallOfFame.h"
#include "game/ReplayList.h"
#include "game/SceneNames.h"
#include "game/play/PlayScene.h"
#include "gui/ImageDialogEx.h"
#include "platform/Files.h"
#include "platform/VirtualKeys.h"
#include "scenes/HallOfFameScene.h"
#include "scenes/HighScoreScene.h"
#include "scenes/LoadReplayScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/OptionScene.h"
#include "scenes/SelectProfileScene.h"
#include "scenes/ShowResultScene.h"
#include "scenes/UpgradeOptionScene.h"
#include "tools/screens/GameJourney.h"

namespace
{
PlayScene* CurrentPlay(GameJourney& journey) { return dynamic_cast<PlayScene*>(journey.GetScene()); }

// The next removal of the stage reaches "1,000 Vuzizidu" and brings up its pop-up.
int ComeNearThousandEggs(GameJourney& journey)
{
    GameShareData* pShare = journey.GetApplication()
                                ? dynamic_cast<GameShareData*>(journey.GetApplication()->GetShareData())
                                : nullptr;
    if (!pShare)
        return 0;
    const String strPath = HallOfFame::GetPlayerFilePath(*pShare);
    HallOfFame record;
    record.LoadFromFile(strPath);
    record.SetValue(GetAchievementThreshold(ACHIEVEMENT_EGGS_1000) - 1, ACHIEVEMENT_EGGS_1000);
    return record.SaveToFile(strPath);
}

// Clicks the first group of two or more eggs, as a player aiming at it.
int ClickEggGroup(GameJourney& journey)
{
    PlayScene* pPlay = CurrentPlay(journey);
    Board* pBoard = pPlay ? pPlay->GetBoard() : nullptr;
    if (!pBoard)
        return 0;
    for (int y = 0; y < pBoard->GetRows(); ++y)
    {
        for (int x = 0; x < pBoard->GetColumns(); ++x)
        {
            if (pBoard->GroupSizeAt(x, y) < 2)
                continue;
            journey.Click(static_cast<int>(pPlay->m_vBoardOrigin.x) + x * pBoard->GetCellWidth() +
                              pBoard->GetCellWidth() / 2,
                          static_cast<int>(pPlay->m_vBoardOrigin.y) + y * pBoard->GetCellHeight() +
                              pBoard->GetCellHeight() / 2);
            return 1;
        }
    }
    return 0;
}

// The pop-up on the screen, achievement or tutorial page; null when none is.
ImageDialogEx* OpenPopup(GameJourney& journey)
{
    PlayScene* pPlay = CurrentPlay(journey);
    if (!pPlay)
        return nullptr;
    const int nAchievement = pPlay->m_nOpenAchievementPopup;
    if (nAchievement >= 0 && nAchievement < PlayScene::POPUP_ACHIEVEMENTS)
        return pPlay->m_pAchievementPopupIn[nAchievement];
    const int nPage = pPlay->m_nOpenTutorialPopup;
    if (nPage >= 0 && nPage < PlayScene::TUTORIAL_COUNT)
        return pPlay->m_pTutorialPopupIn[nPage];
    return nullptr;
}

// Presses each pop-up as soon as it takes a press, until the stage has run
// on for a second without one (the next page may follow the last at once).
int PressPopups(GameJourney& journey)
{
    const float fTimeout = 30.0f, fCalm = 1.0f;
    float fWithout = 0.0f;
    for (float t = 0.0f; t < fTimeout && fWithout < fCalm; t += GameJourney::FRAME_STEP)
    {
        ImageDialogEx* pPopup = OpenPopup(journey);
        fWithout = pPopup ? 0.0f : fWithout + GameJourney::FRAME_STEP;
        if (pPopup && pPopup->IsEnabled() && journey.ClickWindow(pPopup))
            continue;
        if (!journey.RunFrame())
            return 0;
    }
    return fWithout >= fCalm;
}

// Escape until the quit dialog is up: a page that opens first holds the
// stage and takes no key, so it is pressed away and Escape comes again.
int OpenQuitDialog(GameJourney& journey)
{
    for (int nTry = 0; nTry < 10; ++nTry)
    {
        PlayScene* pPlay = CurrentPlay(journey);
        if (!pPlay)
            return 0;
        if (pPlay->m_bQuitRequested)
            return 1;
        if (!PressPopups(journey))
            return 0;
        journey.PressKey(VKEY_ESCAPE);
        if (!journey.RunFor(0.2f))
            return 0;
    }
    return 0;
}

// The gauge all but empty, as a long rest over the board leaves it: the
// stage ends in a game over once the pages that may open on the way are
// pressed away.
int RunOutTheGauge(GameJourney& journey)
{
    PlayScene* pPlay = CurrentPlay(journey);
    if (!pPlay)
        return 0;
    pPlay->m_fGauge = 0.001f;
    for (float t = 0.0f; t < 30.0f; t += GameJourney::FRAME_STEP)
    {
        if (journey.GetSceneName() == SCENE_NAME_SHOW_RESULT)
            return 1;
        ImageDialogEx* pPopup = OpenPopup(journey);
        if (pPopup && pPopup->IsEnabled() && journey.ClickWindow(pPopup))
            continue;
        if (!journey.RunFrame())
            return 0;
    }
    return 0;
}

// A Classic table of small scores, so that the stage's few points earn a row
// and the name entry shows.
int LowerTheClassicScores(GameJourney&)
{
    const char* const apNames[] = {"AAA", "BBB", "CCC", "DDD", "EEE"};
    const int aClassic[] = {5, 4, 3, 2, 1};
    const int aShort[] = {5000000, 2500000, 1000000, 500000, 200000};
    FileWriter writer;
    if (!writer.Open("data\\hscore.dat", 4096, 0))
        return 0;
    for (const int* pScores : {aClassic, aShort})
    {
        WriteInt32(writer, HighScoreScene::TABLE_ROWS);
        for (int i = 0; i < HighScoreScene::TABLE_ROWS; ++i)
        {
            WriteString(writer, apNames[i]);
            WriteInt32(writer, pScores[i]);
        }
    }
    return writer.Close();
}

// Replays saved earlier: one under the name the result offers, so that
// saving this one asks whether to replace it, and, listed first, a long
// game's, whose panel shows the widest numbers.
int WriteReplay(const char* pszName, int nBeganSummary, int nEndedSummary)
{
    GameProgress began, ended;
    for (GameProgress* p : {&began, &ended})
    {
        p->SetMode(GAME_MODE_CLASSIC);
        p->SetStage(1);
    }
    began.SetSummaryScore(nBeganSummary);
    ended.SetSummaryScore(nEndedSummary);
    PackedFileWriter writer;
    if (!writer.Open(ReplayList::GetPathOfName(pszName), 4096, 0))
        return 0;
    // The stage as it ended and as it began.
    ended.Write(writer);
    began.Write(writer);
    return writer.Close();
}

int KeepEarlierReplays(GameJourney&)
{
    Platform_CreateFolder(ReplayList::FOLDER);
    return WriteReplay("Replay", 0, 0) && WriteReplay("A Long Game", 999999999, 2147483647);
}

// The scene no screen leads to, asked for as a screen asks for the next.
int AskForDemoField(GameJourney& journey)
{
    Scene* pScene = journey.GetScene();
    if (!pScene)
        return 0;
    pScene->m_strNextScene = SCENE_NAME_STD_GAMEPLAY;
    return 1;
}

// Button ids of the screens.
const int MODE_CLASSIC = static_cast<int>(MainMenuScene::ID_MODE_BASE + 1);
const int MODE_REPLAYS = static_cast<int>(MainMenuScene::ID_MODE_BASE + 4);
const int MODE_HALL_OF_FAME = static_cast<int>(MainMenuScene::ID_MODE_BASE + 5);
const int TROPHY_THOUSAND_EGGS = static_cast<int>(HallOfFameScene::ID_TROPHY_BASE + ACHIEVEMENT_EGGS_1000);
const int VIEW_THOUSAND_EGGS = static_cast<int>(HallOfFameScene::ID_ENLARGE_BASE + ACHIEVEMENT_EGGS_1000);

const ScreenShot SCREENS[] = {
    {"loading", {WaitScene(SCENE_NAME_LOAD), Wait(1.5f)}},
    {"title", {WaitScene(SCENE_NAME_TITLE), Wait(2.5f)}},
    // With no player yet the players' screen only asks for a name.
    {"players_first_name", {Key(VKEY_RETURN), WaitScene(SCENE_NAME_SELECT_PROFILE), Wait(0.5f), Type("Alice")}},
    // Halfway through the fade from black, where a gradient's bands would show.
    {"main_menu_fading_in", {Click(SelectProfileScene::ID_NAME_OK), WaitScene(SCENE_NAME_MAIN_MENU), Wait(0.3f)}},
    {"main_menu", {Wait(1.2f)}},
    {"main_menu_exit", {Click(MainMenuScene::ID_EXIT), Wait(0.3f)}},
    {"players", {Click(MainMenuScene::ID_EXIT_NO), Click(MainMenuScene::ID_CHANGE_PLAYER),
                 WaitScene(SCENE_NAME_SELECT_PROFILE), Wait(0.5f)}},
    // The current player is named, not chosen: Rename and Delete wait for a pick in the list.
    {"players_rename", {ClickIn(SelectProfileScene::ID_LIST, 40, SelectProfileScene::ROW_HEIGHT / 2),
                        Click(SelectProfileScene::ID_EDIT), Wait(0.3f)}},
    {"players_delete", {Click(SelectProfileScene::ID_NAME_CANCEL), Click(SelectProfileScene::ID_DELETE), Wait(0.3f)}},
    {"players_add", {Click(SelectProfileScene::ID_NO), Click(SelectProfileScene::ID_ADD), Wait(0.3f)}},
    {"players_enter_name", {Click(SelectProfileScene::ID_NAME_OK), Wait(0.3f)}},
    {"players_duplicate", {Click(SelectProfileScene::ID_MESSAGE_OK), Click(SelectProfileScene::ID_NAME_EDIT),
                           Type("alice"), Click(SelectProfileScene::ID_NAME_OK), Wait(0.3f)}},
    {"main_menu_modes", {Click(SelectProfileScene::ID_MESSAGE_OK), Click(SelectProfileScene::ID_NAME_CANCEL),
                         Click(SelectProfileScene::ID_CANCEL),
                         WaitScene(SCENE_NAME_MAIN_MENU), Wait(1.2f), Click(MainMenuScene::ID_PLAY), Wait(0.3f)}},
    {"main_menu_mode_help", {Hover(MODE_CLASSIC), Wait(0.4f)}},
    {"shop_new_game", {Click(MODE_CLASSIC), WaitScene(SCENE_NAME_UPGRADE_OPTION), Wait(1.5f)}},
    {"shop", {Wait(3.0f), Hover(UpgradeOptionScene::ID_BOARD), Wait(0.3f)}},
    {"main_menu_saved_game", {Click(UpgradeOptionScene::ID_EXIT), WaitScene(SCENE_NAME_MAIN_MENU), Wait(1.2f),
                              Click(MainMenuScene::ID_PLAY), Click(MODE_CLASSIC), Wait(0.3f)}},
    {"play_ready", {Click(MainMenuScene::ID_CONTINUE), WaitScene(SCENE_NAME_UPGRADE_OPTION), Wait(1.5f),
                    Call(ComeNearThousandEggs), Click(UpgradeOptionScene::ID_PLAY), WaitScene(SCENE_NAME_PLAY),
                    Wait(2.0f)}},
    // A player's first stage opens with the tutorial's pages.
    {"play_tutorial", {Wait(4.5f)}},
    {"play", {Call(PressPopups), Wait(0.5f)}},
    {"play_achievement", {Call(ClickEggGroup), Wait(1.2f)}},
    {"play_quit", {Call(PressPopups), Wait(1.0f), Call(OpenQuitDialog), Wait(1.0f)}},
    // No: the stage goes on until the gauge runs dry, and the game is over.
    {"result", {ClickText("No"), Wait(0.5f), Call(LowerTheClassicScores), Call(KeepEarlierReplays),
                Call(RunOutTheGauge), Wait(1.5f)}},
    {"result_save", {Click(ShowResultScene::ID_SAVE_REPLAY), Wait(0.3f)}},
    // The name offered is taken by the replay kept before.
    {"result_replace", {Click(ShowResultScene::ID_SAVE), Wait(0.3f)}},
    // Replaced; the save leaves for the high scores.
    {"high_scores_entry", {Click(ShowResultScene::ID_REPLACE), WaitScene(SCENE_NAME_HIGH_SCORE), Wait(0.5f),
                           Type("Alice")}},
    // The new row flashes: shown in the second half of each second.
    {"high_scores", {Click(HighScoreScene::ID_OK), Wait(0.7f)}},
    {"high_scores_reset", {Click(HighScoreScene::ID_RESET), Wait(0.3f)}},
    {"main_menu_after_play", {Click(HighScoreScene::ID_NO), Click(HighScoreScene::ID_BACK),
                              WaitScene(SCENE_NAME_MAIN_MENU), Wait(1.5f)}},
    // The long game's replay, chosen: its panel shows beside the list.
    {"replays", {Click(MainMenuScene::ID_PLAY), Click(MODE_REPLAYS), WaitScene(SCENE_NAME_LOAD_REPLAY), Wait(1.5f),
                 ClickIn(LoadReplayScene::ID_LIST, 40, 15), Wait(0.3f)}},
    {"replays_delete", {Click(LoadReplayScene::ID_DELETE), Wait(0.3f)}},
    {"options", {Click(LoadReplayScene::ID_DELETE_CANCEL), Click(LoadReplayScene::ID_CANCEL),
                 WaitScene(SCENE_NAME_MAIN_MENU), Wait(1.5f), Click(MainMenuScene::ID_OPTION),
                 WaitScene(SCENE_NAME_OPTION), Wait(1.0f)}},
    {"credits", {Click(OptionScene::ID_ACCEPT), WaitScene(SCENE_NAME_MAIN_MENU), Wait(1.2f),
                 Click(MainMenuScene::ID_CREDIT), WaitScene(SCENE_NAME_CREDIT), Wait(6.0f)}},
    {"hall_of_fame", {ClickAt(320, 240), WaitScene(SCENE_NAME_MAIN_MENU), Wait(1.2f), Click(MainMenuScene::ID_PLAY),
                      Click(MODE_HALL_OF_FAME), WaitScene(SCENE_NAME_HALL_OF_FAME), Wait(1.5f)}},
    // The stage above reached "1,000 Vuzizidu": its trophy opens its view.
    {"hall_of_fame_trophy", {Click(TROPHY_THOUSAND_EGGS), Wait(1.0f)}},
    // No screen leads to the demo field; the walk asks for it by its name.
    {"demo_field", {Click(VIEW_THOUSAND_EGGS), Wait(0.5f), Click(HallOfFameScene::ID_BACK),
                    WaitScene(SCENE_NAME_MAIN_MENU), Wait(1.2f), Call(AskForDemoField),
                    WaitScene(SCENE_NAME_STD_GAMEPLAY), Wait(1.0f)}},
};
}

const ScreenShot* GetScreenShots(int* pCount)
{
    *pCount = static_cast<int>(sizeof(SCREENS) / sizeof(SCREENS[0]));
    return SCREENS;
}

int RunStep(GameJourney& journey, const Step& step, const char** pWhy)
{
    int x = 0, y = 0;
    switch (step.nKind)
    {
    case STEP_WAIT_SCENE:
        *pWhy = "the scene did not come";
        return journey.RunUntilScene(step.pszText, step.fSeconds);
    case STEP_WAIT:
        *pWhy = "the game ended";
        return journey.RunFor(step.fSeconds);
    case STEP_CLICK:
    case STEP_HOVER:
        *pWhy = "no such control shown and enabled";
        if (!journey.ControlCentre(step.nValue, &x, &y))
            return 0;
        if (step.nKind == STEP_CLICK)
            journey.Click(x, y);
        else
            journey.MoveTo(x, y);
        return journey.IsRunning();
    case STEP_CLICK_TEXT:
        *pWhy = "no control with that label shown and enabled";
        return journey.ClickWindow(journey.FindLabelled(step.pszText));
    case STEP_CLICK_AT:
        journey.Click(step.nX, step.nY);
        *pWhy = "the game ended";
        return journey.IsRunning();
    case STEP_CLICK_IN:
        *pWhy = "no such control shown and enabled";
        if (!journey.ControlCorner(step.nValue, &x, &y))
            return 0;
        journey.Click(x + step.nX, y + step.nY);
        return journey.IsRunning();
    case STEP_KEY:
        journey.PressKey(static_cast<unsigned int>(step.nValue));
        *pWhy = "the game ended";
        return journey.IsRunning();
    case STEP_TYPE:
        journey.Type(step.pszText);
        *pWhy = "the game ended";
        return journey.IsRunning();
    case STEP_CALL:
        *pWhy = "its set-up failed";
        return step.pFunc && step.pFunc(journey) && journey.IsRunning();
    default:
        return 1;
    }
}
