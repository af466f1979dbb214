/*
 * Brings a visit to the play scene up and takes it down again. Enter resets the fields, loads
 * sprites and fonts, and then lets LoadRecords pick one of three starts: a replay, a saved stage
 * that resumes, or a new stage built from the progress record. Leave writes the records and stage
 * files first and frees the stage afterwards, because saving reads what freeing destroys. The size
 * of "Current.Opt" links the two ends: a bare progress record means a new stage, and anything else
 * is read as a stage to resume.
 */
#include "game/play/PlayScene.h"

#include "engine/frame/CpuClock.h"
#include "engine/core/Log.h"
#include "engine/core/PackedFileReader.h"
#include "engine/core/PackedFileWriter.h"
#include "engine/core/Random.h"
#include "game/Board.h"
#include "game/GameMode.h"
#include "game/GameShareData.h"
#include "game/play/StageBounds.h"
#include "platform/Files.h"
#include "platform/Time.h"

namespace
{
// Used for both width and height of a cell.
const int BOARD_CELL_SIZE = 46;
// The reserved block of a board the play scene makes.
const int NEW_BOARD_BLOCK[9] = {1, 10, 1, 5, 1, 10, 1, 10, 1};
const int MUSIC_PLAY = 1;

void DeleteFileAt(const String& strPath) { Platform_DeleteFile(strPath.GetBuffer()); }
}

// The null pointers matter: Enter, ResetStageFields and the destructor delete these members
// without asking whether a visit ever took place. The stage's real starting values come from
// ResetStageFields.
PlayScene::PlayScene()
    : m_bQuitRequested(0), m_nOpenAchievementPopup(-1), m_nOpenTutorialPopup(-1), m_nClickEggCount(0),
      m_nPerfectCount(0), m_bAllUpgrades(0), m_bPerfectThisClick(0), m_nPerfectColour(-1), m_fReplayClock(0.0f),
      m_bFirstFrame(0), m_nCatchUpDepth(0), m_pCpuClock(nullptr), m_pHallOfFame(nullptr),
      m_pHallOfFameAtStart(nullptr), m_pTutorials(nullptr), m_bReplay(0), m_bReplayAnyFile(0), m_nSeed(0),
      m_fClock(0.0f), m_fElapsedSum(0.0f), m_fDoorTimer(0.0f), m_bEggInHouse(0), m_pBoard(nullptr),
      m_fShownScore(0.0f), m_fPopupTimer(0.0f), m_pBackgroundSprite(nullptr), m_pGemSprite(nullptr),
      m_pCursorSprite(nullptr), m_pSpecialSprite(nullptr), m_pTextSprite(nullptr), m_fGauge(0.0f), m_bMouseMoved(0),
      m_bButtonDown(0), m_bButtonUp(0), m_bButtonHeld(0), m_pFrame(nullptr), m_fTimeLimit(0.0f), m_fReadyTime(0.0f),
      m_fClosingTime(0.0f), m_fWarningTime(0.0f), m_nAngelCount(0), m_pAngels(nullptr), m_bScreensaver(0),
      m_pQuitDialog(nullptr), m_bGuiTookInput(0), m_bBackgroundCached(0), m_bScreenFrozen(0), m_nBlurProgress(0),
      m_nLastCombo(0), m_bStagePaid(0)
{
    for (int i = 0; i < SOUND_TIMER_COUNT; ++i)
        m_fSoundTimers[i] = 0.0f;
    for (int i = 0; i < POPUP_ACHIEVEMENTS; ++i)
        m_pAchievementPopupIn[i] = m_pAchievementPopupOut[i] = nullptr;
    for (int i = 0; i < TUTORIAL_COUNT; ++i)
        m_pTutorialPopupIn[i] = m_pTutorialPopupOut[i] = nullptr;
    for (int i = 0; i < 3; ++i)
        m_fBonusTimers[i] = 0.0f;
}

