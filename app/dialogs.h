// The start dialog (resolution, window or full screen, key help) and the
// key-help dialog: their templates and procedures, and the committed choice.
#pragma once

#include "platform/dialog.h"

#include <cstdint>

struct Resolution {
    int width;
    int height;
};

// The start dialog's control ids: its two buttons, the resolution radio
// buttons (one id each, in the order of resolutions), the two display-mode
// radio buttons and the key-help button.
constexpr int startButtonId = 1;
constexpr int exitButtonId = 2;
constexpr int firstResolutionId = 1000;
constexpr int lastResolutionId = 1004;
constexpr int windowModeId = 1005;
constexpr int fullScreenModeId = 1006;
constexpr int keyHelpButtonId = 1009;

// Screen sizes of the start dialog, indexed by resolutionId - firstResolutionId.
constexpr int resolutionCount = lastResolutionId - firstResolutionId + 1;
extern const Resolution resolutions[resolutionCount];

// The choice committed by Start: a resolution id, and windowModeId or fullScreenModeId.
extern int resolutionId;
extern int displayModeId;
// The start dialog's working copies while it is open.
extern int dialogResolutionId;
extern int dialogDisplayModeId;

extern const DialogTemplate startDialogTemplate;
extern const DialogTemplate keyHelpDialogTemplate;

int startDialogProc(Dialog* dialog, DialogMessage message, std::uint32_t wParam, std::uint32_t lParam);
int keyHelpDialogProc(Dialog* dialog, DialogMessage message, std::uint32_t wParam, std::uint32_t lParam);
