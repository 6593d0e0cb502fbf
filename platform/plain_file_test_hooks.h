// Test hook of platform/plain_file.h: sees each open of a data file just
// before it is made, so a test can tell a file that was refused unopened
// from one opened and then refused, and can swap the name in between.
#pragma once

// Called with the path right before each open; nullptr for none.
void setPlainFileOpenHook(void (*hook)(const char* path));
