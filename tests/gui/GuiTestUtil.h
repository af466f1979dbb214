#pragma once

// Shared fixture of the GUI tests: an off-screen 2-D device, frames of input
// written into an InputState, a root container that records every event it
// receives, and small sprites built in code from image files that the test
// writes itself. Everything runs headless.

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/ImageCache.h"
#include "engine/frame/InputState.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteCollection.h"
#include "engine/graphics/SpriteLayer.h"
#include "engine/graphics/SpritePicture.h"
#include "engine/core/String.h"
#include "gui/GuiResources.h"
#include "gui/WindowContainerVZ.h"
#include "tests/support/ScratchFolder.h"

namespace guitest
{

// One event as the listener saw it. For the edit box's events (p1 a String*)
// strText holds the text the box handed over.
struct EventRecord
{
    int nID;
    int nCode;
    intptr_t p1;
    intptr_t p2;
    std::string strText;
};

inline int IsEditEvent(int nCode) { return nCode == EVENT_EDIT_CHANGE || nCode == EVENT_EDIT_ENTER; }

// A root container that records every event reaching it. m_Rewrite, when
// set, may change the text of an edit event before the box takes it back.
class RecordingListener : public WindowContainerVZ
{
public:
    int OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2) override
    {
        EventRecord rec = {nID, nCode, p1, p2, std::string()};
        if (IsEditEvent(nCode) && p1 != 0)
        {
            String* pText = reinterpret_cast<String*>(p1);
            rec.strText = pText->GetBuffer();
            if (m_Rewrite)
                m_Rewrite(*pText);
        }
        m_Events.push_back(rec);
        return 1;
    }

    // The codes that control nID sent, in order.
    std::vector<int> Codes(int nID) const
    {
        std::vector<int> v;
        for (const EventRecord& e : m_Events)
            if (e.nID == nID)
                v.push_back(e.nCode);
        return v;
    }
    // The events with this code, from any control.
    std::vector<EventRecord> WithCode(int nCode) const
    {
        std::vector<EventRecord> v;
        for (const EventRecord& e : m_Events)
            if (e.nCode == nCode)
                v.push_back(e);
        return v;
    }
    int Count(int nID, int nCode) const
    {
        int n = 0;
        for (const EventRecord& e : m_Events)
            n += e.nID == nID && e.nCode == nCode;
        return n;
    }
    void Clear() { m_Events.clear(); }

    std::vector<EventRecord> m_Events;
    std::function<void(String&)> m_Rewrite;
};

// A 32-bit TGA with an alpha channel; pixels are 0xAARRGGBB, rows top-down.
inline void WriteTga(const std::string& strPath, int w, int h, const std::vector<uint32_t>& pixels)
{
    std::string s(18, '\0');
    s[2] = 2; // uncompressed true colour
    s[12] = static_cast<char>(w & 0xFF);
    s[13] = static_cast<char>(w >> 8);
    s[14] = static_cast<char>(h & 0xFF);
    s[15] = static_cast<char>(h >> 8);
    s[16] = 32;
    s[17] = 8; // 8 alpha bits; rows bottom-up
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x)
        {
            const uint32_t p = pixels[static_cast<size_t>(y) * w + x];
            s.push_back(static_cast<char>(p & 0xFF));
            s.push_back(static_cast<char>((p >> 8) & 0xFF));
            s.push_back(static_cast<char>((p >> 16) & 0xFF));
            s.push_back(static_cast<char>((p >> 24) & 0xFF));
        }
    ScratchFolder::WriteBytes(strPath, s);
}

// One layer of a sprite built in code: its picture (an image file written by
// the test), the offset at time 0 and an optional sub-rectangle.
struct LayerDef
{
    std::string strImage;
    float ox;
    float oy;
    int bHasRect;
    Rect rect;
};

inline LayerDef Layer(const std::string& strImage, float ox = 0.0f, float oy = 0.0f)
{
    LayerDef layer = {strImage, ox, oy, 0, Rect()};
    return layer;
}

inline LayerDef LayerRect(const std::string& strImage, float ox, float oy, const Rect& rect)
{
    LayerDef layer = {strImage, ox, oy, 1, rect};
    return layer;
}

// The running test's own name: tests run side by side in one folder.
inline std::string CurrentTestName()
{
    const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    return pInfo != nullptr ? std::string(pInfo->test_suite_name()) + "_" + pInfo->name() : "gui";
}

// Images and sprites owned by one test. Images are written into a scratch
// folder named after the test (the current folder while it lives) and loaded
// through a cache of the test's own; the cache outlives the sprites that
// hold its images.
class TestSprites
{
public:
    TestSprites() : m_Folder("gui_" + CurrentTestName()) {}

