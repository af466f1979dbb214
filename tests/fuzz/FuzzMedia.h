#pragma once

// Shared by the sprite, collection and font fuzz targets: a private folder
// with two small images that sprite pictures can name ("a.bmp", "b.bmp"),
// made the current folder so that every other name misses at once; and the
// checks run on whatever a reader built.

#include "engine/graphics/HitTestMode.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteLayer.h"
#include "engine/graphics/SpritePicture.h"
#include "platform/PlatformLog.h"
#include "tests/support/MediaTestUtil.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace fuzzmedia
{

inline void Require(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

inline void Quiet(const char*) {}

inline std::string& Folder()
{
    static std::string strFolder;
    return strFolder;
}

inline void RemoveFolder()
{
    if (Folder().empty())
        return;
    unlink((Folder() + "/a.bmp").c_str());
    unlink((Folder() + "/b.bmp").c_str());
    rmdir(Folder().c_str());
}

// Leaves the working folder for a private one. Relative corpus paths and the
// crash files stay where they were meant to be: relative arguments are made
// absolute, and crash files go to the old folder unless told otherwise.
inline void Setup(int* argc, char*** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Every missing image is reported; thousands a second would only slow the run.
    Platform_SetLogHook(Quiet);

    char szCwd[4096];
    const std::string strHome = getcwd(szCwd, sizeof(szCwd)) ? szCwd : ".";
    static std::vector<std::string> args;
    bool bHasPrefix = false;
    for (int i = 0; i < *argc; ++i)
    {
        std::string strArg = (*argv)[i];
        if (strArg.rfind("-artifact_prefix=", 0) == 0 || strArg.rfind("-exact_artifact_path=", 0) == 0)
            bHasPrefix = true;
        if (i > 0 && !strArg.empty() && strArg[0] != '-' && strArg[0] != '/')
            strArg = strHome + "/" + strArg;
        args.push_back(strArg);
    }
    if (!bHasPrefix)
        args.push_back("-artifact_prefix=" + strHome + "/");
    static std::vector<char*> pointers;
    for (std::string& strArg : args)
        pointers.push_back(&strArg[0]);
    pointers.push_back(nullptr);
    *argc = static_cast<int>(args.size());
    *argv = pointers.data();

    char szMemory[] = "/dev/shm/vz_fuzz_media_XXXXXX";
    char szDisk[] = "/tmp/vz_fuzz_media_XXXXXX";
    const char* pszFolder = mkdtemp(szMemory);
    if (!pszFolder)
        pszFolder = mkdtemp(szDisk);
    Require(pszFolder != nullptr && chdir(pszFolder) == 0);
    Folder() = pszFolder;
    std::atexit(RemoveFolder);

    // a.bmp: 4 x 3 blue with a black left column; b.bmp: 8 x 8 grey.
    std::vector<uint32_t> a(12, 0x0000FF);
    for (int y = 0; y < 3; ++y)
        a[y * 4] = 0;
    mediatest::WriteFile("a.bmp", mediatest::MakeBmp(4, 3, a));
    mediatest::WriteFile("b.bmp", mediatest::MakeBmp(8, 8, std::vector<uint32_t>(64, 0x808080)));
}

// The sprite and collection targets' image cache, which every picture loads
// through, and the off-screen device they draw on.
struct SpriteRig
{
    ImageCache* pCache;
    Rv2D* pDevice;
};

inline SpriteRig& Rig()
{
    static SpriteRig rig = {nullptr, nullptr};
    return rig;
}

// Setup, then the rig.
inline void SetupSpriteRig(int* argc, char*** argv)
{
    Setup(argc, argv);
    Rig().pCache = new ImageCache;
    Rig().pDevice = new Rv2D;
    Require(Rig().pDevice->Create(0) == 1);
}

inline void ExerciseLayer(const SpriteLayer& layer, float t)
{
    const int nPicture = layer.GetPictureKeyAt(t);
    Require(nPicture >= -1 && nPicture < layer.GetPictureCount());
    const int nOffset = layer.GetOffsetKeyAt(t);
    Require(nOffset >= -1 && nOffset < layer.GetOffsetKeyCount());
    Vector2 offset;
    const int bOffset = layer.GetOffsetAt(&offset, t);
    float fValue = 0.0f;
    layer.GetValueAt(&fValue, t);
    Rect bounds;
    if (layer.GetBounds(&bounds, t))
        Require(bOffset && layer.GetPictureAt(t) != nullptr);
}

// Draws, measures and hit-tests an action at times before, inside and after
// its tracks, as the scenes and the GUI do.
inline void ExerciseAction(Rv2D* pDevice, const SpriteAction& action)
{
    const float fLength = action.GetLength();
    const float times[] = {-1.0f, 0.0f, 0.25f, fLength, fLength * 1.5f + 0.1f, 1e9f};
    const Vector2 pos(3.5f, -2.5f);
    const Vector2 points[] = {Vector2(4.0f, -2.0f), Vector2(6.4f, -1.5f), Vector2(320.0f, 240.0f)};
    for (float t : times)
    {
        action.Draw(pDevice, pos, t);
        Rect bounds;
        action.GetBounds(&bounds, t);
        for (const Vector2& point : points)
        {
            for (int nMode = -1; nMode <= 3; ++nMode)
            {
                const int nLayer = action.HitTest(point, pos, t, nMode);
                Require(nLayer >= -1 && nLayer < action.GetLayerCount());
                if (nMode < HITTEST_AUTO || nMode > HITTEST_BOUNDS_AND_KEY)
                    Require(nLayer == -1);
            }
        }
        for (int i = 0; i < action.GetLayerCount(); ++i)
        {
            if (action.GetLayer(i))
                ExerciseLayer(*action.GetLayer(i), t);
        }
    }
}

}
