/*
 * Records window input in the shared InputState and passes each main-loop step on to the shared
 * data's own Update and Render. The key, character and mouse handlers only store what happened;
 * Update then runs the step and ends the frame with ClearFrame. Without shared data the handlers
 * do nothing yet return 1, while Update and Render return 0.
 */
#include "engine/frame/Application.h"

#include "engine/core/FileReader.h"
#include "engine/frame/InputState.h"
#include "engine/frame/Scene.h"
#include "engine/frame/ShareData.h"
#include "platform/VirtualKeys.h"

Application::Application() : m_bInitialised(0), m_pShareData(nullptr), m_bDoubleSize(0), m_bKeyTypes(1)
{
    // Only the presence of the file counts, not its contents.
    FileReader reader;
    if (reader.Open(String("Double.vkz"), 0x100000))
    {
        m_bDoubleSize = 1;
        reader.Close();
    }
}

Application::~Application()
{
    delete m_pShareData;
    m_pShareData = nullptr;
}

int Application::CreateShareData()
{
    // An object that already exists is kept, so a derived class can install its own first; the
    // destructor deletes whichever is there.
    if (!m_pShareData)
        m_pShareData = new ShareData;
    return m_pShareData ? 1 : 0;
}

int Application::Init(WindowHandle hWnd, int)
{
    // The device's result is ignored: without a back buffer nothing is drawn.
    if (m_pShareData)
    {
        m_pShareData->m_Device.Create(m_bDoubleSize);
        // Without a window the device stays off-screen.
        m_pShareData->m_Device.SetPresentFunc(hWnd ? Display_Present : nullptr);
    }
    m_bInitialised = 1;
    return 1;
}

int Application::Shutdown(int)
{
    if (m_pShareData)
    {
        m_pShareData->m_Device.SetPresentFunc(nullptr);
        m_pShareData->m_Device.Destroy();
    }
    return 1;
}

int Application::InitDevices(int) { return 1; }

int Application::Update(float fElapsedTime, int bPaused, int)
{
    if (!m_pShareData)
        return 0;
    // A stall counts as one short step: 0.2 s elapsed advances the scenes by 0.05 s, while 0.016 s
    // passes unchanged.
    const float fStep = fElapsedTime > MAX_STEP ? MAX_STEP : fElapsedTime;
    const int nResult = m_pShareData->Update(fStep, bPaused);
    // This has to follow the update: clearing first would throw away the input gathered since the
    // last frame.
    m_pShareData->m_InputState.ClearFrame();
    return nResult;
}

int Application::Render(int)
{
    if (!m_pShareData)
        return 0;
    // Zero and negative results both become 0, which ends the main loop.
    return m_pShareData->Render() > 0 ? 1 : 0;
}

int Application::OnKeyDown(unsigned int nVirtKey, int, int)
{
    if (!m_pShareData)
        return 1;
    InputState& input = m_pShareData->m_InputState;
    const int nRawSlot = GetRawKeySlot(nVirtKey);
    m_bKeyTypes = nRawSlot < 0 || nVirtKey == VKEY_SPACE || (nVirtKey >= VKEY_NUMPAD0 && nVirtKey <= VKEY_NUMPAD9);
    // One key can set a raw, a letter and a game slot. SetKeyDown ignores a slot out of range, so
    // the lookups need no check here.
    input.SetKeyDown(nRawSlot);
    const int nTextCode = GetTextKeyCode(nVirtKey);
    if (nTextCode)
        input.PushChar(nTextCode);
    // The typed character itself (letters, digits, Space, the numeric pad)
    // arrives through OnChar right after this key.
    input.SetKeyDown(GetLetterKeySlot(nVirtKey));
    input.SetKeyDown(GetGameKeySlot(nVirtKey));
    return 1;
}

int Application::OnKeyUp(unsigned int nVirtKey, int, int)
{
    if (!m_pShareData)
        return 1;
    InputState& input = m_pShareData->m_InputState;
    // The same three lookups as in OnKeyDown; a slot left out here would stay held after the key
    // went up.
    input.SetKeyUp(GetRawKeySlot(nVirtKey));
    input.SetKeyUp(GetLetterKeySlot(nVirtKey));
    input.SetKeyUp(GetGameKeySlot(nVirtKey));
    return 1;
}

int Application::OnChar(int nCode)
{
    if (m_pShareData && m_bKeyTypes && nCode > 0 && nCode <= 255)
        m_pShareData->m_InputState.PushChar(nCode);
    return 1;
}

namespace
{
int SetMouse(ShareData* pShareData, int nKind, Point pt)
{
    if (pShareData)
    {
        // One event is kept per kind, so of two moves between updates only the last position
        // remains. The index is not checked: callers pass the MOUSE_ constants.
        MouseEvent& e = pShareData->m_InputState.m_aMouse[nKind];
        e.bSet = 1;
        e.pt = pt;
    }
    return 1;
}
}

int Application::OnMouseMove(unsigned int, Point pt, int) { return SetMouse(m_pShareData, MOUSE_MOVE, pt); }

int Application::OnLButtonDown(unsigned int, Point pt, int)
{
    return SetMouse(m_pShareData, MOUSE_LBUTTON_DOWN, pt);
}

int Application::OnLButtonUp(unsigned int, Point pt, int) { return SetMouse(m_pShareData, MOUSE_LBUTTON_UP, pt); }

int Application::OnRButtonDown(unsigned int, Point pt, int)
{
    return SetMouse(m_pShareData, MOUSE_RBUTTON_DOWN, pt);
}

int Application::OnRButtonUp(unsigned int, Point pt, int) { return SetMouse(m_pShareData, MOUSE_RBUTTON_UP, pt); }

void Application::Quit()
{
    if (!m_pShareData)
        return;
    if (m_pShareData->GetCurrent())
    {
        // No scene bears this name: the update leaves the current scene and ends with none.
        m_pShareData->GetCurrent()->m_strNextScene = "EXIT";
        m_pShareData->Update(0.01f, 0);
    }
    m_pShareData->m_InputState.ClearFrame();
}