PlayScene::~PlayScene()
{
    // A scene destroyed inside a visit (shut-down without Leave) frees its stage too.
    FreeStage();
    delete m_pCpuClock;
    delete m_pHallOfFame;
    delete m_pHallOfFameAtStart;
    delete m_pTutorials;
}

// The cast is unchecked, so the scene must be run with a GameShareData as its share data. A null
// pointer stays null, and the callers here test for it.
GameShareData* PlayScene::GetGameShareData() const { return static_cast<GameShareData*>(GetShareData()); }

// Gives an empty string when there is no share data, so file names built on it become relative to
// the working directory.
String PlayScene::GetModeFolder()
{
    GameShareData* pShare = GetGameShareData();
    return pShare ? pShare->GetModeDirectory(pShare->m_nGameMode) : String();
}

// Runs in Enter and again when a saved stage turns out to be damaged, so it must undo whatever a
// half-finished load left in these fields. It removes the board and the angels; until LoadState or
// NewStage makes a board, m_pBoard is null. Progress, seed and hall of fame are not touched.
void PlayScene::ResetStageFields()
{
    m_nClickEggCount = 0;
    m_nPerfectCount = 0;
    m_bAllUpgrades = 0;
    m_bFirstFrame = 1;
    m_nCatchUpDepth = 0;
    m_fTimeLimit = STAGE_TIME_LIMIT;
    m_fReadyTime = STAGE_READY_TIME;
    m_fClosingTime = STAGE_CLOSING_TIME;
    m_fWarningTime = STAGE_WARNING_TIME;
    m_fReplayClock = 0.0f;
    m_fDoorTimer = STAGE_DOOR_TIMER_START;
    m_bEggInHouse = 0;
    m_bQuitRequested = 0;
    m_nOpenAchievementPopup = -1;
    m_nOpenTutorialPopup = -1;
    m_bGuiTookInput = 0;
    m_fElapsedSum = 0.0f;
    m_fClock = 0.0f;
    m_fShownScore = 0.0f;
    m_bMouseMoved = m_bButtonDown = m_bButtonUp = m_bButtonHeld = 0;
    m_Frames.Clear();
    m_pFrame = nullptr;
    m_fPopupTimer = STAGE_POPUP_TIMER_START;
    m_fGauge = 1.0f;
    m_nLastCombo = 0;
    m_bStagePaid = 0;
    m_strPointsText.Empty();
    m_strComboText.Empty();
    m_vPopupPos = Vector2();
    for (int i = 0; i < 3; ++i)
        m_fBonusTimers[i] = STAGE_BONUS_TIMER_START;
    // Cleared right after the delete, so that the deletes in NewStage and FreeStage cannot free
    // the same board twice.
    delete m_pBoard;
    m_pBoard = nullptr;
    DeleteAngels();
}

