// The layering check: layercheck SOURCE_DIR. Exits 1 naming each include that
// points up a layer, or SDL included outside platform/.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/layers/LayerCheck.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: layercheck SOURCE_DIR\n");
        return 2;
    }
    std::vector<LayerViolation> violations;
    const int nFiles = CheckLayers(argv[1], violations);
    for (const LayerViolation& v : violations)
        std::fprintf(stderr, "%s:%d: #include \"%s\" %s\n", v.strFile.c_str(), v.nLine, v.strInclude.c_str(),
                     v.strReason.c_str());
    if (nFiles == 0)
    {
        std::fprintf(stderr, "layercheck: no source files under %s\n", argv[1]);
        return 1;
    }
    std::printf("layercheck: %d files, %d upward includes\n", nFiles, static_cast<int>(violations.size()));
    return violations.empty() ? 0 : 1;
}
