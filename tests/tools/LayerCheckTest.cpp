/*
 * Builds small source trees in a scratch folder, runs CheckLayers on the current folder and
 * compares the violations it lists with the expected ones. The clean tree has to yield none; the
 * other tests add one offending file to it, so exactly one violation has to come back. The helpers
 * work on relative paths, so a ScratchFolder has to exist before WriteTree, and WriteTree has to
 * run before Check.
 */
#include "tools/layers/LayerCheck.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// A small tree with one file per layer, each including the layer below it.
void WriteTree()
{
    const std::vector<std::pair<std::string, std::string>> files = {
        {"platform/Display.cpp", "#include <SDL.h>\n#include \"platform/Display.h\"\n"},
        {"platform/Display.h", ""},
        {"engine/core/String.h", "#include \"platform/Display.h\"\n"},
        {"engine/graphics/Surface.h", "#include \"engine/core/String.h\"\n"},
        {"engine/audio/Sound.h", "#include \"engine/core/String.h\"\n"},
        {"engine/frame/Scene.h", "#include \"engine/graphics/Surface.h\"\n#include \"engine/audio/Sound.h\"\n"},
        {"gui/Window.h", "#include \"engine/frame/Scene.h\"\n"},
        {"game/Board.h", "#include \"gui/Window.h\"\n"},
        {"game/play/PlayScene.h", "#include \"game/Board.h\"\n#include \"../Board.h\"\n"},
        {"game/GameApp.cpp", "#include \"scenes/TitleScene.h\"\n"},
        {"scenes/TitleScene.h", "#include \"game/play/PlayScene.h\"\n"},
    };
    for (const auto& file : files)
    {
        fs::create_directories(fs::path(file.first).parent_path());
        ScratchFolder::WriteBytes(file.first, file.second);
    }
}

std::vector<LayerViolation> Check()
{
    std::vector<LayerViolation> violations;
    // A result of 0 or less fails the calling test even when the violation list looks right, so an
    // empty list alone does not count as a pass.
    EXPECT_GT(CheckLayers(".", violations), 0);
    return violations;
}
}

TEST(LayerCheckTest, IncludesDownwardsAndTheFactoryPass)
{
    ScratchFolder folder("layers_clean");
    WriteTree();
    EXPECT_TRUE(Check().empty());
}

TEST(LayerCheckTest, AnUpwardIncludeIsNamedWithItsFileAndLine)
{
    struct Case
    {
        const char* pszFile;
        const char* pszText;
        const char* pszInclude;
    };
    // Graphics including audio is refused although WriteTree puts the two side by side. A relative
    // path is judged by where it leads, here from engine/core to engine/frame, but reported as it
    // was spelled.
    const Case cases[] = {
        {"engine/core/Log.h", "// log\n#include \"engine/graphics/Surface.h\"\n", "engine/graphics/Surface.h"},
        {"engine/graphics/Image.h", "#include \"engine/audio/Sound.h\"\n", "engine/audio/Sound.h"},
        {"engine/audio/Mixer.h", "#include \"engine/frame/Scene.h\"\n", "engine/frame/Scene.h"},
        {"engine/frame/Input.h", "  #  include \"gui/Window.h\"\n", "gui/Window.h"},
        {"gui/Button.h", "#include \"game/Board.h\"\n", "game/Board.h"},
        {"game/Board.cpp", "#include \"scenes/TitleScene.h\"\n", "scenes/TitleScene.h"},
        {"platform/Files.h", "#include \"engine/core/String.h\"\n", "engine/core/String.h"},
        {"engine/core/Random.h", "#include \"../frame/Scene.h\"\n", "../frame/Scene.h"},
        {"game/play/Pause.cpp", "#include \"tools/layers/LayerCheck.h\"\n", "tools/layers/LayerCheck.h"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszFile);
        ScratchFolder folder("layers_up");
        WriteTree();
        fs::create_directories("tools/layers");
        ScratchFolder::WriteBytes("tools/layers/LayerCheck.h", "");
        ScratchFolder::WriteBytes(c.pszFile, c.pszText);
        const std::vector<LayerViolation> violations = Check();
        // Stops the case here on an empty list, since the lines below read element 0.
        ASSERT_EQ(1u, violations.size());
        EXPECT_EQ(c.pszFile, violations[0].strFile);
        EXPECT_EQ(c.pszInclude, violations[0].strInclude);
        EXPECT_EQ(std::string(c.pszText).find("// log") == 0 ? 2 : 1, violations[0].nLine);
    }
}

TEST(LayerCheckTest, SdlOutsidePlatformIsRefused)
{
    for (const char* pszFile : {"engine/graphics/Blit.cpp", "scenes/Title.cpp", "tools/datagen/Main.cpp"})
    {
        SCOPED_TRACE(pszFile);
        ScratchFolder folder("layers_sdl");
        WriteTree();
        fs::create_directories(fs::path(pszFile).parent_path());
        ScratchFolder::WriteBytes(pszFile, "#include <SDL2/SDL_mixer.h>\n");
        const std::vector<LayerViolation> violations = Check();
        ASSERT_EQ(1u, violations.size());
        EXPECT_EQ(pszFile, violations[0].strFile);
    }
}