void PlayScene::LoadResources()
{
    GameShareData* pShare = GetGameShareData();
    ImageCache* pCache = pShare ? &pShare->m_ImageCache : nullptr;
    struct Entry
    {
        SpriteCollection* pCollection;
        // Where to keep the collection's first sprite, or null when no member is wanted for it.
        Sprite** ppKept;
        const char* pszFile;
    };
    const Entry entries[] = {
        {&m_Background, &m_pBackgroundSprite, "data\\BG1.kvp"},
        {&m_Gems, &m_pGemSprite, "data\\Gems.kvp"},
        {&m_CursorSkins, &m_pCursorSprite, "data\\MouseCursor.kvp"},
        {&m_SpecialSkins, &m_pSpecialSprite, "data\\Special.kvp"},
        {&m_GaugeSkins, nullptr, "data\\GagePower.kvp"},
        {&m_AngelSkins, nullptr, "data\\Bot01.kvp"},
        {&m_TextSkins, &m_pTextSprite, "data\\Text.kvp"},
        {&m_TrophySkins, nullptr, "data\\hof.kvp"},
        {&m_TutorialSkins, nullptr, "data\\TTR.kvp"},
    };
    for (const Entry& entry : entries)
    {
        entry.pCollection->SetCache(pCache);
        entry.pCollection->LoadFromFile(entry.pszFile);
        // The kept sprite still belongs to its collection. FreeStage clears the collections and
        // these pointers together and does not delete the sprites.
        if (entry.ppKept)
            *entry.ppKept = entry.pCollection->GetSprite(0);
    }

    struct Font
    {
        BitmapFont* pFont;
        const char* pszTable;
        const char* pszSheet;
    };
    // Each text font shares its table file with its shadow and differs only in the sheet, so both
    // lay out a text alike.
    const Font fonts[] = {
        {&m_FontText, "KTZ\\Data\\QT.zxn", "KTZ\\Data\\Font_QT_White.gif"},
        {&m_FontTextShadow, "KTZ\\Data\\QT.zxn", "KTZ\\Data\\Font_QT_B.gif"},
        {&m_FontScore, "Data\\Font\\KVRM.zxn", "Data\\Font\\KVRM_R.GIF"},
        {&m_FontScoreShadow, "Data\\Font\\KVRM.zxn", "Data\\Font\\KVRM_B.GIF"},
        {&m_FontTime, "Data\\Font\\KVRM.zxn", "Data\\Font\\KVRM_W.GIF"},
        {&m_FontTimeShadow, "Data\\Font\\KVRM.zxn", "Data\\Font\\KVRM_B.GIF"},
    };
    for (const Font& font : fonts)
    {
        font.pFont->LoadFromFile(font.pszTable);
        font.pFont->LoadImage(font.pszSheet);
    }

    m_QuitSkins.SetCache(pCache);
    m_QuitSkins.LoadFromFile("data\\Dlg_Quit.kvp");
}

// The order counts. The fields are reset before anything is loaded into them, the seed is set
// before LoadRecords because a replay brings its own, and the resources come before the records
// because LinkAngels takes its sprites from m_AngelSkins.
int PlayScene::Enter()
{
    LogSceneEntered(this);
    GameShareData* pShare = GetGameShareData();

    // Enter may follow a visit that did not pass through Leave, so old objects are deleted first.
    // After Leave they are null and the deletes do nothing.
    delete m_pCpuClock;
    m_pCpuClock = new CpuClock;
    delete m_pHallOfFame;
    delete m_pHallOfFameAtStart;
    delete m_pTutorials;
    m_pHallOfFame = new HallOfFame;
    m_pHallOfFameAtStart = new HallOfFame;
    m_pTutorials = new TutorialRecord;

    for (int i = 0; i < SOUND_TIMER_COUNT; ++i)
        m_fSoundTimers[i] = 20.0f;
    ResetStageFields();

    if (pShare)
    {
        const String strHof = pShare->GetModeDirectory(MODE_DIRECTORY_HOF);
        m_pTutorials->LoadFromFile(strHof + "TTR.dat");
        // Two separate copies of one file: m_pHallOfFame is the one Leave writes back, while the
        // other is not saved to "HOF.dat" from here.
        m_pHallOfFame->LoadFromFile(strHof + "HOF.dat");
        m_pHallOfFameAtStart->LoadFromFile(strHof + "HOF.dat");
    }

    m_BackgroundCache.Create(640, 480);
    m_BackgroundCache.CreateGC();
    m_BlurTarget.Create(640, 480);
    m_BlurTarget.CreateGC();
    m_FrozenScreen.Create(640, 480);
    m_FrozenScreen.CreateGC();
    // The surfaces have just been created and hold no picture yet, so nothing may count as cached
    // or frozen.
    m_bBackgroundCached = 0;
    m_bScreenFrozen = 0;
    m_nBlurProgress = 0;

    m_Windows.Clear();
    m_Popups.Clear();
    if (pShare)
        m_ptCursor = Point(static_cast<int>(pShare->m_vCursor.x), static_cast<int>(pShare->m_vCursor.y));

    // The seed is kept beside the random state it starts. A replay replaces both with its recorded
    // seed in LoadReplayFile.
    m_nSeed = Platform_GetTickCount();
    SetRandomState(m_nSeed);

    LoadResources();
    LoadRecords();

    CreateControls();
    UpdateAngelButtons();

    if (pShare && pShare->m_bSoundOn)
        pShare->m_aMusic[MUSIC_PLAY].Play(1);
    return 1;
}

