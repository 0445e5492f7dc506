/*
 * Reads a file through the platform's file service and unscrambles it in the caller's buffer; a
 * null path fails before any read.
 */
#include "engine/asset_file.h"

#include "engine/platform/platform.h"
#include "engine/scramble.h"

bool ReadAssetFile(const char* path, std::vector<uint8_t>* out)
{
    if (!path || !platform::Get().files->ReadWholeFile(path, out)) {
        return false;
    }
    UnscrambleAsset(out->data(), out->size());
    return true;
}
