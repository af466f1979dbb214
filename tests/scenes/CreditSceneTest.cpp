#include "scenes/CreditScene.h"

#include "tests/scenes/SceneTestHost.h"
#include "engine/core/Color.h"
#include "engine/graphics/BitmapFont.h"

#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const float kStep = 0.05f;
const uint16_t kKey = Color(0, 255, 0).To565();
const uint16_t kRed = Color(255, 0, 0).To565();
const uint16_t kBlue = Color(0, 0, 255).To565();
const uint16_t kWhite = Color(255, 255, 255).To565();

class CreditSceneTest : public SceneTestHost
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(fs::path(VZ_RUN_DIR) / "Data" / "Credit.kvp")) << "no generated credits in " << VZ_RUN_DIR;
        m_pScene = AddScene<CreditScene>("SCENE_CREDIT");
    }

    // A "Data" folder of its own: the credits' screen and font from the
    // generated data, the text as the test writes it (none for null).
    void OwnDataFolder(const char* pszCredits, int bFont = 1)
    {
        const fs::path run = fs::path(VZ_RUN_DIR) / "Data";
        // The host's link goes (not what it points to), or an earlier folder of our own.
        if (fs::is_symlink("Data"))
            fs::remove("Data");
        else
            fs::remove_all("Data");
        fs::create_directory("Data");
        fs::create_symlink(run / "Credit.kvp", fs::path("Data") / "Credit.kvp");
        fs::create_directory_symlink(run / "Credit", fs::path("Data") / "Credit");
        if (bFont)
            fs::create_symlink(run / "Font2.zxn", fs::path("Data") / "Font2.zxn");
        if (pszCredits)
            ScratchFolder::WriteBytes("Data/Credits.txt", pszCredits);
    }

    static int LineHeight()
    {
        BitmapFont font;
        font.LoadFromFile((std::string(VZ_RUN_DIR) + "/Data/Font2.zxn").c_str());
        return font.GetLineHeight();
    }

    // What the rows [y0, y1) of the text surface hold.
    struct Ink
    {
        int nRed = 0, nBlue = 0, nWhite = 0, nOther = 0;
        int nLeft = 100000;
    };
    Ink InkIn(int y0, int y1)
    {
        Ink ink;
        const Surface& s = m_pScene->m_TextSurface;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < s.GetWidth(); ++x)
            {
                const uint16_t w = s.GetPixels()[y * s.GetWidth() + x];
                if (w == kKey)
                    continue;
                ink.nLeft = std::min(ink.nLeft, x);
                if (w == kRed)
                    ++ink.nRed;
                else if (w == kBlue)
                    ++ink.nBlue;
                else if (w == kWhite)
                    ++ink.nWhite;
                else
                    ++ink.nOther;
            }
        return ink;
    }

    CreditScene* m_pScene = nullptr;
};

std::vector<std::string> Lines(const StringArray& a)
{
    std::vector<std::string> v;
    for (int i = 0; i < a.GetCount(); ++i)
        v.push_back(a[i].GetBuffer());
    return v;
}
}

