/*
 * Serialises sprite definitions into a byte stream by walking down from sprite to action to layer
 * to picture. Lists are stored as a count followed by their elements, so a reader needs no end
 * marks. Both file writers begin with a magic string and a version; the single-sprite file then
 * holds one bare record, while a collection adds a count and reuses the same record writer. Fields
 * carry no tags, so the order of the calls is the format.
 */
#include "tools/datagen/SpriteDef.h"

namespace
{
void WritePicture(Bytes& out, const PictureDef& pic)
{
    out.PutString(pic.strImage);
    out.PutU32(pic.dwKeyColor);
    out.PutU32(static_cast<uint32_t>(pic.bKeyed));
    // Any non-zero flag is stored as 1, and it decides whether the four edges follow, so a reader
    // must test it before reading on.
    out.PutU32(pic.bHasRect ? 1u : 0u);
    if (pic.bHasRect)
    {
        out.PutI32(pic.nLeft);
        out.PutI32(pic.nTop);
        out.PutI32(pic.nRight);
        out.PutI32(pic.nBottom);
    }
}

// Times carry their own count, apart from that of the items before them; an empty list still
// writes a 0.
void WriteTimes(Bytes& out, const std::vector<float>& aTimes)
{
    out.PutU32(static_cast<uint32_t>(aTimes.size()));
    for (float t : aTimes)
        out.PutF32(t);
}

void WriteLayer(Bytes& out, const LayerDef& layer)
{
    out.PutString(layer.strName);
    out.PutU32(static_cast<uint32_t>(layer.aPictures.size()));
    for (const PictureDef& pic : layer.aPictures)
    {
        out.PutU32(1);
        WritePicture(out, pic);
    }
    WriteTimes(out, layer.aPictureTimes);
    out.PutU32(static_cast<uint32_t>(layer.aOffsets.size()));
    for (const OffsetDef& off : layer.aOffsets)
    {
        out.PutU32(1);
        out.PutF32(off.fX);
        out.PutF32(off.fY);
    }
    WriteTimes(out, layer.aOffsetTimes);
    out.PutU32(static_cast<uint32_t>(layer.aValues.size()));
    for (float v : layer.aValues)
    {
        out.PutU32(1);
        out.PutF32(v);
    }
    WriteTimes(out, layer.aValueTimes);
    // These flags follow lists of varying length, so they have no fixed offset within a layer.
    out.PutU32(static_cast<uint32_t>(layer.bLoopPictures));
    out.PutU32(static_cast<uint32_t>(layer.bLoopOffsets));
    out.PutU32(static_cast<uint32_t>(layer.bInterpolateOffsets));
    out.PutU32(static_cast<uint32_t>(layer.bLoopValues));
    out.PutU32(static_cast<uint32_t>(layer.bInterpolateValues));
}

void WriteAction(Bytes& out, const ActionDef& action)
{
    out.PutU32(static_cast<uint32_t>(action.aLayers.size()));
    for (const LayerDef& layer : action.aLayers)
    {
        out.PutU32(1);
        WriteLayer(out, layer);
    }
}

void WriteMagic(Bytes& out, const std::string& strMagic)
{
    out.PutString(strMagic);
    out.PutU32(1); // version
}
} // namespace

void WriteSpriteRecord(Bytes& out, const SpriteDef& sprite)
{
    out.PutString(sprite.strName);
    out.PutU32(static_cast<uint32_t>(sprite.aActions.size()));
    for (const ActionDef& action : sprite.aActions)
    {
        out.PutString(action.strName);
        WriteAction(out, action);
    }
}

Bytes WriteSpriteFile(const SpriteDef& sprite)
{
    Bytes out;
    WriteMagic(out, "VASKORN_SPRITE");
    WriteSpriteRecord(out, sprite);
    return out;
}

Bytes WriteCollectionFile(const std::vector<SpriteDef>& aSprites)
{
    Bytes out;
    WriteMagic(out, "VASKORN_SPRITECOLLECTION");
    out.PutU32(static_cast<uint32_t>(aSprites.size()));
    for (const SpriteDef& sprite : aSprites)
    {
        out.PutU32(1);
        WriteSpriteRecord(out, sprite);
    }
    return out;
}
