#pragma once

// Registers the preview, showcase and screenshot tools for the scripts and templates. Safe to
// call more than once.
void RegisterPreviewLua();
