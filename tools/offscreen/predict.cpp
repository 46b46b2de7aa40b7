/*
 * Computes one orbit for each draw, then records a single pass on a fresh frame; with no draws,
 * get_orbit is not called.
 */
#include "predict.h"

#include <GL/gl.h>

#include "attractor/attractor.h"
#include "draws.h"
#include "model.h"
#include "render/render.h"

Image predict(double c, const std::vector<int> &draws, int theta, int phi, int w, int h)
{
    set_state(c, theta, phi);
    queue_draws(draws);
    for (size_t i = 0; i < draws.size(); i++)
        get_orbit();
    gl_reset(w, h);
    glClearColor(0, 0, 0, 1);
    display();
    return gl_frame;
}
