#pragma once

#include <cstdint>

#include "engine/frame/Scene.h"
#include "engine/graphics/SpriteCollection.h"
#include "engine/core/String.h"
#include "engine/core/StringArray.h"
#include "engine/core/Vector2.h"
#include "gui/WindowContainerVZ.h"

class ImageButton;
class ImageDialog;
class ImageEditBox;
class ListBox;
class Sprite;
class SpriteLayer;

// The players' screen: lists the folders of "profile", adds, renames and
// deletes them, and makes the chosen one the current player. With no player
// yet it only asks for a name, creates the first profile and goes straight
// to the main menu; otherwise it is left through Accept or Cancel.
class SelectProfileScene : public Scene, public WindowContainerVZ
{
public:
    enum ControlId
    {
        ID_PROFILE_DIALOG = 0x10001,
        ID_MESSAGE_DIALOG = 0x10002,
        ID_NAME_DIALOG = 0x10003,
        ID_PROFILE_EDIT = 0x30001,
        ID_NAME_EDIT = 0x30002,
        ID_ADD = 0x40001,
        ID_EDIT = 0x40002,
        ID_DELETE = 0x40003,
        ID_ACCEPT = 0x40004,
        ID_CANCEL = 0x40005,
        ID_LIST = 0x40012,
        ID_YES = 0x50001,
        ID_NO = 0x50002,
        ID_MESSAGE_OK = 0x50003,
        ID_NAME_OK = 0x60001,
        ID_NAME_CANCEL = 0x60002,
        ID_NAME_LABEL = 0x70001
    };
    // What the open dialog is for.
    enum Action
    {
        ACTION_NONE = -1,
        ACTION_FIRST = 0,
        ACTION_RENAME = 1,
        ACTION_ADD = 2,
        ACTION_DELETE = 3,
        ACTION_MESSAGE = 4,
        ACTION_BROWSE = 5
    };
    enum MainButton
    {
        MAIN_ADD,
        MAIN_EDIT,
        MAIN_DELETE,
        MAIN_ACCEPT,
        MAIN_CANCEL,
        MAIN_BUTTON_COUNT
    };
    static constexpr int ROW_HEIGHT = 30;

    SelectProfileScene();
    ~SelectProfileScene() override;

    int Enter() override;
    int Leave() override;
    int Update(float fElapsedTime, int bPaused) override;
    int Render() override;
    using WindowContainerVZ::Render;
    int OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2) override;

    // Fills m_Names with the players' folders of "profile" (ListPlayers); 1
    // when at least one was found.
    virtual int LoadProfileList();
    // "profile" first when bCreateRoot, then "profile\" + name; 1 when the
    // player's folder was made, 0 (logged) when not.
    virtual int CreateProfileDir(const String& strName, int bCreateRoot);
    // "profile\" + name with everything in it, never following links.
    virtual int DeleteProfileDir(const String& strName);
    // 1 when a listed name equals it without regard to case.
    virtual int IsDuplicateName(const String& strName);
    virtual void ShowSmallDialog(int bShow, int nKind, int nAction, int bSetAction);
    virtual void ShowNameDialog(int bShow, int nKind, int nAction, const String& strText);
    virtual void ShowButtons(int bOn);
    virtual void ShowButton(int i, int bOn);
    virtual void UpdateButtons();
    virtual void SelectCurrentPlayer();

    float m_fClock;
    Vector2 m_vCursor;
    SpriteCollection m_Sprites;
    SpriteCollection m_ListSkins;
    Sprite* m_pBackground;
    Sprite* m_pCursor;
    Sprite* m_pDialogSkin;
    Sprite* m_pDialogSmallSkin;
    StringArray m_Names;
    String m_strChosenName;
    int m_nSelected;
    int m_nAction;
    int m_nSavedAction;
    int m_nCursorAction;
    ImageDialog* m_pMainDialog;
    ImageDialog* m_pNameDialog;
    ImageDialog* m_pSmallDialog;
    ListBox* m_pListBox;
    ImageEditBox* m_pProfileEdit;
    ImageEditBox* m_pNameEdit;
    ImageButton* m_apMainButtons[MAIN_BUTTON_COUNT];
    // Ok, Cancel.
    ImageButton* m_apNameButtons[2];
    // Yes, No, Ok.
    ImageButton* m_apMessageButtons[3];

private:
    void BuildProfileDialog(int bHaveProfiles);
    void BuildNameDialog(int bShown);
    void BuildMessageDialog();
    void ClearControls();
    void OnClick(int nID);
    void ConfirmName();
    // The enter-name message over the name dialog, which keeps its text.
    void RefuseName();
    // "profile\" + old becomes "profile\" + new; 1 when it did, 0 (logged)
    // when not.
    int RenameProfileDir(const String& strOld, const String& strNew);
    void DeleteSelected();
    void CloseMessage();
    void OpenMessage(const char* pszSkin, int nKind, int nAction, int bSetAction);
    void Enable(Window* pWindow, int bOn);
    ImageButton* MakeButton(int nID, const char* pszImages, SpriteLayer* pPlace, const char* pszText);
    SpriteLayer* GetLayer(const char* pszSprite, const char* pszAction, int nLayer) const;
    int IsSceneControl(int nID) const;
};
