// velmora_sample_data <out-folder>: writes the sample data tree to <out-folder>/data.
// velmora_sample_data --update <folder>: writes it afresh beside <folder> and puts it in place
// as <folder>/data, one build at a time.
#include <cstdio>
#include <cstring>

#include "tools/sample_data/build_sample_data.h"
#include "tools/sample_data/tree_install.h"

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--update") == 0) {
        return UpdateTree(argv[2], BuildSampleData) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: velmora_sample_data <out-folder>\n"
                     "       velmora_sample_data --update <folder>\n");
        return 1;
    }
    return BuildSampleData(argv[1]) ? 0 : 1;
}
