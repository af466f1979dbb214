// The image-skinned controls: hit tests on transparent and opaque pixels,
// sizes and places from sprite layers, and what each state draws.

#include "tests/gui/GuiTestUtil.h"

#include <algorithm>

#include "engine/graphics/BitmapFont.h"
#include "gui/ImageButton.h"
#include "gui/ImageButtonEx.h"
#include "gui/ImageCheckBox.h"
#include "gui/ImageDialog.h"
#include "gui/ImageEditBox.h"

using namespace guitest;

namespace
{

const uint32_t kClear = 0x00000000u;
const uint32_t kRed = 0xFFFF0000u;
const uint32_t kBlue = 0xFF0000FFu;
const uint32_t kGreen = 0xFF00FF00u;
const uint16_t kRed565 = 0xF800;
const uint16_t kBlue565 = 0x001F;
const uint16_t kGreen565 = 0x07E0;

class ImageControls : public GuiBench
{
protected:
    void SetUp() override
    {
        GuiBench::SetUp();
        // 40 x 20: opaque in the top half of columns 30..39 and in the
        // top-left 10 x 10 square; transparent elsewhere.
        m_strShape = m_Sprites.PaintedImage("shape.tga", 40, 20, [](int x, int y) {
            if (y < 10 && (x >= 30 || x < 10))
                return kRed;
            return kClear;
        });
        m_pShape = m_Sprites.Single(m_strShape);
    }

