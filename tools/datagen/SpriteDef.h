#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/Bytes.h"

// Plain descriptions of what the sprite files hold, written by SpriteWriter.
struct PictureDef
{
    std::string strImage;   // game path with "\"
    uint32_t dwKeyColor = 0; // 0x00RRGGBB
    int bKeyed = 0;
    int bHasRect = 0;
    int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0; // inclusive edges
};

struct OffsetDef
{
    float fX = 0.0f, fY = 0.0f;
};

struct LayerDef
{
    std::string strName;
    std::vector<PictureDef> aPictures;
    std::vector<float> aPictureTimes;
    std::vector<OffsetDef> aOffsets;
    std::vector<float> aOffsetTimes;
    std::vector<float> aValues;
    std::vector<float> aValueTimes;
    int bLoopPictures = 0, bLoopOffsets = 0, bInterpolateOffsets = 0, bLoopValues = 0, bInterpolateValues = 0;
};

struct ActionDef
{
    std::string strName;
    std::vector<LayerDef> aLayers;
};

struct SpriteDef
{
    std::string strName;
    std::vector<ActionDef> aActions;
};

// One output file: a sprite collection (".kvp") or a single sprite (".spr").
struct SpriteFileDef
{
    std::string strPath; // on-disk path with "/"
    int bSingleSprite = 0;
    std::vector<SpriteDef> aSprites;
};

void WriteSpriteRecord(Bytes& out, const SpriteDef& sprite);
Bytes WriteSpriteFile(const SpriteDef& sprite);
Bytes WriteCollectionFile(const std::vector<SpriteDef>& aSprites);
