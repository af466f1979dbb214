#pragma once

#include "engine/core/Array.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/core/Point.h"
#include "engine/frame/Scene.h"
#include "engine/graphics/SpriteCollection.h"
#include "engine/core/String.h"
#include "engine/graphics/Surface.h"
#include "engine/core/Vector2.h"
#include "game/AngelEgg.h"
#include "game/FrameRecordList.h"
#include "game/GameProgress.h"
#include "game/AchievementRules.h"
#include "game/HallOfFame.h"
#include "game/TutorialRecord.h"
#include "game/play/PlaySounds.h"
#include "game/play/StageBounds.h"
#include "gui/WindowContainerVZ.h"

#include <cstdint>

class Board;
class CpuClock;
class GameShareData;
class ImageDialogEx;
class Sprite;
class Window;

// One stage of the game: the board, the angels, the frame-by-frame input
// record and the stage's time line. One class serves the four play scenes;
// the factory sets the variant flags after construction.
//
// Everything the stage logic reads (cursor, mouse flags, clock, step) comes
// from the current FrameRecord, so a replay that feeds the stored records
// through Update repeats the stage exactly.
class PlayScene : public Scene, public WindowContainerVZ, public PlaySoundHost
{
public:
    enum
    {
        SOUND_TIMER_COUNT = 33,
        POPUP_ACHIEVEMENTS = 24,
        TUTORIAL_COUNT = 12,
        // The angels a stage can hold: the shop sells three.
        MAX_ANGELS = STAGE_MAX_ANGELS,
        // Every stored file goes through a packed writer or reader with this block.
        FILE_BLOCK_BYTES = 1048576
    };

    PlayScene();
    ~PlayScene() override;

    int Enter() override;
    int Leave() override;
    int Update(float fElapsedTime, int bPaused) override;
    int Render() override;
    // The container's drawing stays reachable beside the scene's.
    using WindowContainerVZ::Render;

    virtual int PollMouseEvents();
    virtual int CheckAchievements(HallOfFame* pRecord);
    virtual int UpdateAchievementProgress(int nIndex, int* pProgress);
    virtual int CheckTutorials(TutorialRecord* pRecord);
    virtual int CheckTutorialTrigger(int nIndex, int* pFlag);
    virtual int CheckStageEnd();
    virtual Vector2 GetFieldSlideOffset();
    // One step of the paused screen's blur. Returns 1.
    int BlurFrozenScreen();

    int OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2) override;

    // The saved stage state; LoadState returns 0 for a stream that is cut
    // short or holds a value the game never writes, with the first such
    // value named in *pProblem (when given). It logs nothing of its own:
    // the caller names the file and starts afresh.
    int SaveState(OutputStream& out);
    int LoadState(InputStream& in, String* pProblem = nullptr);

    // Sounds with their minimum interval. Returns 1.
    int PlaySound(int nSoundId) override;
    // One of the shared effects, at once and only while sound is on.
    virtual int PlayEffectDirect(int nSoundId);

    // The controls: the scene windows, the quit dialog and the pop-ups.
    virtual int CreateControls();
    virtual int UpdateAngelButtons();
    // The pause test at the start of a frame: 1 when the frame is paused
    // (and already handled), 0 when it runs. The stand-in takes the quit
    // request from Escape and Return and holds the stage while it is set.
    virtual int UpdatePause(float fElapsedTime);
    // Shows achievement nIndex's pop-up; 1 when there is one to hold the
    // pause, 0 when none is shown.
    virtual int ShowAchievementPopup(int nIndex);
    // The same for tutorial page nIndex.
    virtual int ShowTutorialPopup(int nIndex);

    GameShareData* GetGameShareData() const;
    int IsPausing() const
    {
        return m_bQuitRequested || m_nOpenAchievementPopup != -1 || m_nOpenTutorialPopup != -1 ? 1 : 0;
    }
    int IsReplay() const { return m_bReplay; }
    int IsAutoPlay() const { return m_bScreensaver; }
    Board* GetBoard() const { return m_pBoard; }
    AngelEgg* GetAngels() const { return m_pAngels; }
    FrameRecord* GetFrame() const { return m_pFrame; }

    // Flight of a removed egg from s to e at life share f (board pixels).
    static Vector2 FlightPoint(const Vector2& vStart, const Vector2& vEnd, float f);

    int m_bQuitRequested;
    int m_nOpenAchievementPopup;
    String m_strAchievementText;
    int m_nOpenTutorialPopup;
    String m_strTutorialText;
    int m_nClickEggCount;
    int m_nPerfectCount;
    int m_bAllUpgrades;
    int m_bPerfectThisClick;
    int m_nPerfectColour;
    float m_fReplayClock;
    int m_bFirstFrame;
    int m_nCatchUpDepth;
    float m_fSoundTimers[SOUND_TIMER_COUNT];
    CpuClock* m_pCpuClock;
    HallOfFame* m_pHallOfFame;
    HallOfFame* m_pHallOfFameAtStart;
    TutorialRecord* m_pTutorials;
    int m_bReplay;
    int m_bReplayAnyFile;
    GameProgress m_Progress;
    GameProgress m_StageStartProgress;
    unsigned int m_nSeed;
    float m_fClock;
    float m_fElapsedSum;
    float m_fDoorTimer;
    int m_bEggInHouse;
    Vector2 m_vBoardOrigin;
    Board* m_pBoard;
    float m_fShownScore;
    BitmapFont m_FontText;
    BitmapFont m_FontTextShadow;
    BitmapFont m_FontScore;
    BitmapFont m_FontScoreShadow;
    BitmapFont m_FontTime;
    BitmapFont m_FontTimeShadow;
    String m_strPointsText;
    String m_strComboText;
    float m_fPopupTimer;
    Vector2 m_vPopupPos;
    SpriteCollection m_Background;
    Sprite* m_pBackgroundSprite;
    SpriteCollection m_Gems;
    Sprite* m_pGemSprite;
    SpriteCollection m_CursorSkins;
    Sprite* m_pCursorSprite;
    SpriteCollection m_SpecialSkins;
    Sprite* m_pSpecialSprite;
    SpriteCollection m_AngelSkins;
    SpriteCollection m_TextSkins;
    Sprite* m_pTextSprite;
    SpriteCollection m_GaugeSkins;
    SpriteCollection m_QuitSkins;
    float m_fGauge;
    Point m_ptCursor;
    int m_bMouseMoved;
    int m_bButtonDown;
    int m_bButtonUp;
    int m_bButtonHeld;
    FrameRecordList m_Frames;
    FrameRecord* m_pFrame;
    float m_fTimeLimit;
    float m_fReadyTime;
    float m_fClosingTime;
    float m_fWarningTime;
    int m_nAngelCount;
    AngelEgg* m_pAngels;
    int m_bScreensaver;
    Array<Window*> m_Windows;
    Array<Window*> m_Popups;
    ImageDialogEx* m_pQuitDialog;
    int m_bGuiTookInput;
    int m_bBackgroundCached;
    Surface m_BackgroundCache;
    int m_bScreenFrozen;
    Surface m_BlurTarget;
    Surface m_FrozenScreen;
    int m_nBlurProgress;
    ImageDialogEx* m_pAchievementPopupIn[POPUP_ACHIEVEMENTS];
    ImageDialogEx* m_pAchievementPopupOut[POPUP_ACHIEVEMENTS];
    SpriteCollection m_TrophySkins;
    ImageDialogEx* m_pTutorialPopupIn[TUTORIAL_COUNT];
    ImageDialogEx* m_pTutorialPopupOut[TUTORIAL_COUNT];
    SpriteCollection m_TutorialSkins;
    int m_nLastCombo;
    float m_fBonusTimers[3];
    // The stage's end has been paid into m_Progress: a key held then may
    // delay the result screen, never the money.
    int m_bStagePaid;

