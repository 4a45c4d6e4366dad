// The process's one Qt application object, which fonts and drawing need.
#pragma once

// Creates the application object on first use unless the process has one already. When no
// display is named the offscreen platform is chosen, so that a missing display cannot end the
// process.
void EnsureGuiApplication();

// For a program that only draws into images: the offscreen platform unless QT_QPA_PLATFORM
// names another. Takes effect only before the application object exists.
void PreferOffscreenDisplay();
