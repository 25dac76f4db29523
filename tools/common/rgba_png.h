// Writes a cairo image surface as an RGBA PNG, shared by the picture
// generators. Always with an alpha channel: the game masks exact black in
// pictures without one, and cairo's own writer drops the channel of fully
// opaque pictures.
#pragma once
#include <cairo.h>

#include <string>

bool WriteRgbaPng(cairo_surface_t* surface, const std::string& path);