// Leaves the scene with a stage in every case: either LoadState has restored one, or NewStage
// builds one.
void PlayScene::LoadRecords()
{
    GameShareData* pShare = GetGameShareData();
    const String strFolder = GetModeFolder();

    if (m_bReplay)
    {
        const String strFile = m_bReplayAnyFile && pShare ? pShare->m_strReplayFile : strFolder + "Replay.Opt";
        // The result can be ignored, because a failed load leaves reset progress and no frames,
        // from which NewStage can still build.
        LoadReplayFile(strFile);
        NewStage();
        return;
    }

    const String strCurrent = strFolder + "Current.Opt";
    // Both records start out equal, read from the same file.
    m_Progress.LoadFromFile(strCurrent);
    m_StageStartProgress.LoadFromFile(strCurrent);

    PackedFileReader reader;
    // SaveStageFiles writes two kinds of content under this name. A file of exactly RECORD_BYTES
    // is a bare progress record and goes on to NewStage; any other size is tried as a whole saved
    // stage.
    if (reader.Open(strCurrent, FILE_BLOCK_BYTES) && reader.GetSize() != GameProgress::RECORD_BYTES)
    {
        // A stage left early: it resumes where it stood.
        String strProblem;
        if (LoadState(reader, &strProblem))
            return;
        LogF("Error : saved stage %s is damaged (%s); a new stage starts", strCurrent.GetBuffer(),
             strProblem.GetBuffer());
        // The reader lets go of the file before it is read again below. Fields, seed and both
        // progress records are then set anew, since LoadState may have filled part of them before
        // it failed.
        reader.Close();
        ResetStageFields();
        m_nSeed = Platform_GetTickCount();
        SetRandomState(m_nSeed);
        m_Progress.LoadFromFile(strCurrent);
        m_StageStartProgress.LoadFromFile(strCurrent);
        // A record the game could not have written is as good as a damaged one.
        const int nMode = pShare ? pShare->m_nGameMode : GAME_MODE_CLASSIC;
        if (!IsProgressInBounds(m_Progress, nullptr))
            ResetProgressOutOfBounds(&m_Progress, nMode);
        if (!IsProgressInBounds(m_StageStartProgress, nullptr))
            ResetProgressOutOfBounds(&m_StageStartProgress, nMode);
        // The snapshot may hold what the damaged file gave it: start again from "HOF.dat".
        delete m_pHallOfFameAtStart;
        m_pHallOfFameAtStart = new HallOfFame;
        if (pShare)
        {
            m_pHallOfFameAtStart->LoadFromFile(pShare->GetModeDirectory(MODE_DIRECTORY_HOF) + "HOF.dat");
            // The cursor returns to the shared position, as in Enter.
            m_ptCursor = Point(static_cast<int>(pShare->m_vCursor.x), static_cast<int>(pShare->m_vCursor.y));
        }
    }
    NewStage();
}

// Returns 1 when the replay is ready and 0 otherwise. On either failure m_Progress is reset to the
// current mode, so the caller can build a stage whatever the result.
int PlayScene::LoadReplayFile(const String& strPath)
{
    GameShareData* pShare = GetGameShareData();
    const int nMode = pShare ? pShare->m_nGameMode : GAME_MODE_CLASSIC;
    PackedFileReader reader;
    if (!reader.Open(strPath, FILE_BLOCK_BYTES))
    {
        // Nothing of an earlier visit's record: the stage built plays nothing.
        m_Progress.Reset();
        m_Progress.SetMode(nMode);
        return 0;
    }
    // The second record, the stage-start record, is the one the replay plays
    // from; the first gives the mode the replay runs in.
    GameProgress first;
    uint32_t nSeed = 0;
    String strProblem;
    // Reads straight into m_Progress, m_Frames and m_pHallOfFame, so a failure can leave them half
    // filled. The replaced hall of fame does not reach "HOF.dat", as Leave saves no records after
    // a replay.
    if (!ReadStageHead(reader, &first, &m_Progress, &nSeed, &m_Frames, m_pHallOfFame, &strProblem))
    {
        // A replay that cannot be played whole plays nothing: its first frame ends it.
        LogF("Error : replay %s is damaged (%s)", strPath.GetBuffer(), strProblem.GetBuffer());
        m_Frames.Clear();
        m_Progress.Reset();
        m_Progress.SetMode(nMode);
        return 0;
    }
    // Changes the mode for the whole game, not just this scene: GetModeFolder follows it from here
    // on.
    if (pShare)
        pShare->m_nGameMode = first.GetMode();
    // Must happen before NewStage, so that the stage is built and played from the recorded random
    // state.
    m_nSeed = nSeed;
    SetRandomState(m_nSeed);
    return 1;
}

