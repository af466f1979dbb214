// The scene graph: every scene name that any code of the game asks for (the
// names' header, and every name written as text, such as the play scene's
// requests) is one the real factory registered, and the factory registers no
// name nothing asks for. Names are read from the sources, so a screen added
// or asked for later is covered without a change here.
#include "game/GameApp.h"

#include "engine/audio/AudioManager.h"
#include "engine/frame/Scene.h"
#include "game/GameShareData.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

// The names that end the game on purpose: no scene bears them.
const char* const ENDING_NAMES[] = {"Exit", "EXIT"};

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// SCENE_NAME_X -> its text, from the names' header.
std::map<std::string, std::string> HeaderNames()
{
    std::map<std::string, std::string> names;
    const std::string strHeader = ReadText(fs::path(VZ_SOURCE_DIR) / "game" / "SceneNames.h");
    const std::regex entry(R"re(constexpr\s+char\s+(SCENE_NAME_\w+)\[\]\s*=\s*"([^"]*)")re");
    for (auto it = std::sregex_iterator(strHeader.begin(), strHeader.end(), entry); it != std::sregex_iterator(); ++it)
        names[(*it)[1]] = (*it)[2];
    return names;
}

struct AskedName
{
    std::string strName;
    std::string strWhere;
};

// Every scene name the game's sources ask for: each constant of the header
// they use and each name they write as text.
std::vector<AskedName> NamesAskedFor(const std::map<std::string, std::string>& header)
{
    std::vector<AskedName> asked;
    for (const auto& entry : header)
        asked.push_back({entry.second, "game/SceneNames.h (" + entry.first + ")"});
    const std::regex literal(R"re("((SCENE_[A-Z0-9_]+)|STD_GAMEPLAY)")re");
    const std::regex constant(R"re(\bSCENE_NAME_\w+\b)re");
    for (const char* pszFolder : {"engine", "gui", "game", "scenes"})
    {
        for (const auto& file : fs::recursive_directory_iterator(fs::path(VZ_SOURCE_DIR) / pszFolder))
        {
            const std::string strExt = file.path().extension().string();
            if (strExt != ".cpp" && strExt != ".h")
                continue;
            const std::string strText = ReadText(file.path());
            const std::string strWhere = fs::relative(file.path(), VZ_SOURCE_DIR).string();
            for (auto it = std::sregex_iterator(strText.begin(), strText.end(), literal); it != std::sregex_iterator();
                 ++it)
                asked.push_back({(*it)[1], strWhere});
            for (auto it = std::sregex_iterator(strText.begin(), strText.end(), constant); it != std::sregex_iterator();
                 ++it)
            {
                const auto found = header.find(it->str());
                EXPECT_NE(found, header.end()) << strWhere << " uses " << it->str() << ", which the header lacks";
            }
        }
    }
    return asked;
}

int IsIn(const std::string& strName, const char* const* ppBegin, const char* const* ppEnd)
{
    return std::find(ppBegin, ppEnd, strName) != ppEnd;
}
}

TEST(SceneGraphTest, EverySceneNameTheGameAsksForIsRegisteredByTheFactory)
{
    ScratchFolder scratch("scene_graph");
    const std::map<std::string, std::string> header = HeaderNames();
    ASSERT_GE(header.size(), 16u) << "the names' header was not read";
    const std::vector<AskedName> asked = NamesAskedFor(header);

    GameApp app;
    ASSERT_EQ(app.CreateShareData(), 1);
    ASSERT_EQ(app.CreateScenes(0), 1);
    const GameShareData* pData = app.GetGameShareData();
    ASSERT_NE(pData, nullptr);

    std::set<std::string> askedNames;
    for (const AskedName& a : asked)
    {
        askedNames.insert(a.strName);
        if (IsIn(a.strName, std::begin(ENDING_NAMES), std::end(ENDING_NAMES)))
        {
            EXPECT_EQ(pData->FindScene(a.strName.c_str()), nullptr) << a.strName << " must end the game";
            continue;
        }
        const Scene* pScene = pData->FindScene(a.strName.c_str());
        ASSERT_NE(pScene, nullptr) << a.strWhere << " asks for " << a.strName << ", which no scene bears";
        EXPECT_EQ(std::string(pScene->GetName().GetBuffer()), a.strName);
    }
    // The factory registers only names the game asks for, each its own object.
    std::set<const Scene*> objects;
    for (const std::string& strName : askedNames)
    {
        if (const Scene* pScene = pData->FindScene(strName.c_str()))
            EXPECT_TRUE(objects.insert(pScene).second) << strName << " shares its object";
    }
    EXPECT_EQ(pData->GetSceneCount(), static_cast<int>(objects.size())) << "a scene under a name nothing asks for";
    app.Quit();
    ShutdownSound();
}
