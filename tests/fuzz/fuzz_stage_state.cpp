// Any bytes loaded as a saved stage state: a load that fails leaves a scene
// that is safe to load again and to destroy; a load that succeeds plays on
// for a few frames and saves to a stream that loads back to the same bytes.
//
// The first byte picks the source: even, the rest of the input is the stream;
// odd, the rest plays a stage on a fresh board (size, generator state, clicks
// and steps), whose saved state is then damaged at one word when the input
// asks for it, so that well-formed states are met from an empty corpus.

#include "engine/core/Random.h"
#include "game/Board.h"
#include "game/play/PlayScene.h"
#include "tests/fuzz/FuzzByteSource.h"
#include "tests/game/MemoryStreams.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
void Require(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

// Angels set up as a stage's are.
class FuzzScene : public PlayScene
{
public:
    using PlayScene::BuildAngels;
};

std::vector<unsigned char> SaveScene(PlayScene& scene)
{
    MemoryOutputStream out;
    Require(scene.SaveState(out) == 1);
    return out.m_Bytes;
}

// The scene without shared data: no files, no window events, no sound; the
// stage itself runs as it does in the game.
void Run(PlayScene& scene, ByteSource& source, int nFrames)
{
    for (int i = 0; i < nFrames; ++i)
    {
        const unsigned int b = source.Next();
        Require(scene.Update(static_cast<float>(b & 0x3F) / 400.0f, 0) == 1);
        Require(scene.Render() == 1);
        Require(scene.m_fGauge >= 0.0f && scene.m_fGauge <= 1.0f);
    }
}

std::vector<unsigned char> PlayedState(ByteSource& source)
{
    SetRandomState(source.Next32());
    FuzzScene scene;
    scene.m_nSeed = GetRandomState();
    scene.m_fTimeLimit = 300.0f;
    scene.m_fReadyTime = 5.0f;
    scene.m_fClosingTime = 5.0f;
    scene.m_fWarningTime = 10.0f;
    scene.m_fGauge = 1.0f;
    scene.m_fClock = static_cast<float>(source.Next() % 64);
    scene.m_pBoard = new Board;
    const unsigned int nShape = source.Next();
    scene.m_pBoard->SetCellWidth(46);
    scene.m_pBoard->SetCellHeight(46);
    scene.m_pBoard->Create(6 + static_cast<int>(nShape % 5), 6 + static_cast<int>((nShape / 5) % 4));
    // Some asleep, some awake, as the player left them.
    const unsigned int nAngels = source.Next();
    scene.BuildAngels(static_cast<int>(nAngels % 4), 1);
    for (int i = 0; i < scene.m_nAngelCount; ++i)
        if ((nAngels >> (4 + i)) & 1)
            scene.m_pAngels[i].SetSleeping(false);
    // Frames with clicks spread over the board, the clock going on with them
    // as the stage's own does.
    for (int i = 0; i < 16 && !source.IsEmpty(); ++i)
    {
        const unsigned int b = source.Next();
        scene.m_fClock += 0.02f;
        scene.m_fElapsedSum += 0.02f;
        scene.m_Frames.Append(static_cast<int>(b * 3 % 640), static_cast<int>(b * 7 % 480), b & 1, (b >> 1) & 1,
                              (b >> 2) & 1, 0, scene.m_fClock, 0.02f);
    }
    Run(scene, source, 6);
    std::vector<unsigned char> bytes = SaveScene(scene);
    if (source.Next() & 1)
    {
        const size_t nAt = (source.Next32() % (bytes.size() / 4)) * 4;
        StoreU32(bytes, nAt, source.Next32());
    }
    return bytes;
}

void LoadAndCheck(const std::vector<unsigned char>& stream, ByteSource& actions)
{
    PlayScene scene;
    MemoryInputStream in(stream);
    if (!scene.LoadState(in))
    {
        // Loading again after a failure, and destroying, stay safe.
        MemoryInputStream again(stream);
        scene.LoadState(again);
        return;
    }
    Require(scene.m_nAngelCount >= 0 && scene.m_nAngelCount <= PlayScene::MAX_ANGELS);
    const std::vector<unsigned char> saved = SaveScene(scene);
    PlayScene reloaded;
    MemoryInputStream savedIn(saved);
    Require(reloaded.LoadState(savedIn) == 1);
    Require(savedIn.GetPosition() == saved.size());
    Require(SaveScene(reloaded) == saved);
    Run(scene, actions, 3);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize == 0 || nSize > 65536)
        return 0;
    ByteSource source(pData + 1, nSize - 1);
    if (pData[0] & 1)
    {
        const std::vector<unsigned char> stream = PlayedState(source);
        LoadAndCheck(stream, source);
    }
    else
    {
        const std::vector<unsigned char> stream(pData + 1, pData + nSize);
        ByteSource actions(pData + 1, nSize - 1);
        LoadAndCheck(stream, actions);
    }
    return 0;
}
