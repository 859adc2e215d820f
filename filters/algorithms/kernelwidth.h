// The width of a Gaussian window: the neighbourhood filters (oil paint, median, reduce noise) size their
// windows with it from a radius.
#pragma once

// An odd window width: 2 x ceil(radius) + 1 for a radius above 0; otherwise the widest window from 5 up
// whose outermost tap, normalised, still weighs at least 1/255 under a Gaussian of sigma (3 when already
// a 5-wide window's does not).
int FilterGetOptimalKernelWidth(double radius, double sigma);
