// GTK 3 behind the template dialogs of dialog.h. Controls are placed at their
// dialog-unit positions converted with the base units of GTK's own font.
// Leaves out: dialog fonts, owner windows and keyboard mnemonics.
#include "platform/dialog.h"
#include "platform/input.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>

// The GTK side of one open dialog, made on dialogBox's stack and reached through Dialog::widgets
// until the window is destroyed. radios lets checkRadioButton find a widget by control id;
// defaultId is what Enter sends when no push button has the focus.
struct DialogWidgets {
    GtkWidget* window = nullptr;
    std::vector<std::pair<int, GtkWidget*>> radios;
    // Tab stops in template order: a push button alone, or the buttons of a
    // radio group (the group takes the focus at its checked button).
    std::vector<std::vector<GtkWidget*>> tabStops;
    // Stays 1 unless the template has a DefaultPushButton, whose id then replaces it.
    int defaultId = 1;
    DialogProcedure procedure = nullptr;
};

namespace {

struct BaseUnits {
    double x; // pixels per 4 horizontal dialog units
    double y; // pixels per 8 vertical dialog units
};

// Dialog units follow the font: a horizontal unit is a quarter of the average
// letter width, a vertical unit an eighth of the line height.
BaseUnits fontBaseUnits(GtkWidget* widget)
{
    PangoLayout* layout = gtk_widget_create_pango_layout(
        widget, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    if (width <= 0 || height <= 0)
        return {6.0, 13.0};
    // Dividing the 52 letters' width by 26 gives twice the average letter width. For example, 312
    // pixels gives (12 + 1) / 2 = 6.5 pixels per 4 units, so a control 50 units wide gets 50 * 6.5
    // / 4 + 0.5 = 81.75, or 81 pixels. A layout that measures nothing falls back to 6 and 13.
    return {(width / 26.0 + 1.0) / 2.0, static_cast<double>(height)};
}

// Commands that arrive after endDialog, or for a dialog without a GTK side, are dropped, so the
// procedure never sees one once it has ended. wParam is just the id and lParam is 0.
void sendCommand(Dialog* dialog, int id)
{
    if (dialog->ended || !dialog->widgets)
        return;
    dialog->widgets->procedure(dialog, DialogMessage::Command, static_cast<std::uint32_t>(id), 0);
}

void onButtonClicked(GtkButton* button, gpointer data)
{
    auto* dialog = static_cast<Dialog*>(data);
    // The id was stored on the widget by makeControl.
    sendCommand(dialog, GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), "control-id")));
}

// GTK emits toggled for both the button turning on and the one turning off, so checks follows
// both. Only the button turning on sends a command, and only when the program is not setting
// checks itself through checkRadioButton.
void onRadioToggled(GtkToggleButton* button, gpointer data)
{
    auto* dialog = static_cast<Dialog*>(data);
    const int id = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), "control-id"));
    const bool active = gtk_toggle_button_get_active(button);
    for (auto& check : dialog->checks)
        if (check.first == id)
            check.second = active;
    if (!dialog->settingChecks && active)
        sendCommand(dialog, id);
}

gboolean onDelete(GtkWidget*, GdkEvent*, gpointer data)
{
    // The close box is Escape: the procedure decides, the window stays.
    sendCommand(static_cast<Dialog*>(data), 2);
    // TRUE keeps GTK from destroying the window; only endDialog closes it.
    return TRUE;
}

// Tab walks the template's tab stops in their order, as the template lists
// them, not by their places on the screen.
void moveFocus(Dialog* dialog, GtkWidget* window, bool backwards)
{
    const auto& stops = dialog->widgets->tabStops;
    if (stops.empty())
        return;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
    int current = -1;
    for (std::size_t i = 0; i < stops.size(); ++i)
        for (GtkWidget* widget : stops[i])
            if (widget == focus)
                current = static_cast<int>(i);
    const int count = static_cast<int>(stops.size());
    // A focus outside every stop goes to the first stop. Otherwise the index wraps: with 3 stops,
    // going back from stop 0 gives (0 + 2) % 3 = 2.
    int next = current < 0 ? 0 : (current + (backwards ? count - 1 : 1)) % count;
    GtkWidget* target = stops[static_cast<std::size_t>(next)].front();
    // In a radio group the checked button takes the focus; a group with nothing checked gives it
    // to its first button.
    for (GtkWidget* widget : stops[static_cast<std::size_t>(next)])
        if (GTK_IS_TOGGLE_BUTTON(widget) && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget)))
            target = widget;
    gtk_widget_grab_focus(target);
}