TEST_F(CreditSceneTest, TheTextFileSplitsIntoLinesAndKeepsALastLineWithoutALineFeed)
{
    const struct
    {
        const char* pszText;
        std::vector<std::string> aLines;
    } cases[] = {
        {"", {}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"\n\n>\n", {"", "", ">"}},
        {">Heading\r\nlast", {">Heading", "last"}},
        {"a\rb\n", {"ab"}},
    };
    for (const auto& c : cases)
    {
        ScratchFolder::WriteBytes("credits.txt", c.pszText);
        StringArray aLines;
        int bCut = 1;
        ASSERT_EQ(CreditScene::ReadLines("credits.txt", 100, &aLines, &bCut), 1);
        EXPECT_EQ(Lines(aLines), c.aLines) << c.pszText;
        EXPECT_EQ(bCut, 0);
    }
    // Only so many lines are taken.
    ScratchFolder::WriteBytes("credits.txt", "a\nb\nc\nd");
    StringArray aLines;
    int bCut = 0;
    CreditScene::ReadLines("credits.txt", 3, &aLines, &bCut);
    EXPECT_EQ(Lines(aLines), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(bCut, 1);
    CreditScene::ReadLines("credits.txt", 4, &aLines, &bCut);
    EXPECT_EQ(bCut, 0) << "the last line fits exactly";
    EXPECT_EQ(CreditScene::ReadLines("missing.txt", 10, &aLines, &bCut), 0);
    EXPECT_EQ(aLines.GetCount(), 0);
}

// Headings red, other lines blue, each over a white outline, centred, one
// line height apart; the surface holds one line height more than the lines.
TEST_F(CreditSceneTest, HeadingsAreRedTheOtherLinesBlueAndTheLastLineStays)
{
    OwnDataFolder(">Heading\nbody text\n>\nafter\nlast line");
    ASSERT_EQ(m_pScene->Enter(), 1);
    const int h = LineHeight();
    ASSERT_GT(h, 0);
    const Surface& s = m_pScene->m_TextSurface;
    ASSERT_FALSE(s.IsEmpty());
    EXPECT_EQ(s.GetWidth(), m_pScene->m_rcText.Width());
    EXPECT_EQ(s.GetHeight(), 6 * h);
    const struct
    {
        int nLine;
        int bRed;
        int bBlue;
        const char* pszText;
    } cases[] = {{0, 1, 0, "Heading"}, {1, 0, 1, "body text"}, {2, 0, 0, ""}, {3, 0, 1, "after"}, {4, 0, 1, "last line"}};
    BitmapFont font;
    font.LoadFromFile("Data\\Font2.zxn");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nLine);
        // The outline reaches a row into the neighbours: the line's own rows only.
        const Ink ink = InkIn(c.nLine * h + 1, (c.nLine + 1) * h - 1);
        EXPECT_EQ(ink.nRed > 20, c.bRed);
        EXPECT_EQ(ink.nBlue > 20, c.bBlue);
        EXPECT_EQ(ink.nOther, 0) << "only the outline, the ink and the key colour";
        if (c.bRed || c.bBlue)
        {
            EXPECT_GT(ink.nWhite, 20) << "no outline";
            // The outline starts a pixel left of the line; a glyph's own margin may add one.
            const int x = (s.GetWidth() - font.GetTextWidth(c.pszText)) / 2;
            EXPECT_GE(ink.nLeft, x - 1) << "not centred";
            EXPECT_LE(ink.nLeft, x + 1) << "not centred";
        }
        else
        {
            EXPECT_EQ(ink.nWhite, 0) << "an empty heading draws nothing";
        }
    }
    EXPECT_EQ(InkIn(5 * h, 6 * h).nLeft, 100000) << "the extra line stays empty";
    m_pScene->Leave();
    EXPECT_TRUE(m_pScene->m_TextSurface.IsEmpty()) << "built on each visit";
}

