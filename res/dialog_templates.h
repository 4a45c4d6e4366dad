#pragma once

#include "platform/base/dialog_template.h"

// The property sheet's pages and the track editor, as the dialog templates of the extension.
constexpr int IDD_TRACKS_PAGE = 32597;
constexpr int IDD_SETTINGS_PAGE = 32598;
constexpr int IDD_TRACK_EDITOR = 32599;

extern const DialogTemplate kTracksPageTemplate;
extern const DialogTemplate kSettingsPageTemplate;
extern const DialogTemplate kTrackEditorTemplate;