// Handled keys return TRUE so GTK's own focus and activation handling never sees them.
gboolean onKeyPress(GtkWidget* window, GdkEventKey* event, gpointer data)
{
    auto* dialog = static_cast<Dialog*>(data);
    if (event->keyval == GDK_KEY_Tab || event->keyval == GDK_KEY_ISO_Left_Tab ||
        event->keyval == GDK_KEY_KP_Tab) {
        // X delivers Shift+Tab as ISO_Left_Tab, so the Shift mask alone does not catch every case.
        const bool backwards =
            event->keyval == GDK_KEY_ISO_Left_Tab || (event->state & GDK_SHIFT_MASK) != 0;
        moveFocus(dialog, window, backwards);
        return TRUE;
    }
    if (event->keyval == GDK_KEY_Escape) {
        sendCommand(dialog, 2);
        return TRUE;
    }
    if (event->keyval == GDK_KEY_Return || event->keyval == GDK_KEY_KP_Enter) {
        // A focused push button takes Enter itself; anywhere else Enter is
        // the default button.
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
        // Radio buttons are toggle buttons and are left out here, so Enter on a radio button sends
        // the default button's id.
        if (focus && GTK_IS_BUTTON(focus) && !GTK_IS_TOGGLE_BUTTON(focus)) {
            gtk_button_clicked(GTK_BUTTON(focus));
            return TRUE;
        }
        sendCommand(dialog, dialog->widgets->defaultId);
        return TRUE;
    }
    return FALSE;
}

// radioGroup carries the GTK group from one call to the next, so consecutive radio buttons share a
// group until a FirstRadioButton starts a new one. Push buttons and radio groups become tab stops
// in template order; a RadioButton joins the last stop there is.
GtkWidget* makeControl(const DialogControl& control, Dialog* dialog, GSList** radioGroup)
{
    GtkWidget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::DefaultPushButton:
    case ControlKind::PushButton:
        widget = gtk_button_new_with_label(control.text);
        g_signal_connect(widget, "clicked", G_CALLBACK(onButtonClicked), dialog);
        if (control.kind == ControlKind::DefaultPushButton) {
            gtk_widget_set_can_default(widget, TRUE);
            dialog->widgets->defaultId = control.id;
        }
        dialog->widgets->tabStops.push_back({widget});
        break;
    case ControlKind::GroupBox:
        widget = gtk_frame_new(control.text);
        break;
    case ControlKind::FirstRadioButton:
    case ControlKind::RadioButton:
        if (control.kind == ControlKind::FirstRadioButton)
            *radioGroup = nullptr;
        // A null group makes the new button start its own group.
        widget = gtk_radio_button_new_with_label(*radioGroup, control.text);
        *radioGroup = gtk_radio_button_get_group(GTK_RADIO_BUTTON(widget));
        dialog->widgets->radios.emplace_back(control.id, widget);
        if (control.kind == ControlKind::FirstRadioButton || dialog->widgets->tabStops.empty())
            dialog->widgets->tabStops.push_back({widget});
        else
            dialog->widgets->tabStops.back().push_back(widget);
        // Records the state GTK gave the new button, so isDlgButtonChecked answers before any
        // toggle.
        dialog->checks.emplace_back(control.id,
                                    gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget)) != FALSE);
        // The handler is connected after the initial state is read, so creating the button sends
        // no command.
        g_signal_connect(widget, "toggled", G_CALLBACK(onRadioToggled), dialog);
        break;
    case ControlKind::StaticText:
        widget = gtk_label_new(control.text);
        gtk_label_set_xalign(GTK_LABEL(widget), 0.0f);
        gtk_label_set_yalign(GTK_LABEL(widget), 0.0f);
        break;
    }
    // Every kind gets the id, noControlId included; only button handlers read it back.
    g_object_set_data(G_OBJECT(widget), "control-id", GINT_TO_POINTER(control.id));
    return widget;
}

} // namespace