// The text enters from below the window: its first row reaches the window's
// bottom row after 51 pixels (about 1.3 s), and it starts again from below
// once it has passed.
TEST_F(CreditSceneTest, TheScrollStartsBelowTheWindowAndStartsAgainOnceThrough)
{
    ASSERT_EQ(m_pScene->Enter(), 1);
    const Rect& rc = m_pScene->m_rcText;
    ASSERT_GT(rc.Height(), 100);
    EXPECT_EQ(m_pScene->m_nScrollStart, -50 - rc.Height() - rc.top);
    EXPECT_EQ(m_pScene->m_nScroll, m_pScene->m_nScrollStart);
    const int nHeight = m_pScene->m_TextSurface.GetHeight();
    ASSERT_GT(nHeight, 100);
    // The window's bottom row shows surface row top + scroll + height - 1.
    auto BottomRowShown = [&]() { return rc.top + m_pScene->m_nScroll + rc.Height() - 1; };
    m_pScene->Update(1.25f, 0);
    EXPECT_EQ(m_pScene->m_nScroll, m_pScene->m_nScrollStart + 50);
    EXPECT_LT(BottomRowShown(), 0) << "in sight too early";
    m_pScene->Update(0.05f, 0);
    EXPECT_EQ(m_pScene->m_nScroll, m_pScene->m_nScrollStart + 52);
    EXPECT_GE(BottomRowShown(), 0);
    ASSERT_EQ(m_pScene->Render(), 1);

    // Just through, and once more.
    float fThrough = static_cast<float>(nHeight - m_pScene->m_nScrollStart) / 40.0f;
    m_pScene->m_fScrollTime = fThrough - 0.01f;
    m_pScene->Update(0.0f, 0);
    EXPECT_LE(m_pScene->m_nScroll, nHeight);
    m_pScene->Update(0.05f, 0);
    EXPECT_EQ(m_pScene->m_nScroll, m_pScene->m_nScrollStart) << "starts again from below";
    EXPECT_EQ(m_pScene->m_fScrollTime, 0.0f);
    EXPECT_GT(m_pScene->m_fClock, 1.3f) << "the background's clock runs on";
    for (int i = 0; i < 40; ++i)
    {
        m_pScene->Update(kStep, 0);
        ASSERT_EQ(m_pScene->Render(), 1);
    }
    EXPECT_TRUE(m_pData->m_Device.IsStateStackEmpty());
    EXPECT_TRUE(m_pScene->m_strNextScene.IsEmpty()) << "it scrolls until told to stop";
    m_pScene->Leave();
}

// The window's rows 50 and on show the text as it is, the rows above and
// below it fade in.
TEST_F(CreditSceneTest, TheWindowShowsTheTextPlainInTheMiddleAndFadedAtItsEdges)
{
    ASSERT_EQ(m_pScene->Enter(), 1);
    const Rect& rc = m_pScene->m_rcText;
    // The top of the text at the top of the window.
    m_pScene->m_nScroll = -rc.top;
    const Color black(0, 0, 0);
    Rv2D& dev = m_pData->m_Device;
    dev.Clear(&black);
    m_pScene->DrawScroll();
    const Surface& text = m_pScene->m_TextSurface;
    const Surface* pBack = dev.GetBackBuffer();
    int nPlain = 0, nDiffer = 0, nFadedInk = 0;
    for (int r = 0; r < rc.Height() && r < text.GetHeight(); ++r)
        for (int x = 0; x < rc.Width(); ++x)
        {
            const uint16_t w = text.GetPixels()[r * text.GetWidth() + x];
            const uint16_t shown = pBack->GetPixels()[(rc.top + r) * 640 + rc.left + x];
            if (w == kKey)
            {
                EXPECT_EQ(shown, black.To565()) << "the key colour shows through at " << x << ", " << r;
                continue;
            }
            if (r >= 50 && r < rc.Height() - 50)
            {
                nPlain += shown == w;
                nDiffer += shown != w;
            }
            else if (r < 25 && shown != w)
            {
                ++nFadedInk;
            }
        }
    EXPECT_GT(nPlain, 100);
    EXPECT_EQ(nDiffer, 0);
    EXPECT_GT(nFadedInk, 0) << "the top rows are not faded";
    // Nothing outside the window.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (x < rc.left || x > rc.right || y < rc.top || y > rc.bottom)
                ASSERT_EQ(pBack->GetPixels()[y * 640 + x], black.To565()) << x << ", " << y;
    m_pScene->Leave();
}