protected:
    // Enter's parts.
    void ResetStageFields();
    void LoadResources();
    void LoadRecords();
    int LoadReplayFile(const String& strPath);
    void NewStage();
    // nCount angels set up for the board; bSleepRule applies the asleep
    // (normal play) or awake (auto-play) start, else they start as made.
    void BuildAngels(int nCount, int bSleepRule);
    void LinkAngels();
    void DeleteAngels();
    void FillAchievementInputs(AchievementInputs* pInputs);
    void FreeStage();
    // Leave's files of a normal stage.
    void SaveStageFiles();
    int SaveStateToFile(const String& strPath);

    // Update's parts.
    int TakeFrameRecord(float fElapsedTime, float fStep, int* pbDone);
    void RunGuiPass(float fStep);
    void ApplyShortGameRules();
    void UpdateGauge(float fStep);
    void PlayTimeCues();
    void UpdateBoardOrigin();
    void HandleBoardInput();
    void LeadAutoPlayHover();
    void UpdateShownScore(float fStep);
    void UpdateFlyingEggs(float fStep);
    void CatchUpReplay(uint32_t dwTick0);

    String GetModeFolder();
    float GetTime() const;
    int IsKeyHeld(int nSlot) const;
    // ready < t < ready + limit.
    int IsInPlayWindow(float t) const;
    // The variant's scene after a replay.
    const char* GetReplayExitScene() const;

    // Render's parts; t is the stage clock, vSlide the decorations' slide.
    void ComputeDrawOrigin(float t, Vector2* pOrigin, Vector2* pOriginNoSlide) const;
    void DrawBackground(Rv2D* pDevice, float t, const Vector2& vSlide, float fTraySlide);
    void DrawBoardEggs(Rv2D* pDevice);
    void DrawScoreAndTime(Rv2D* pDevice, float t, const Vector2& vSlide);
    void DrawControls(Rv2D* pDevice, const Vector2& vSlide);
    void DrawFlyingEggs(Rv2D* pDevice, float t, float fOriginY);
    void DrawExplosions(Rv2D* pDevice);
    void DrawHoverCount(Rv2D* pDevice);
    void DrawPointsPopup(Rv2D* pDevice);
    void DrawTextOverlays(Rv2D* pDevice, float t);
    void DrawPause(Rv2D* pDevice);
    // The shadow font one pixel down and right, then the main font.
    static void DrawShadowedText(Rv2D* pDevice, BitmapFont& main, BitmapFont& shadow, int x, int y,
                                 const String& strText, int bHasAlpha, float fAlpha);
};
