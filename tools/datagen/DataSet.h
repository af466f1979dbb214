#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/datagen/Glyphs.h"
#include "tools/datagen/Picture.h"
#include "tools/datagen/SpriteDef.h"

// Builds the whole data tree in memory from the text sources of a folder:
// pictures.txt, fonts.txt, sounds.txt, files.txt and sprites/*.txt.
class DataSet
{
public:
    // 1 when every source was read and every rule held; the errors otherwise.
    int Build(const std::string& strSourceDir);

    const std::map<std::string, std::vector<uint8_t>>& GetFiles() const { return m_Files; }
    const std::map<std::string, Picture>& GetPictures() const { return m_Pictures; }
    const std::vector<SpriteFileDef>& GetSpriteFiles() const { return m_SpriteFiles; }
    const std::vector<std::string>& GetErrors() const { return m_aErrors; }

    // The game's spelling of an on-disk path: "\" between the folders.
    static std::string GamePath(const std::string& strDiskPath);
    // Reads one sprites source (the text of one file) into sprite files.
    int ParseSprites(const std::string& strText, const std::string& strSourceName);

private:
    int ReadPictures(const std::string& strPath);
    int ReadFonts(const std::string& strPath);
    int ReadSounds(const std::string& strPath);
    int ReadFiles(const std::string& strSourceDir);
    int ReadSpriteSources(const std::string& strSourceDir);
    void CheckSpriteFile(const SpriteFileDef& file);
    void BuildPreload();
    void WriteSpriteFiles();
    void AddFrame(SpriteDef* pSprite, const std::string& strImage, int nCorner, const std::string& strWhere);
    void Error(const std::string& strWhere, const std::string& strText);

    std::map<std::string, std::vector<uint8_t>> m_Files;
    std::map<std::string, Picture> m_Pictures;
    std::vector<SpriteFileDef> m_SpriteFiles;
    std::vector<std::string> m_aPreloads;
    std::vector<std::string> m_aErrors;
};
