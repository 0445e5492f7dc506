#include "engine/data_report.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/asset_file.h"
#include "engine/platform/image.h"

void ReportBadData(std::string_view file, std::string_view problem)
{
    std::fprintf(stderr, "Velmora: %.*s: %.*s\n", static_cast<int>(file.size()), file.data(),
                 static_cast<int>(problem.size()), problem.data());
}

const char* PictureProblem(const char* path)
{
    std::vector<uint8_t> bytes;
    if (!ReadAssetFile(path, &bytes)) {
        return "missing or cannot be read";
    }
    if (bytes.empty()) {
        return "empty";
    }
    platform::Image image;
    if (!platform::DecodeImage(bytes.data(), bytes.size(), &image)) {
        return "damaged: cannot be decoded";
    }
    return nullptr;
}
