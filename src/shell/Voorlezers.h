#pragma once
// What screen readers make of the game's own widgets: decorations passed by,
// the rising help text read as text. Installed once, before the first window.
void InstalleerVoorlezers();
