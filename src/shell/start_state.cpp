// The values that the state starts from, whatever c is.
#include "shell/program_state.h"
#include "shell/startup.h"

void start_state()
{
    a0 = 0.2;
    b0 = 0.2;
    ixc = 400;
    iyc = 450;
    iph = 30;
    ith = 30;
}
