// The shell's "open" verb: a document opens in the desktop's default program for its type
// (QDesktopServices, which tests can redirect with QDesktopServices::setUrlHandler("file")).
#pragma once

#include "platform/base/resources.h"
#include "platform/kit/window.h"

constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_NOASSOC = 31;

// Opens the local file `file` with verb "open" (or none); a value above 32 on success, else
// SE_ERR_FNF for a file that does not exist, SE_ERR_NOASSOC when nothing opens it or for any
// other verb, and SE_ERR_ACCESSDENIED when parameters are given - a document is opened as it
// stands and no program is ever started with arguments from here.
HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int show);
