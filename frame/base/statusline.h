// The one-line text field of the status bar.
#pragma once

// Sets the status text (field 504 of the status bar); nothing happens while there is no status bar.
void StatusText(const char *text);
// Clears the status text.
void CloseStatus();
