// Sets the program state as start-up does for c, with the given view angles.
#pragma once

#include "shell/program_state.h"

inline void set_state(double c, int theta = 30, int phi = 30)
{
    a0 = b0 = 0.2;
    c0 = c;
    scale = 100.0 / c;
    ixc = 400;
    iyc = 450;
    ith = theta;
    iph = phi;
}
