// The Win32 message box on GTK 3: caption, text, an icon for stop, exclamation
// or information, and OK or Yes/No buttons; no owner window. Without a display
// (or with VARNO_MESSAGE_BOX set) the box is answered on stderr instead.
#include "platform/message_box.h"
#include "platform/window.h"

#include <gdk/gdkx.h>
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

// The click or key that led to a box went to the program's own window, not to
// GTK, so GTK knows of no user action to give the box the focus by: a window
// manager that guards against windows stealing the focus shows the box
// without it, and with none the box is asked for the focus before it is on
// the screen, which the server refuses. Either way Enter would not answer
// it. Once it is on the screen it asks again, as of now.
gboolean focusOnceMapped(GtkWidget* dialog, GdkEvent* /*event*/, gpointer /*data*/)
{
    GdkWindow* window = gtk_widget_get_window(dialog);
    if (window && GDK_IS_X11_WINDOW(window))
        gtk_window_present_with_time(GTK_WINDOW(dialog), gdk_x11_get_server_time(window));
    return FALSE;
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

    // GTK's own message dialog no longer shows an icon; the box is built here
    // so that stop, exclamation and information read as they should.
    const char* iconName = nullptr;
    switch (type & 0xF0) {
    case MB_ICONSTOP: iconName = "dialog-error"; break;
    case MB_ICONEXCLAMATION: iconName = "dialog-warning"; break;
    case MB_ICONINFORMATION: iconName = "dialog-information"; break;
    default: break;
    }
    const bool yesNo = (type & 0xF) == MB_YESNO;
    GtkWidget* dialog = gtk_dialog_new();
    gtk_window_set_title(GTK_WINDOW(dialog), caption);
    gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);
    if (yesNo) {
        gtk_dialog_add_button(GTK_DIALOG(dialog), "_Yes", GTK_RESPONSE_YES);
        gtk_dialog_add_button(GTK_DIALOG(dialog), "_No", GTK_RESPONSE_NO);
        gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_YES);
    } else {
        gtk_dialog_add_button(GTK_DIALOG(dialog), "_OK", GTK_RESPONSE_OK);
        gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    }
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    gtk_container_set_border_width(GTK_CONTAINER(row), 12);
    if (iconName)
        gtk_box_pack_start(GTK_BOX(row), gtk_image_new_from_icon_name(iconName, GTK_ICON_SIZE_DIALOG),
                           FALSE, FALSE, 0);
    GtkWidget* label = gtk_label_new(text);
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
    gtk_box_pack_start(GTK_BOX(row), label, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), row, TRUE, TRUE, 0);
    gtk_widget_show_all(row);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    g_signal_connect(dialog, "map-event", G_CALLBACK(focusOnceMapped), nullptr);
    // The program's window gets the focus back once the box is answered.
    WindowHandle focused = currentWindow();
    if (!windowHasFocus(focused))
        focused = nullptr;
    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    while (gtk_events_pending())
        gtk_main_iteration();
    focusWindow(focused);
    // The pointer was left where the answer was given; the window puts it
    // back at the view's centre as it takes the focus back from the box.
    if (yesNo)
        return response == GTK_RESPONSE_YES ? IDYES : IDNO;
    return IDOK;
}
