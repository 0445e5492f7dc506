// velmora_sample_data <out-folder>: writes the sample data tree to <out-folder>/data.
// velmora_sample_data --install <fresh-folder> <folder>: puts a tree so written in place.
#include <cstdio>
#include <cstring>

#include "tools/sample_data/build_sample_data.h"
#include "tools/sample_data/tree_install.h"

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--install") == 0) {
        if (!InstallTree(argv[2], argv[3])) {
            std::fprintf(stderr, "velmora_sample_data: cannot put %s in place of %s\n", argv[2],
                         argv[3]);
            return 1;
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: velmora_sample_data <out-folder>\n"
                     "       velmora_sample_data --install <fresh-folder> <folder>\n");
        return 1;
    }
    return BuildSampleData(argv[1]) ? 0 : 1;
}
