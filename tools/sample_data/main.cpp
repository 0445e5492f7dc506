// velmora_sample_data <out-folder>: writes the sample data tree to <out-folder>/data.
#include <cstdio>

#include "tools/sample_data/build_sample_data.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmora_sample_data <out-folder>\n");
        return 1;
    }
    return BuildSampleData(argv[1]) ? 0 : 1;
}
