#pragma once

// GLFW without any OpenGL header: our own GL calls go through libepoxy, which
// must be the first GL header a file sees.
#ifndef GLFW_INCLUDE_NONE
#define GLFW_INCLUDE_NONE
#endif
#include <GLFW/glfw3.h>