// Builds board and angels from m_Progress alone. Board level and angel count are clamped and
// logged when out of range, so a bad record still gives a stage.
void PlayScene::NewStage()
{
    const GameProgress& progress = m_Progress;
    int nLevel = progress.GetBoardLevel();
    if (nLevel < 0 || nLevel > STAGE_MAX_BOARD_LEVEL)
    {
        LogF("Error : board level %d is outside the shop's range", nLevel);
        nLevel = nLevel < 0 ? 0 : STAGE_MAX_BOARD_LEVEL;
    }
    delete m_pBoard;
    m_pBoard = new Board;
    // The two sizes grow in turn: level 0 gives 6 by 6, level 1 gives 7 by 6, level 2 gives 7 by 7
    // and level 7 gives 10 by 9.
    m_pBoard->Create(6 + (nLevel + 1) / 2, 6 + nLevel / 2);
    m_pBoard->SetCellWidth(BOARD_CELL_SIZE);
    m_pBoard->SetCellHeight(BOARD_CELL_SIZE);
    m_pBoard->SetColourCount(4);
    for (int i = 0; i < 9; ++i)
        m_pBoard->m_nReservedBlock[i] = NEW_BOARD_BLOCK[i];
    // The screensaver plays with plain eggs whatever the progress record holds.
    for (int i = 0; i < 4; ++i)
        m_pBoard->m_bColourUpgrade[i] = m_bScreensaver ? 0 : progress.GetEggUpgrade(i);

    int nAngels = progress.GetAngelCount();
    if (nAngels < 0 || nAngels > MAX_ANGELS)
    {
        LogF("Error : angel count %d is outside the shop's range", nAngels);
        nAngels = nAngels < 0 ? 0 : MAX_ANGELS;
    }
    // Comes after the board is made, because LinkAngels copies m_pBoard into each angel.
    BuildAngels(nAngels, 1);
    m_pBoard->m_bComboShot = progress.GetComboShot();

    // Set only in classic or relax mode, outside the screensaver, with exactly three angels, board
    // level 7 or more, the combo shot, and an upgrade for each of the four colours. A single
    // colour without one clears it.
    m_bAllUpgrades = 0;
    const int nMode = progress.GetMode();
    if (!m_bScreensaver && (nMode == GAME_MODE_CLASSIC || nMode == GAME_MODE_RELAX) && progress.GetAngelCount() == 3 &&
        progress.GetBoardLevel() >= 7 && progress.GetComboShot() >= 1)
    {
        int bAllColours = 1;
        for (int i = 0; i < 4; ++i)
            bAllColours = bAllColours && progress.GetEggUpgrade(i) >= 1;
        m_bAllUpgrades = bAllColours;
    }
}

// The count goes to zero together with the array, so a loop over m_nAngelCount does not touch
// freed angels.
void PlayScene::DeleteAngels()
{
    delete[] m_pAngels;
    m_pAngels = nullptr;
    m_nAngelCount = 0;
}