TEST_F(CreditSceneTest, ReturnOrAClickEndsTheCreditsAndNeitherReachesTheMenu)
{
    const struct
    {
        int bReturn;
        int bClick;
        int bEnds;
    } cases[] = {{1, 0, 1}, {0, 1, 1}, {0, 0, 0}};
    for (const auto& c : cases)
    {
        InputState& input = m_pData->m_InputState;
        input.ClearAll();
        ASSERT_EQ(m_pScene->Enter(), 1);
        // Held from before, Return ends them at once.
        input.m_bHeld[KEY_SLOT_RETURN] = c.bReturn;
        input.m_bReleased[KEY_SLOT_RAW_ESCAPE] = 1;
        input.m_aMouse[MOUSE_LBUTTON_DOWN].bSet = c.bClick;
        input.m_aMouse[MOUSE_MOVE].bSet = 1;
        m_pScene->Update(0.0f, 0);
        EXPECT_EQ(m_pScene->m_strNextScene == "SCENE_MAIN_MENU", c.bEnds != 0) << c.bReturn << c.bClick;
        EXPECT_EQ(input.m_aMouse[MOUSE_LBUTTON_DOWN].bSet, 0) << "the press is used up";
        m_pScene->m_strNextScene.Empty();
        m_pScene->Leave();
        for (int i = 0; i < KEY_SLOT_COUNT; ++i)
            ASSERT_TRUE(input.m_bHeld[i] == 0 && input.m_bReleased[i] == 0) << "key slot " << i;
        EXPECT_EQ(input.m_aMouse[MOUSE_MOVE].bSet, 0);
    }
}

// Without its font or its text the window stays empty; the screen runs on.
TEST_F(CreditSceneTest, MissingFontOrTextLeavesTheWindowEmpty)
{
    const struct
    {
        const char* pszText;
        int bFont;
    } cases[] = {{"one\ntwo\n", 0}, {nullptr, 1}, {"", 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bFont);
        OwnDataFolder(c.pszText, c.bFont);
        ASSERT_EQ(m_pScene->Enter(), 1);
        if (!c.bFont)
        {
            EXPECT_TRUE(m_pScene->m_TextSurface.IsEmpty());
            EXPECT_TRUE(mediatest::LogContains("Error : the credits font has no height"));
        }
        else
        {
            // No lines: one empty line height.
            EXPECT_EQ(m_pScene->m_TextSurface.GetHeight(), LineHeight());
        }
        for (int i = 0; i < 400; ++i)
        {
            ASSERT_EQ(m_pScene->Update(kStep, 0), 1);
            ASSERT_EQ(m_pScene->Render(), 1);
        }
        EXPECT_LE(m_pScene->m_nScroll, m_pScene->m_TextSurface.GetHeight() + 2) << "the scroll starts again";
        m_pScene->Leave();
    }
}

// A long text is cut where the surface would grow too tall, and a window too
// wide for any surface leaves it empty.
TEST_F(CreditSceneTest, TheTextSurfaceHasABoundAndItsFailureLeavesTheWindowEmpty)
{
    const int h = LineHeight();
    ASSERT_GT(h, 0);
    // About 10,000 rows of text: more than the bound, less than a surface may be.
    const int nLines = 10000 / h;
    std::string strText;
    for (int i = 0; i < nLines; ++i)
        strText += (i % 10 == 0 ? ">Line " : "Line ") + std::to_string(i) + "\n";
    OwnDataFolder(strText.c_str());
    ASSERT_EQ(m_pScene->Enter(), 1);
    const int nHeight = m_pScene->m_TextSurface.GetHeight();
    EXPECT_GT(nHeight, CreditScene::MAX_TEXT_HEIGHT - 2 * h);
    EXPECT_LE(nHeight, static_cast<int>(CreditScene::MAX_TEXT_HEIGHT));
    EXPECT_TRUE(mediatest::LogContains("Error : the credits are cut after"));
    m_pScene->Update(kStep, 0);
    ASSERT_EQ(m_pScene->Render(), 1);

    m_pScene->m_rcText = Rect(0, 0, 20000, 300);
    m_pScene->BuildText();
    EXPECT_TRUE(m_pScene->m_TextSurface.IsEmpty());
    EXPECT_TRUE(mediatest::LogContains("Error : Create text surface failed in CreditScene::BuildText"));
    m_pScene->DrawScroll();
    m_pScene->Update(kStep, 0);
    ASSERT_EQ(m_pScene->Render(), 1);
    EXPECT_TRUE(m_pData->m_Device.IsStateStackEmpty());
    m_pScene->Leave();
}
