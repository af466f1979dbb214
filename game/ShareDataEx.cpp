#include "game/ShareDataEx.h"

#include "engine/core/FileReader.h"
#include "engine/core/FileWriter.h"
#include "engine/frame/InputDevices.h"
#include "engine/core/Log.h"
#include "engine/core/StreamString.h"
#include "engine/core/StreamValues.h"
#include "game/GameMode.h"

namespace
{
const char* const SOUND_SETTING_FILE = "Sound.dat";
const char* const PROFILE_FOLDER = "profile";
const char* const LAST_PLAYER_FILE = "profile\\nplay.dat";
const int READ_BUFFER_SIZE = 0x100000;
// The file holds one short name.
const int WRITE_BUFFER_SIZE = 256;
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

int ShareDataEx::IsPlainPlayerName(const String& strName)
{
    if (strName.IsEmpty() || strName == "." || strName == "..")
        return 0;
    for (int i = 0; i < strName.GetLength(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(strName.GetAt(i));
        if (c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':')
            return 0;
    }
    return 1;
}

String ShareDataEx::GetProfilePath() const
{
    if (m_strPlayerName.IsEmpty())
        return String();
    if (!IsPlainPlayerName(m_strPlayerName))
    {
        // The name itself is not logged: it may hold control characters.
        Log("Error : The player's name is not a plain folder name; no player folder is used");
        return String();
    }
    return String(PROFILE_FOLDER) + "\\" + m_strPlayerName;
}

int ShareDataEx::LoadLastPlayer()
{
    FileReader reader;
    if (!reader.Open(LAST_PLAYER_FILE, READ_BUFFER_SIZE))
        return 0;
    // Read into a fresh string: a stored empty name means no player.
    String strName;
    if (!ReadString(reader, strName))
    {
        Log("Error : profile\\nplay.dat is damaged; no player is chosen");
        return 0;
    }
    if (!strName.IsEmpty() && !IsPlainPlayerName(strName))
    {
        Log("Error : profile\\nplay.dat names no plain folder; no player is chosen");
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
    if (!writer.Open(LAST_PLAYER_FILE, WRITE_BUFFER_SIZE, 0))
        return 0;
    WriteString(writer, m_strPlayerName);
    return writer.Close();
}
