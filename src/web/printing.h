// The page's own printf, in place of the C library's general one (see printing.cpp).
#ifndef ROESSLER_WEB_PRINTING_H
#define ROESSLER_WEB_PRINTING_H

#include <cstdarg>
#include <cstddef>
#include <cstdio>

// The formats are the program's: text, %%, and %s, %d and %f with an optional width, %f with a
// precision from 0 to 3 and a value below 2^52; any other ends the program (abort), as a change
// that this must follow. Both return the text's length.
// vfprintf: printf's text of format and args to file.
int print_to_file(FILE *file, const char *format, va_list args);
// vsnprintf: the same text into text, cut to size bytes with its end (none when size is 0).
int print_to_text(char *text, size_t size, const char *format, va_list args);

#endif