    std::string m_strShape;
    TestSprites m_Sprites;
    Sprite* m_pShape = nullptr;
};

// Where an image control is hit, in its own coordinates: its rectangle is
// 30 x 20 (hit for 0..30, 0..20), its image 40 x 20.
struct HitCase
{
    float x;
    float y;
    int bButton; // rectangle or opaque pixel
    int bDialog; // the image alone
};

const HitCase kHitCases[] = {
    {5.0f, 5.0f, 1, 1},    // opaque, inside the rectangle
    {20.0f, 5.0f, 1, 0},   // transparent, inside the rectangle
    {20.0f, 15.0f, 1, 0},  // transparent, inside the rectangle
    {35.0f, 5.0f, 1, 1},   // opaque, beyond the rectangle
    {35.0f, 15.0f, 0, 0},  // transparent, beyond the rectangle
    {30.0f, 20.0f, 1, 0},  // the rectangle's inclusive corner
    {45.0f, 5.0f, 0, 0},   // beyond both
    {-1.0f, 5.0f, 0, 0},
};

TEST_F(ImageControls, HitTestsOnTransparentAndOpaquePixels)
{
    ImageButton button;
    button.SetNormalSkin(m_pShape);
    ImageCheckBox box;
    box.SetUncheckedImage(m_pShape);
    ImageEditBox edit;
    edit.SetNormalSkin(m_pShape);
    ImageDialog dialog;
    dialog.SetSkin(m_pShape);
    Window* const rectFirst[] = {&button, &box, &edit};
    for (Window* p : rectFirst)
        p->SetSize(Vector2(30.0f, 20.0f));
    dialog.SetSize(Vector2(30.0f, 20.0f));
    for (const HitCase& c : kHitCases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        for (Window* p : rectFirst)
            EXPECT_EQ(p->IsInside(Vector2(c.x, c.y)), c.bButton);
        EXPECT_EQ(dialog.IsInside(Vector2(c.x, c.y)), c.bDialog);
    }
    // Without an image, each falls back to its rectangle.
    ImageDialog plain;
    plain.SetSize(Vector2(30.0f, 20.0f));
    EXPECT_EQ(plain.IsInside(Vector2(20.0f, 15.0f)), 1);
    ImageButton bare;
    bare.SetSize(Vector2(30.0f, 20.0f));
    EXPECT_EQ(bare.IsInside(Vector2(35.0f, 5.0f)), 0);
}

TEST_F(ImageControls, ClicksFollowTheHitTest)
{
    // A button behind (added first) sees what the image controls let through.
    ImageButton* pBehind = Add(new ImageButton(), 1);
    pBehind->SetSize(Vector2(640.0f, 480.0f));
    ImageButton* pButton = Add(new ImageButtonEx(), 2);
    pButton->SetNormalSkin(m_pShape);
    pButton->SetPosition(Vector2(100.0f, 100.0f));
    pButton->SetSize(Vector2(30.0f, 20.0f));
    ImageDialog* pDialog = Add(new ImageDialog(), 3);
    pDialog->SetSkin(m_pShape);
    pDialog->SetPosition(Vector2(300.0f, 100.0f));
    pDialog->SizeToImage();

    Click(135, 105); // opaque, outside the button's rectangle
    EXPECT_EQ(m_Root.Count(2, EVENT_BUTTON_CLICK), 1);
    Click(135, 115); // transparent, outside
    EXPECT_EQ(m_Root.Count(2, EVENT_BUTTON_CLICK), 1);
    EXPECT_EQ(m_Root.Count(1, EVENT_BUTTON_CLICK), 1);

    Click(320, 105); // a transparent pixel of the dialog: not swallowed
    EXPECT_EQ(m_Root.Count(1, EVENT_BUTTON_CLICK), 2);
    EXPECT_EQ(m_Root.Count(3, EVENT_DIALOG_DRAGSTART), 0);
    Down(305, 105); // an opaque pixel starts the drag
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(m_Root.Count(3, EVENT_DIALOG_DRAGSTART), 1);
    Move(315, 108);
    Frame();
    EXPECT_EQ(pDialog->m_nX, 310);
    EXPECT_EQ(pDialog->m_nY, 103);
    Up(315, 108);
    Frame();
    EXPECT_EQ(pDialog->m_bDragging, 0);
    Render();
}

TEST_F(ImageControls, SizeToImage)
{
    const std::string strWide = m_Sprites.SolidImage("wide.tga", 50, 8, kBlue);
    // Layer 0 is the 40 x 20 shape at (3, 4); layer 1 a 50 x 8 bar at (-5, 30).
    Sprite* pTwo = m_Sprites.Make({{Layer(m_strShape, 3.0f, 4.0f), Layer(strWide, -5.0f, 30.0f)}});

    ImageButton button;
    button.SetNormalSkin(pTwo);
    button.SizeToImage();
    EXPECT_EQ(button.m_nWidth, 40);
    EXPECT_EQ(button.m_nHeight, 20);
    ImageEditBox edit;
    edit.SetNormalSkin(pTwo);
    edit.SizeToImage();
    EXPECT_EQ(edit.m_nWidth, 40);
    EXPECT_EQ(edit.m_nHeight, 20);
    // The dialog and the check box: the union of the layers, (-5, 4)..(44, 37).
    ImageDialog dialog;
    dialog.SetSkin(pTwo);
    dialog.SizeToImage();
    EXPECT_EQ(dialog.m_nWidth, 50);
    EXPECT_EQ(dialog.m_nHeight, 34);
    ImageCheckBox box;
    box.SetUncheckedImage(pTwo);
    box.SizeToImage();
    EXPECT_EQ(box.m_nWidth, 50);
    EXPECT_EQ(box.m_nHeight, 34);

    // Incomplete images leave the size as it is.
    Sprite noActions;
    Sprite* pNoLayers = m_Sprites.Make(std::vector<std::vector<LayerDef>>(1));
    for (Sprite* pImage : {static_cast<Sprite*>(nullptr), &noActions, pNoLayers})
    {
        ImageButton b;
        b.SetNormalSkin(pImage);
        EXPECT_EQ(b.SizeToImage(), 1);
        EXPECT_EQ(b.m_nWidth, 1000);
        ImageDialog d;
        d.SetSkin(pImage);
        d.SizeToImage();
        EXPECT_EQ(d.m_nWidth, 1000);
    }
    // A check box needs only action 0: without layers it becomes 1 x 1.
    ImageCheckBox empty;
    empty.SetUncheckedImage(pNoLayers);
    empty.SizeToImage();
    EXPECT_EQ(empty.m_nWidth, 1);
}

TEST_F(ImageControls, SizeToImageWithoutAnOffsetAtTimeZeroMakesOnePixel)
{
    // Layer 0 shows its picture only from time 1.
    Sprite sprite;
    sprite.SetCache(m_Sprites.Cache());
    SpriteAction* pAction = new SpriteAction();
    SpriteLayer* pLayer = new SpriteLayer();
    SpritePicture* pPicture = new SpritePicture();
    pPicture->SetCache(m_Sprites.Cache());
    ASSERT_EQ(pPicture->LoadBitmap(m_strShape.c_str()), 1);
    pLayer->AddPictureKey(pPicture, 0.0f);
    pLayer->AddOffsetKey(new Vector2(0.0f, 0.0f), 1.0f);
    pAction->AddLayer(pLayer);
    sprite.AddAction("A0", pAction);
    ImageButton button;
    button.SetNormalSkin(&sprite);
    button.SizeToImage();
    EXPECT_EQ(button.m_nWidth, 1);
    EXPECT_EQ(button.m_nHeight, 1);
}

TEST_F(ImageControls, PlacementFromLayers)
{
    Sprite* pAt = m_Sprites.Make({{Layer(m_strShape, 12.5f, 7.0f)}});
    SpriteLayer* pLayer = pAt->GetAction(0)->GetLayer(0);
    ImageButton button;
    ImageCheckBox box;
    ImageDialog dialog;
    button.SetPosition(Vector2(1.0f, 2.0f));
    EXPECT_EQ(button.SetPositionFromLayer(nullptr), 0);
    EXPECT_EQ(box.SetPositionFromLayer(nullptr), 0);
    EXPECT_EQ(dialog.SetPositionFromLayer(nullptr), 0);
    EXPECT_EQ(button.m_nX, 1);
    EXPECT_EQ(button.m_nY, 2);
    EXPECT_EQ(button.SetPositionFromLayer(pLayer), 1);
    EXPECT_EQ(box.SetPositionFromLayer(pLayer), 1);
    EXPECT_EQ(dialog.SetPositionFromLayer(pLayer), 1);
    // Layer offsets round half away from zero; the size is not touched.
    for (Window* p : std::vector<Window*>{&button, &box, &dialog})
    {
        EXPECT_EQ(p->m_nX, 13);
        EXPECT_EQ(p->m_nY, 7);
        EXPECT_EQ(p->m_nWidth, 1000);
    }
}

TEST_F(ImageControls, EditBoxPlacementFromTwoLayers)
{
    // The box layer at (100, 50); the text layer spans x 110..209, y 58..77.
    const std::string strText = m_Sprites.SolidImage("text.tga", 100, 20, kBlue);
    Sprite* pPlaces = m_Sprites.Make({{Layer(m_strShape, 100.0f, 50.0f), Layer(strText, 110.0f, 58.0f)}});
    SpriteAction* pAction = pPlaces->GetAction(0);
    ImageEditBox edit;
    edit.SetPosition(Vector2(1.0f, 1.0f));
    EXPECT_EQ(edit.SetPlacement(nullptr, pAction->GetLayer(1)), 0);
    EXPECT_EQ(edit.SetPlacement(pAction->GetLayer(0), nullptr), 0);
    EXPECT_EQ(edit.m_nX, 1);
    EXPECT_EQ(edit.SetPlacement(pAction->GetLayer(0), pAction->GetLayer(1)), 1);
    EXPECT_EQ(edit.m_nX, 100);
    EXPECT_EQ(edit.m_nY, 50);
    Rect area;
    edit.GetTextArea(area);
    EXPECT_EQ(area.left, 10);
    EXPECT_EQ(area.top, 8);
    EXPECT_EQ(area.right, 110);
    EXPECT_EQ(area.bottom, 28);
}

TEST_F(ImageControls, ButtonImagesByState)
{
    const std::string strSquare = m_Sprites.SolidImage("square.tga", 10, 10, kRed);
    const std::string strBlue = m_Sprites.SolidImage("blue.tga", 10, 10, kBlue);
    const std::string strGreen = m_Sprites.SolidImage("green.tga", 10, 10, kGreen);
    ImageButton* pButton = Add(new ImageButton(), 1);
    pButton->SetNormalSkin(m_Sprites.Single(strSquare));
    pButton->SetHoverSkin(m_Sprites.Single(strBlue));
    pButton->SetPressedSkin(m_Sprites.Single(strGreen));
    pButton->SetPosition(Vector2(100.0f, 100.0f));
    pButton->SizeToImage();
    pButton->SetPressOffset(Vector2(-3.0f, 3.0f));

    Render();
    EXPECT_EQ(Pixel(100, 100), kRed565);
    Move(105, 105);
    Frame();
    ClearScreen();
    Render();
    EXPECT_EQ(Pixel(100, 100), kBlue565);
    // Pressed with the frame kept: the pressed image stays in place.
    Down(105, 105);
    Frame();
    ASSERT_EQ(pButton->m_bPressedInside, 1);
    ClearScreen();
    Render();
    EXPECT_EQ(Pixel(100, 100), kGreen565);
    EXPECT_EQ(Pixel(109, 109), kGreen565);
    EXPECT_EQ(Pixel(110, 100), 0);
    // Without keeping the frame, the image moves with the press offset.
    pButton->m_bKeepFrame = 0;
    ClearScreen();
    Render();
    EXPECT_EQ(Pixel(97, 103), kGreen565);
    EXPECT_EQ(Pixel(107, 100), 0);
    // A null pressed image shows nothing: no fall-back to the normal one.
    pButton->SetPressedSkin(nullptr);
    ClearScreen();
    Render();
    EXPECT_EQ(Pixel(100, 100), 0);
    EXPECT_EQ(Pixel(105, 105), 0);
    // Disabled: the normal image, also under the pointer.
    pButton->m_bPressedInside = 0;
    pButton->SetEnabled(0);
    ClearScreen();
    Render();
    EXPECT_EQ(Pixel(100, 100), kRed565);
}

TEST_F(ImageControls, ButtonsDrawUnclippedBeyondTheirRectangle)
{
    ImageButton* pButton = Add(new ImageButton(), 1);
    pButton->SetNormalSkin(m_Sprites.Single(m_Sprites.SolidImage("big.tga", 40, 40, kRed)));
    pButton->SetPosition(Vector2(100.0f, 100.0f));
    pButton->SetSize(Vector2(10.0f, 10.0f));
    m_Device.SetClip(0, 0, 120, 120);
    Render();
    m_Device.ResetClip();
    EXPECT_EQ(Pixel(139, 139), kRed565);
}

TEST_F(ImageControls, DialogKeepsItsParentsClipAndDrawsChildrenOnTop)
{
    ImageDialog* pDialog = Add(new ImageDialog(), 1);
    pDialog->SetSkin(m_Sprites.Single(m_Sprites.SolidImage("panel.tga", 40, 40, kRed)));
    pDialog->SetPosition(Vector2(100.0f, 100.0f));
    pDialog->SizeToImage();
    ImageButton* pChild = new ImageButton();
    pChild->SetNormalSkin(m_Sprites.Single(m_Sprites.SolidImage("child.tga", 5, 5, kBlue)));
    pChild->SetPosition(Vector2(10.0f, 10.0f));
    pChild->SizeToImage();
    ASSERT_EQ(pDialog->AddChild(pChild), 1);

    m_Device.SetClip(0, 0, 120, 640);
    Render();
    m_Device.ResetClip();
    EXPECT_EQ(Pixel(119, 100), kRed565);
    EXPECT_EQ(Pixel(120, 100), 0) << "the parent's clip holds";
    EXPECT_EQ(Pixel(110, 110), kBlue565) << "children on top, in the dialog's coordinates";
    EXPECT_EQ(Pixel(110, 130), kRed565);
}

TEST_F(ImageControls, CheckBoxImagesByState)
{
    ImageCheckBox* pBox = Add(new ImageCheckBox(), 1);
    pBox->SetUncheckedImage(m_Sprites.Single(m_Sprites.SolidImage("off.tga", 20, 20, kRed)));
    pBox->SetCheckedImage(m_Sprites.Single(m_Sprites.SolidImage("on.tga", 20, 20, kGreen)));
    pBox->SetOverlayImage(m_Sprites.Single(m_Sprites.SolidImage("press.tga", 5, 5, kBlue)));
    pBox->SetPosition(Vector2(100.0f, 100.0f));
    pBox->SizeToImage();
    EXPECT_EQ(pBox->m_nWidth, 20);

    Render();
    EXPECT_EQ(Pixel(110, 110), kRed565);
    Down(110, 110);
    Frame();
    ClearScreen();
    Render();
    EXPECT_EQ(Pixel(101, 101), kBlue565) << "the overlay while pressed";
    EXPECT_EQ(Pixel(110, 110), kRed565);
    Up(110, 110);
    Frame();
    EXPECT_EQ(pBox->m_bChecked, 1);
    EXPECT_EQ(m_Root.Count(1, EVENT_CHECKBOX_TOGGLE), 1);
    ClearScreen();
    Render();
    EXPECT_EQ(Pixel(110, 110), kGreen565);
    EXPECT_EQ(Pixel(101, 101), kGreen565);
    // The box is clipped to its rectangle (the window's own PreRender).
    pBox->SetSize(Vector2(10.0f, 10.0f));
    ClearScreen();
    Render();
    EXPECT_EQ(Pixel(109, 109), kGreen565);
    EXPECT_EQ(Pixel(111, 111), 0);
}

// Labels of image controls, drawn with the framework's fonts.
class ImageControlText : public ImageControls
{
protected:
    void SetUp() override
    {
        ImageControls::SetUp();
        LoadFrameworkResources();
        ASSERT_GT(GuiResources::GetFont(0)->GetTextWidth("a"), 0) << "framework font missing";
    }
    std::vector<uint16_t> Screen()
    {
        const uint16_t* p = m_Device.GetBackBuffer()->GetPixels();
        return std::vector<uint16_t>(p, p + 640 * 480);
    }
    // The label of w drawn in font nFont at (dx, dy) onto the screen.
    void Label(Window& w, int nFont, float dx, float dy)
    {
        m_Device.PushState();
        m_Device.Translate(Vector2(static_cast<float>(w.m_nX) + dx, static_cast<float>(w.m_nY) + dy), 1);
        w.DrawTextEx(&m_Device, nFont, nullptr, nullptr, nullptr);
        m_Device.PopState();
    }
};

TEST_F(ImageControlText, PressedLabelMovesByThePressOffset)
{
    ImageButton* pButton = Add(new ImageButton(), 1);
    pButton->SetPosition(Vector2(100.0f, 100.0f));
    pButton->SetSize(Vector2(80.0f, 30.0f));
    pButton->SetText("Play");
    pButton->SetPressOffset(Vector2(-3.0f, 3.0f));
    Render();
    const std::vector<uint16_t> normal = Screen();
    pButton->m_bPressedInside = 1; // pressed, pointer state unchanged
    ClearScreen();
    Render();
    const std::vector<uint16_t> pressed = Screen();
    int nDiffering = 0;
    for (int y = 50; y < 200; ++y)
        for (int x = 50; x < 250; ++x)
            nDiffering += pressed[y * 640 + x] != normal[(y - 3) * 640 + (x + 3)];
    EXPECT_EQ(nDiffering, 0) << "3 left and 3 down";
    EXPECT_NE(pressed, normal);
}

TEST_F(ImageControlText, LabelFontsByState)
{
    Sprite* pNormal = m_Sprites.Single(m_Sprites.SolidImage("plate.tga", 80, 30, 0xFF404040u));
    ImageButton* pButton = Add(new ImageButton(), 1);
    pButton->SetPosition(Vector2(100.0f, 100.0f));
    pButton->SetSize(Vector2(80.0f, 30.0f));
    pButton->SetText("Play");

    // Enabled, not under the pointer: shadow in font 0, label in font 3.
    Render();
    std::vector<uint16_t> got = Screen();
    ClearScreen();
    Label(*pButton, 0, 2.0f, 2.0f);
    Label(*pButton, 3, 0.0f, 0.0f);
    EXPECT_EQ(got, Screen());

    // Under the pointer: font 0 at (2, 2) and (-1, -1), then font 1.
    pButton->m_bMouseOver = 1;
    ClearScreen();
    Render();
    got = Screen();
    ClearScreen();
    Label(*pButton, 0, 2.0f, 2.0f);
    Label(*pButton, 0, -1.0f, -1.0f);
    Label(*pButton, 1, 0.0f, 0.0f);
    const std::vector<uint16_t> hovered = Screen();
    EXPECT_EQ(got, hovered);

    // Disabled without a normal image: as when hovered.
    pButton->m_bMouseOver = 0;
    pButton->SetEnabled(0);
    ClearScreen();
    Render();
    EXPECT_EQ(Screen(), hovered);

    // Disabled with a normal image: the image, the shadow, font 2.
    pButton->SetNormalSkin(pNormal);
    ClearScreen();
    Render();
    got = Screen();
    ClearScreen();
    pNormal->GetAction(0)->Draw(&m_Device, Vector2(100.0f, 100.0f), 0.0f);
    Label(*pButton, 0, 2.0f, 2.0f);
    Label(*pButton, 2, 0.0f, 0.0f);
    EXPECT_EQ(got, Screen());
}

TEST_F(ImageControlText, CheckedAndPressedCheckBox)
{
    Sprite* pOn = m_Sprites.Single(m_Sprites.SolidImage("on.tga", 80, 20, 0xFF404040u));
    Sprite* pOverlay = m_Sprites.Single(m_Sprites.SolidImage("press.tga", 80, 5, 0xFF808080u));
    ImageCheckBox* pBox = Add(new ImageCheckBox(), 1);
    pBox->SetCheckedImage(pOn);
    pBox->SetOverlayImage(pOverlay);
    pBox->SetPosition(Vector2(100.0f, 100.0f));
    pBox->SetSize(Vector2(120.0f, 40.0f)); // room for the whole label
    pBox->SetText("Sound");
    pBox->m_bChecked = 1;
    pBox->m_bPressedInside = 1;
    Render();
    const std::vector<uint16_t> got = Screen();
    ClearScreen();
    pOn->GetAction(0)->Draw(&m_Device, Vector2(100.0f, 100.0f), 0.0f);
    Label(*pBox, 1, 0.0f, 0.0f);
    pOverlay->GetAction(0)->Draw(&m_Device, Vector2(100.0f, 100.0f), 0.0f);
    Label(*pBox, 3, 0.0f, 0.0f);
    EXPECT_EQ(got, Screen());
}

TEST_F(ImageControlText, EditBoxSelectionAtTheStart)
{
    ASSERT_GT(GuiResources::GetFont(0)->GetTextWidth("  "), 0);
    const std::string strBack = m_Sprites.SolidImage("back.tga", 200, 40, 0xFFFFFFFFu);
    const std::string strText = m_Sprites.SolidImage("area.tga", 150, 20, kBlue);
    Sprite* pPlaces = m_Sprites.Make({{Layer(strBack, 100.0f, 100.0f), Layer(strText, 120.0f, 110.0f)}});
    ImageEditBox* pEdit = Add(new ImageEditBox(), 1);
    pEdit->SetNormalSkin(m_Sprites.Single(strBack));
    pEdit->SizeToImage();
    ASSERT_EQ(pEdit->SetPlacement(pPlaces->GetAction(0)->GetLayer(0), pPlaces->GetAction(0)->GetLayer(1)), 1);
    // Spaces draw no glyph: only the block shows on the white image.
    pEdit->SetText("      ");
    pEdit->m_nAnchor = 0;
    pEdit->m_nCaret = 2;
    Render();
    const int aw = 151;
    const int x0 = 100 + 20 + (aw - GuiResources::GetFont(0)->GetTextWidth("      ")) / 2;
    const int sw = GuiResources::GetFont(0)->GetTextWidth("  ");
    std::vector<int> black;
    for (int x = 100; x < 300; ++x)
        if (Pixel(x, 120) == 0)
            black.push_back(x);
    ASSERT_FALSE(black.empty());
    EXPECT_EQ(black.front(), x0 - 1);
    EXPECT_EQ(static_cast<int>(black.size()), sw + 1);

    // Typing goes through the edit box, limited by the image's text area.
    pEdit->SetText("");
    pEdit->SetFocus(1);
    std::string strLong(100, 'm');
    Type(strLong);
    Frame();
    EXPECT_LT(GuiResources::GetFont(0)->GetTextWidth(pEdit->m_strText), aw);
    EXPECT_GT(pEdit->m_strText.GetLength(), 0);
    for (int bEnabled = 0; bEnabled < 2; ++bEnabled)
    {
        pEdit->SetEnabled(bEnabled);
        pEdit->m_nAnchor = 1;
        Render();
    }
}

TEST_F(ImageControlText, EditBoxCaretAndSelectionFonts)
{
    const std::string strBack = m_Sprites.SolidImage("back.tga", 200, 40, 0xFF808080u);
    ImageEditBox* pEdit = Add(new ImageEditBox(), 1);
    pEdit->SetNormalSkin(m_Sprites.Single(strBack));
    pEdit->SizeToImage();
    pEdit->m_rcTextArea.SetXYWH(10, 5, 180, 30);
    pEdit->SetText("abc");
    pEdit->m_nCaret = pEdit->m_nAnchor = 3;
    auto screen = [this, pEdit](int bFocus, float fCaretTime) {
        pEdit->m_bFocus = bFocus;
        pEdit->m_fCaretTime = fCaretTime;
        ClearScreen();
        Render();
        return Screen();
    };
    // No focus and no selection: only the image and the text.
    const std::vector<uint16_t> plain = screen(0, 0.0f);
    ClearScreen();
    m_Sprites.Single(strBack)->GetAction(0)->Draw(&m_Device, Vector2(0.0f, 0.0f), 0.0f);
    m_Device.PushState();
    m_Device.SetClip(10, 5, 190, 35);
    const int nAlign = ALIGN_CENTER;
    m_Device.Translate(Vector2(1.0f, 1.0f), 0);
    pEdit->DrawText(&m_Device, "abc", 0, &nAlign, &pEdit->m_rcTextArea);
    m_Device.Translate(Vector2(-1.0f, -1.0f), 0);
    pEdit->DrawText(&m_Device, "abc", 1, &nAlign, &pEdit->m_rcTextArea);
    m_Device.PopState();
    EXPECT_EQ(plain, Screen());
    // The caret flashes with the clock.
    EXPECT_NE(screen(1, 0.0f), plain);
    EXPECT_EQ(screen(1, 0.75f), plain);
    // A selection draws without the focus too.
    pEdit->m_nAnchor = 1;
    EXPECT_NE(screen(0, 0.0f), plain);
}

} // namespace
