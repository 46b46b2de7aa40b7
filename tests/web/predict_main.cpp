// The picture that the web page must show, for the browser tests: the program's own drawing pass
// through the recording double, as two binary PPM images on standard output, the first with each
// colour rounded to nearest and the second as the desktop's later passes round it; a pixel of the
// page matches when each of its components equals the one or the other.
//   roessler_predict C THETA PHI DRAWS      (DRAWS: 15-bit draws, comma-separated)
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "predict.h"

static void write_ppm(const Image &im, const std::vector<uint8_t> &rgb)
{
    printf("P6\n%d %d\n255\n", im.w, im.h);
    fwrite(rgb.data(), 1, rgb.size(), stdout);
}

int main(int argc, char **argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: roessler_predict C THETA PHI DRAWS\n");
        return 2;
    }
    std::vector<int> draws;
    std::stringstream list(argv[4]);
    for (std::string d; std::getline(list, d, ',');)
        draws.push_back(std::stoi(d));
    Image im = predict(atof(argv[1]), draws, atoi(argv[2]), atoi(argv[3]));
    write_ppm(im, im.rgb);
    write_ppm(im, im.alt);
    return fflush(stdout) == 0 ? 0 : 1;
}
