// Resource ids of the colour picker: the named-colour list and its buttons in the colour dialog, the add
// and open dialogs of colour tables, and their strings.
#ifndef TINTRA_COLOURRES_H
#define TINTRA_COLOURRES_H

// "COMMONColourSelectBox": beside the system's own controls (colordlg.h).
#define IDC_COLOUROPEN 101
#define IDC_COLOURTABLEFRAME 103
#define IDC_COLOURLIST 108
#define IDC_COLOURADD 109
#define IDC_COLOURDELETE 110
#define IDC_REDSPIN 204
#define IDC_GREENSPIN 205
#define IDC_BLUESPIN 206
#define IDC_HUESPIN 207
#define IDC_SATSPIN 208
#define IDC_LUMSPIN 209
#define IDC_HEXLABEL 15000 // + the id of the red, green or blue box

// "COMMONAddColourBox".
#define IDC_ADDCOLOURNAME 101
#define IDC_ADDCOLOURRED 102
#define IDC_ADDCOLOURGREEN 103
#define IDC_ADDCOLOURBLUE 104
#define IDC_ADDCOLOURSWATCH 105

// "COMMONOpenColourTableBox".
#define IDC_COLOURTABLENAMES 101

// Strings.
#define IDS_COLOUREXISTS 3600
#define IDS_COLOURDELETE 3601

#endif