// Board, scene, sprite and the array: what the stored form does not carry.
void PlayScene::LinkAngels()
{
    // The angels hold plain copies of these pointers and own none of them. The links must be set
    // again whenever the board or the array is replaced.
    for (int i = 0; i < m_nAngelCount; ++i)
    {
        AngelEgg& angel = m_pAngels[i];
        angel.m_pBoard = m_pBoard;
        angel.m_pScene = this;
        angel.m_pSprite = m_AngelSkins.GetSprite(i);
        angel.m_nCount = m_nAngelCount;
        angel.m_pAngels = m_pAngels;
    }
}

// Always drops the old angels first, so a count of zero or less simply leaves none. With
// bSleepRule set, the angels start asleep, or awake with their own timing in the screensaver;
// without it, their sleep state is left as constructed.
void PlayScene::BuildAngels(int nCount, int bSleepRule)
{
    DeleteAngels();
    if (nCount <= 0)
        return;
    m_pAngels = new AngelEgg[nCount];
    m_nAngelCount = nCount;
    LinkAngels();
    for (int i = 0; i < nCount; ++i)
    {
        // The starting heights are -480, -600 and -720 for the first three.
        AngelEgg& angel = m_pAngels[i];
        // They come in from above the screen, one after the other.
        angel.m_vPos.y = -480.0f - 120.0f * static_cast<float>(i);
        if (bSleepRule)
            angel.SetSleeping(m_bScreensaver ? false : true);
        // The first angel keeps the delay it was constructed with.
        if (i == 1)
            angel.m_fDelay = 2.5f;
        else if (i >= 2)
        {
            angel.m_fDelay = 2.2f;
            if (bSleepRule && m_bScreensaver)
                angel.m_nMode = AngelEgg::MODE_GROUP;
        }
        // Overrides the delays set above. They shrink with the index, 12.5, 11.5 and 10.5, so in
        // the screensaver the last angel has the shortest one.
        if (bSleepRule && m_bScreensaver)
            angel.m_fDelay = 12.5f - static_cast<float>(i);
    }
}

// The result is that of Close, so a file that opened but could not be finished is reported as
// well. An open that fails returns 0 with nothing written.
int PlayScene::SaveStateToFile(const String& strPath)
{
    PackedFileWriter writer;
    if (!writer.Open(strPath, FILE_BLOCK_BYTES, 0))
        return 0;
    SaveState(writer);
    return writer.Close();
}

// Sorts the visit into one of three ends: time over, game over, or left early. Each decides which
// of "Current.Opt", "Replay.Opt" and "LastGame.Opt" are written or deleted, and so what
// LoadRecords finds next time.
void PlayScene::SaveStageFiles()
{
    GameShareData* pShare = GetGameShareData();
    if (!pShare)
        return;
    const int nMode = pShare->m_nGameMode;
    const String strFolder = pShare->GetModeDirectory(nMode);
    const String strCurrent = strFolder + "Current.Opt";
    const String strReplay = strFolder + "Replay.Opt";
    const String strLastGame = strFolder + "LastGame.Opt";
    const int bClassicOrRelax = nMode == GAME_MODE_CLASSIC || nMode == GAME_MODE_RELAX;
    // An empty gauge ends the game even when the clock has also run out
    // (End held past both), as the stage's end has paid it.
    const int bGameOver = m_fGauge <= 0.0f;
    // The closing time counts as part of the stage. With limit 60, ready 3 and closing 5, leaving
    // at 67 is still an early leave and 68 is time over.
    const int bTimeOver = !bGameOver && m_fClock >= m_fTimeLimit + m_fReadyTime + m_fClosingTime;

    // In classic and relax, only the progress record is saved, so the next visit starts a new
    // stage from it. In the other modes time over ends the game: the state goes to "LastGame.Opt"
    // and nothing is left to resume.
    if (bTimeOver)
    {
        if (bClassicOrRelax)
            m_Progress.SaveToFile(strCurrent);
        else
        {
            SaveStateToFile(strLastGame);
            DeleteFileAt(strCurrent);
            DeleteFileAt(strReplay);
        }
    }
    else if (bGameOver)
        SaveStateToFile(strLastGame);
    else
        SaveStateToFile(strCurrent);

    // A stage that ended by time or was left early can be replayed in classic and relax. A game
    // over writes no replay and deletes the old one below.
    const int bReplayKept = bTimeOver || !bGameOver;
    if (bClassicOrRelax && bReplayKept)
        SaveStateToFile(strReplay);

    if (!bTimeOver && bGameOver)
    {
        DeleteFileAt(strCurrent);
        DeleteFileAt(strReplay);
    }
}

