#include "game/ShareDataEx.h"

#include "engine/core/FileReader.h"
#include "engine/core/FileWriter.h"
#include "engine/frame/InputDevices.h"
#include "engine/core/Log.h"
#include "engine/core/StreamString.h"
#include "engine/core/StreamValues.h"
#include "game/GameMode.h"
#include "game/PlayerFolders.h"
#include "platform/Files.h"

namespace
{
const char* const SOUND_SETTING_FILE = "Sound.dat";
const int READ_BUFFER_SIZE = 0x100000;
// "nplay.dat" holds one name: its length, then at most the longest name.
const int LAST_PLAYER_FILE_SIZE = 4 + MAX_PLAIN_NAME_LENGTH;
}

ShareDataEx::ShareDataEx()
    : m_nLastSummaryScore(0), m_nGameMode(GAME_MODE_CLASSIC), m_bHighScoreEntry(1), m_pInputDevices(nullptr),
      m_hWnd(nullptr)
{
    ReadSoundSetting();
    LoadLastPlayer();
}

ShareDataEx::~ShareDataEx()
{
    // With no player an empty name is stored, so the next start has none either.
    SaveLastPlayer();
    m_strPlayerName.Empty();
    if (m_pInputDevices)
    {
        m_pInputDevices->Release();
        delete m_pInputDevices;
        m_pInputDevices = nullptr;
    }
    // The sounds, the device numbers and the key maps follow as members, then
    // the engine's part with every scene.
}

void ShareDataEx::ReadSoundSetting()
{
    // A missing file means sound on; so does one too short to hold the value.
    int32_t nValue = 1;
    FileReader reader;
    if (reader.Open(SOUND_SETTING_FILE, READ_BUFFER_SIZE))
    {
        int32_t nRead = 0;
        if (ReadInt32(reader, nRead))
            nValue = nRead;
        else
            Log("Error : Sound.dat is shorter than 4 bytes; sound stays on");
    }
    m_nSoundSetting = nValue;
    m_bSoundOn = nValue;
}

String ShareDataEx::GetProfilePath() const
{
    if (m_strPlayerName.IsEmpty())
        return String();
    if (!IsPlayerName(m_strPlayerName))
    {
        // The name itself is not logged: it may hold control characters.
        Log("Error : The player's name is no player folder's name; no player folder is used");
        return String();
    }
    return GetPlayerFolder(m_strPlayerName);
}

int ShareDataEx::HasPlayerFolder() const
{
    return !m_strPlayerName.IsEmpty() && IsPlayerName(m_strPlayerName) &&
                   Platform_IsFolder(GetPlayerFolder(m_strPlayerName).GetBuffer())
               ? 1
               : 0;
}

int ShareDataEx::LoadLastPlayer()
{
    FileReader reader;
    if (!reader.Open(LAST_PLAYER_FILE, LAST_PLAYER_FILE_SIZE))
        return 0;
    // The length is checked before anything is read for it: a damaged file
    // may claim far more than any name.
    int32_t nLength = 0;
    if (!ReadInt32(reader, nLength))
    {
        Log("Error : profile\\nplay.dat is damaged; no player is chosen");
        return 0;
    }
    if (nLength > MAX_PLAIN_NAME_LENGTH)
    {
        Log("Error : profile\\nplay.dat holds a name longer than any player's; no player is chosen");
        return 0;
    }
    // Read into a fresh string: a stored empty name means no player.
    String strName;
    if (nLength > 0)
    {
        char szName[MAX_PLAIN_NAME_LENGTH + 1] = {};
        if (!ReadBytes(reader, szName, static_cast<unsigned int>(nLength)))
        {
            Log("Error : profile\\nplay.dat is damaged; no player is chosen");
            return 0;
        }
        // The text ends at its first NUL byte, as every stored string does.
        strName = szName;
    }
    if (!strName.IsEmpty() && !IsPlayerName(strName))
    {
        Log("Error : profile\\nplay.dat names no player; no player is chosen");
        return 0;
    }
    m_strPlayerName = strName;
    return 1;
}

int ShareDataEx::SaveLastPlayer()
{
    // Writing into "profile" fails quietly when it does not exist: it is
    // made only with the first player.
    FileWriter writer;
    if (!writer.Open(LAST_PLAYER_FILE, LAST_PLAYER_FILE_SIZE, 0))
        return 0;
    WriteString(writer, m_strPlayerName);
    return writer.Close();
}
