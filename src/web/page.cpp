// What the page reads of the program to describe the picture in words, for those who cannot see
// it: c and the view's angles, after each key.
#include "shell/program_state.h"

extern "C" double page_c()
{
    return c0;
}

extern "C" int page_elevation()
{
    return ith;
}

extern "C" int page_azimuth()
{
    return iph;
}
