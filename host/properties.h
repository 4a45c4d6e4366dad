// marvane properties: the object's property sheet over a window of the host's.
#pragma once

#include "host/object_session.h"
#include "host/options.h"
#include "platform/base/win_types.h"

// marvane properties FILE [--screenshot DIR]: shows the sheet with a host window as parent;
// prints "stored FILE" when OK changed the object (which is then saved as `set` saves), else
// "unchanged FILE". With --screenshot the Tracks page, the track editor opened by Add, the
// Settings page and the Settings page with the Material Icons family chosen are saved into DIR
// as PNG files, and the sheet ends as Cancel. Throws HostError.
int ShowProperties(const Options& options);

// Shows the object's property sheet over a main window of the host's named after `document`,
// as `properties` does. Throws HostError(kFileError) when the window cannot be made.
void ShowSheetOverHostWindow(ObjectSession& session, const std::string& document);

// Chooses the family in the icon font list of the Settings page `page` as a user picks it: the
// selection, then the notification the page hears. False when the list does not offer it.
bool ChooseIconFont(HWND page, const char16_t* family);
