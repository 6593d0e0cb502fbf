#include "platform/message_box.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

namespace {

MessageBoxHook activeHook = nullptr;

// VARNO_MESSAGE_BOX=yes|no|ok answers every box without showing it, and logs
// it on stderr; used by the whole-program tests where no one can click.
int answerFromEnvironment(const char* text, const char* caption, unsigned type, bool* answered)
{
    const char* answer = std::getenv("VARNO_MESSAGE_BOX");
    *answered = answer != nullptr;
    if (!answer)
        return IDOK;
    std::fprintf(stderr, "message box [%s]: %s\n", caption, text);
    if ((type & 0xF) == MB_YESNO)
        return (answer[0] == 'y' || answer[0] == 'Y') ? IDYES : IDNO;
    return IDOK;
}

} // namespace

void setMessageBoxHook(MessageBoxHook hook)
{
    activeHook = hook;
}

int messageBox(const char* text, const char* caption, unsigned type)
{
    if (activeHook)
        return activeHook(text, caption, type);
    bool answered = false;
    int result = answerFromEnvironment(text, caption, type, &answered);
    if (answered)
        return result;
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fprintf(stderr, "%s: %s\n", caption, text);
        return (type & 0xF) == MB_YESNO ? IDNO : IDOK;
    }

    GtkMessageType icon = GTK_MESSAGE_OTHER;
    switch (type & 0xF0) {
    case MB_ICONSTOP: icon = GTK_MESSAGE_ERROR; break;
    case MB_ICONEXCLAMATION: icon = GTK_MESSAGE_WARNING; break;
    case MB_ICONINFORMATION: icon = GTK_MESSAGE_INFO; break;
    default: break;
    }
    const bool yesNo = (type & 0xF) == MB_YESNO;
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, icon,
                                               yesNo ? GTK_BUTTONS_YES_NO : GTK_BUTTONS_OK,
                                               "%s", text);
    gtk_window_set_title(GTK_WINDOW(dialog), caption);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    while (gtk_events_pending())
        gtk_main_iteration();
    if (yesNo)
        return response == GTK_RESPONSE_YES ? IDYES : IDNO;
    return IDOK;
}
