// The start dialog (resolution, window or full screen, key help) and the
// key-help dialog: their templates and procedures, and the committed choice.
#pragma once

#include "platform/dialog.h"

#include <cstdint>

struct Resolution {
    int width;
    int height;
};

// Screen sizes of the start dialog, indexed by resolutionId - 1000.
constexpr int resolutionCount = 5;
extern const Resolution resolutions[resolutionCount];

// The choice committed by Start: 1000..1004 a resolution, 1005 window, 1006 full screen.
extern int resolutionId;
extern int displayModeId;
// The start dialog's working copies while it is open.
extern int dialogResolutionId;
extern int dialogDisplayModeId;

extern const DialogTemplate startDialogTemplate;
extern const DialogTemplate keyHelpDialogTemplate;

int startDialogProc(Dialog* dialog, DialogMessage message, std::uint32_t wParam, std::uint32_t lParam);
int keyHelpDialogProc(Dialog* dialog, DialogMessage message, std::uint32_t wParam, std::uint32_t lParam);
