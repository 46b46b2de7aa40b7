// The keys and the view controls they drive.
#ifndef ROESSLER_KEYS_H
#define ROESSLER_KEYS_H

// The ordinary keys: Esc, q and Q quit, r and R compute a new trajectory.
void keyboard(unsigned char key, int x, int y);
// The arrow keys turn the view.
void SpecialInput(int key, int x, int y);
// Raises the elevation by one degree, up to 90, and asks for a redraw.
void thup();
// Lowers the elevation by one degree, down to 0, and asks for a redraw.
void thdown();
// Raises the azimuth by one degree, up to 360, and asks for a redraw.
void phup();
// Lowers the azimuth by one degree, down to -360, and asks for a redraw.
void phdown();

#endif
