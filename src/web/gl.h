// The web's GL layer (gl.cpp) beyond the OpenGL calls that it answers.
#ifndef ROESSLER_WEB_GL_H
#define ROESSLER_WEB_GL_H

// Makes the layer's shaders, buffer and texture once the toolkit has made the canvas's context
// current.
void gl_set_up();

#endif
