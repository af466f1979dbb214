// The generator itself: it refuses sources that would break in the game, and
// the same sources always give the same bytes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "tools/datagen/Bytes.h"
#include "tools/datagen/DataSet.h"
#include "tools/datagen/Glyphs.h"
#include "tools/datagen/Paint.h"
#include "tools/datagen/Params.h"
#include "tools/datagen/Picture.h"

namespace
{

// A minimal source folder: one opaque and one see-through picture, one font,
// one sound, and the sprite text under test.
void WriteSources(const std::string& strSprites)
{
    // The paths are relative to the working directory, so the tests create their ScratchFolder
    // before they call this. One call makes both src and src/sprites.
    std::filesystem::create_directories("src/sprites");
    // The rule cases lean on these sizes and colours: A is 8 x 6, opaque and of one colour, B is 6
    // x 6 and see-through. A rectangle 0,0,8,5 on A is therefore one column too wide, as the last
    // column is 7.
    ScratchFolder::WriteBytes("src/pictures.txt", "image Data/A.tga solid w=8 h=6 color=3060C0 opaque=1\n"
                                                  "image Data/B.tga dot w=6 h=6 color=C03020 alpha=0.5\n");
    ScratchFolder::WriteBytes("src/fonts.txt", "");
    ScratchFolder::WriteBytes("src/sounds.txt", "effect Data/Sound/E.Wav wave=sine notes=A5:0.05\n");
    ScratchFolder::WriteBytes("src/files.txt", "text Data/T.txt t.txt\n");
    // The missing line feed is deliberate: the good build below expects Data/T.txt to come out
    // with one added.
    ScratchFolder::WriteBytes("src/t.txt", "no line feed at the end");
    ScratchFolder::WriteBytes("src/sprites/s.txt", strSprites);
}

// Puts each message on a line of its own. The tests search the joined text, so the expected part
// may stand in any of the messages, not just in the first.
std::string JoinErrors(const DataSet& data)
{
    std::string s;
    for (const std::string& e : data.GetErrors())
        s += e + "\n";
    return s;
}

// One fault inside a layer. The test wraps the text in the same collection, sprite, action and
// layer lines, so a case holds only what is wrong.
struct RuleCase
{
    const char* pszWhat;
    const char* pszLayer; // the lines of layer L of action X of sprite S
    const char* pszError; // a part of the expected message
};

// The second case turns on lost bits: in RGB565 the key FF0101 becomes F800, the same value as
// FF0000, because 01 drops to 0 in green and in blue. The good source below uses 08FC10, whose low
// bits are already zero, so it keeps its value.
const RuleCase kRules[] = {
    {"magenta key", "picture 0 Data/A.tga key=FF00FF\noffset 0 0 0", "magenta"},
    {"key lost in RGB565", "picture 0 Data/A.tga key=FF0101\noffset 0 0 0", "RGB565"},
    {"opacity above 1", "picture 0 Data/A.tga\noffset 0 0 0\nvalue 0 1.5", "0..1"},
    {"opacity below 0", "picture 0 Data/A.tga\noffset 0 0 0\nvalue 0 -0.1", "0..1"},
    {"loop without end key", "picture 0 Data/A.tga\npicture 1 Data/B.tga\noffset 0 0 0\nloop pictures", "extra key"},
    {"looping offsets of one key", "picture 0 Data/A.tga\noffset 0 0 0\nloop offsets", "end key"},
    {"no offset", "picture 0 Data/A.tga", "never drawn"},
    {"falling times", "picture 1 Data/A.tga\npicture 0 Data/B.tga\noffset 0 0 0", "rise"},
    {"rectangle outside", "picture 0 Data/A.tga rect=0,0,8,5\noffset 0 0 0", "outside"},
    {"missing picture", "picture 0 Data/C.tga\noffset 0 0 0", "no picture"},
    {"veil of a missing picture", "picture 0 Data/A.tga\noffset 0 0 0\nveil Data/C.tga 0 0", "veil IMAGE X Y"},
    {"veil of more than one colour", "picture 0 Data/A.tga\noffset 0 0 0\nveil Data/B.tga 0 0", "one colour"},
};

TEST(DataSet, RefusesWhatTheGameWouldDropOrDrawWrong)
{
    for (const RuleCase& rule : kRules)
    {
        SCOPED_TRACE(rule.pszWhat);
        // Each case gets a new folder and a new DataSet, so neither sources nor messages of one
        // case can satisfy the next.
        ScratchFolder scratch("rules");
        WriteSources(std::string("collection Data/S.kvp\nsprite S\naction X\nlayer L\n") + rule.pszLayer + "\n");
        DataSet data;
        EXPECT_EQ(data.Build("src"), 0);
        // A return of 0 alone would also pass for a wrong reason. The text ties the refusal to the
        // rule under test, and on failure the messages found are printed.
        EXPECT_NE(JoinErrors(data).find(rule.pszError), std::string::npos) << JoinErrors(data);
    }
    struct Case
    {
        const char* pszWhat;
        const char* pszText;
        const char* pszError;
    };
    // These faults lie outside a layer, so each case brings its whole sprite text. Two of them
    // differ only in letter case, Idle with IDLE and Data/S.kvp with data/s.kvp, and must still
    // count as the same name. With corner=3 the 8 x 6 picture keeps 8 - 6 = 2 columns but 6 - 6 =
    // 0 rows between its corners.
    const Case aCases[] = {
        {"lower-case sprite", "collection Data/S.kvp\nsprite Egg\naction X\nlayer L\npicture 0 Data/A.tga\noffset 0 0 0\n",
         "upper case"},
        {"same action twice", "collection Data/S.kvp\nsprite S\naction Idle\naction IDLE\n", "dropped"},
        {"two sprites in a sprite file", "spritefile Data/S.spr\nsprite A\nsprite B\n", "one sprite"},
        {"frame too small", "collection Data/S.kvp\nsprite S\nframe Data/A.tga corner=3\n", "two pixels"},
        {"one file from two sources",
         "collection Data/S.kvp\nsprite S\naction X\ncollection data/s.kvp\nsprite T\naction Y\n", "made twice"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        ScratchFolder scratch("rules");
        WriteSources(c.pszText);
        DataSet data;
        EXPECT_EQ(data.Build("src"), 0);
        EXPECT_NE(JoinErrors(data).find(c.pszError), std::string::npos) << JoinErrors(data);
    }
}

TEST(DataSet, BuildsAGoodSourceWithTextsEndingInALineFeed)
{
    ScratchFolder scratch("good");
    // This source stays just inside the rules above: the picture loop closes with an extra key at
    // 1 that repeats the picture of time 0, and the opacities are the limits 1 and 0 themselves.
    WriteSources("collection Data/S.kvp\nsprite S\naction X\nlayer L\npicture 0 Data/A.tga\npicture 0.5 Data/B.tga "
                 "key=08FC10 keyed=1\npicture 1 Data/A.tga\noffset 0 0 0\nvalue 0 1\nvalue 1 0\nloop pictures\n"
                 "preload Data/All.kvp\n");
    // A screen's own picture list.
    std::filesystem::create_directories("src/pictures");
    ScratchFolder::WriteBytes("src/pictures/screen.txt", "image Data/Screen/C.tga solid w=4 h=4 color=20A040\n");
    DataSet data;
    EXPECT_EQ(data.Build("src"), 1) << JoinErrors(data);
    const auto& files = data.GetFiles();
    for (const char* pszFile : {"Data/A.tga", "Data/B.tga", "Data/S.kvp", "Data/All.kvp", "Data/T.txt", "Data/Sound/E.Wav",
                                "Data/Screen/C.tga"})
        EXPECT_EQ(files.count(pszFile), 1u) << pszFile;
    // The count checks above do not stop the test, so at() raises an exception here if the text
    // was not made.
    const std::vector<uint8_t>& text = files.at("Data/T.txt");
    EXPECT_EQ(std::string(text.begin(), text.end()), "no line feed at the end\n");
    // The opaque picture is stored without alpha, the see-through one with it.
    EXPECT_EQ(files.at("Data/A.tga")[16], 24);
    // Byte 16 of a TGA header holds the bits per pixel: 24 is colour alone, 32 adds eight bits of
    // alpha.
    EXPECT_EQ(files.at("Data/B.tga")[16], 32);
}

TEST(DataSet, GlyphSheetsKeepEveryGlyphPixelOffTheKeyBlack)
{
    // Even the darkest font's faintest edge stays visible.
    Params params;
    params.Set("size", "12");
    params.Set("face", "DejaVuSans-Bold.ttf");
    params.Set("thai", "Loma-Bold.ttf");
    GlyphSheet sheet;
    std::string strError;
    ASSERT_EQ(BuildGlyphs(params, &sheet, &strError), 1) << strError;
    Params colours;
    // Black letters with a black edge are the hardest case: without a lift by ColourSheet their
    // ink would be exactly the key colour and vanish.
    colours.Set("color", "000000");
    colours.Set("edge", "000000");
    const Picture pic = ColourSheet(sheet, colours);
    // Counts the pixels that were checked. Pixels and coverage share one index, and coverage below
    // 64 is not held to the rule.
    int nInk = 0;
    for (size_t i = 0; i < pic.aPixels.size(); ++i)
        if (sheet.aCoverage[i] >= 64)
        {
            ++nInk;
            EXPECT_FALSE(Is565Black(pic.aPixels[i])) << i;
        }
    // Without this a blank sheet would pass, since the loop would have checked nothing.
    EXPECT_GT(nInk, 1000);
}

namespace
{
// Size, seed and the other settings are fixed, so two calls differ only by recipe, dither and
// frame. A null pszDither leaves the setting out and tests the painter's default, while "0" gives
// the smooth picture to compare with.
Picture PaintSky(const char* pszRecipe, const char* pszDither, int nFrame)
{
    Params params;
    params.Set("w", "640");
    params.Set("h", "480");
    params.Set("seed", "5");
    params.Set("eggs", "12");
    params.Set("opaque", "1");
    params.Set("frame", std::to_string(nFrame));
    if (pszDither)
        params.Set("dither", pszDither);
    Picture pic;
    std::string strError;
    // EXPECT, because gtest's ASSERT macros return without a value and so cannot be used in a
    // function that returns a picture.
    EXPECT_EQ(PaintPicture(pszRecipe, params, &pic, &strError), 1) << strError;
    return pic;
}

// The red level the game keeps of a pixel: the top five bits.
int RedLevel(uint32_t v) { return static_cast<int>((v >> 19) & 0x1F); }
}

TEST(DataSet, FullScreenSkiesAreDitheredForSixteenBitColourInOnePatternForEveryFrame)
{
    const Picture smooth = PaintSky("backdrop", "0", 0);
    const Picture sky = PaintSky("backdrop", nullptr, 0);
    ASSERT_EQ(sky.aPixels.size(), smooth.aPixels.size());
    // Over each 8 x 8 block of the sky the levels the game keeps average to the
    // true colour; cut off without a dither they fall short by half a level and
    // a gradient shows as bands.
    double fError = 0;
    int nBlocks = 0;
    // Whole blocks only: 37 rows of blocks reach down to pixel row 295, and 80 blocks fill the
    // width, which makes 2960 blocks.
    for (int by = 0; by + 8 <= 300; by += 8)
        for (int bx = 0; bx + 8 <= 640; bx += 8)
        {
            double fKept = 0, fTrue = 0;
            for (int y = by; y < by + 8; ++y)
                for (int x = bx; x < bx + 8; ++x)
                {
                    const int nLevel = RedLevel(sky.Get(x, y));
                    const int nTrue = static_cast<int>((smooth.Get(x, y) >> 16) & 0xFF);
                    // One level is 8 steps of the 8-bit colour. A true red of 100 may be kept as
                    // 96 or 104, but not as 88 or 112.
                    EXPECT_LE(std::abs(nLevel * 8 - nTrue), 8) << "more than a level off at " << x << ", " << y;
                    fKept += nLevel * 8;
                    fTrue += nTrue;
                }
            // The difference is taken after summing, so errors up and down cancel within a block.
            // For a true red of 100, half the pixels at 96 and half at 104 give 0, while all of
            // them at 96 give 4.
            fError += std::abs(fKept - fTrue) / 64.0;
            ++nBlocks;
        }
    EXPECT_LT(fError / nBlocks, 1.5) << "the sky's gradient is banded";
    // The loading screen's frames share their sky pixel for pixel, so the
    // pattern does not crawl while the wheel turns.
    const Picture frame0 = PaintSky("loadscreen", nullptr, 0), frame1 = PaintSky("loadscreen", nullptr, 1);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 160; ++x)
            ASSERT_EQ(frame0.Get(x, y), frame1.Get(x, y)) << x << ", " << y;
}

// Keys are paths relative to the root, so two trees with different roots compare equal when their
// files and bytes do.
std::map<std::string, std::vector<uint8_t>> ReadTree(const std::filesystem::path& root)
{
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
        {
            // Read whole: the tree holds megabytes of sound.
            std::vector<uint8_t>& bytes = files[entry.path().lexically_relative(root).string()];
            bytes.resize(static_cast<size_t>(entry.file_size()));
            std::ifstream in(entry.path(), std::ios::binary);
            in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    return files;
}

TEST(DataSet, SameSourcesGiveTheSameBytes)
{
    ScratchFolder scratch("twice");
    const std::string strSources = std::string(VZ_SOURCE_DIR) + "/tools/data";
    for (const char* pszOut : {"one", "two"})
    {
        DataSet data;
        ASSERT_EQ(data.Build(strSources), 1) << JoinErrors(data);
        for (const auto& file : data.GetFiles())
            ASSERT_EQ(SaveFile(pszOut, file.first, file.second), 1);
    }
    const auto one = ReadTree("one");
    const auto two = ReadTree("two");
    // Two empty trees would be equal too, so the comparison needs a floor on the number of files.
    ASSERT_GT(one.size(), 50u);
    EXPECT_TRUE(one == two);
    // The build made the run folder in a process of its own: the same bytes again.
    const auto run = ReadTree(VZ_RUN_DIR);
    // The check goes one way: each generated file must be in the run folder, which may hold others
    // besides.
    for (const auto& file : one)
    {
        auto it = run.find(file.first);
        ASSERT_NE(it, run.end()) << file.first;
        EXPECT_TRUE(it->second == file.second) << file.first;
    }
}

} // namespace
