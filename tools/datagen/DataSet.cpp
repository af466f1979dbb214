/*
 * Turns a folder of text sources into the bytes of the game's data files, held in m_Files under
 * their paths. Build reads pictures and fonts first, since frames, veils and the checks look their
 * images up in m_Pictures, then sounds, texts and sprite sources. Sprite lines become definitions
 * in m_SpriteFiles, which are extended by the preload collections, checked, and at last turned
 * into bytes. Problems are gathered in m_aErrors instead of ending the run, so one run can report
 * many of them, and Build succeeds when that list stays empty.
 */
#include "tools/datagen/DataSet.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/datagen/FontDef.h"
#include "tools/datagen/Paint.h"
#include "tools/datagen/Params.h"
#include "tools/datagen/Synth.h"
#include "tools/datagen/Wav.h"

namespace
{
int ReadText(const std::string& strPath, std::string* pOut)
{
    // Binary mode hands the bytes over as they are on disk, so a '\r' reaches the callers;
    // ReadFiles drops it itself.
    std::ifstream in(strPath, std::ios::binary);
    if (!in)
        return 0;
    std::stringstream ss;
    // An empty file still counts as read: nothing is inserted, the text is "" and the result is 1.
    // The 0 above is for a file that can't be opened.
    ss << in.rdbuf();
    *pOut = ss.str();
    return 1;
}

// Cuts at '\n' alone, so a '\r' before it stays on the line. A line feed at the very end adds no
// empty line: "a\nb\n" gives two lines, "a\n\nb" gives three.
std::vector<std::string> Lines(const std::string& strText)
{
    std::vector<std::string> aLines;
    std::string strLine;
    std::istringstream in(strText);
    while (std::getline(in, strLine))
        aLines.push_back(strLine);
    return aLines;
}

// Changes a to z alone and leaves other bytes as they are, so the result doesn't depend on the
// locale.
std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Ignores case, so "A.TGA" ends with ".tga". The length test must come first, or the subtraction
// would wrap around for a string shorter than its ending.
int EndsWith(const std::string& s, const std::string& strEnd)
{
    if (s.size() < strEnd.size())
        return 0;
    return Upper(s.substr(s.size() - strEnd.size())) == Upper(strEnd);
}

// Takes a word only when strtof uses it up to its end: "1.5" passes, "1.5s" fails. The empty word
// needs a test of its own, since strtof stops at its terminator at once and would seem to have
// read it whole. *pOut is written on failure too, so look at the result first.
int ParseFloat(const std::string& s, float* pOut)
{
    char* pEnd = nullptr;
    *pOut = std::strtof(s.c_str(), &pEnd);
    return !s.empty() && *pEnd == 0;
}

// The key colour is compared through RGB565: only colours whose low bits are 0
// match, and magenta stops a blit altogether.
int KeyColorUsable(uint32_t v)
{
    // The masks are the bits RGB565 drops: three of red, two of green, three of blue. 0x102030
    // passes, while 0x000004 fails because its blue would become 0.
    return v != 0xFF00FF && ((v >> 16) & 0x07) == 0 && ((v >> 8) & 0x03) == 0 && (v & 0x07) == 0;
}

// The ".txt" files of a folder in name order; none when there is no folder.
std::vector<std::string> SortedTexts(const std::string& strDir)
{
    namespace fs = std::filesystem;
    std::vector<std::string> aPaths;
    std::error_code ec;
    // With ec given, a folder that can't be opened yields an empty loop instead of an exception.
    // The extension is compared with its case, so "A.TXT" is passed over.
    for (const auto& entry : fs::directory_iterator(strDir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            aPaths.push_back(entry.path().string());
    // Directory order is unspecified; sorting keeps the order of reading, and of the errors, the
    // same from run to run.
    std::sort(aPaths.begin(), aPaths.end());
    return aPaths;
}

// Tells whether no element is smaller than the one before it. Equal neighbours pass, as do empty
// lists and lists of one.
template <typename T>
int Ascending(const std::vector<T>& a)
{
    for (size_t i = 1; i < a.size(); ++i)
        if (a[i] < a[i - 1])
            return 0;
    return 1;
}
} // namespace

// Splits the text into lines and words and calls fnLine for those lines that still have words once
// the key=value params are taken out. The place it passes counts from 1, as in "fonts.txt:3", and
// blank lines count too, so it matches what an editor shows.
void DataSet::ForEachSourceLine(const std::string& strText, const std::string& strName, int bParams,
                                const SourceLineFn& fnLine)
{
    const std::vector<std::string> aLines = Lines(strText);
    for (size_t n = 0; n < aLines.size(); ++n)
    {
        // Made anew for each line, so a key given on one line can't leak into the next.
        Params params;
        std::vector<std::string> aWords = SplitWords(aLines[n]);
        if (bParams)
            aWords = TakeParams(aWords, &params);
        if (!aWords.empty())
            fnLine(strName + ":" + std::to_string(n + 1), aWords, params);
    }
}

// The result tells only whether the file could be read. What is wrong inside a line is reported by
// fnLine through Error and leaves the result at 1, which is why Build judges by m_aErrors.
int DataSet::ReadSourceFile(const std::string& strPath, int bParams, const SourceLineFn& fnLine)
{
    std::string strText;
    if (!ReadText(strPath, &strText))
    {
        Error(strPath, "can't read");
        return 0;
    }
    ForEachSourceLine(strText, strPath, bParams, fnLine);
    return 1;
}

// Picture names inside sprite definitions use '\', while m_Pictures is keyed with '/'.
// CheckSpriteFile turns them back before it looks them up.
std::string DataSet::GamePath(const std::string& strDiskPath)
{
    std::string s = strDiskPath;
    std::replace(s.begin(), s.end(), '/', '\\');
    return s;
}

void DataSet::Error(const std::string& strWhere, const std::string& strText)
{
    m_aErrors.push_back(strWhere + ": " + strText);
}

// Returns 1 when no error was recorded. The results of the single steps are not looked at, so a
// step that fails must call Error to make the build fail.
int DataSet::Build(const std::string& strSourceDir)
{
    // Starting from empty tables lets the same object build again without old files, or "made
    // twice" errors against the previous run.
    m_Files.clear();
    m_Pictures.clear();
    m_SpriteFiles.clear();
    m_aPreloads.clear();
    m_aErrors.clear();
    ReadPictures(strSourceDir + "/pictures.txt");
    // Each screen may keep its pictures in a list of its own: pictures/*.txt.
    for (const std::string& strPath : SortedTexts(strSourceDir + "/pictures"))
        ReadPictures(strPath);
    // Fonts come before the sprites because a "sheet" line adds its picture to m_Pictures, where
    // frames, veils and the checks find it.
    ReadFonts(strSourceDir + "/fonts.txt");
    ReadSounds(strSourceDir + "/sounds.txt");
    ReadFiles(strSourceDir);
    ReadSpriteSources(strSourceDir);
    // Needs the sprite files complete, as it collects their images, and runs before the loop below
    // so that the preload collections are checked like the others.
    BuildPreload();
    // The game finds its files without regard to case: one source per file.
    std::set<std::string> made;
    for (const SpriteFileDef& file : m_SpriteFiles)
    {
        // The set holds upper-cased paths: "ui/Main.spr" after "UI/main.spr" fails to insert and
        // is reported.
        if (!made.insert(Upper(file.strPath)).second)
            Error(file.strPath, "the sprite file is made twice (another source names it too)");
        CheckSpriteFile(file);
    }
    // Runs even after errors, so m_Files may then hold incomplete data; the result of 0 tells the
    // caller so.
    WriteSpriteFiles();
    return m_aErrors.empty();
}

// Called once per picture list. The lists share m_Pictures, so a name used in two of them is found
// as a duplicate. A line that fails to paint is reported and leaves no picture behind.
int DataSet::ReadPictures(const std::string& strPath)
{
    return ReadSourceFile(strPath, 1, [&](const std::string& strWhere, const std::vector<std::string>& aWords,
                                          const Params& params) {
        if (aWords[0] != "image" || aWords.size() != 3)
        {
            Error(strWhere, "expected: image PATH RECIPE key=value...");
            return;
        }
        const std::string& strImage = aWords[1];
        if (m_Pictures.count(strImage))
        {
            Error(strWhere, "the picture " + strImage + " is made twice");
            return;
        }
        Picture pic;
        std::string strError;
        if (!PaintPicture(aWords[2], params, &pic, &strError))
        {
            Error(strWhere, strError);
            return;
        }
        m_Pictures[strImage] = pic;
        // The ending picks the format, without regard to case. The picture itself stays in
        // m_Pictures as painted, and sprites are checked against that, not against the encoded
        // bytes.
        if (EndsWith(strImage, ".tga"))
            m_Files[strImage] = WriteTga(pic, pic.HasTransparency()).GetData();
        else if (EndsWith(strImage, ".gif"))
        {
            Bytes gif;
            if (!WriteGif(pic, &gif))
                Error(strWhere, "more than 256 colours for a GIF");
            m_Files[strImage] = gif.GetData();
        }
        else if (EndsWith(strImage, ".bmp"))
        {
            if (pic.HasTransparency())
                Error(strWhere, "a .bmp picture holds no transparency: make it .tga");
            m_Files[strImage] = WritePackedBmp(pic).GetData();
        }
        else
            Error(strWhere, "pictures are .tga, .gif or .bmp");
    });
}

// Lines depend on their order here: sheet and bHaveFont outlive a single line, and a "sheet" line
// colours the glyphs of the latest "font" line. Several sheets in different colours may follow one
// font.
int DataSet::ReadFonts(const std::string& strPath)
{
    GlyphSheet sheet;
    int bHaveFont = 0;
    return ReadSourceFile(strPath, 1, [&](const std::string& strWhere, const std::vector<std::string>& aWords,
                                          const Params& params) {
        if (aWords[0] == "font" && aWords.size() == 2)
        {
            std::string strError;
            sheet = GlyphSheet();
            // A font that fails sets this back to 0, so sheet lines after it are refused instead
            // of being drawn from the glyphs of an earlier font.
            bHaveFont = BuildGlyphs(params, &sheet, &strError);
            if (!bHaveFont)
            {
                Error(strWhere, strError);
                return;
            }
            // Must come before WriteFont, so that what EmbedSheet does to the sheet can reach the
            // font file.
            if (params.GetString("sheet") == "inside")
                EmbedSheet(&sheet);
            m_Files[aWords[1]] = WriteFont(sheet.font).GetData();
        }
        else if (aWords[0] == "sheet" && aWords.size() == 2)
        {
            if (!bHaveFont)
            {
                Error(strWhere, "a sheet follows its font");
                return;
            }
            const Picture pic = ColourSheet(sheet, params);
            Bytes gif;
            if (!WriteGif(pic, &gif))
                Error(strWhere, "more than 256 colours on the sheet");
            m_Files[aWords[1]] = gif.GetData();
            // Registers the sheet as a picture, so sprite layers may name it like a painted one.
            m_Pictures[aWords[1]] = pic;
        }
        else
            Error(strWhere, "expected: font PATH key=value... or sheet PATH key=value...");
    });
}

// One line makes one WAV file. "effect" and "music" differ just in the synthesizer that fills the
// samples; the file is written the same way, and a failed line writes none.
int DataSet::ReadSounds(const std::string& strPath)
{
    return ReadSourceFile(strPath, 1, [&](const std::string& strWhere, const std::vector<std::string>& aWords,
                                          const Params& params) {
        if ((aWords[0] != "effect" && aWords[0] != "music") || aWords.size() != 2)
        {
            Error(strWhere, "expected: effect PATH key=value... or music PATH key=value...");
            return;
        }
        std::vector<int16_t> aSamples;
        std::string strError;
        const int bOk = aWords[0] == "effect" ? SynthEffect(params, &aSamples, &strError)
                                              : SynthMusic(params, &aSamples, &strError);
        if (!bOk)
        {
            Error(strWhere, strError);
            return;
        }
        m_Files[aWords[1]] = WriteWav(aSamples, SYNTH_RATE, 1).GetData();
    });
}

// SOURCE is taken relative to the source folder, DEST is the key in m_Files.
int DataSet::ReadFiles(const std::string& strSourceDir)
{
    const std::string strPath = strSourceDir + "/files.txt";
    // DEST and SOURCE are paths: a '=' in them is no param.
    return ReadSourceFile(strPath, 0, [&](const std::string& strWhere, const std::vector<std::string>& aWords,
                                          const Params&) {
        if (aWords[0] != "text" || aWords.size() != 3)
        {
            Error(strWhere, "expected: text DEST SOURCE");
            return;
        }
        std::string strBody;
        if (!ReadText(strSourceDir + "/" + aWords[2], &strBody))
        {
            Error(strWhere, "can't read " + aWords[2]);
            return;
        }
        // Plain single-byte text with line feeds; the last line ends in one too.
        std::string strOut;
        for (char c : strBody)
        {
            // Dropping '\r' turns CRLF into LF: "a\r\nb" is stored as "a\nb\n".
            if (c == '\r')
                continue;
            if (static_cast<unsigned char>(c) >= 0x80)
            {
                Error(strWhere, "texts are plain ASCII");
                // One report per text is enough. The part before the bad byte is still stored, but
                // the recorded error fails the build.
                break;
            }
            strOut += c;
        }
        // The test for empty guards back(), which must not be called on an empty string; an empty
        // source becomes a single line feed.
        if (strOut.empty() || strOut.back() != '\n')
            strOut += '\n';
        m_Files[aWords[1]] = std::vector<uint8_t>(strOut.begin(), strOut.end());
    });
}

// Unlike the optional pictures folder, the sprites folder is required: if it can't be listed, that
// is an error. One unreadable file in it is reported and the others are still parsed.
int DataSet::ReadSpriteSources(const std::string& strSourceDir)
{
    namespace fs = std::filesystem;
    std::vector<std::string> aSources;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(strSourceDir + "/sprites", ec))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            aSources.push_back(entry.path().string());
    if (ec)
    {
        Error(strSourceDir + "/sprites", "can't list");
        return 0;
    }
    // The order here becomes the order of m_SpriteFiles, and so decides which of two sources for
    // one file is reported as the second.
    std::sort(aSources.begin(), aSources.end());
    for (const std::string& strPath : aSources)
    {
        std::string strText;
        if (!ReadText(strPath, &strText))
        {
            Error(strPath, "can't read");
            continue;
        }
        ParseSprites(strText, strPath);
    }
    return 1;
}

// Cuts a picture of S by T pixels into nine actions of one layer each: four corners of nCorner
// pixels, four edges and the centre. The picture must already be in m_Pictures. It also makes one
// new picture, the bottom-right corner.
void DataSet::AddFrame(SpriteDef* pSprite, const std::string& strImage, int nCorner, const std::string& strWhere)
{
    auto it = m_Pictures.find(strImage);
    if (it == m_Pictures.end())
    {
        Error(strWhere, "no picture " + strImage);
        return;
    }
    const Picture& pic = it->second;
    const int S = pic.nWidth, T = pic.nHeight, c = nCorner;
    // A missing corner param arrives as 0 and is refused here. With c = 4 the picture must be at
    // least 10 pixels wide and high, since 10 - 8 leaves the two middle pixels.
    if (c < 1 || S - 2 * c < 2 || T - 2 * c < 2)
    {
        Error(strWhere, "the frame picture needs two pixels between its corners");
        return;
    }
    // The bottom-right corner is a picture of its own: the frame drawer insets by
    // the size of that corner's whole image.
    const size_t dot = strImage.rfind('.');
    // "ui/box.tga" gives "ui/box_BR.tga". The corner enters both tables below: m_Pictures for the
    // checks, m_Files for the output.
    const std::string strCorner = strImage.substr(0, dot) + "_BR" + strImage.substr(dot);
    Picture corner(c, c);
    for (int y = 0; y < c; ++y)
        for (int x = 0; x < c; ++x)
            corner.Set(x, y, pic.Get(S - c + x, T - c + y));
    m_Pictures[strCorner] = corner;
    m_Files[strCorner] = WriteTga(corner, corner.HasTransparency()).GetData();
    struct Piece
    {
        const char* pszName;
        int l, t, r, b;
        float ox, oy;
        int bOwnImage;
    };
    // Right and bottom are inclusive. For S = T = 16 and c = 5, LEFT is 0,5 to 4,10 and CENTER is
    // 5,5 to 10,10. Pieces on the left or top are shifted by -c, so their far edge meets the
    // origin, and the others start at it. BOTTOM_RIGHT takes the whole of its own image, hence
    // 0,0.
    const Piece aPieces[9] = {
        {"TOP_LEFT", 0, 0, c - 1, c - 1, float(-c), float(-c), 0},
        {"TOP_RIGHT", S - c, 0, S - 1, c - 1, 0, float(-c), 0},
        {"BOTTOM_LEFT", 0, T - c, c - 1, T - 1, float(-c), 0, 0},
        {"BOTTOM_RIGHT", 0, 0, c - 1, c - 1, 0, 0, 1},
        {"LEFT", 0, c, c - 1, T - c - 1, float(-c), 0, 0},
        {"TOP", c, 0, S - c - 1, c - 1, 0, float(-c), 0},
        {"RIGHT", S - c, c, S - 1, T - c - 1, 0, 0, 0},
        {"BOTTOM", c, T - c, S - c - 1, T - 1, 0, 0, 0},
        {"CENTER", c, c, S - c - 1, T - c - 1, 0, 0, 0},
    };
    for (const Piece& piece : aPieces)
    {
        ActionDef action;
        action.strName = piece.pszName;
        LayerDef layer;
        layer.strName = "TILE";
        PictureDef def;
        def.strImage = GamePath(piece.bOwnImage ? strCorner : strImage);
        def.bHasRect = 1;
        def.nLeft = piece.l;
        def.nTop = piece.t;
        def.nRight = piece.r;
        def.nBottom = piece.b;
        layer.aPictures.push_back(def);
        layer.aPictureTimes.push_back(0);
        layer.aOffsets.push_back({piece.ox, piece.oy});
        // The offset key is needed even where it is 0,0: a layer without one is never drawn, and
        // CheckSpriteFile refuses it.
        layer.aOffsetTimes.push_back(0);
        action.aLayers.push_back(layer);
        pSprite->aActions.push_back(action);
    }
}

// Adds nine copies of a one-colour picture as layers behind those already in the action. The
// action must have a layer, as its first one lends its opacity track; that track is copied as it
// stands now, so its "value" and "loop" lines must come before the veil.
void DataSet::AddVeil(ActionDef* pAction, const std::string& strImage, const std::string& strX,
                      const std::string& strY, const std::string& strWhere)
{
    auto it = m_Pictures.find(strImage);
    float fX = 0, fY = 0;
    if (it == m_Pictures.end() || !ParseFloat(strX, &fX) || !ParseFloat(strY, &fY))
    {
        Error(strWhere, "veil IMAGE X Y: a made picture and where the action stands on the screen");
        return;
    }
    // A hit test passes over a picture's pixels of its key colour, also where
    // the picture is drawn unkeyed: with its own colour (as the game reads it)
    // for its key, the veil dims the screen but takes no pointer, and the
    // dialog is pressed and dragged by its card alone.
    const Picture& veil = it->second;
    int bHaveColor = 0;
    uint32_t dwColor = 0;
    for (const uint32_t dwPixel : veil.aPixels)
    {
        // Fully transparent pixels don't count, whatever colour they carry. The others may differ
        // in opacity but must share one colour.
        if ((dwPixel >> 24) == 0)
            continue;
        if (bHaveColor && (dwPixel & 0xFFFFFFu) != dwColor)
        {
            Error(strWhere, "a veil is one colour: it must take no pointer anywhere");
            return;
        }
        dwColor = dwPixel & 0xFFFFFFu;
        bHaveColor = 1;
    }
    // A card that fades in or out takes its veil along: the screen is not
    // dimmed before the card shows, nor left dimmed after it has gone.
    const LayerDef card = pAction->aLayers.front();
    // Three screens wide and high around the one the action stands on, so a
    // dialog dragged about still dims the whole screen.
    const float fW = static_cast<float>(veil.nWidth), fH = static_cast<float>(veil.nHeight);
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
        {
            LayerDef layer;
            layer.strName = "VEIL";
            PictureDef def;
            def.strImage = GamePath(strImage);
            // Clears the bits RGB565 drops, or KeyColorUsable would refuse most colours: 0x10121B
            // becomes 0x101018.
            def.dwKeyColor = dwColor & 0xF8FCF8u;
            layer.aPictures.push_back(def);
            layer.aPictureTimes.push_back(0);
            // Taking X and Y off puts the middle copy at the screen's corner. With X = 100 and a
            // picture 800 wide, the three columns start at -900, -100 and 700.
            layer.aOffsets.push_back({-fX + static_cast<float>(i) * fW, -fY + static_cast<float>(j) * fH});
            layer.aOffsetTimes.push_back(0);
            layer.aValues = card.aValues;
            layer.aValueTimes = card.aValueTimes;
            layer.bLoopValues = card.bLoopValues;
            layer.bInterpolateValues = card.bInterpolateValues;
            // This may move the action's layers in memory. That is why card is a copy: a reference
            // to the first layer could dangle after the first round.
            pAction->aLayers.push_back(layer);
        }
}

// A small state machine: the four pointers are the open file, sprite, action and layer, and a line
// adds to the innermost one it fits. Opening a level closes those below it, so a key can't land in
// a layer of an earlier action. The commands from "picture" on need an open layer. Errors go to
// m_aErrors, the result is 1 in any case.
int DataSet::ParseSprites(const std::string& strText, const std::string& strSourceName)
{
    SpriteFileDef* pFile = nullptr;
    SpriteDef* pSprite = nullptr;
    ActionDef* pAction = nullptr;
    LayerDef* pLayer = nullptr;
    ForEachSourceLine(strText, strSourceName, 1, [&](const std::string& strWhere, const std::vector<std::string>& w,
                                                     const Params& params) {
        const std::string& cmd = w[0];
        if ((cmd == "collection" || cmd == "spritefile") && w.size() == 2)
        {
            // Growing a list may move its elements, so the pointer is taken again after each
            // addition and the pointers to deeper levels are dropped.
            m_SpriteFiles.emplace_back();
            pFile = &m_SpriteFiles.back();
            pFile->strPath = w[1];
            pFile->bSingleSprite = cmd == "spritefile";
            pSprite = nullptr;
            pAction = nullptr;
            pLayer = nullptr;
        }
        else if (cmd == "preload" && w.size() == 2)
            m_aPreloads.push_back(w[1]);
        else if (cmd == "sprite" && w.size() == 2)
        {
            if (!pFile || (pFile->bSingleSprite && !pFile->aSprites.empty()))
            {
                Error(strWhere, "a sprite belongs to a collection, or is the one sprite of a sprite file");
                return;
            }
            pFile->aSprites.emplace_back();
            pSprite = &pFile->aSprites.back();
            pSprite->strName = w[1];
            pAction = nullptr;
            pLayer = nullptr;
        }
        else if (cmd == "frame" && w.size() == 2)
        {
            if (!pSprite)
            {
                Error(strWhere, "frame needs a sprite");
                return;
            }
            AddFrame(pSprite, w[1], params.GetInt("corner", 0), strWhere);
            // AddFrame has grown the sprite's actions, so the old pointers may be stale. An
            // "action" line must come before further layers.
            pAction = nullptr;
            pLayer = nullptr;
        }
        else if (cmd == "action" && w.size() == 2)
        {
            if (!pSprite)
            {
                Error(strWhere, "action needs a sprite");
                return;
            }
            pSprite->aActions.emplace_back();
            pAction = &pSprite->aActions.back();
            pAction->strName = w[1];
            pLayer = nullptr;
        }
        else if (cmd == "layer" && w.size() == 2)
        {
            if (!pAction)
            {
                Error(strWhere, "layer needs an action");
                return;
            }
            pAction->aLayers.emplace_back();
            pLayer = &pAction->aLayers.back();
            pLayer->strName = w[1];
        }
        else if (cmd == "veil" && w.size() == 4)
        {
            if (!pAction || pAction->aLayers.empty())
            {
                Error(strWhere, "a veil goes under the layers of an action");
                return;
            }
            AddVeil(pAction, w[1], w[2], w[3], strWhere);
            // The veil's layers may have moved the open one. Keys after a veil need a new "layer"
            // line.
            pLayer = nullptr;
        }
        else if (!pLayer)
            Error(strWhere, "unknown line or a key outside a layer: " + cmd);
        else if (cmd == "picture" && w.size() == 3)
        {
            float t = 0;
            if (!ParseFloat(w[1], &t))
            {
                Error(strWhere, "bad time " + w[1]);
                return;
            }
            PictureDef def;
            def.strImage = GamePath(w[2]);
            // Without a key param the key colour is black, which passes KeyColorUsable.
            def.dwKeyColor = params.GetColor("key", 0x000000);
            def.bKeyed = params.GetInt("keyed", 0);
            const std::vector<float> rc = params.GetFloats("rect");
            // Four numbers are needed, cut to whole pixels, with right and bottom inclusive. Any
            // other count is reported, and the picture is then added without a rectangle.
            if (rc.size() == 4)
            {
                def.bHasRect = 1;
                def.nLeft = static_cast<int>(rc[0]);
                def.nTop = static_cast<int>(rc[1]);
                def.nRight = static_cast<int>(rc[2]);
                def.nBottom = static_cast<int>(rc[3]);
            }
            else if (params.Has("rect"))
                Error(strWhere, "rect=LEFT,TOP,RIGHT,BOTTOM");
            pLayer->aPictures.push_back(def);
            pLayer->aPictureTimes.push_back(t);
        }
        else if (cmd == "frames" && w.size() >= 3)
        {
            // frames STEP IMAGE IMAGE ...: one picture every STEP seconds; a
            // looping track gets the extra end key that its last frame needs.
            float fStep = 0;
            // A step of 0 or less would give keys that don't advance.
            if (!ParseFloat(w[1], &fStep) || fStep <= 0)
            {
                Error(strWhere, "bad step " + w[1]);
                return;
            }
            // A second "frames" line carries on one step after the last key: with that key at 1.0
            // and a step of 0.5 it starts at 1.5.
            const float fStart = pLayer->aPictureTimes.empty() ? 0.0f : pLayer->aPictureTimes.back() + fStep;
            for (size_t i = 2; i < w.size(); ++i)
            {
                PictureDef def;
                def.strImage = GamePath(w[i]);
                def.dwKeyColor = params.GetColor("key", 0x000000);
                def.bKeyed = params.GetInt("keyed", 0);
                pLayer->aPictures.push_back(def);
                pLayer->aPictureTimes.push_back(fStart + fStep * static_cast<float>(i - 2));
            }
            if (params.GetInt("loop", 0))
            {
                // The end key repeats the first picture of the whole track, not of this line, as
                // CheckSpriteFile expects. "frames 0.25 A B C" with loop=1 gives keys at 0, 0.25
                // and 0.5 and the end key A at 0.75, so C is shown for its full step.
                pLayer->aPictures.push_back(pLayer->aPictures.front());
                pLayer->aPictureTimes.push_back(fStart + fStep * static_cast<float>(w.size() - 2));
                pLayer->bLoopPictures = 1;
            }
        }
        else if (cmd == "offset" && w.size() == 4)
        {
            float t = 0, x = 0, y = 0;
            if (!ParseFloat(w[1], &t) || !ParseFloat(w[2], &x) || !ParseFloat(w[3], &y))
            {
                Error(strWhere, "offset TIME X Y");
                return;
            }
            // Keys are kept in the order of the lines, not sorted; times that fall back are caught
            // later by CheckSpriteFile. The same holds for pictures and values.
            pLayer->aOffsets.push_back({x, y});
            pLayer->aOffsetTimes.push_back(t);
        }
        else if (cmd == "value" && w.size() == 3)
        {
            float t = 0, v = 0;
            if (!ParseFloat(w[1], &t) || !ParseFloat(w[2], &v))
            {
                Error(strWhere, "value TIME OPACITY");
                return;
            }
            pLayer->aValues.push_back(v);
            pLayer->aValueTimes.push_back(t);
        }
        else if (cmd == "loop" || cmd == "interpolate")
        {
            // One line may name several tracks. Pictures can loop but not interpolate, so
            // "interpolate pictures" ends as an unknown track.
            for (size_t i = 1; i < w.size(); ++i)
            {
                const int bLoop = cmd == "loop";
                if (w[i] == "pictures" && bLoop)
                    pLayer->bLoopPictures = 1;
                else if (w[i] == "offsets")
                    (bLoop ? pLayer->bLoopOffsets : pLayer->bInterpolateOffsets) = 1;
                else if (w[i] == "values")
                    (bLoop ? pLayer->bLoopValues : pLayer->bInterpolateValues) = 1;
                else
                    Error(strWhere, "unknown track " + w[i]);
            }
        }
        else
            Error(strWhere, "unknown line: " + cmd);
    });
    return 1;
}

// Checks the finished definitions for what the game would drop or not show. It changes nothing but
// m_aErrors and goes on after a finding. It needs m_Pictures filled, for the existence and size of
// the images.
void DataSet::CheckSpriteFile(const SpriteFileDef& file)
{
    const std::string& where = file.strPath;
    if (file.bSingleSprite && file.aSprites.size() != 1)
        Error(where, "a sprite file holds exactly one sprite");
    for (const SpriteDef& sprite : file.aSprites)
    {
        const std::string sw = where + " " + sprite.strName;
        if (Upper(sprite.strName) != sprite.strName || sprite.strName.empty())
            Error(sw, "sprite names are upper case (the game finds them by the upper-cased name)");
        // One set per sprite: two sprites may both have an action "TOP", but "Top" and "TOP" in
        // one sprite clash.
        std::set<std::string> names;
        for (const ActionDef& action : sprite.aActions)
        {
            const std::string aw = sw + "/" + action.strName;
            if (!names.insert(Upper(action.strName)).second)
                Error(aw, "a second action of the same name is dropped by the game");
            for (const LayerDef& layer : action.aLayers)
            {
                const std::string lw = aw + "/" + layer.strName;
                if (!Ascending(layer.aPictureTimes) || !Ascending(layer.aOffsetTimes) || !Ascending(layer.aValueTimes))
                    Error(lw, "key times must rise");
                if (!layer.aPictures.empty() && layer.aOffsets.empty())
                    Error(lw, "a layer without an offset key is never drawn");
                for (float v : layer.aValues)
                    if (v < 0.0f || v > 1.0f)
                        Error(lw, "opacity keys lie within 0..1");
                if (layer.bLoopPictures &&
                    (layer.aPictures.size() < 2 || layer.aPictures.back().strImage != layer.aPictures.front().strImage))
                    Error(lw, "a looping picture track ends with an extra key (its last key is never shown)");
                if ((layer.bLoopOffsets && layer.aOffsets.size() < 2) || (layer.bLoopValues && layer.aValues.size() < 2))
                    Error(lw, "a looping track needs an end key");
                for (const PictureDef& pic : layer.aPictures)
                {
                    if (!KeyColorUsable(pic.dwKeyColor))
                        Error(lw, "the key colour must not be magenta and must survive RGB565");
                    std::string strDisk = pic.strImage;
                    std::replace(strDisk.begin(), strDisk.end(), '\\', '/');
                    auto it = m_Pictures.find(strDisk);
                    if (it == m_Pictures.end())
                    {
                        Error(lw, "no picture " + strDisk);
                        // Without the picture there is no size to compare the rectangle with.
                        continue;
                    }
                    // Because right and bottom are inclusive, a picture 16 wide allows nRight up
                    // to 15, and nLeft equal to nRight is a rectangle one pixel wide.
                    if (pic.bHasRect && (pic.nLeft < 0 || pic.nTop < 0 || pic.nRight < pic.nLeft ||
                                         pic.nBottom < pic.nTop || pic.nRight >= it->second.nWidth ||
                                         pic.nBottom >= it->second.nHeight))
                        Error(lw, "the rectangle lies outside " + strDisk);
                }
            }
        }
    }
}

void DataSet::BuildPreload()
{
    // The preloaded collection names every picture of the game's own screens
    // once, so the loading screen brings them all into the image cache. The
    // framework's skins have a cache of their own and stay out.
    for (const std::string& strPath : m_aPreloads)
    {
        // The set drops repeated images and sorts them, so the preload file doesn't depend on the
        // order of the sources.
        std::set<std::string> images;
        for (const SpriteFileDef& file : m_SpriteFiles)
        {
            // True for paths that begin with "KTZ/", in just this case; found further inside, it
            // doesn't count.
            if (file.strPath.rfind("KTZ/", 0) == 0)
                continue;
            for (const SpriteDef& sprite : file.aSprites)
                for (const ActionDef& action : sprite.aActions)
                    for (const LayerDef& layer : action.aLayers)
                        for (const PictureDef& pic : layer.aPictures)
                            images.insert(pic.strImage);
        }
        SpriteFileDef file;
        file.strPath = strPath;
        SpriteDef sprite;
        sprite.strName = "PRELOAD";
        ActionDef action;
        action.strName = "ALL";
        LayerDef layer;
        layer.strName = "IMAGES";
        float t = 0;
        for (const std::string& strImage : images)
        {
            PictureDef def;
            // Copied without GamePath, as the names collected above already have the game's '\'.
            def.strImage = strImage;
            layer.aPictures.push_back(def);
            layer.aPictureTimes.push_back(t);
            // Gives each image a key time of its own, so the track rises: three images stand at 0,
            // 1 and 2.
            t += 1.0f;
        }
        layer.aOffsets.push_back({0, 0});
        layer.aOffsetTimes.push_back(0);
        action.aLayers.push_back(layer);
        sprite.aActions.push_back(action);
        file.aSprites.push_back(sprite);
        // Added after the loop over m_SpriteFiles has ended, since growing the list inside it
        // could invalidate the iteration.
        m_SpriteFiles.push_back(file);
    }
}

void DataSet::WriteSpriteFiles()
{
    for (const SpriteFileDef& file : m_SpriteFiles)
    {
        if (file.bSingleSprite)
        {
            // A sprite file with no sprite or several is skipped here, as aSprites[0] may not
            // exist; CheckSpriteFile has already reported it.
            if (file.aSprites.size() == 1)
                m_Files[file.strPath] = WriteSpriteFile(file.aSprites[0]).GetData();
        }
        else
            m_Files[file.strPath] = WriteCollectionFile(file.aSprites).GetData();
    }
}
