/*
 * Carries the play scene's achievement body and angels as plain bytes, so that what was read is
 * written back unchanged. The tutorial record loads and saves nothing and reports 0. For the
 * angels, m_Stored holds m_nCount times 48 bytes, and Create, Read and Clear change the two
 * together.
 */
#include "game/PlaySceneSeams.h"

#include "engine/Log.h"
#include "engine/PackedFileReader.h"
#include "engine/PackedFileWriter.h"
#include "engine/StreamValues.h"

#include <cstring>

namespace
{
const int FILE_BLOCK_BYTES = 1048576;
}

PlayAchievementRecord::PlayAchievementRecord() { std::memset(m_Body, 0, sizeof(m_Body)); }

int PlayAchievementRecord::LoadFromFile(const String& strPath)
{
    PackedFileReader reader;
    if (!reader.Open(strPath, FILE_BLOCK_BYTES))
        return 0;
    // Only a short file is logged; one that does not open returns 0 silently.
    const int bRead = Read(reader);
    reader.Close();
    if (!bRead)
        LogF("Error : achievement record %s is cut short", strPath.GetBuffer());
    return bRead;
}

int PlayAchievementRecord::SaveToFile(const String& strPath) const
{
    PackedFileWriter writer;
    if (!writer.Open(strPath, FILE_BLOCK_BYTES, 0))
        return 0;
    Write(writer);
    // The write counts as successful only if Close succeeds.
    return writer.Close();
}

int PlayAchievementRecord::Read(InputStream& in)
{
    // Read into a local buffer, so a short stream cannot leave half a body in m_Body.
    unsigned char body[BODY_BYTES];
    if (!ReadBytes(in, body, BODY_BYTES))
        return 0;
    std::memcpy(m_Body, body, BODY_BYTES);
    return 1;
}

int PlayAchievementRecord::Write(OutputStream& out) const
{
    out.Write(m_Body, BODY_BYTES);
    return 1;
}

int PlayTutorialRecord::LoadFromFile(const String&) { return 0; }

int PlayTutorialRecord::SaveToFile(const String&) const { return 0; }

PlayAngels::PlayAngels() : m_nCount(0) {}

int PlayAngels::Create(int nCount, Board*, PlayScene*, SpriteCollection*, int, int)
{
    // Cleared before the range test, so a refused count leaves no angels. Three angels take 144
    // zero bytes; a count of 0 is accepted.
    Clear();
    if (nCount < 0 || nCount > MAX_COUNT)
        return 0;
    m_nCount = nCount;
    m_Stored.assign(static_cast<size_t>(nCount) * STORED_BYTES, 0);
    return 1;
}

int PlayAngels::Read(InputStream& in, int nCount, Board*, PlayScene*, SpriteCollection*)
{
    Clear();
    if (nCount < 0 || nCount > MAX_COUNT)
        return 0;
    std::vector<unsigned char> stored(static_cast<size_t>(nCount) * STORED_BYTES);
    // With no angels, the stream is not touched.
    if (!stored.empty() && !ReadBytes(in, stored.data(), static_cast<unsigned int>(stored.size())))
        return 0;
    m_Stored.swap(stored);
    m_nCount = nCount;
    return 1;
}

// The count is not written, so the caller must keep it and pass it to Read.
int PlayAngels::Write(OutputStream& out) const
{
    if (!m_Stored.empty())
        out.Write(m_Stored.data(), static_cast<unsigned int>(m_Stored.size()));
    return 1;
}

int PlayAngels::Update(float) { return 1; }

int PlayAngels::GetShownPoint(int, Vector2*) const { return 0; }

void PlayAngels::Clear()
{
    m_nCount = 0;
    m_Stored.clear();
}
