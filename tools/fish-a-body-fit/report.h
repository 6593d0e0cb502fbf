#pragma once

// Prints the figures of the body as built from the checked-in table beside
// the figures it is fitted to: outline profile, sections, shape, sizes.
void reportBody();
