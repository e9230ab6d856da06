#pragma once

// Registers the tube painter, its driver and panel, the spline tube builder for the scripts, and
// the tube and spline container components for templates. Safe to call more than once.
void RegisterPainterLua();
