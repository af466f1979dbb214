#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/datagen/Glyphs.h"
#include "tools/datagen/Params.h"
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
    // One line of a source list that holds words: where it stands for the
    // messages ("file:line"), its words and its key=value params.
    using SourceLineFn = std::function<void(const std::string& strWhere, const std::vector<std::string>& aWords,
                                            const Params& params)>;
    // Each line of strText that holds words; without bParams a word with '='
    // stays a word and the params are empty.
    static void ForEachSourceLine(const std::string& strText, const std::string& strName, int bParams,
                                  const SourceLineFn& fnLine);
    // The same for a source list's file; 0 after an error when it can't be read.
    int ReadSourceFile(const std::string& strPath, int bParams, const SourceLineFn& fnLine);
    int ReadPictures(const std::string& strPath);
    int ReadFonts(const std::string& strPath);
    int ReadSounds(const std::string& strPath);
    int ReadFiles(const std::string& strSourceDir);
    int ReadSpriteSources(const std::string& strSourceDir);
    void CheckSpriteFile(const SpriteFileDef& file);
    void BuildPreload();
    void WriteSpriteFiles();
    void AddFrame(SpriteDef* pSprite, const std::string& strImage, int nCorner, const std::string& strWhere);
    // Layers of a screen-sized see-through picture of one colour under an
    // action drawn at (X, Y) on the screen: what a dialog stands over reads as
    // covered, and the pointer still finds only the dialog's card. The veil
    // fades as the card (the action's first layer) does.
    void AddVeil(ActionDef* pAction, const std::string& strImage, const std::string& strX, const std::string& strY,
                 const std::string& strWhere);
    void Error(const std::string& strWhere, const std::string& strText);

    std::map<std::string, std::vector<uint8_t>> m_Files;
    std::map<std::string, Picture> m_Pictures;
    std::vector<SpriteFileDef> m_SpriteFiles;
    std::vector<std::string> m_aPreloads;
    std::vector<std::string> m_aErrors;
};
