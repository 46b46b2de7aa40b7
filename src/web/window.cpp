// What the viewer needs of the browser beyond the toolkit (toolkit.js). A window without a GL
// context is a toolkit failure, as it is on the desktop: the page's toolkit returns 0 for it
// where freeglut ends the process, so the link wraps glutCreateWindow
// (-Wl,--wrap=glutCreateWindow); a window that has its context sets up the GL layer at once.
// The C library's atof and scanf are wrapped too (-Wl,--wrap=atof, -Wl,--wrap=scanf), into the
// page's own reading of c (reading.cpp), which spares the page their general number reader; and
// printf, fprintf and snprintf (-Wl,--wrap=printf, ...), into the page's own printf
// (printing.cpp), which spares it the general formatter.
#include <GL/glut.h>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "gl.h"
#include "printing.h"
#include "reading.h"
#include "shell/platform.h"

// The names are the linker's: __wrap_ and __real_ with the wrapped symbol.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" int __real_glutCreateWindow(const char *title);

extern "C" int __wrap_glutCreateWindow(const char *title)
{
    int window = __real_glutCreateWindow(title);

    if (window == 0) {
        (void)fputs("roessler: this browser could not make a WebGL context for the picture; "
                    "WebGL is switched off or not supported here.\n",
                    stderr);
        exit(1);
    }
    gl_set_up();
    return window;
}
extern "C" double __wrap_atof(const char *text)
{
    return read_number(text);
}

// The program's one scanf reads a word of a bounded width ("%15s"); any other format would be a
// change that this must follow, and ends the program at once.
extern "C" int __wrap_scanf(const char *format, ...)
{
    int width = 0;
    const char *f = format + 1;
    for (; *f >= '0' && *f <= '9'; f++)
        width = width * 10 + (*f - '0');
    if (format[0] != '%' || width == 0 || f[0] != 's' || f[1] != '\0')
        abort();
    va_list more;
    va_start(more, format);
    // The analyser knows no va_start for WebAssembly's calling convention.
    char *word = va_arg(more, char *); // NOLINT(clang-analyzer-valist.Uninitialized)
    va_end(more);
    return read_word(width, word);
}
extern "C" int __wrap_printf(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int written = print_to_file(stdout, format, args);
    va_end(args);
    return written;
}

extern "C" int __wrap_fprintf(FILE *file, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int written = print_to_file(file, format, args);
    va_end(args);
    return written;
}

extern "C" int __wrap_snprintf(char *text, size_t size, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int written = print_to_text(text, size, format, args);
    va_end(args);
    return written;
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

// The browser's GL keeps its own buffers; the allocator has nothing to keep.
void keep_memory() {}
