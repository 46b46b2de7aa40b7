// Sets the program state as start-up does for c, with the given view angles.
#pragma once

#include "shell/program_state.h"
#include "shell/startup.h"

inline void set_state(double c, int theta = 30, int phi = 30)
{
    start_state();
    c0 = c;
    scale = 100.0 / c;
    ith = theta;
    iph = phi;
}