// Called by Leave and by the destructor, so it may run on a stage already freed. What it deletes
// it also sets to null. The popup and dialog pointers are only forgotten here, once the window
// lists are cleared.
void PlayScene::FreeStage()
{
    m_Windows.Clear();
    m_Popups.Clear();
    m_pQuitDialog = nullptr;
    for (int i = 0; i < POPUP_ACHIEVEMENTS; ++i)
        m_pAchievementPopupIn[i] = m_pAchievementPopupOut[i] = nullptr;
    for (int i = 0; i < TUTORIAL_COUNT; ++i)
        m_pTutorialPopupIn[i] = m_pTutorialPopupOut[i] = nullptr;
    SpriteCollection* collections[] = {&m_Background, &m_Gems,       &m_CursorSkins, &m_SpecialSkins,
                                       &m_AngelSkins, &m_TextSkins,  &m_GaugeSkins,  &m_QuitSkins,
                                       &m_TrophySkins, &m_TutorialSkins};
    for (SpriteCollection* pCollection : collections)
        pCollection->Clear();
    // These pointed into the collections cleared just above and would dangle if kept.
    m_pBackgroundSprite = m_pGemSprite = m_pCursorSprite = m_pSpecialSprite = m_pTextSprite = nullptr;
    delete m_pBoard;
    m_pBoard = nullptr;
    DeleteAngels();
    m_Frames.Clear();
    m_pFrame = nullptr;
    RemoveAll();
    // For each surface the GC is released before the surface it was created on, the reverse of the
    // order in Enter.
    m_BackgroundCache.ReleaseGC();
    m_BackgroundCache.Release();
    m_BlurTarget.ReleaseGC();
    m_BlurTarget.Release();
    m_FrozenScreen.ReleaseGC();
    m_FrozenScreen.Release();
}

// Saves first and frees last: SaveStageFiles needs the board, the gauge and the clock as the stage
// left them. The pointers are set to null after their deletes, so the destructor or a new Enter
// can follow.
int PlayScene::Leave()
{
    GameShareData* pShare = GetGameShareData();
    if (pShare)
        for (int i = 0; i < ShareDataEx::MUSIC_COUNT; ++i)
            pShare->m_aMusic[i].Stop();

    // A replay or the screensaver must not change the player's files, so neither the records nor
    // the stage files are written after them. The music stops and the cursor is handed on in any
    // case.
    const int bKeepsRecords = !m_bReplay && !m_bScreensaver;
    if (pShare && bKeepsRecords)
    {
        const String strHof = pShare->GetModeDirectory(MODE_DIRECTORY_HOF);
        if (m_pHallOfFame)
            m_pHallOfFame->SaveToFile(strHof + "HOF.dat");
        if (m_pTutorials)
            m_pTutorials->SaveToFile(strHof + "TTR.dat");
    }
    // Enter reads this position back, so the cursor stays where it was across a change of scene.
    if (pShare)
        pShare->m_vCursor = Vector2(static_cast<float>(m_ptCursor.x), static_cast<float>(m_ptCursor.y));
    // A visit whose stage never came up (no board) has nothing to save.
    if (bKeepsRecords && m_pBoard)
        SaveStageFiles();

    FreeStage();
    delete m_pHallOfFame;
    m_pHallOfFame = nullptr;
    delete m_pHallOfFameAtStart;
    m_pHallOfFameAtStart = nullptr;
    delete m_pTutorials;
    m_pTutorials = nullptr;
    delete m_pCpuClock;
    m_pCpuClock = nullptr;
    LogSceneLeft(this);
    return 1;
}
