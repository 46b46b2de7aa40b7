// The page's own reading of c, in place of the C library's general number reader (see reading.cpp).
#ifndef ROESSLER_WEB_READING_H
#define ROESSLER_WEB_READING_H

// The double that the C library's atof gives for text: the same bits for every value from 1 up
// to 32 (the range that the program accepts, and its surroundings) and for every text of up to
// 768 significant digits; a value of the same side of that range for any other.
double read_number(const char *text);
// scanf("%Ns", word) for a width N: skips white space, then reads at most width characters up
// to the next white space into word, which ends with a zero; the white space after it stays
// unread. 1 when it read a word, -1 (EOF) when the input ended before one.
int read_word(int width, char *word);

#endif
