/*
 * Checks the header shared by sprite and collection files: a 32-bit length, that many magic
 * characters without a terminator, and a 32-bit version. On success the reader stands at the first
 * record.
 */
#include "engine/graphics/SpriteFile.h"

#include "engine/core/Log.h"
#include "engine/core/StreamValues.h"

#include <cstring>

int OpenSpriteFile(FileReader& reader, const String& strPath, const char* pszMagic, const char* pszClass)
{
    if (!reader.Open(strPath, 0x100000))
    {
        Log(String("Can't open file in ") + pszClass + "::LoadFromFile:" + strPath);
        return 0;
    }
    const uint32_t nMagicLength = static_cast<uint32_t>(std::strlen(pszMagic));
    uint32_t nLength = 0;
    char szMagic[32];
    // The length is compared before the characters are read, so the read is bounded by pszMagic,
    // which must fit the 32 bytes of szMagic; the two class magics take 14 and 24.
    if (!ReadUInt32(reader, nLength) || nLength != nMagicLength || !ReadBytes(reader, szMagic, nLength) ||
        std::memcmp(szMagic, pszMagic, nLength) != 0)
    {
        Log("Error : Invalid file header in SpriteObj::LoadFromFile:" + strPath);
        return 0;
    }
    uint32_t nVersion = 0;
    if (!ReadUInt32(reader, nVersion) || nVersion != 1)
    {
        Log(String("Error : Invalid version in ") + pszClass + "::LoadFromFile:" + strPath);
        return 0;
    }
    return 1;
}

void LogDamagedSpriteFile(const String& strPath, const char* pszClass)
{
    Log(String("Error : Damaged file in ") + pszClass + "::LoadFromFile:" + strPath);
}