int dialogBox(const DialogTemplate& dialogTemplate, DialogProcedure procedure, std::uint32_t lParam)
{
    // Without a display nothing is created and the caller gets -1.
    if (!gtk_init_check(nullptr, nullptr))
        return -1;

    Dialog dialog;
    DialogWidgets widgets;
    widgets.procedure = procedure;
    dialog.widgets = &widgets;

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    widgets.window = window;
    gtk_window_set_role(GTK_WINDOW(window), dialogTemplate.name);
    gtk_window_set_title(GTK_WINDOW(window), dialogTemplate.caption ? dialogTemplate.caption : "");
    // A template without a caption gives an undecorated pop-up, with no close box to send Escape.
    gtk_window_set_decorated(GTK_WINDOW(window), dialogTemplate.caption != nullptr);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);

    // Measured on the window before any control exists; every position and size below uses these
    // units.
    const BaseUnits units = fontBaseUnits(window);
    // Adding 0.5 before truncating rounds to the nearest pixel.
    auto toX = [&](int dlu) { return static_cast<int>(dlu * units.x / 4.0 + 0.5); };
    auto toY = [&](int dlu) { return static_cast<int>(dlu * units.y / 8.0 + 0.5); };

    GtkWidget* fixed = gtk_fixed_new();
    gtk_widget_set_size_request(fixed, toX(dialogTemplate.width), toY(dialogTemplate.height));
    gtk_container_add(GTK_CONTAINER(window), fixed);

    GSList* radioGroup = nullptr;
    GtkWidget* defaultButton = nullptr;
    GtkWidget* firstFocus = nullptr;
    for (int i = 0; i < dialogTemplate.controlCount; ++i) {
        const DialogControl& control = dialogTemplate.controls[i];
        GtkWidget* widget = makeControl(control, &dialog, &radioGroup);
        gtk_widget_set_size_request(widget, toX(control.width), toY(control.height));
        gtk_fixed_put(GTK_FIXED(fixed), widget, toX(control.x), toY(control.y));
        if (control.kind == ControlKind::DefaultPushButton)
            defaultButton = widget;
        // The first push button or radio button in template order; frames and labels never take
        // the focus.
        if (!firstFocus && control.kind != ControlKind::GroupBox &&
            control.kind != ControlKind::StaticText)
            firstFocus = widget;
    }

    g_signal_connect(window, "delete-event", G_CALLBACK(onDelete), &dialog);
    g_signal_connect(window, "key-press-event", G_CALLBACK(onKeyPress), &dialog);

    // Win32 gives the first tab stop the focus unless the procedure's init
    // returns false; either way that is the default button here or the first control.
    if (defaultButton)
        gtk_window_set_default(GTK_WINDOW(window), defaultButton);
    // The window is still hidden here, so the procedure can set radio buttons, which updates the
    // widgets without commands, or end the dialog at once, in which case the window is never
    // shown.
    procedure(&dialog, DialogMessage::InitDialog, 0, lParam);
    if (!dialog.ended) {
        gtk_widget_show_all(window);
        if (firstFocus)
            gtk_widget_grab_focus(firstFocus);
        gtk_window_present(GTK_WINDOW(window));
    }
    // Each iteration blocks for one event; a handler that calls endDialog ends the loop on its
    // return.
    while (!dialog.ended)
        gtk_main_iteration();

    gtk_widget_destroy(window);
    // Pending events are drained after the destroy so the window is gone from the screen before
    // the result is returned.
    while (gtk_events_pending())
        gtk_main_iteration();
    // The pointer was left where the dialog was answered.
    notePointerDisplaced();
    return dialog.result;
}

// Works on a Dialog without widgets as well, only recording the end.
void endDialog(Dialog* dialog, int result)
{
    dialog->ended = true;
    dialog->result = result;
    if (dialog->widgets && dialog->widgets->window)
        gtk_widget_hide(dialog->widgets->window);
}

// settingChecks mutes the command that each toggle would send. For example, firstId 10, lastId 12
// and checkId 11 leave 10 and 12 unchecked and 11 checked. An id with no entry gets one, so
// isDlgButtonChecked answers without GTK.
void checkRadioButton(Dialog* dialog, int firstId, int lastId, int checkId)
{
    dialog->settingChecks = true;
    for (int id = firstId; id <= lastId; ++id) {
        bool found = false;
        for (auto& check : dialog->checks)
            if (check.first == id) {
                check.second = id == checkId;
                found = true;
            }
        if (!found)
            dialog->checks.emplace_back(id, id == checkId);
        if (!dialog->widgets)
            continue;
        for (const auto& [radioId, widget] : dialog->widgets->radios)
            if (radioId == id)
                gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget), id == checkId);
    }
    dialog->settingChecks = false;
}

// An id with no entry reads as unchecked.
bool isDlgButtonChecked(const Dialog* dialog, int id)
{
    return std::any_of(dialog->checks.begin(), dialog->checks.end(),
                       [id](const auto& check) { return check.first == id && check.second; });
}

bool displayReachable(std::string* problem)
{
    // A display that can be opened answers true without setting problem, which may be nullptr.
    if (gtk_init_check(nullptr, nullptr))
        return true;
    const char* display = std::getenv("DISPLAY");
    if (problem) {
        if (!display || !*display)
            *problem = "no display is set (DISPLAY is empty)";
        else
            *problem = std::string("cannot open the display \"") + display + "\"";
    }
    return false;
}
