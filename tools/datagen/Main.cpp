// The data generator: builds the game's data tree from the text sources.
// datagen SOURCE_DIR OUTPUT_DIR [--preview PNG_DIR]
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/datagen/Bytes.h"
#include "tools/datagen/DataSet.h"

// Exits with 2 on a wrong command line, 1 when Build failed or a file was not saved, and 0
// otherwise. Whatever Build produced is written even after errors, so a failed run can leave a
// partial tree.
int main(int argc, char** argv)
{
    if (argc != 3 && !(argc == 5 && std::strcmp(argv[3], "--preview") == 0))
    {
        std::fprintf(stderr, "usage: datagen SOURCE_DIR OUTPUT_DIR [--preview PNG_DIR]\n");
        return 2;
    }
    DataSet data;
    const int bOk = data.Build(argv[1]);
    for (const std::string& strError : data.GetErrors())
        std::fprintf(stderr, "Error : %s\n", strError.c_str());
    int nWritten = 0;
    for (const auto& file : data.GetFiles())
        nWritten += SaveFile(argv[2], file.first, file.second);
    if (argc == 5)
        for (const auto& pic : data.GetPictures())
        {
            // Picture names can hold folders; a/b becomes a_b, which keeps all previews in one
            // flat folder.
            std::string strName = pic.first;
            for (char& c : strName)
                if (c == '/')
                    c = '_';
            SaveFile(argv[4], ".keep", {});
            WritePng(pic.second, std::string(argv[4]) + "/" + strName + ".png");
        }
    // A short count means some save failed.
    if (nWritten != static_cast<int>(data.GetFiles().size()))
        return 1;
    std::printf("datagen: %d files\n", nWritten);
    return bOk ? 0 : 1;
}