    // A w x h image of one colour (0xAARRGGBB).
    std::string SolidImage(const std::string& strName, int w, int h, uint32_t argb)
    {
        WriteTga(strName, w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, argb));
        return strName;
    }
    // An image whose pixel (x, y) is fn(x, y).
    std::string PaintedImage(const std::string& strName, int w, int h, const std::function<uint32_t(int, int)>& fn)
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[static_cast<size_t>(y) * w + x] = fn(x, y);
        WriteTga(strName, w, h, pixels);
        return strName;
    }

    // A sprite whose action i has the layers actions[i] (layer 0 first, on top).
    Sprite* Make(const std::vector<std::vector<LayerDef>>& actions)
    {
        std::unique_ptr<Sprite> pSprite(new Sprite());
        pSprite->SetCache(&m_Cache);
        for (size_t i = 0; i < actions.size(); ++i)
        {
            SpriteAction* pAction = new SpriteAction();
            pAction->SetCache(&m_Cache);
            for (const LayerDef& layer : actions[i])
            {
                SpriteLayer* pLayer = new SpriteLayer();
                pLayer->SetCache(&m_Cache);
                SpritePicture* pPicture = new SpritePicture();
                pPicture->SetCache(&m_Cache);
                EXPECT_EQ(pPicture->LoadBitmap(layer.strImage.c_str()), 1) << layer.strImage;
                if (layer.bHasRect)
                    pPicture->SetRect(layer.rect);
                pLayer->AddPictureKey(pPicture, 0.0f);
                pLayer->AddOffsetKey(new Vector2(layer.ox, layer.oy), 0.0f);
                pAction->AddLayer(pLayer);
            }
            pSprite->AddAction(("A" + std::to_string(i)).c_str(), pAction);
        }
        m_Sprites.push_back(std::move(pSprite));
        return m_Sprites.back().get();
    }
    // One action, one layer: the image at the offset.
    Sprite* Single(const std::string& strImage, float ox = 0.0f, float oy = 0.0f)
    {
        return Make({{Layer(strImage, ox, oy)}});
    }

    ImageCache* Cache() { return &m_Cache; }

private:
    ScratchFolder m_Folder;
    ImageCache m_Cache;
    std::vector<std::unique_ptr<Sprite>> m_Sprites;
};

// The framework's fonts and skins, generated into the run folder. Loaded
// again whenever an earlier test of the program has released them. Tests
// that measure text use these fonts.
inline void LoadFrameworkResources()
{
    if (GuiResources::GetSprites()->GetSpriteCount() > 0)
        return;
    char szHome[PATH_MAX];
    ASSERT_NE(getcwd(szHome, sizeof(szHome)), nullptr);
    ASSERT_EQ(chdir(VZ_RUN_DIR), 0);
    GuiResources::Load();
    ASSERT_EQ(chdir(szHome), 0);
    ASSERT_GT(GuiResources::GetSprites()->GetSpriteCount(), 0) << "no generated framework skins in " << VZ_RUN_DIR;
}

// An off-screen device, the frame's input and a recording root container at
// (0, 0). A frame: write its pointer events and keys, then Frame() processes
// the root once with a fresh accept flag and clears the frame's input, as a
// scene does.
class GuiBench : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_Device.Create(0), 1);
        const Color black(0, 0, 0);
        m_Device.Clear(&black);
    }

    // Adds a control to the root (which then owns it) and returns it.
    template <class T> T* Add(T* pControl, int nID)
    {
        pControl->m_nID = nID;
        EXPECT_EQ(m_Root.AddChild(pControl), 1);
        return pControl;
    }

    void Down(int x, int y) { SetMouse(MOUSE_LBUTTON_DOWN, x, y); }
    void Up(int x, int y) { SetMouse(MOUSE_LBUTTON_UP, x, y); }
    void Move(int x, int y) { SetMouse(MOUSE_MOVE, x, y); }
    void SetMouse(int nKind, int x, int y)
    {
        m_Input.m_aMouse[nKind].bSet = 1;
        m_Input.m_aMouse[nKind].pt = Point(x, y);
    }
    void Hold(int nSlot, int bHeld) { m_Input.m_bHeld[nSlot] = bHeld; }
    void Type(const std::string& s)
    {
        for (unsigned char c : s)
            m_Input.PushChar(c);
    }
    void Key(int nCode) { m_Input.PushChar(nCode); }

    // One frame of processing; returns the accept flag it ended with.
    int Frame(float fElapsed = 0.1f)
    {
        int bAccept = 0;
        EXPECT_EQ(m_Root.Process(fElapsed, &m_Input, &bAccept, Vector2(0.0f, 0.0f)), 1);
        m_Input.ClearFrame();
        for (int i = 0; i < MOUSE_EVENT_COUNT; ++i)
            m_Input.m_aMouse[i].bSet = 0;
        return bAccept;
    }
    // Press and release in separate frames.
    void Click(int x, int y)
    {
        Down(x, y);
        Frame();
        Up(x, y);
        Frame();
    }

    // Draws the root and checks that every push was popped.
    int Render()
    {
        const int r = m_Root.Render(&m_Device);
        EXPECT_TRUE(m_Device.IsStateStackEmpty());
        return r;
    }
    uint16_t Pixel(int x, int y) { return m_Device.GetBackBuffer()->GetPixels()[y * 640 + x]; }
    void ClearScreen()
    {
        const Color black(0, 0, 0);
        m_Device.Clear(&black);
    }

    Rv2D m_Device;
    InputState m_Input;
    RecordingListener m_Root;
};

} // namespace guitest
