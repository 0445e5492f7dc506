#include "tools/sample_data/sample_groups.h"

namespace sample_data {

namespace {

// The full-screen fades draw this over everything; flat so that a fade darkens evenly.
bool DarkPicture(SampleWriter& out)
{
    CairoPicture picture(1024, 768);
    picture.FillRect(0, 0, 1024, 768, 0xFF060608u);
    return out.WritePicture("data/gfx/Common/Dark.jpg", picture);
}

}  // namespace

bool BuildCommonPictures(SampleWriter& out)
{
    return DarkPicture(out);
}

}  // namespace sample_data
